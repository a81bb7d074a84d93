#pragma once

// Region fill over a picture's bytes. The line art bounds every fill: a boundary pixel is one
// whose line-art brightness ((r + g + b) / 3 in 32-bit floats, channels as byte / 255) is at
// most 0.3. A fill colours the 4-connected area of non-boundary pixels around the seed; each
// pixel becomes the fill colour multiplied by its line art, channel by channel in 32-bit
// floats, rounded to bytes with ties to even. A seed that is itself a boundary pixel fills
// the area to its left, if any, so a tap on the leftmost pixel of a line still fills.
//
// The result is the same, byte for byte, as the queue scanline fill over float copies of the
// picture that the tests keep (tests/reference/region_fill_reference.h), without copying
// the picture.

#include "host/color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace app {

// The line art of the picture being painted, with one byte of marks per pixel: the top bit
// says "boundary", the next says "white paper", the low six bits carry the number of the last
// fill that wrote the pixel, so that marks need not be cleared between fills.
class LineArt {
public:
    LineArt() = default;
    LineArt(int width, int height, std::span<const host::Color32> pixels);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool empty() const { return m_pixels.empty(); }
    [[nodiscard]] std::span<const host::Color32> pixels() const { return m_pixels; }
    [[nodiscard]] bool is_boundary(int x, int y) const;

    // The float brightness test of one line-art colour.
    [[nodiscard]] static bool boundary_colour(host::Color32 c);

private:
    friend class RegionFill;
    int m_width = 0;
    int m_height = 0;
    std::vector<host::Color32> m_pixels;
    std::vector<std::uint8_t> m_marks;
    std::uint8_t m_generation = 0;
};

// Rows of a picture, bottom row 0: first .. first + count - 1.
struct RowSpan {
    int first = 0;
    int count = 0;
};

// Fills regions of a picture bounded by a line art; keeps its work stack between fills.
class RegionFill {
public:
    // Fills the region at (x, y) of `picture` (same size as the line art, bottom row first)
    // with `colour`; returns the number of pixels written. A seed outside the picture writes
    // nothing.
    std::size_t fill(LineArt& art, std::span<host::Color32> picture, int x, int y,
                     host::Color32 colour);
    // The rows that the last fill wrote to (none when it wrote nothing), so that only those
    // need to reach the screen.
    [[nodiscard]] RowSpan last_rows() const { return m_rows; }

private:
    struct Seed {
        int x;
        int y;
    };
    std::vector<Seed> m_stack;
    RowSpan m_rows;
};

} // namespace app
