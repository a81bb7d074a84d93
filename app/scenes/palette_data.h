#pragma once

// Colour tables of the paint screen's palettes (scene data).

#include "host/color.h"

#include <array>
#include <vector>

namespace app::scenes {

// The 220 standard pens; pen 6 is the default pen.
extern const std::array<host::Color32, 220> k_standard_pen_colors;

// The shades palette: 12 pages of muted families (skin, browns, earth, greys ...), each from
// light to deep, ten pens a page.
std::vector<host::Color32> shade_pen_colors();

} // namespace app::scenes
