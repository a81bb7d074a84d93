// Checks of the coloured examples the inspiration screen shows (Inspiration/<n>.png): one for
// each of the thirty pictures, decoding at the size of the library's thumbnails, opaque,
// coloured rather than the bare line art, and each an example of its own picture: its lines
// lie where the lines of that picture's thumbnail lie.

#include "host/png_codec.h"
#include "host/resources.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int k_pictures = 30;
constexpr int k_side = 480;

struct Image {
    std::string error;
    std::vector<std::uint8_t> rgba;
};

Image load(const std::string& path) {
    Image out;
    host::Resources resources(VINTARO_RESOURCES);
    auto bytes = resources.read(path);
    if (!bytes.ok()) {
        out.error = path + ": " + bytes.error();
        return out;
    }
    auto image = host::decode_png(*bytes, host::RowOrder::TopDown);
    if (!image.ok()) {
        out.error = path + ": " + image.error();
        return out;
    }
    if (image->width != k_side || image->height != k_side) {
        out.error =
            path + ": " + std::to_string(image->width) + " x " + std::to_string(image->height);
        return out;
    }
    out.rgba = std::move(image->rgba);
    return out;
}

// The dark pixels, lines whatever colour lies beside them, one bit a pixel.
std::vector<std::uint64_t> lines_of(const std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = rgba.size() / 4;
    std::vector<std::uint64_t> out((pixels + 63) / 64, 0);
    for (std::size_t k = 0; k < pixels; ++k) {
        if (rgba[k * 4] + rgba[k * 4 + 1] + rgba[k * 4 + 2] < 3 * 60) {
            out[k / 64] |= std::uint64_t{1} << (k % 64);
        }
    }
    return out;
}

// How much two sets of lines overlap: the pixels in both over the pixels in either.
double overlap(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    long both = 0;
    long either = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        both += std::popcount(a[k] & b[k]);
        either += std::popcount(a[k] | b[k]);
    }
    return either == 0 ? 0 : static_cast<double>(both) / static_cast<double>(either);
}

class InspirationExamples : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_examples.clear();
        s_thumbnails.clear();
        for (int n = 0; n < k_pictures; ++n) {
            s_examples.push_back(load("Inspiration/" + std::to_string(n)));
            s_thumbnails.push_back(load("LibraryImages/" + std::to_string(n)));
        }
    }
    static std::vector<Image> s_examples;
    static std::vector<Image> s_thumbnails;
};

std::vector<Image> InspirationExamples::s_examples;
std::vector<Image> InspirationExamples::s_thumbnails;

TEST_F(InspirationExamples, EachPictureHasAnOpaqueExampleOfTheThumbnailsSize) {
    for (int n = 0; n < k_pictures; ++n) {
        const Image& e = s_examples[static_cast<std::size_t>(n)];
        ASSERT_TRUE(e.error.empty()) << e.error;
        long clear = 0;
        for (std::size_t k = 3; k < e.rgba.size(); k += 4) {
            clear += e.rgba[k] != 255;
        }
        EXPECT_EQ(clear, 0) << "picture " << n;
    }
}

TEST_F(InspirationExamples, EachExampleIsColoredNotTheBareLineArt) {
    for (int n = 0; n < k_pictures; ++n) {
        const Image& e = s_examples[static_cast<std::size_t>(n)];
        ASSERT_TRUE(e.error.empty()) << e.error;
        // Pixels of a clear colour (not a shade of grey), and the colours among them.
        long colored = 0;
        std::vector<std::uint32_t> colors;
        for (std::size_t k = 0; k < e.rgba.size(); k += 4) {
            const int r = e.rgba[k];
            const int g = e.rgba[k + 1];
            const int b = e.rgba[k + 2];
            if (std::max({r, g, b}) - std::min({r, g, b}) >= 40) {
                ++colored;
                colors.push_back(static_cast<std::uint32_t>(r / 32 << 6 | g / 32 << 3 | b / 32));
            }
        }
        std::sort(colors.begin(), colors.end());
        colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
        EXPECT_GT(colored, static_cast<long>(k_side) * k_side / 12)
            << "picture " << n << ": at least a twelfth of it in colour";
        EXPECT_GE(colors.size(), 4u) << "picture " << n << ": a palette, not one tint";
    }
}

TEST_F(InspirationExamples, EachExampleShowsItsOwnPicture) {
    std::vector<std::vector<std::uint64_t>> thumb_lines;
    for (const Image& t : s_thumbnails) {
        ASSERT_TRUE(t.error.empty()) << t.error;
        thumb_lines.push_back(lines_of(t.rgba));
    }
    for (int n = 0; n < k_pictures; ++n) {
        const Image& e = s_examples[static_cast<std::size_t>(n)];
        ASSERT_TRUE(e.error.empty()) << e.error;
        const std::vector<std::uint64_t> lines = lines_of(e.rgba);
        const double own = overlap(lines, thumb_lines[static_cast<std::size_t>(n)]);
        EXPECT_GT(own, 0.7) << "picture " << n << ": its lines are the thumbnail's";
        for (int m = 0; m < k_pictures; ++m) {
            if (m != n) {
                EXPECT_LT(overlap(lines, thumb_lines[static_cast<std::size_t>(m)]), own)
                    << "the example of picture " << n << " looks more like picture " << m;
            }
        }
    }
}

} // namespace
