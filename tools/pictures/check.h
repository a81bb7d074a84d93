#pragma once

// Checks a rendered picture the way the paint engine will see it: lines are the pixels whose
// brightness is at most the binarisation threshold, regions are 4-connected areas between
// them. Used to print region counts and to point at the spots that need a fix.

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Spot {
    int x = 0;
    int y = 0;
    int size = 0;
};

struct CheckReport {
    int regions = 0;          // regions large enough to tap, the background included
    int border_regions = 0;   // regions that reach the picture's edge (1 = only the background)
    int smallest = 0;         // pixels in the smallest region large enough to tap
    std::vector<Spot> tiny;   // regions too small to tap that hold near-white pixels
    std::vector<Spot> specks; // line blobs too small to be meant
    std::vector<Spot> stray;  // grey pixels far from any line
    std::vector<Spot> open;   // regions other than the background that reach the edge
};

// Inks in the pinholes that appear where strokes meet at a sharp angle: pockets between line
// pixels of at most `max_pixels` become black, since nobody could tap them and they would keep
// the picture from ever being complete. Returns how many pockets were sealed.
int seal_pinholes(std::vector<std::uint8_t>& rgba, int side, int max_pixels);

// `rgba` is `side` x `side` opaque grey pixels, top row first.
[[nodiscard]] CheckReport check_picture(const std::vector<std::uint8_t>& rgba, int side);
[[nodiscard]] std::string describe(const CheckReport& r);

// Where the regions of the 512 version differ from those of the 1024 version: spots (in 1024
// pixels) of regions that are split or merged in one of them.
[[nodiscard]] std::vector<Spot> compare_sizes(const std::vector<std::uint8_t>& large,
                                              const std::vector<std::uint8_t>& small);

} // namespace pictures
