/*
 * Checks square resampling and the layering of picture, effect and outline on tiny textures, where
 * each expected pixel can be worked out by hand.
 */
#include "finishing/photo_effect_composer.h"
#include "host/texture.h"

#include <gtest/gtest.h>

namespace {

using host::Color32;

// Sides 4, 8 and 16 shrink, keep and enlarge the 8 x 8 picture. The blend test bounds the middle
// pixels loosely, so it does not fix the exact weights of the filter.
TEST(PhotoEffectComposer, ResamplingKeepsFlatColoursAndBlendsBetweenPixels) {
    host::Texture2D flat(8, 8, Color32{10, 200, 30, 255});
    for (int side : {4, 8, 16}) {
        for (const Color32 c : app::resampled(flat, side)) {
            ASSERT_EQ(c, (Color32{10, 200, 30, 255})) << side;
        }
    }
    // Two columns, black and white, doubled: the middle pixels take both.
    host::Texture2D halves(2, 1, Color32{0, 0, 0, 255});
    halves.pixels32()[1] = {255, 255, 255, 255};
    const auto wide = app::resampled(halves, 4);
    EXPECT_EQ(wide[0].r, 0);
    EXPECT_GT(wide[1].r, 0);
    EXPECT_LT(wide[2].r, 255);
    EXPECT_EQ(wide[3].r, 255);
}

TEST(PhotoEffectComposer, TheEffectBlendsInItsModeAndTheOutlineDarkensOnlyItsLines) {
    host::Texture2D colored(4, 4, Color32{200, 100, 50, 255});
    host::Texture2D effect(4, 4, Color32{128, 128, 128, 255});
    host::Texture2D line_art(4, 4, Color32{255, 255, 255, 255});
    // Index 5 is x = 1, y = 1. The layers are made at the picture's own side of 4, so the line
    // stays on that pixel.
    line_art.pixels32()[5] = {0, 0, 0, 255};
    const auto layers = app::effect_layers(colored, &effect, &line_art, 4);
    const auto multiply = app::compose_photo_effect(layers, 4, host::BlendMode::Multiply, false);
    EXPECT_EQ(
        multiply->pixels32()[0],
        host::blend_pixel(host::BlendMode::Multiply, {200, 100, 50, 255}, {128, 128, 128, 255}));
    const auto outlined = app::compose_photo_effect(layers, 4, host::BlendMode::Multiply, true);
    EXPECT_EQ(outlined->pixels32()[0], multiply->pixels32()[0]) << "white paper changes nothing";
    EXPECT_EQ(outlined->pixels32()[5], (Color32{0, 0, 0, 255})) << "a line is drawn on top";
    const auto plain = app::compose_photo_effect(app::effect_layers(colored, nullptr, nullptr, 4),
                                                 4, host::BlendMode::Screen, false);
    EXPECT_EQ(plain->pixels32()[3], (Color32{200, 100, 50, 255})) << "no effect: the picture";
}

} // namespace
