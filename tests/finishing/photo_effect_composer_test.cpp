/*
 * Checks how a finished picture is combined with an effect and its line art, on textures small
 * enough to work out by hand. Resampling to a square side is tested alone first; after that,
 * effect_layers brings the sources to one size and compose_photo_effect blends them. Expected
 * colours come from host::blend_pixel, so the tests pin down which pixels are blended and how
 * strongly, not the arithmetic of a blend mode.
 */
#include "finishing/photo_effect_composer.h"
#include "host/texture.h"

#include <gtest/gtest.h>

namespace {

using host::Color32;

TEST(PhotoEffectComposer, ResamplingKeepsFlatColorsAndBlendsBetweenPixels) {
    host::Texture2D flat(8, 8, Color32{10, 200, 30, 255});
    // From a side of 8 these shrink, keep and enlarge the picture.
    for (int side : {4, 8, 16}) {
        for (const Color32 c : app::resampled(flat, side)) {
            ASSERT_EQ(c, (Color32{10, 200, 30, 255})) << side;
        }
    }
    // Two columns, black and white, doubled: the middle pixels take both.
    host::Texture2D halves(2, 1, Color32{0, 0, 0, 255});
    halves.pixels32()[1] = {255, 255, 255, 255};
    const auto wide = app::resampled(halves, 4);
    // The ends must stay pure black and white. The middle checks are one-sided, so the exact
    // weights of the resampling are left open.
    EXPECT_EQ(wide[0].r, 0);
    EXPECT_GT(wide[1].r, 0);
    EXPECT_LT(wide[2].r, 255);
    EXPECT_EQ(wide[3].r, 255);
}

TEST(PhotoEffectComposer, TheEffectBlendsInItsModeAndTheOutlineDarkensOnlyItsLines) {
    host::Texture2D colored(4, 4, Color32{200, 100, 50, 255});
    host::Texture2D effect(4, 4, Color32{128, 128, 128, 255});
    host::Texture2D line_art(4, 4, Color32{255, 255, 255, 255});
    // Index 5 is column 1 of row 1 in a 4 x 4 picture, the only line pixel; index 0 stands for
    // blank paper.
    line_art.pixels32()[5] = {0, 0, 0, 255};
    const auto layers = app::effect_layers(colored, &effect, &line_art, 4);
    const auto multiply = app::compose_photo_effect(layers, 4, host::BlendMode::Multiply, false);
    EXPECT_EQ(
        multiply->pixels32()[0],
        host::blend_pixel(host::BlendMode::Multiply, {200, 100, 50, 255}, {128, 128, 128, 255}));
    // The same layers are composed again with only the last flag changed, so any difference comes
    // from the outline.
    const auto outlined = app::compose_photo_effect(layers, 4, host::BlendMode::Multiply, true);
    EXPECT_EQ(outlined->pixels32()[0], multiply->pixels32()[0]) << "white paper changes nothing";
    EXPECT_EQ(outlined->pixels32()[5], (Color32{0, 0, 0, 255})) << "a line is drawn on top";
    // Either source may be null. Without an effect even Screen, which would lighten, must leave
    // the picture as it was.
    const auto plain = app::compose_photo_effect(app::effect_layers(colored, nullptr, nullptr, 4),
                                                 4, host::BlendMode::Screen, false);
    EXPECT_EQ(plain->pixels32()[3], (Color32{200, 100, 50, 255})) << "no effect: the picture";
}

TEST(PhotoEffectComposer, AnEffectThatKeepsLinesDarkTakesBackOnlyWhatItLightensOnALine) {
    // Four pixels of one colour: no line, a black line, a mid-grey line, and a line of the
    // transparent kind (black whose alpha is its darkness), half dark.
    const Color32 picture{100, 100, 100, 255};
    host::Texture2D colored(4, 1, picture);
    host::Texture2D line_art(4, 1, Color32{255, 255, 255, 255});
    line_art.pixels32()[1] = {0, 0, 0, 255};
    line_art.pixels32()[2] = {128, 128, 128, 255};
    // Both half lines are equally dark: grey 128 gives (255 - 128) / 255 and black with alpha 127
    // gives 127 / 255, about 0.498 each. They should therefore keep the same share of the effect.
    line_art.pixels32()[3] = {0, 0, 0, 127};
    // Under Screen a light source lightens everything; under Multiply a dark one darkens.
    host::Texture2D light(4, 1, Color32{200, 200, 200, 255});
    host::Texture2D dark(4, 1, Color32{60, 60, 60, 255});
    const Color32 lightened =
        host::blend_pixel(host::BlendMode::Screen, picture, {200, 200, 200, 255});
    const Color32 darkened =
        host::blend_pixel(host::BlendMode::Multiply, picture, {60, 60, 60, 255});
    // The checks below only mean something if Screen really lightens and Multiply really darkens
    // this colour.
    ASSERT_GT(lightened.r, picture.r);
    ASSERT_LT(darkened.r, picture.r);

    const auto kept =
        app::compose_photo_effect(app::effect_layers(colored, &light, &line_art, 4), 4,
                                  host::BlendMode::Screen, false, app::OverLines::KeepsDark);
    EXPECT_EQ(kept->pixels32()[0], lightened) << "off the lines the effect is whole";
    EXPECT_EQ(kept->pixels32()[1], picture) << "on a black line nothing is lightened";
    // By the usual Screen formula 100 under 200 becomes about 222, so a half-dark line should land
    // near 161. The tolerance of 1 absorbs rounding and the darkness being slightly under one
    // half.
    for (std::size_t half : {2u, 3u}) {
        const int r = kept->pixels32()[half].r;
        EXPECT_NEAR(r, (picture.r + lightened.r) / 2, 1) << "a half-dark line keeps half, " << half;
    }
    // Without the OverLines argument the effect covers the lines, so the black line is lightened
    // like blank paper.
    const auto covered = app::compose_photo_effect(
        app::effect_layers(colored, &light, &line_art, 4), 4, host::BlendMode::Screen, false);
    EXPECT_EQ(covered->pixels32()[1], lightened) << "an effect that covers lines lightens them";

    // KeepsDark holds back lightening only: Multiply takes 100 down to about 24, and the black
    // line must get all of that.
    const auto darker =
        app::compose_photo_effect(app::effect_layers(colored, &dark, &line_art, 4), 4,
                                  host::BlendMode::Multiply, false, app::OverLines::KeepsDark);
    EXPECT_EQ(darker->pixels32()[1], darkened) << "darkening reaches the lines";
}

} // namespace
