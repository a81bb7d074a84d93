#pragma once

// Bilinear scaling of an RGBA picture kept bottom row first (as textures keep it) into rows
// top row first (as the screen keeps them), for the part of the scaled picture that shows.
// The sampling is worked out once for a geometry; after that any band of output rows can be
// made again on its own, so a change to some rows of the picture costs only the output rows
// that read them, and bands can be made on several threads at once.

#include <cstdint>
#include <span>
#include <vector>

namespace host {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The part two rectangles share (empty, at the first one's corner, when they do not meet).
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// Which columns of some source rows changed: for rows first_row .. first_row + blocks.size() - 1
// (bottom row 0), a mask each whose bit i stands for columns 64 i .. 64 i + 63. Pictures wider
// than 4096 columns are made again whole.
struct ColumnChanges {
    int first_row = 0;
    std::span<const std::uint64_t> blocks;
};

class PictureScale {
public:
    // A source_width x source_height picture drawn over `drawn` (pixels, top-left origin), of
    // which the part `visible` is made; `visible` is cut to `drawn`.
    PictureScale(int source_width, int source_height, PixelRect drawn, PixelRect visible);

    [[nodiscard]] int source_width() const { return m_source_w; }
    [[nodiscard]] int source_height() const { return m_source_h; }
    [[nodiscard]] PixelRect drawn() const { return m_drawn; }
    [[nodiscard]] PixelRect visible() const { return m_visible; }

    // The output rows that read any of the source rows first .. first + count - 1 (bottom
    // row 0), as {first output row (0 is the top of `visible`), count}.
    [[nodiscard]] std::pair<int, int> rows_reading(int first_source_row, int count) const;

    // Makes output rows first .. first + count - 1 from `source` (source_width x source_height
    // RGBA, bottom row first) into `out`, whose row 0 is output row `first`, `pitch` bytes
    // apart. With `changes`, only the pixels that read a changed column of a changed row are
    // made; the rest of `out` keeps what it holds. Returns the AND of the alpha of the pixels
    // written (255 when all are opaque).
    std::uint8_t scale_rows(const std::uint8_t* source, std::uint8_t* out, int pitch, int first,
                            int count, const ColumnChanges* changes = nullptr) const;

    // For tests: the same without the vector instructions of this processor.
    std::uint8_t scale_rows_plain(const std::uint8_t* source, std::uint8_t* out, int pitch,
                                  int first, int count,
                                  const ColumnChanges* changes = nullptr) const;

private:
    // Where an output row or column samples: the first of the two source rows or columns
    // (top row first) and the weight of the second, 0 .. 256.
    struct Tap {
        int index;
        std::uint16_t weight;
    };
    static std::vector<Tap> taps(int source, int drawn_from, int drawn_size, int visible_from,
                                 int visible_size);
    // The output pixels whose taps read any of source pixels lo .. hi: {first, count}.
    static std::pair<int, int> reading(const std::vector<Tap>& taps, int lo, int hi);
    std::uint8_t scale(const std::uint8_t* source, std::uint8_t* out, int pitch, int first,
                       int count, const ColumnChanges* changes, bool vectors) const;

    int m_source_w;
    int m_source_h;
    PixelRect m_drawn;
    PixelRect m_visible;
    std::vector<Tap> m_rows;
    std::vector<Tap> m_columns;
    // The source columns the visible part reads.
    int m_first_column = 0;
    int m_column_count = 0;
    // Whether eight output columns in a row never reach more than eight source columns apart
    // (the picture is not drawn smaller than it is), which the vector form needs.
    bool m_blocks_fit = false;
    // For the vector form, per block of eight output columns: the first source column read
    // (from m_first_column), each column's place from it, and each column's weight four times
    // (one per channel).
    std::vector<int> m_block_base;
    std::vector<std::uint32_t> m_block_order;
    std::vector<std::uint16_t> m_block_weights;
};

} // namespace host
