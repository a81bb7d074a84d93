#include "engine/gestures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

namespace g = app::gestures;
using host::Vec3;

TEST(Gestures, TapNeedsAShortAndStillPress) {
    struct Case {
        g::Pointer pointer;
        float held;
        float moved;
        bool tap;
    };
    const Case cases[] = {
        {g::Pointer::Touch, 0.39f, 0, true},     {g::Pointer::Touch, 0.4f, 0, false},
        {g::Pointer::Mouse, 0.14f, 0, true},     {g::Pointer::Mouse, 0.15f, 0, false},
        {g::Pointer::Touch, 0.1f, 29.9f, true},  {g::Pointer::Touch, 0.1f, 30.0f, false},
        {g::Pointer::Mouse, 0.1f, 29.9f, true},  {g::Pointer::Mouse, 0.1f, 30.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " s, " << c.moved << " px");
        // The movement is diagonal, so the distance (not one axis) is what counts.
        const float d = c.moved / std::sqrt(2.0f);
        EXPECT_EQ(g::is_tap(c.pointer, 0.0f, {100, 100, 0}, c.held, {100 + d, 100 + d, 0}),
                  c.tap);
    }
}

TEST(Gestures, PanFollowsThePointerWithinTheZoomsLimits) {
    struct Case {
        float zoom;
        float camera_y;
        Vec3 pointer;
        Vec3 expected;
    };
    // At zoom 3 the picture may move 3 across and 2.8 up or down; the camera's own offset
    // lowers the bottom limit.
    const Case cases[] = {{3, 0, {1, -1, 0}, {1.5f, -1.5f, 0}},
                          {3, 0, {9, 9, 0}, {3, 2.8f, 0}},
                          {3, 0, {-9, -9, 0}, {-3, -2.8f, 0}},
                          {3, -0.5f, {-9, -9, 0}, {-3, -3.3f, 0}},
                          {7, 0, {2, 2, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        const Vec3 p = g::pan_position({0.5f, -0.5f, 0}, {0, 0, 0}, c.pointer, c.zoom, c.camera_y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_EQ(p.z, 0);
    }
}

TEST(Gestures, PinchEasesTowardsTheDistanceRatioAndGlideEasesToTheCentre) {
    // Fingers twice as far apart as at the start halve the zoom; one frame of 1/60 s at rate 5
    // goes a twelfth of the way.
    EXPECT_NEAR(g::pinch_zoom(6, 2, 6, 4, 1.0f / 60, 5), 6 - 3.0f / 12, 1e-5f);
    EXPECT_NEAR(g::pinch_zoom(6, 2, 6, 4, 1.0f, 5), 3, 1e-5f) << "a long frame lands at most";
    EXPECT_EQ(g::pinch_zoom(6, 2, 6, 0, 1.0f / 60, 5), 6) << "fingers together change nothing";
    const Vec3 p = g::glide_to_centre({4, -2, 0}, 1.0f / 60, 4);
    EXPECT_NEAR(p.x, 4 - 4.0f / 15, 1e-5f);
    EXPECT_NEAR(p.y, -2 + 2.0f / 15, 1e-5f);
}

} // namespace
