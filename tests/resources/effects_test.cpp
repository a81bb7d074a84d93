// Checks of the photo-effect textures and the effect strip's table: every effect item has a
// blend mode and a 1024 x 1024 texture that is not blank, no texture is left without an item,
// and every effect visibly changes a picture while still letting the picture show through.

#include "app/scenes/photo_effect_items.h"
#include "host/blend_modes.h"
#include "host/png_codec.h"
#include "host/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int k_size = 1024;

// Decodes every effect texture once for all tests.
class PhotoEffects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::Resources resources(VINTARO_RESOURCES);
        for (const auto& item : app::k_photo_effect_items) {
            std::string path = app::photo_effect_texture_path(item.index);
            if (path.empty()) {
                continue;
            }
            auto bytes = resources.read(path);
            if (!bytes.ok()) {
                s_errors[item.index] = bytes.error();
                continue;
            }
            auto image = host::decode_png(*bytes, host::RowOrder::TopDown);
            if (!image.ok()) {
                s_errors[item.index] = image.error();
                continue;
            }
            s_textures[item.index] = std::move(*image);
        }
    }
    static void TearDownTestSuite() {
        s_textures.clear();
        s_errors.clear();
    }

    static std::map<int, host::DecodedImage> s_textures;
    static std::map<int, std::string> s_errors;
};

std::map<int, host::DecodedImage> PhotoEffects::s_textures;
std::map<int, std::string> PhotoEffects::s_errors;

// An opaque picture that runs from dark blue to light yellow along x (or along y).
std::vector<std::uint8_t> ramp(bool along_x) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(k_size) * k_size * 4);
    for (int y = 0; y < k_size; ++y) {
        for (int x = 0; x < k_size; ++x) {
            float t = static_cast<float>(along_x ? x : y) / (k_size - 1);
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * k_size + x) * 4];
            p[0] = static_cast<std::uint8_t>(20 + 230 * t);
            p[1] = static_cast<std::uint8_t>(30 + 200 * t);
            p[2] = static_cast<std::uint8_t>(140 - 60 * t);
            p[3] = 255;
        }
    }
    return out;
}

// Mean absolute difference per colour channel, in 8-bit steps.
double mean_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
            ++count;
        }
    }
    return sum / static_cast<double>(count);
}

} // namespace

TEST_F(PhotoEffects, TableListsItemsInStripOrderWithAModeAndName) {
    // The strip's glide covers items 0 to 13, so at least fourteen items are expected.
    ASSERT_GE(app::k_photo_effect_items.size(), 14u);
    for (std::size_t k = 0; k < app::k_photo_effect_items.size(); ++k) {
        const auto& item = app::k_photo_effect_items[k];
        EXPECT_EQ(item.index, static_cast<int>(k));
        EXPECT_FALSE(item.label.empty()) << "item " << k;
        EXPECT_NE(std::find(host::k_all_blend_modes.begin(), host::k_all_blend_modes.end(),
                            item.blend_mode),
                  host::k_all_blend_modes.end())
            << "item " << k;
    }
    EXPECT_EQ(app::photo_effect_texture_path(0), "");
    EXPECT_EQ(app::photo_effect_texture_path(5), "photoEffects/4");
    EXPECT_LT(app::k_outline_effect_item, static_cast<int>(app::k_photo_effect_items.size()));
}

TEST_F(PhotoEffects, EveryItemHasAFullSizeTextureThatIsNotBlank) {
    for (const auto& item : app::k_photo_effect_items) {
        if (item.index == 0) {
            continue;
        }
        SCOPED_TRACE("item " + std::to_string(item.index));
        auto found = s_textures.find(item.index);
        ASSERT_TRUE(found != s_textures.end()) << s_errors[item.index];
        const auto& t = found->second;
        EXPECT_EQ(t.width, k_size);
        EXPECT_EQ(t.height, k_size);
        // Some channel must vary: a texture for the colour modes may keep one brightness, but
        // one flat colour all over is no texture.
        int lo[4] = {255, 255, 255, 255};
        int hi[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) {
                lo[c] = std::min(lo[c], static_cast<int>(t.rgba[i + c]));
                hi[c] = std::max(hi[c], static_cast<int>(t.rgba[i + c]));
            }
        }
        int spread = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            spread = std::max(spread, hi[c] - lo[c]);
        }
        EXPECT_GE(spread, 8) << "flat texture";
        EXPECT_GT(hi[3], 0) << "fully transparent texture";
    }
}

TEST_F(PhotoEffects, NoTextureIsLeftWithoutAnItem) {
    host::Resources resources(VINTARO_RESOURCES);
    const int items = static_cast<int>(app::k_photo_effect_items.size());
    // Texture i belongs to item i + 1; one past the last item has no texture.
    EXPECT_FALSE(resources.exists("photoEffects/" + std::to_string(items - 1)));
}

TEST_F(PhotoEffects, EveryEffectChangesThePictureAndLetsItShowThrough) {
    const auto across = ramp(true);
    const auto down = ramp(false);
    const double picture_difference = mean_difference(across, down);
    for (const auto& item : app::k_photo_effect_items) {
        auto found = s_textures.find(item.index);
        if (found == s_textures.end() || found->second.rgba.size() != across.size()) {
            continue; // reported by the texture test
        }
        SCOPED_TRACE("item " + std::to_string(item.index) + " " + std::string(item.label));
        const auto& texture = found->second.rgba;
        std::vector<std::uint8_t> a(across.size());
        std::vector<std::uint8_t> b(down.size());
        ASSERT_TRUE(host::blend_rgba8(item.blend_mode, across, texture, a).ok());
        ASSERT_TRUE(host::blend_rgba8(item.blend_mode, down, texture, b).ok());
        // The effect is visible ...
        EXPECT_GT(mean_difference(a, across), 2.0);
        // ... and two different pictures still look different under it.
        EXPECT_GT(mean_difference(a, b), 0.3 * picture_difference);
    }
}
