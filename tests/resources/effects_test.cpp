// Checks of the photo-effect textures and the effect strip's table: every effect item has a
// blend mode and a 1024 x 1024 texture that is not blank, no texture is left without an item,
// every effect visibly changes a picture while still letting the picture show through, and
// no effect lays anything light over the picture's black lines.

#include "finishing/photo_effect_composer.h"
#include "finishing/photo_effect_items.h"
#include "host/blend_modes.h"
#include "host/png_codec.h"
#include "host/resources.h"
#include "host/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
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

    // Item k as the photo-effects screen composes it over a page at side x side.
    static std::shared_ptr<host::Texture2D> compose(const app::PhotoEffectItem& item,
                                                    const host::Texture2D& colored,
                                                    const host::Texture2D& line_art, int side);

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

// A picture as a texture, its rows in the order given (every layer takes the same order).
host::Texture2D texture_of(int width, int height, const std::vector<std::uint8_t>& rgba) {
    host::Texture2D texture(width, height);
    std::memcpy(texture.bytes(), rgba.data(), rgba.size());
    return texture;
}

// A coloured page of the kind a user finishes, drawn at side x side: a light blue sky with a
// yellow sun and a cloud left white, green ground, a red house with a blue door, every shape
// outlined in black. `line_art` receives the black lines on white.
host::Texture2D colored_page(int side, host::Texture2D& line_art) {
    constexpr host::Color32 k_sky{150, 200, 240, 255};
    constexpr host::Color32 k_ground{90, 170, 80, 255};
    constexpr host::Color32 k_sun{250, 215, 60, 255};
    constexpr host::Color32 k_cloud{255, 255, 255, 255};
    constexpr host::Color32 k_house{220, 70, 60, 255};
    constexpr host::Color32 k_door{70, 100, 200, 255};
    constexpr host::Color32 k_black{0, 0, 0, 255};
    constexpr host::Color32 k_white{255, 255, 255, 255};
    auto region = [side](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(side);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(side);
        auto inside = [&](float cx, float cy, float rx, float ry) {
            const float dx = (u - cx) / rx;
            const float dy = (v - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        };
        if (u >= 0.56f && u <= 0.64f && v >= 0.6f && v <= 0.78f) {
            return 5; // door
        }
        if (u >= 0.45f && u <= 0.75f && v >= 0.42f && v <= 0.78f) {
            return 4; // house
        }
        if (inside(0.8f, 0.18f, 0.1f, 0.1f)) {
            return 2; // sun
        }
        if (inside(0.26f, 0.2f, 0.14f, 0.07f)) {
            return 3; // cloud
        }
        return v < 0.55f ? 0 : 1; // sky, ground
    };
    const host::Color32 colors[] = {k_sky, k_ground, k_sun, k_cloud, k_house, k_door};
    host::Texture2D colored(side, side);
    line_art = host::Texture2D(side, side);
    // A pixel is on a line where a neighbour within `width` pixels lies in another region.
    const int width = std::max(1, side / 128);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int here = region(x, y);
            bool line = false;
            for (int dy = -width; dy <= width && !line; ++dy) {
                for (int dx = -width; dx <= width && !line; ++dx) {
                    const int nx = std::clamp(x + dx, 0, side - 1);
                    const int ny = std::clamp(y + dy, 0, side - 1);
                    line = region(nx, ny) != here;
                }
            }
            const auto i = static_cast<std::size_t>(y) * side + x;
            colored.pixels32()[i] = line ? k_black : colors[here];
            line_art.pixels32()[i] = line ? k_black : k_white;
        }
    }
    return colored;
}

// Root-mean-square difference of the colour channels, in percent of the range 0..255.
double rms_percent(const host::Texture2D& a, const host::Texture2D& b) {
    double sum = 0.0;
    const auto pa = a.pixels32();
    const auto pb = b.pixels32();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        for (auto channel : {&host::Color32::r, &host::Color32::g, &host::Color32::b}) {
            const double d = static_cast<double>(pa[i].*channel) - pb[i].*channel;
            sum += d * d;
        }
    }
    return 100.0 * std::sqrt(sum / (3.0 * static_cast<double>(pa.size()))) / 255.0;
}

} // namespace

std::shared_ptr<host::Texture2D> PhotoEffects::compose(const app::PhotoEffectItem& item,
                                                       const host::Texture2D& colored,
                                                       const host::Texture2D& line_art, int side) {
    std::optional<host::Texture2D> effect;
    if (auto found = s_textures.find(item.index); found != s_textures.end()) {
        effect = texture_of(found->second.width, found->second.height, found->second.rgba);
    }
    const auto layers = app::effect_layers(colored, effect ? &*effect : nullptr, &line_art, side);
    return app::compose_photo_effect(layers, side, item.blend_mode,
                                     item.index == app::k_outline_effect_item, item.lines);
}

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

TEST_F(PhotoEffects, EveryEffectMovesAColoredPageFarFromThePlainOne) {
    // At the strip previews' side and at the large picture's, each effect must be plain to see:
    // a root-mean-square change of at least 4 % of the range against the plain picture.
    for (int side : {128, 512}) {
        host::Texture2D line_art(1, 1);
        const host::Texture2D page = colored_page(side, line_art);
        const auto plain = compose(app::k_photo_effect_items[0], page, line_art, side);
        for (const auto& item : app::k_photo_effect_items) {
            if (item.index == 0) {
                continue;
            }
            SCOPED_TRACE("item " + std::to_string(item.index) + " " + std::string(item.label) +
                         " at " + std::to_string(side));
            ASSERT_TRUE(s_textures.contains(item.index)) << s_errors[item.index];
            EXPECT_GE(rms_percent(*compose(item, page, line_art, side), *plain), 4.0);
        }
    }
}

TEST_F(PhotoEffects, NoEffectLightensTheBlackLinesOfThePicture) {
    // Stars, a moon, rays and lights are laid over the picture, not over its drawing: wherever
    // the line art is black the composed picture stays black. The page's lines are a dense
    // grid so that every motif of the textures crosses some of them.
    constexpr int k_side = 256;
    constexpr int k_pitch = 5;
    host::Texture2D page(k_side, k_side);
    host::Texture2D line_art(k_side, k_side);
    for (int y = 0; y < k_side; ++y) {
        for (int x = 0; x < k_side; ++x) {
            const bool line = x % k_pitch == 0 || y % k_pitch == 0;
            const auto i = static_cast<std::size_t>(y) * k_side + x;
            const auto tone = static_cast<std::uint8_t>(90 + (x + y) * 140 / (2 * k_side));
            page.pixels32()[i] =
                line ? host::Color32{0, 0, 0, 255} : host::Color32{tone, 200, 240, 255};
            line_art.pixels32()[i] =
                line ? host::Color32{0, 0, 0, 255} : host::Color32{255, 255, 255, 255};
        }
    }
    for (const auto& item : app::k_photo_effect_items) {
        SCOPED_TRACE("item " + std::to_string(item.index) + " " + std::string(item.label));
        const auto composed = compose(item, page, line_art, k_side);
        int lightest = 0;
        for (std::size_t i = 0; i < composed->pixels32().size(); ++i) {
            if (line_art.pixels32()[i].r == 0) {
                const host::Color32 c = composed->pixels32()[i];
                lightest = std::max({lightest, int{c.r}, int{c.g}, int{c.b}});
            }
        }
        EXPECT_LE(lightest, 24) << "a line was lightened";
    }
}
