#pragma once

// Colours a line-art picture the way a person colours it in the app: every enclosed region
// (4-connected pixels brighter than the line threshold, as the paint engine's fill sees them)
// takes one colour, multiplied into the line art so that lines and their soft edges stay. A
// recipe says which colour each region takes: a few regions named by a point inside them, the
// regions within boxes of the picture, and a mixed palette for the rest.

#include "pictures/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(Rgb, Rgb) = default;
};

// A colour written as 0xRRGGBB.
[[nodiscard]] constexpr Rgb hex(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

inline constexpr Rgb k_white{255, 255, 255};

// How the regions of a zone take their colours.
enum class ZoneFill {
    // All of them the first colour.
    Solid,
    // Each a colour of the list that its neighbours do not have, the colours used about equally.
    Mix,
    // As Mix, but regions at the same distance from the zone's centre and of the same size (the
    // repeats of a round pattern) share their colour, so the pattern stays symmetric.
    Rings,
};

// A box in picture units (1024 on a side, y down), or the ellipse that fits in it.
struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = k_side;
    double y1 = k_side;
    bool round = false;
    [[nodiscard]] Vec centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    [[nodiscard]] bool holds(Vec p) const {
        if (!round) {
            return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
        }
        const double dx = (p.x - centre().x) / ((x1 - x0) / 2);
        const double dy = (p.y - centre().y) / ((y1 - y0) / 2);
        return dx * dx + dy * dy < 1;
    }
};

// The regions whose centre lies in the box.
struct Zone {
    Box box;
    std::vector<Rgb> colors;
    ZoneFill fill = ZoneFill::Solid;
};

// The region under a point takes a colour, whatever zone it lies in.
struct Seed {
    Vec at;
    Rgb color;
};

struct Recipe {
    // The region around the picture (the paper, or the ring outside a scene's frame).
    Rgb background = k_white;
    // Tried in order after the seeds: the first zone that holds a region colours it.
    std::vector<Zone> zones;
    std::vector<Seed> seeds;
    // Regions of fewer pixels than this that no seed names stay white (eye highlights).
    int white_below = 0;
    // The regions no seed or zone takes.
    std::vector<Rgb> palette;
    ZoneFill fill = ZoneFill::Mix;
};

struct ColoredPicture {
    std::vector<std::uint8_t> rgba; // side x side, opaque, top row first
    std::vector<Rgb> colors;        // the colours the regions took, each once
    std::string error;              // a seed that finds no region, for the recipe's author
};

// Colours `line_art` (side x side opaque grey RGBA, top row first, drawn 1024 units wide).
[[nodiscard]] ColoredPicture color_regions(const std::vector<std::uint8_t>& line_art, int side,
                                           const Recipe& recipe);

// An opaque RGBA picture shrunk to `to` pixels on a side, each pixel the mean of the area it
// covers.
[[nodiscard]] std::vector<std::uint8_t> shrink(const std::vector<std::uint8_t>& rgba, int from,
                                               int to);

} // namespace pictures
