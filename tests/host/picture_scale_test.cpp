/*
 * Scales small pictures with PictureScale and checks the bytes that come out. A separate bilinear
 * calculation in doubles is the yardstick for whole pictures, and the two scaling calls must agree
 * with each other byte for byte. Two further tests change part of a source, ask rows_reading which
 * output rows that affects, rescale just those into a kept buffer and compare it with a full
 * rescale. Source rows are stored bottom first while output rows run from the top, so row numbers
 * on the two sides count in opposite directions.
 */
#include "host/picture_scale.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using host::PictureScale;
using host::PixelRect;

struct Picture {
    int w;
    int h;
    std::vector<std::uint8_t> rgba; // bottom row first
};

// The seed fixes the bytes, so a failing geometry fails the same way on the next run. Alpha is
// random as well, which puts all four channels to the same test.
Picture random_picture(int w, int h, unsigned seed) {
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    std::mt19937 random(seed);
    for (auto& b : p.rgba) {
        b = static_cast<std::uint8_t>(random());
    }
    return p;
}

std::vector<std::uint8_t> scale_all(const PictureScale& s, const Picture& p, bool plain) {
    // The buffer is sized from the rectangle the scaler reports, which can be smaller than the one
    // given to its constructor. Rows are packed without padding: 135 pixels make a pitch of 540
    // bytes.
    const PixelRect v = s.visible();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(v.w) * v.h * 4);
    if (plain) {
        s.scale_rows_plain(p.rgba.data(), out.data(), v.w * 4, 0, v.h);
    } else {
        s.scale_rows(p.rgba.data(), out.data(), v.w * 4, 0, v.h);
    }
    return out;
}

// Bilinear sampling worked out in doubles: each output pixel's centre taken back into the
// source, the four nearest source pixels weighed by distance.
double reference(const Picture& p, PixelRect drawn, int ox, int oy, int channel) {
    auto source = [&](double at, int size, int drawn_size) {
        // Works on pixel centres. With 128 columns drawn over 135, output column 0 maps to 0.5 *
        // 128 / 135 - 0.5 = -0.03 and is clamped to 0, so the border repeats the outermost pixel
        // and no index leaves the picture.
        return std::clamp((at + 0.5) * size / drawn_size - 0.5, 0.0, size - 1.0);
    };
    const double sx = source(ox - drawn.x, p.w, drawn.w);
    const double sy = source(oy - drawn.y, p.h, drawn.h);
    const int x0 = static_cast<int>(sx);
    const int y0 = static_cast<int>(sy);
    // In the last column or row the neighbour is the pixel itself; a picture one column wide
    // blends column 0 with column 0.
    const int x1 = std::min(x0 + 1, p.w - 1);
    const int y1 = std::min(y0 + 1, p.h - 1);
    auto at = [&](int x, int y_top) {
        // Sampling counts rows from the top, storage from the bottom: with 23 rows, top row 0 is
        // stored row 22.
        const int y = p.h - 1 - y_top;
        return p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4 + channel];
    };
    const double fx = sx - x0;
    const double fy = sy - y0;
    const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

struct Geometry {
    const char* what;
    int source_w;
    int source_h;
    PixelRect drawn;
    PixelRect visible;
};

const Geometry k_geometries[] = {
    {"the painted picture's ratio", 128, 128, {0, 0, 135, 135}, {0, 0, 135, 135}},
    {"odd sizes, placed off the corner", 37, 23, {5, 7, 50, 41}, {0, 0, 100, 100}},
    {"zoomed in: only the middle shows", 64, 64, {-90, -40, 300, 260}, {0, 0, 120, 90}},
    {"drawn smaller than it is", 50, 40, {0, 0, 17, 13}, {0, 0, 17, 13}},
    {"one column", 1, 9, {0, 0, 12, 30}, {0, 0, 12, 30}},
    {"two by two", 2, 2, {0, 0, 9, 9}, {0, 0, 9, 9}},
    {"a width that leaves a remainder of columns", 40, 30, {0, 0, 61, 44}, {3, 2, 53, 40}},
};

// Both forms give the same bytes, within a rounding of the exact bilinear value, with the
// source's top row at the top of the output.
TEST(PictureScale, MatchesBilinearSamplingInEveryGeometry) {
    for (const Geometry& g : k_geometries) {
        const Picture p = random_picture(g.source_w, g.source_h, 11);
        const PictureScale s(g.source_w, g.source_h, g.drawn, g.visible);
        const PixelRect v = s.visible();
        ASSERT_GT(v.w, 0) << g.what;
        const auto fast = scale_all(s, p, false);
        const auto plain = scale_all(s, p, true);
        EXPECT_EQ(fast, plain) << g.what;
        int worst = 0;
        for (int y = 0; y < v.h; ++y) {
            for (int x = 0; x < v.w; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const double want = reference(p, g.drawn, v.x + x, v.y + y, c);
                    const int got = plain[(static_cast<std::size_t>(y) * v.w + x) * 4 + c];
                    // Rounding up first means a difference of 1.6 counts as 2 and passes, while
                    // 2.1 counts as 3 and fails.
                    worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(got - want))));
                }
            }
        }
        EXPECT_LE(worst, 2) << g.what;
    }
}

// A flat colour stays exactly that colour: a filled region shows its colour on screen.
TEST(PictureScale, FlatColorKeepsItsValueAndOpacityIsReported) {
    Picture p{40, 40, {}};
    for (int i = 0; i < 40 * 40; ++i) {
        p.rgba.insert(p.rgba.end(), {201, 37, 99, 255});
    }
    const PictureScale s(40, 40, {0, 0, 57, 43}, {0, 0, 57, 43});
    std::vector<std::uint8_t> out(57 * 43 * 4);
    EXPECT_EQ(s.scale_rows(p.rgba.data(), out.data(), 57 * 4, 0, 43), 255);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        ASSERT_EQ(out[i], 201);
        ASSERT_EQ(out[i + 1], 37);
        ASSERT_EQ(out[i + 2], 99);
        ASSERT_EQ(out[i + 3], 255);
    }
    // The picture is enlarged, so neighbouring samples lie less than one source pixel apart and at
    // least one output pixel gives this one some weight. That has to pull the returned value below
    // 255.
    p.rgba[(20 * 40 + 20) * 4 + 3] = 0; // one clear pixel
    EXPECT_LT(s.scale_rows(p.rgba.data(), out.data(), 57 * 4, 0, 43), 255);
    EXPECT_LT(s.scale_rows_plain(p.rgba.data(), out.data(), 57 * 4, 0, 43), 255);
}

// Changing some rows of the source and making again only the output rows that read them
// gives what scaling the whole changed picture gives.
TEST(PictureScale, RowsReadingAChangeAreAllThatChange) {
    struct Change {
        int first;
        int count;
    };
    // Rows count from the bottom, so {47, 1} is the top row. Drawn 13 rows high, the first output
    // row samples 0.5 * 48 / 13 - 0.5 = 1.35 and blends the second and third source rows from the
    // top, so there that change alters no output pixel.
    const Change changes[] = {{0, 1}, {47, 1}, {10, 5}, {20, 28}, {0, 48}, {23, 2}};
    // Just the rectangles are borrowed: the source is 48 x 48 whatever size the geometry names.
    for (const Geometry& g : {k_geometries[0], k_geometries[2], k_geometries[3]}) {
        const int sw = 48;
        const int sh = 48;
        Picture p = random_picture(sw, sh, 5);
        const PictureScale s(sw, sh, g.drawn, g.visible);
        // Carried from one change to the next without a full rescale, so a row wrongly left out
        // stays stale in this buffer and shows in the comparison.
        auto kept = scale_all(s, p, false);
        for (const Change& c : changes) {
            for (int y = c.first; y < c.first + c.count; ++y) {
                for (int x = 0; x < sw * 4; ++x) {
                    p.rgba[static_cast<std::size_t>(y) * sw * 4 + x] ^= 0x5a;
                }
            }
            const auto [first, count] = s.rows_reading(c.first, c.count);
            const int pitch = s.visible().w * 4;
            // The output pointer says where row `first` goes, not where row 0 is, so the caller
            // has to advance it.
            s.scale_rows(p.rgba.data(), kept.data() + static_cast<std::size_t>(first) * pitch,
                         pitch, first, count);
            EXPECT_EQ(kept, scale_all(s, p, true))
                << g.what << ": rows " << c.first << " + " << c.count;
        }
    }
}

// The same with the changed columns given: only the pixels reading a changed block of 64
// columns are made again, and the result is still the whole changed picture scaled.
TEST(PictureScale, ColumnsReadingAChangeAreAllThatChange) {
    struct Change {
        int x0, x1, y0, y1; // columns and rows changed, inclusive
    };
    const Change changes[] = {{0, 0, 0, 0},     {63, 64, 5, 9},   {130, 199, 0, 39},
                              {70, 80, 12, 12}, {0, 199, 30, 39}, {199, 199, 39, 39},
                              {10, 20, 1, 3}};
    const int sw = 200;
    const int sh = 40;
    const PixelRect geometries[][2] = {{{0, 0, 211, 42}, {0, 0, 211, 42}},
                                       {{-150, -20, 630, 130}, {0, 0, 170, 60}},
                                       {{3, 1, 97, 19}, {0, 0, 100, 20}}};
    for (bool plain : {false, true}) {
        for (const auto& g : geometries) {
            Picture p = random_picture(sw, sh, 9);
            const PictureScale s(sw, sh, g[0], g[1]);
            auto kept = scale_all(s, p, plain);
            for (const Change& c : changes) {
                std::vector<std::uint64_t> blocks;
                for (int y = c.y0; y <= c.y1; ++y) {
                    for (int x = c.x0; x <= c.x1; ++x) {
                        p.rgba[(static_cast<std::size_t>(y) * sw + x) * 4 + 1] ^= 0xa5;
                    }
                    // One word for each changed row, with one bit for each block of 64 columns
                    // from x0's block to x1's. For columns 130..199 the blocks are 2 and 3:
                    // shifting all ones right by 60 leaves 0b1111, and going right and left by 2
                    // clears the low bits, giving 0b1100. Columns 63..64 straddle a border and set
                    // bits 0 and 1.
                    blocks.push_back(((~0ull >> (63 - c.x1 / 64)) >> (c.x0 / 64)) << (c.x0 / 64));
                }
                const host::ColumnChanges change{c.y0, blocks};
                const auto [first, count] = s.rows_reading(c.y0, c.y1 - c.y0 + 1);
                const int pitch = s.visible().w * 4;
                std::uint8_t* at = kept.data() + static_cast<std::size_t>(first) * pitch;
                if (plain) {
                    s.scale_rows_plain(p.rgba.data(), at, pitch, first, count, &change);
                } else {
                    s.scale_rows(p.rgba.data(), at, pitch, first, count, &change);
                }
                EXPECT_EQ(kept, scale_all(s, p, true))
                    << (plain ? "plain" : "vectors") << ", drawn " << g[0].w << ": columns " << c.x0
                    << ".." << c.x1 << ", rows " << c.y0 << ".." << c.y1;
            }
        }
    }
}

TEST(PictureScale, NothingShowsOutsideTheDrawnRectangle) {
    // The picture covers columns 0 to 19 and the visible part starts at 30, so they share nothing.
    // Even a change of the whole source must then ask for no output rows.
    const PictureScale s(10, 10, {0, 0, 20, 20}, {30, 0, 10, 10});
    EXPECT_EQ(s.visible().w, 0);
    EXPECT_EQ(s.rows_reading(0, 10).second, 0);
}

} // namespace
