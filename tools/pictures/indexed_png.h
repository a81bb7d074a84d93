#pragma once

// A small PNG of a coloured example: its pixels are mostly a few flat colours darkened by the
// line art, so a palette of those colours, each at a range of darkness, holds it with no
// visible change in a quarter of the bytes an RGBA file takes.

#include "pictures/region_coloring.h"

#include <cstdint>
#include <vector>

namespace pictures {

// An indexed PNG (colour type 3) of `side` x `side` opaque RGBA pixels, top row first: each
// pixel is written as the nearest of `base` colours, each at evenly spread darkness from
// itself to black. At most 32 base colours.
[[nodiscard]] std::vector<std::uint8_t> encode_indexed_png(const std::vector<std::uint8_t>& rgba,
                                                           int side, const std::vector<Rgb>& base);

} // namespace pictures
