/*
 * Tests the conversion between float and byte colours and the texture class that relies on it: how
 * pixels are stored and read, what an apply reports as changed, and how PNG data gets in and out.
 * Textures are filled by hand, so the expected bytes can be worked out on paper, and the PNG tests
 * encode their own input rather than read stored files. The last test sets a texture decoded on
 * first use against one loaded at once and counts the decodes between them.
 */
#include "host/color.h"
#include "host/png_codec.h"
#include "host/texture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// Exact halves go to the even neighbour. Rounding halves up would give 1 for 0.5 and 3 for 2.5, so
// those two cases tell the rules apart.
TEST(Color, FloatToByteRoundsHalfToEvenAndClamps) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {
        {0.5f, 128},        // 127.5 -> 128 (even)
        {0.5f / 255.0f, 0}, // 0.5 -> 0 (even)
        {1.5f / 255.0f, 2}, // 1.5 -> 2
        {2.5f / 255.0f, 2}, // 2.5 -> 2
        {1.0f, 255},        {-0.2f, 0}, {1.7f, 255}, {0.2f, 51}, {0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::to_byte(c.in), c.out) << c.in;
    }
    // Each byte must survive the trip to float and back, or reading pixels as floats and setting
    // them again would change a picture.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(host::to_byte(host::to_float(static_cast<std::uint8_t>(b))), b);
    }
}

TEST(Texture, PixelsAreBottomRowFirstAndReadsAreClamped) {
    host::Texture2D t(3, 2);
    t.set_pixel(0, 0, {1, 0, 0, 1}); // bottom-left
    t.set_pixel(2, 1, {0, 0, 1, 1}); // top-right
    EXPECT_EQ(t.pixels32()[0], (host::Color32{255, 0, 0, 255}));
    // The index is y * width + x, so (2, 1) in a texture 3 wide is 1 * 3 + 2 = 5.
    EXPECT_EQ(t.pixels32()[5], (host::Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.get_pixel32(-4, -9), t.get_pixel32(0, 0));
    EXPECT_EQ(t.get_pixel32(10, 10), t.get_pixel32(2, 1));
    auto floats = t.get_pixels();
    EXPECT_FLOAT_EQ(floats[5].b, 1.0f);
    // Index 1 is pixel (1, 0). Setting whole arrays uses the same rounding as above: 0.5 * 255 =
    // 127.5, which becomes 128.
    floats[1] = {0.5f, 0.5f, 0.5f, 0.5f};
    t.set_pixels(floats);
    EXPECT_EQ(t.pixels32()[1], (host::Color32{128, 128, 128, 128}));
}

TEST(Texture, ApplyChangesTheVersionTheRendererSees) {
    host::Texture2D t(2, 2);
    auto v = t.applied_version();
    // Writing pixels alone must leave the version as it was; only the apply below may change it.
    t.set_pixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(t.applied_version(), v);
    t.apply();
    EXPECT_NE(t.applied_version(), v);
}

// The column masks that come with changed rows are kept for the rows inside the picture; too
// few of them mean whole rows, as does a plain apply.
TEST(Texture, ChangedColumnMasksFollowTheRowsKept) {
    struct Case {
        const char* what;
        int first;
        int count;
        std::vector<std::uint64_t> masks;
        int want_first;
        int want_count;
        std::vector<std::uint64_t> want_masks;
    };
    const Case cases[] = {
        {"inside", 2, 3, {1, 2, 4}, 2, 3, {1, 2, 4}},
        {"cut below", -2, 4, {1, 2, 4, 8}, 0, 2, {4, 8}},
        {"cut above", 6, 4, {1, 2, 4, 8}, 6, 2, {1, 2}},
        {"too few masks", 1, 3, {1, 2}, 1, 3, {}},
        {"no masks", 1, 3, {}, 1, 3, {}},
    };
    for (const Case& c : cases) {
        // With eight rows, first -2 and count 4 ask for rows -2 to 1. Rows 0 and 1 remain, and the
        // masks of the two lost rows go with them, which leaves {4, 8}. First 6 and count 4 lose
        // rows 8 and 9 and so the last two masks.
        host::Texture2D tex(8, 8);
        tex.apply_rows(c.first, c.count, c.masks);
        EXPECT_EQ(tex.changed_first_row(), c.want_first) << c.what;
        EXPECT_EQ(tex.changed_row_count(), c.want_count) << c.what;
        const auto got = tex.changed_column_blocks();
        EXPECT_EQ(std::vector<std::uint64_t>(got.begin(), got.end()), c.want_masks) << c.what;
        tex.apply();
        EXPECT_TRUE(tex.changed_column_blocks().empty()) << c.what;
    }
}

TEST(Texture, FailedPngLoadKeepsWhatItHeld) {
    host::Texture2D source(4, 3, {10, 20, 30, 255});
    source.set_pixel(3, 2, {1, 0, 0, 1});
    auto png = source.encode_png();
    ASSERT_TRUE(png.ok());

    host::Texture2D t(2, 2, {7, 7, 7, 7});
    std::vector<std::uint8_t> cut(png->begin(), png->begin() + static_cast<long>(png->size() / 2));
    EXPECT_FALSE(t.load_png(cut).ok());
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.get_pixel32(1, 1), (host::Color32{7, 7, 7, 7}));

    // The picture is 4 wide, so a limit of 3 refuses data that loads without trouble further down.
    host::DecodeLimits small;
    small.max_width = 3;
    EXPECT_FALSE(t.load_png(*png, small).ok());
    EXPECT_EQ(t.width(), 2);

    ASSERT_TRUE(t.load_png(*png).ok());
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.height(), 3);
    EXPECT_EQ(t.get_pixel32(3, 2), (host::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.get_pixel32(0, 0), (host::Color32{10, 20, 30, 255}));
}

// A texture decoded when first used gives the pixels an eager load gives, once, however many
// threads read it first; copies carry the pixels; a body that does not decode reads clear.
TEST(Texture, DecodedWhenUsedReadsAsALoadedPngOnce) {
    host::Texture2D source(64, 48, {10, 20, 30, 255});
    source.set_pixel(63, 47, {1, 0, 0, 1});
    source.set_pixel(5, 0, {0, 1, 0, 0.5f});
    auto png = source.encode_png();
    ASSERT_TRUE(png.ok());
    host::Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.load_png(*png).ok());

    // Read after the eager load above, so that its decode is not counted in the difference.
    const std::uint64_t before = host::png_decode_count();
    auto lazy = host::Texture2D::decoded_when_used(*png);
    ASSERT_TRUE(lazy.ok());
    host::Texture2D& t = **lazy;
    EXPECT_EQ(t.width(), 64);
    EXPECT_EQ(t.height(), 48);
    // The size is known already although no pixels have been decoded.
    EXPECT_FALSE(t.decoded());
    std::vector<std::thread> readers;
    std::vector<std::uint32_t> first_bytes(4);
    for (std::size_t i = 0; i < first_bytes.size(); ++i) {
        // i is captured by value because the loop goes on changing it, and each thread writes only
        // its own element, so the threads share nothing but the texture.
        readers.emplace_back([&, i] { first_bytes[i] = t.bytes()[i]; });
    }
    for (auto& r : readers) {
        r.join();
    }
    EXPECT_EQ(host::png_decode_count() - before, 1u);
    EXPECT_EQ(first_bytes, (std::vector<std::uint32_t>{10, 20, 30, 255}));
    EXPECT_EQ(std::memcmp(t.bytes(), loaded.bytes(), 64 * 48 * 4), 0);

    auto waiting = host::Texture2D::decoded_when_used(*png);
    ASSERT_TRUE(waiting.ok());
    const host::Texture2D copy = **waiting;
    EXPECT_EQ(copy.get_pixel32(63, 47), (host::Color32{255, 0, 0, 255}));
    EXPECT_TRUE((*waiting)->decoded()) << "a copy decodes its source first";

    EXPECT_FALSE(host::Texture2D::decoded_when_used({1, 2, 3}).ok()) << "no header";
    host::DecodeLimits small;
    small.max_width = 32;
    EXPECT_FALSE(host::Texture2D::decoded_when_used(*png, small).ok()) << "over the limits";
    // A PNG starts with an 8 byte signature and a 25 byte header chunk, 33 bytes in all. Forty
    // bytes therefore hold the size but cut off what follows, so the failure shows only when
    // pixels are asked for, and the size stays 64 by 48.
    std::vector<std::uint8_t> header_only(png->begin(), png->begin() + 40);
    auto broken = host::Texture2D::decoded_when_used(header_only);
    ASSERT_TRUE(broken.ok());
    EXPECT_EQ((*broken)->get_pixel32(3, 3), (host::Color32{0, 0, 0, 0}));
    EXPECT_EQ((*broken)->pixels32().size(), 64u * 48u);
}
