// Where the app's screen sits in windows of other shapes, and how window pixels map back.

#include "host/desktop/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenPlacement, ScreenIsShownAsLargeAsFitsCentredWithItsAspectKept) {
    struct Case {
        int window_width, window_height;
        host::WindowRect place;
    };
    // The app's screen is 540 x 960 in every case.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the window it opened with
        {400, 1000, {0, 144, 400, 711}},   // narrow: bands above and below
        {1000, 400, {387, 0, 225, 400}},   // wide: bands left and right
        {1600, 1200, {462, 0, 675, 1200}}, // larger
        {270, 270, {59, 0, 152, 270}},     // the smallest window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::fit_screen(c.window_width, c.window_height, 540, 960), c.place)
            << c.window_width << "x" << c.window_height;
    }
}

TEST(ScreenPlacement, WindowPixelsMapBackToTheScreenWithItsOriginAtTheBottomLeft) {
    const host::WindowRect place = host::fit_screen(1000, 400, 540, 960);
    struct Case {
        float x, y;
        host::Vec2 screen;
    };
    const float left = static_cast<float>(place.x);
    const float right = static_cast<float>(place.x + place.width);
    const Case cases[] = {
        {left, 0, {0, 960}},                         // top-left corner of the screen
        {right, 400, {540, 0}},                      // bottom-right corner
        {500, 200, {(500 - left) * 540 / 225, 480}}, // the middle
        {left - 45, 200, {-45.0f * 540 / 225, 480}}, // in the left band: off the screen
    };
    for (const Case& c : cases) {
        const host::Vec2 got = host::window_to_screen(place, c.x, c.y, 540, 960);
        EXPECT_NEAR(got.x, c.screen.x, 1e-3) << c.x << ", " << c.y;
        EXPECT_NEAR(got.y, c.screen.y, 1e-3) << c.x << ", " << c.y;
    }
}

} // namespace
