#pragma once

// The coloured examples the inspiration screen shows: for each of the thirty pictures, the
// recipe that colours its line art the way a person might, with a palette of its own.

#include "pictures/region_coloring.h"

namespace pictures {

// The recipe of picture n (0 to 29).
[[nodiscard]] const Recipe& example_recipe(int n);

} // namespace pictures
