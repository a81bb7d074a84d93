#include "engine/region_fill.h"
#include "line_art_fixtures.h"
#include "reference/region_fill_reference.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using engine_test::Picture;
using engine_test::picture_from;
using host::Color32;

namespace {

// Coordinates count from the bottom left, while the pictures below are written top row first. In a
// picture six rows high, {0, 5} is therefore the first character of the first string.
struct Seed {
    int x, y;
};

// Runs fills one after another over a picture with both fills and demands identical bytes
// after each, so paint from earlier fills is part of what is compared.
void expect_same_as_reference(const Picture& art, const std::vector<Seed>& seeds,
                              const std::vector<Color32>& colors, const std::string& name,
                              std::size_t pixels_per_band = app::RegionFill::k_pixels_per_band) {
    app::LineArt line(art.width, art.height, art.pixels);
    app::RegionFill fill(pixels_per_band);
    std::vector<Color32> fast = art.pixels;
    std::vector<host::Color> slow(art.pixels.size());
    std::vector<host::Color> line_f(art.pixels.size());
    for (std::size_t k = 0; k < art.pixels.size(); ++k) {
        slow[k] = host::to_color(art.pixels[k]);
        line_f[k] = slow[k];
    }
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const Color32 c = colors[i % colors.size()];
        const std::vector<Color32> before = fast;
        fill.fill(line, fast, seeds[i].x, seeds[i].y, c);
        // Every pixel that changed lies in the rows and the column blocks the fill reports.
        const app::RowSpan rows = fill.last_rows();
        const auto blocks = fill.last_column_blocks();
        ASSERT_EQ(blocks.size(), static_cast<std::size_t>(rows.count)) << name;
        for (std::size_t k = 0; k < fast.size(); ++k) {
            if (fast[k] == before[k]) {
                continue;
            }
            const int x = static_cast<int>(k % static_cast<std::size_t>(art.width));
            const int y = static_cast<int>(k / static_cast<std::size_t>(art.width));
            ASSERT_TRUE(y >= rows.first && y < rows.first + rows.count) << name << " row " << y;
            ASSERT_TRUE((blocks[static_cast<std::size_t>(y - rows.first)] >> (x / 64)) & 1u)
                << name << ", pixel " << x << "," << y << " outside the column blocks";
        }
        app::region_fill_reference(slow, line_f, art.width, art.height, seeds[i].x, seeds[i].y,
                                   host::to_color(c));
        std::vector<Color32> expected(slow.size());
        for (std::size_t k = 0; k < slow.size(); ++k) {
            expected[k] = host::to_color32(slow[k]);
        }
        ASSERT_EQ(fast, expected) << name << ", fill " << i << " at " << seeds[i].x << ","
                                  << seeds[i].y;
    }
}

// Both pictures must have the same size, since the length of the first bounds the reads from the
// second.
std::size_t count_changed(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        n += !(a[k] == b[k]);
    }
    return n;
}

} // namespace

TEST(RegionFill, MatchesTheFloatFormByteForByte) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        std::vector<Seed> seeds;
    };
    const std::vector<Case> cases = {
        {"one-pixel gap lets the fill through",
         {"......", ".####.", ".#..#.", ".#....", ".####.", "......"},
         {{2, 2}, {0, 0}, {2, 3}}},
        {"diagonal-only gap holds",
         {"..#...", "..#...", "###...", "...###", "...#..", "...#.."},
         {{0, 5}, {5, 0}, {4, 4}, {2, 3}}},
        {"regions at the edges stop at the edges",
         {"...#..", "...#..", "######", "..#...", "..#...", "..#..."},
         {{0, 0}, {5, 0}, {0, 5}, {5, 5}}},
        {"thick lines, taps on them and beside them",
         {"..###...", "..###...", "..###...", "..###..."},
         {{3, 1}, {2, 1}, {4, 2}, {5, 0}, {0, 3}}},
        {"grey shading stays under the colour",
         {"gggggg", "g....g", "g.gg.g", "g....g", "gggggg"},
         {{1, 1}, {3, 2}, {0, 0}}},
        {"the boundary at 0.3 and just above",
         {"......", "bbbbbb", "......", "wwwwww", "dddddd", "......"},
         {{0, 0}, {0, 5}, {3, 2}, {2, 4}}},
    };
    const std::vector<Color32> colors = {
        {255, 0, 0, 255}, {12, 200, 99, 128}, {255, 255, 255, 255}, {128, 64, 255, 255}};
    for (const Case& c : cases) {
        expect_same_as_reference(picture_from(c.rows), c.seeds, colors, c.name);
    }
}

TEST(RegionFill, MatchesTheFloatFormOnRandomLineArt) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        Picture art;
        // Widths on both sides of 64 and 128, so runs cross the words the marks are kept in;
        // every other round has few lines, so long runs of white paper fill whole words.
        art.width = 40 + round * 7;
        art.height = 33;
        // A roll runs from 0 to 255, so 70 marks about 27 percent of the pixels and 6 about 2
        // percent.
        const int lines = round % 2 ? 70 : 6;
        art.pixels.assign(static_cast<std::size_t>(art.width) * art.height, {255, 255, 255, 255});
        std::uniform_int_distribution<int> any(0, 255);
        for (auto& p : art.pixels) {
            int roll = any(rng);
            if (roll < lines) {
                auto v = static_cast<std::uint8_t>(any(rng));
                p = {v, static_cast<std::uint8_t>(any(rng)), v, 255};
            }
        }
        std::vector<Seed> seeds;
        for (int i = 0; i < 12; ++i) {
            // Braces evaluate their values from left to right, so x is always drawn before y and
            // the seeds do not depend on the compiler's argument order.
            seeds.push_back({std::uniform_int_distribution<int>(0, art.width - 1)(rng),
                             std::uniform_int_distribution<int>(0, art.height - 1)(rng)});
        }
        expect_same_as_reference(art, seeds, {{200, 30, 30, 255}, {30, 30, 200, 200}},
                                 "random " + std::to_string(round));
    }
}

// Regions large enough to be written on several threads at once give the same bytes.
TEST(RegionFill, LargeRegionsWrittenInBandsMatchTheFloatForm) {
    std::mt19937 rng(3);
    Picture art;
    art.width = 600;
    art.height = 500;
    art.pixels.assign(static_cast<std::size_t>(art.width) * art.height, {255, 255, 255, 255});
    // A few grey rings and scattered dark specks: a large background, shaded edges.
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const int dx = x - 300;
            const int dy = y - 250;
            const int r2 = dx * dx + dy * dy;
            auto& p = art.pixels[static_cast<std::size_t>(y) * art.width + x];
            if ((r2 > 150 * 150 && r2 < 154 * 154) || (r2 > 60 * 60 && r2 < 62 * 62)) {
                p = {20, 20, 20, 255};
            } else if (r2 >= 154 * 154 && r2 < 157 * 157) {
                p = {180, 180, 180, 255};
            } else if (std::uniform_int_distribution<int>(0, 999)(rng) < 3) {
                p = {0, 0, 0, 255};
            }
        }
    }
    // Bands of a few thousand pixels, so that the split by pixels cuts between runs of every
    // length; and the whole region written on one thread.
    for (std::size_t per_band : {std::size_t{4096}, std::size_t{50000}, std::size_t{1} << 20}) {
        expect_same_as_reference(art, {{5, 5}, {300, 250}, {300, 120}, {5, 5}, {599, 499}},
                                 {{200, 30, 30, 255}, {30, 30, 200, 200}, {90, 250, 10, 255}},
                                 "large regions, bands of " + std::to_string(per_band), per_band);
    }
}

TEST(RegionFill, DiagonalLineHoldsWhereThePlainFormLeaks) {
    // An 8 x 8 picture whose only line is y = x: each side has 28 pixels.
    std::vector<std::string> rows(8, std::string(8, '.'));
    for (int i = 0; i < 8; ++i) {
        // The strings run from top to bottom, so i = 0 marks the last string, which is y = 0.
        rows[static_cast<std::size_t>(7 - i)][static_cast<std::size_t>(i)] = '#';
    }
    Picture art = picture_from(rows);
    std::vector<host::Color> line_f;
    for (auto c : art.pixels) {
        line_f.push_back(host::to_color(c));
    }
    auto leaked = line_f;
    app::region_fill_reference(leaked, line_f, 8, 8, 7, 0, {1, 0, 0, 1}, app::DiagonalLeak::Kept);
    int leaked_count = 0;
    for (auto& c : leaked) {
        // Red times white paper gives r = 1 and g = 0, while the black line keeps r = 0 and is not
        // counted. A total of 56 therefore means both sides of 28.
        leaked_count += c.g == 0 && c.r == 1;
    }
    EXPECT_EQ(leaked_count, 56) << "the plain form crosses the line";

    app::LineArt line(8, 8, art.pixels);
    app::RegionFill fill;
    auto fast = art.pixels;
    // The seed lies below the line, where x > y holds for 7 + 6 + ... + 1 = 28 pixels. The corner
    // checked next, x = 0 and y = 7, is on the other side.
    EXPECT_EQ(fill.fill(line, fast, 7, 0, {255, 0, 0, 255}), 28u);
    EXPECT_EQ(fast[static_cast<std::size_t>(7) * 8 + 0], (Color32{255, 255, 255, 255}));
}

TEST(RegionFill, ColorIsMultipliedIntoTheLineArt) {
    Picture art = picture_from({"gg", "gg"}); // brightness 0.6
    app::LineArt line(2, 2, art.pixels);
    app::RegionFill fill;
    auto out = art.pixels;
    fill.fill(line, out, 0, 0, {255, 0, 0, 255});
    EXPECT_EQ(out[0], (Color32{153, 0, 0, 255}));
}

TEST(RegionFill, TapsOnLinesAndOutsideThePicture) {
    Picture art = picture_from({"..#..", "..#..", "..#.."});
    app::LineArt line(5, 3, art.pixels);
    app::RegionFill fill;
    auto out = art.pixels;
    // The leftmost pixel of a line: the region to its left fills, the one to its right not.
    EXPECT_EQ(fill.fill(line, out, 2, 1, {0, 0, 255, 255}), 6u);
    EXPECT_EQ(out[0], (Color32{0, 0, 255, 255}));
    EXPECT_EQ(out[4], (Color32{255, 255, 255, 255}));
    // Inside a line thicker than one pixel nothing fills.
    Picture thick = picture_from({".##..", ".##.."});
    app::LineArt thick_line(5, 2, thick.pixels);
    auto t = thick.pixels;
    // The tap is on the right pixel of a line two wide. Its left neighbour is line as well, so
    // nothing fills, although paper lies directly to its right.
    EXPECT_EQ(fill.fill(thick_line, t, 2, 0, {0, 0, 255, 255}), 0u);
    EXPECT_EQ(count_changed(t, thick.pixels), 0u);
    // Seeds outside the picture write nothing.
    for (Seed s : {Seed{5, 0}, Seed{0, 3}, Seed{-1, 0}, Seed{0, -1}}) {
        // The seeds are one step past each edge. Without a range check {5, 0} would become flat
        // index 5, the first pixel of the next row, and paint a real region.
        auto o = art.pixels;
        EXPECT_EQ(fill.fill(line, o, s.x, s.y, {0, 0, 255, 255}), 0u);
        EXPECT_EQ(count_changed(o, art.pixels), 0u);
    }
}

TEST(RegionFill, ManyFillsInARowKeepTheirMarksApart) {
    // More fills than the marks' seven bits count, alternating between two regions.
    Picture art = picture_from({"..#..", "..#.."});
    app::LineArt line(5, 2, art.pixels);
    app::RegionFill fill;
    auto out = art.pixels;
    for (int i = 0; i < 300; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        // Each region is 2 x 2, so every fill must report 4. One fill object serves all 300
        // rounds, because a mark surviving from an earlier round could only spoil the count there.
        ASSERT_EQ(fill.fill(line, out, i % 2 ? 0 : 4, 0, {v, 0, 0, 255}), 4u) << i;
    }
}

namespace {

// The brightness test as the float form writes it.
bool float_boundary(Color32 c) {
    return (host::to_float(c.r) + host::to_float(c.g) + host::to_float(c.b)) / 3.0f <= 0.3f;
}

} // namespace

TEST(LineArt, ByteTestAgreesWithTheFloatBrightnessForEveryColor) {
    std::size_t differ = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const Color32 c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(b), 255};
                differ += app::LineArt::boundary_color(c) != float_boundary(c);
            }
        }
    }
    EXPECT_EQ(differ, 0u);
}

TEST(LineArt, BitsOfEveryPixelMatchTheFloatTest) {
    // Widths below, at and past one and two 64-pixel words, so that whole words and the last
    // partial word of each row are made; colours near the boundary's byte sum and near white.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> near(70, 82);
    for (int width : {1, 63, 64, 65, 130, 200}) {
        Picture art;
        art.width = width;
        art.height = 9;
        art.pixels.resize(static_cast<std::size_t>(width) * art.height);
        for (auto& p : art.pixels) {
            switch (any(rng) % 4) {
            case 0:
                p = {static_cast<std::uint8_t>(near(rng)), static_cast<std::uint8_t>(near(rng)),
                     static_cast<std::uint8_t>(near(rng)), 255};
                break;
            case 1:
                p = {255, 255, 255, static_cast<std::uint8_t>(any(rng) % 2 ? 255 : 254)};
                break;
            default:
                p = {static_cast<std::uint8_t>(any(rng)), static_cast<std::uint8_t>(any(rng)),
                     static_cast<std::uint8_t>(any(rng)), static_cast<std::uint8_t>(any(rng))};
            }
        }
        const app::LineArt line(art.width, art.height, art.pixels);
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                ASSERT_EQ(line.is_boundary(x, y), float_boundary(art.at(x, y)))
                    << "width " << width << " at " << x << "," << y;
            }
        }
        // The white-paper bits show in fills: paper and the almost-white around it must take
        // the same bytes as the float form gives.
        std::vector<Seed> seeds;
        for (int i = 0; i < 6; ++i) {
            seeds.push_back({std::uniform_int_distribution<int>(0, width - 1)(rng),
                             std::uniform_int_distribution<int>(0, art.height - 1)(rng)});
        }
        expect_same_as_reference(art, seeds, {{200, 30, 30, 255}, {30, 30, 200, 200}},
                                 "width " + std::to_string(width));
    }
}

TEST(LineArt, BinariseAgreesWithTheFloatBrightnessForEveryColor) {
    // The thresholds of the two picture sizes, and one whose byte sum falls exactly on it
    // (0.4 x 765 = 306), where the float rounding of each colour decides. One row a red
    // value: every green and blue, with an alpha that must survive where the pixel is kept.
    for (const float threshold : {0.4f, 0.85f, 0.3f, 0.5f}) {
        SCOPED_TRACE(threshold);
        std::size_t differ = 0;
        std::vector<Color32> row(256 * 256);
        for (int r = 0; r < 256; ++r) {
            for (int g = 0; g < 256; ++g) {
                for (int b = 0; b < 256; ++b) {
                    row[static_cast<std::size_t>(g) * 256 + static_cast<std::size_t>(b)] = {
                        static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                        static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b ^ g)};
                }
            }
            std::vector<Color32> out = row;
            app::binarise_line_art(out, threshold);
            for (std::size_t k = 0; k < row.size(); ++k) {
                const Color32 c = row[k];
                const float brightness =
                    (host::to_float(c.r) + host::to_float(c.g) + host::to_float(c.b)) / 3.0f;
                const Color32 want = brightness <= threshold ? Color32{0, 0, 0, 255} : c;
                differ += out[k] != want;
            }
        }
        EXPECT_EQ(differ, 0u);
    }
}

TEST(LineArt, AssignedOverAnotherIsTheSameAsANewOne) {
    // A line art made again over one of another size and after fills (whose marks it must
    // drop) fills exactly as a fresh one.
    Picture big;
    big.width = 70;
    big.height = 6;
    big.pixels.assign(static_cast<std::size_t>(big.width) * big.height, {255, 255, 255, 255});
    Picture small;
    small.width = 5;
    small.height = 3;
    small.pixels.assign(15, {255, 255, 255, 255});
    for (int y = 0; y < small.height; ++y) {
        small.pixels[static_cast<std::size_t>(y) * small.width + 2] = {0, 0, 0, 255};
    }
    app::LineArt reused(big.width, big.height, big.pixels);
    app::RegionFill fill;
    std::vector<Color32> painted = big.pixels;
    (void)fill.fill(reused, painted, 3, 3, {10, 200, 10, 255});
    reused.assign(small.width, small.height, small.pixels);
    app::LineArt fresh(small.width, small.height, small.pixels);
    ASSERT_EQ(reused.width(), fresh.width());
    ASSERT_EQ(reused.height(), fresh.height());
    std::vector<Color32> a = small.pixels;
    std::vector<Color32> b = small.pixels;
    EXPECT_EQ(fill.fill(reused, a, 0, 1, {200, 30, 30, 255}),
              app::RegionFill().fill(fresh, b, 0, 1, {200, 30, 30, 255}));
    EXPECT_EQ(a, b);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            EXPECT_EQ(reused.is_boundary(x, y), fresh.is_boundary(x, y));
        }
    }
}

TEST(LineArt, BinarisedInOnePassIsTheBinarisedPicturesLineArt) {
    // Widths with and without a partial last word; colours around both thresholds' sums.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> any(0, 255);
    for (const float threshold : {0.4f, 0.85f}) {
        for (int width : {1, 64, 130}) {
            SCOPED_TRACE(std::to_string(threshold) + " width " + std::to_string(width));
            std::vector<Color32> picture(static_cast<std::size_t>(width) * 7);
            for (auto& p : picture) {
                const int sum = any(rng) % 2 ? 306 : any(rng) * 3;
                const int r = std::min(255, sum / 3 + any(rng) % 3);
                const int g = std::min(255, std::max(0, (sum - r) / 2));
                p = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                     static_cast<std::uint8_t>(std::clamp(sum - r - g, 0, 255)),
                     static_cast<std::uint8_t>(any(rng))};
            }
            std::vector<Color32> two_passes = picture;
            app::binarise_line_art(two_passes, threshold);
            app::LineArt expected(width, 7, two_passes);
            app::LineArt one_pass(3, 1, std::vector<Color32>(3, {255, 255, 255, 255}));
            one_pass.assign_binarised(width, 7, picture, threshold);
            EXPECT_EQ(picture, two_passes);
            ASSERT_EQ(one_pass.width(), width);
            EXPECT_TRUE(std::equal(one_pass.pixels().begin(), one_pass.pixels().end(),
                                   expected.pixels().begin(), expected.pixels().end()));
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(one_pass.is_boundary(x, y), expected.is_boundary(x, y));
                }
            }
        }
    }
}
