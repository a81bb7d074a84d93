#pragma once

// The effect strip of the photo-effects screen: one item per effect, in strip order. Item k
// lays the built-in texture "photoEffects/" k - 1 over the coloured picture in its blend mode;
// item 0 is the plain picture and has no texture. The textures are made by tools/effects,
// which reads this table, so a mode changed here is seen on its contact sheet.

#include "finishing/photo_effect_composer.h"
#include "host/blend_modes.h"

#include <array>
#include <string>
#include <string_view>

namespace app {

// The layer blend modes of image editors; the formulas live with the compositor in the host.
using BlendMode = host::BlendMode;

struct PhotoEffectItem {
    int index = 0;
    BlendMode blend_mode = BlendMode::Normal;
    // Short English name, for contact sheets and logs.
    std::string_view label;
    // Effects of separate motifs keep them off the line art.
    OverLines lines = OverLines::Covers;
};

// The item that also draws the picture's line art over the effect.
inline constexpr int k_outline_effect_item = 10;

inline constexpr std::array<PhotoEffectItem, 14> k_photo_effect_items{{
    {0, BlendMode::Normal, "Original"},
    {1, BlendMode::Multiply, "Paper"},
    {2, BlendMode::Overlay, "Canvas"},
    {3, BlendMode::SoftLight, "Watercolour"},
    {4, BlendMode::Multiply, "Vignette"},
    {5, BlendMode::SoftLight, "Warm light"},
    {6, BlendMode::Overlay, "Cool light"},
    {7, BlendMode::Screen, "Sunburst", OverLines::KeepsDark},
    {8, BlendMode::Screen, "Bokeh", OverLines::KeepsDark},
    {9, BlendMode::SoftLight, "Pastel"},
    {10, BlendMode::Luminosity, "Sketch"},
    {11, BlendMode::Multiply, "Vintage"},
    {12, BlendMode::HardLight, "Night", OverLines::KeepsDark},
    {13, BlendMode::Color, "Sepia"},
}};

// The resource path of item k's texture ("photoEffects/4" for item 5); empty for item 0.
[[nodiscard]] inline std::string photo_effect_texture_path(int item) {
    if (item <= 0) {
        return {};
    }
    return "photoEffects/" + std::to_string(item - 1);
}

} // namespace app
