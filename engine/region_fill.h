#pragma once

// Region fill over a picture's bytes. The line art bounds every fill: a boundary pixel is one
// whose line-art brightness ((r + g + b) / 3 in 32-bit floats, channels as byte / 255) is at
// most 0.3, which for bytes is r + g + b at most 229 (the float sum of a byte sum of 229 is
// 0.29935, of 230 0.30065: no rounding reaches 0.3 from either side). A fill colours the
// 4-connected area of non-boundary pixels around the seed; each pixel becomes the fill colour
// multiplied by its line art, channel by channel in 32-bit floats, rounded to bytes with ties to
// even. A seed that is itself a boundary pixel fills the area to its left, if any, so a tap on the
// leftmost pixel of a line still fills.
//
// The result is the same, byte for byte, as the queue scanline fill over float copies of the
// picture that the tests keep (tests/reference/region_fill_reference.h), without copying
// the picture.

#include "host/color.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace app {

// The line art of the picture being painted, with three bits per pixel kept in rows of 64-bit
// words (bit x % 64 of word x / 64): "not a boundary", "white paper", and "still open" for the
// fill under way (the first set anew, on the rows the last fill wrote, before each fill). A
// 1024 x 1024 picture's bits are 128 KB a kind, so a fill's scans stay in the processor's
// caches.
class LineArt {
public:
    LineArt() = default;
    LineArt(int width, int height, std::span<const host::Color32> pixels);
    // Becomes the line art of `pixels`, as the constructor makes it, in the memory it already
    // holds where that is large enough (a picture opened after another of its size allocates
    // nothing).
    void assign(int width, int height, std::span<const host::Color32> pixels);
    // Binarises `picture` in place, as binarise_line_art does, and becomes the line art of the
    // result, in one pass over the pixels.
    void assign_binarised(int width, int height, std::span<host::Color32> picture, float threshold);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool empty() const { return m_pixels.empty(); }
    [[nodiscard]] std::span<const host::Color32> pixels() const { return m_pixels; }
    [[nodiscard]] bool is_boundary(int x, int y) const;

    // The brightness test of one line-art colour, on its bytes.
    [[nodiscard]] static bool boundary_color(host::Color32 c);
    // The largest byte sum r + g + b of a boundary colour.
    static constexpr int k_boundary_sum = 229;

private:
    friend class RegionFill;
    // Sizes the arrays for a new picture (keeping their memory), and makes word `wi` of row `y`
    // from the pixels at `source`: their copy and their bits.
    void begin(int width, int height);
    void take_word(int y, int wi, const host::Color32* source);
    int m_width = 0;
    int m_height = 0;
    int m_words = 0; // words per row
    std::vector<host::Color32> m_pixels;
    std::vector<std::uint64_t> m_fillable; // not a boundary
    std::vector<std::uint64_t> m_white;    // white paper: the fill colour as it is
    std::vector<std::uint64_t> m_open;     // fillable and not yet written by this fill
    // The rows the last fill wrote, whose open bits are set anew before the next.
    int m_dirty_first = 0;
    int m_dirty_count = 0;
};

// Turns every pixel whose line-art brightness (the mean of r, g and b as 32-bit floats, each
// byte / 255) is at most `threshold` into opaque black, and leaves the others as they are. The
// test is made on the byte sum r + g + b; only sums within a hair of the threshold, where the
// float rounding decides, are tested in floats.
void binarise_line_art(std::span<host::Color32> pixels, float threshold);

// Rows of a picture, bottom row 0: first .. first + count - 1.
struct RowSpan {
    int first = 0;
    int count = 0;
};

// Fills regions of a picture bounded by a line art; keeps its work stack between fills. The
// region's runs of pixels are found first, on the line art's bits alone, then written; a
// region of more than `pixels_per_band` pixels is written in bands on several threads.
class RegionFill {
public:
    // One thread writes about as fast as the memory takes the bytes: a whole 1024 x 1024
    // picture is written on the calling thread, and waking workers would only add their
    // wake-up time.
    static constexpr std::size_t k_pixels_per_band = std::size_t{1} << 20;

    explicit RegionFill(std::size_t pixels_per_band = k_pixels_per_band)
        : m_pixels_per_band(pixels_per_band == 0 ? 1 : pixels_per_band) {}

    // Fills the region at (x, y) of `picture` (same size as the line art, bottom row first)
    // with `colour`; returns the number of pixels written. A seed outside the picture writes
    // nothing.
    std::size_t fill(LineArt& art, std::span<host::Color32> picture, int x, int y,
                     host::Color32 color);
    // The rows that the last fill wrote to (none when it wrote nothing), so that only those
    // need to reach the screen.
    [[nodiscard]] RowSpan last_rows() const { return m_rows; }
    // Which columns of those rows it wrote: a mask a row from last_rows().first, bit i for
    // columns 64 i .. 64 i + 63 (for Texture2D::apply_rows); empty for pictures wider than 4096.
    [[nodiscard]] std::span<const std::uint64_t> last_column_blocks() const { return m_blocks; }

private:
    struct Seed {
        int x;
        int y;
    };
    // A run of pixels of one row that the fill takes: left .. right.
    struct Run {
        int y;
        int left;
        int right;
    };
    // Sets the open bits anew on the rows the last fill wrote, where they are fillable.
    static void reopen_written_rows(LineArt& art);
    // Finds the region's runs from the open pixel (x, y), closing their open bits; returns
    // the number of pixels they hold, and the lowest and highest rows they reach.
    std::size_t find_runs(LineArt& art, int x, int y, int& lowest, int& highest);
    // Notes the rows and column blocks the fill wrote, for last_rows() and
    // last_column_blocks(), and as the rows to open again before the next fill.
    void note_written_rows(LineArt& art, int lowest, int highest);
    // Writes the colour into the runs found, split over the band workers when they are many.
    void paint(const LineArt& art, std::span<host::Color32> picture, host::Color32 color,
               std::size_t pixels) const;

    std::size_t m_pixels_per_band;
    std::vector<Seed> m_stack;
    std::vector<Run> m_runs;
    std::vector<std::uint64_t> m_blocks;
    RowSpan m_rows;
};

} // namespace app
