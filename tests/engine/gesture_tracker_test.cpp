#include "engine/gesture_tracker.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using g = app::GestureTracker;
using host::Vec3;

// A tap is a short and still press; a real mouse's press (a desktop's) taps however long it is
// held, as long as it stays still, while fingers keep their time limit.
TEST(GestureTracker, TapNeedsAShortAndStillPress) {
    constexpr auto timed = g::MouseTaps::Timed;
    constexpr auto any = g::MouseTaps::AnyLength;
    struct Case {
        g::Pointer pointer;
        g::MouseTaps mouse;
        float held;
        float moved;
        bool tap;
    };
    const Case cases[] = {
        {g::Pointer::Touch, timed, 0.39f, 0, true},
        {g::Pointer::Touch, timed, 0.4f, 0, false},
        {g::Pointer::Mouse, timed, 0.14f, 0, true},
        {g::Pointer::Mouse, timed, 0.15f, 0, false},
        {g::Pointer::Touch, timed, 0.1f, 29.9f, true},
        {g::Pointer::Touch, timed, 0.1f, 30.0f, false},
        {g::Pointer::Mouse, timed, 0.1f, 29.9f, true},
        {g::Pointer::Mouse, timed, 0.1f, 30.0f, false},
        {g::Pointer::Mouse, any, 0.5f, 0, true},
        {g::Pointer::Mouse, any, 30.0f, 29.9f, true},
        {g::Pointer::Mouse, any, 0.1f, 30.0f, false},
        {g::Pointer::Touch, any, 0.39f, 0, true},
        {g::Pointer::Touch, any, 0.4f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " s, " << c.moved << " px");
        // The movement is diagonal, so the distance (not one axis) is what counts.
        const float d = c.moved / std::sqrt(2.0f);
        EXPECT_EQ(g::is_tap(c.pointer, 0.0f, {100, 100, 0}, c.held, {100 + d, 100 + d, 0}, c.mouse),
                  c.tap);
    }
}

TEST(GestureTracker, PanFollowsThePointerWithinTheZoomsLimits) {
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
        // The picture starts at (0.5, -0.5) and the pointer at the origin, so a pointer at (1, -1)
        // adds its whole movement and gives (1.5, -1.5). The limits in these rows fit 0.75 across
        // and 0.7 up or down for each unit of zoom below 7: at zoom 3 that is 3 and 2.8, at zoom 7
        // nothing. A camera offset of -0.5 takes the bottom from -2.8 to -3.3 and leaves the other
        // sides alone.
        const Vec3 p = g::pan_position({0.5f, -0.5f, 0}, {0, 0, 0}, c.pointer, c.zoom, c.camera_y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_EQ(p.z, 0);
    }
}

TEST(GestureTracker, PinchEasesTowardsTheDistanceRatioAndGlideEasesToTheCentre) {
    // Fingers twice as far apart as at the start halve the zoom; one frame of 1/60 s at rate 5
    // goes a twelfth of the way.
    EXPECT_NEAR(g::pinch_zoom(6, 2, 6, 4, 1.0f / 60, 5), 6 - 3.0f / 12, 1e-5f);
    // Rate 5 over a whole second would be five times the way, from 6 past the target of 3 to -9,
    // so the step is capped at the full distance.
    EXPECT_NEAR(g::pinch_zoom(6, 2, 6, 4, 1.0f, 5), 3, 1e-5f) << "a long frame lands at most";
    // The target is the starting zoom times the old distance over the new one, so a new distance
    // of zero has to be handled before the division.
    EXPECT_EQ(g::pinch_zoom(6, 2, 6, 0, 1.0f / 60, 5), 6) << "fingers together change nothing";
    // Rate 4 at 1/60 s goes a fifteenth of the way, on both axes alike and from either side of the
    // centre.
    const Vec3 p = g::glide_to_centre({4, -2, 0}, 1.0f / 60, 4);
    EXPECT_NEAR(p.x, 4 - 4.0f / 15, 1e-5f);
    EXPECT_NEAR(p.y, -2 + 2.0f / 15, 1e-5f);
}

TEST(GestureTracker, WheelNotchesScaleTheZoomWithinItsLimits) {
    struct Case {
        float from;
        float notches;
        float expected;
    };
    // Notches towards the picture make the zoom smaller (closer); fractions of a notch scale by
    // a power of the step; the result stays between 1 and 7.
    const Case cases[] = {
        {7, 1, 7 / 1.15f},
        {7, -1, 7},
        {2, 2, 2 / (1.15f * 1.15f)},
        {3, -2, 3 * 1.15f * 1.15f},
        {2, 0.5f, 1.8650096f},
        {1.1f, 3, 1},
        {6.5f, -1, 7},
        {4, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.notches << " notches");
        // The zoom is divided by 1.15 to the power of the notches and then limited: 1.1 with three
        // notches would be about 0.72 and stops at 1, while 6.5 with one notch back would be 7.475
        // and stops at 7.
        EXPECT_NEAR(g::wheel_zoom(c.from, c.notches, 1, 7), c.expected, 1e-5f);
    }
    // This holds only while no limit is met on the way. From 7, a notch out stays at 7 and the
    // notch in then gives about 6.09.
    EXPECT_NEAR(g::wheel_zoom(g::wheel_zoom(3, 1, 1, 7), -1, 1, 7), 3, 1e-5f)
        << "one notch in and one out come back";
}

TEST(GestureTracker, ZoomAboutAPointKeepsItsPicturePointWithinThePanLimits) {
    struct Case {
        const char* what;
        Vec3 plane;
        Vec3 offset; // of the point from the camera's centre, at the old zoom
        float from, to, camera_y;
        Vec3 expected;
    };
    const Case cases[] = {
        // Halving the zoom about a point 2 right of the centre: the point then shows what was
        // 1 right, so the picture moves 1 left to bring the same picture point under it.
        {"in, about a point right", {0, 0, 0}, {2, 0, 0}, 4, 2, 0, {-1, 0, 0}},
        {"in, about a point above", {0.5f, 0, 0}, {0, 3, 0}, 3, 2, 0, {0.5f, -1, 0}},
        {"out, about a point left", {0, 0, 0}, {-1, 0, 0}, 2, 3, 0, {-0.5f, 0, 0}},
        {"about the centre the picture stays", {1, -1, 0}, {0, 0, 0}, 3, 2, 0, {1, -1, 0}},
        {"no change of zoom moves nothing", {1, 1, 0}, {3, 3, 0}, 2, 2, 0, {1, 1, 0}},
        // At zoom 1 the picture may go 4.5 across and 4.2 up or down.
        {"stopped at the side limit", {-3, 0, 0}, {4, 0, 0}, 2, 1, 0, {-4.5f, 0, 0}},
        {"stopped at the top limit", {0, 3, 0}, {0, -4, 0}, 2, 1, 0, {0, 4.2f, 0}},
        {"the camera's offset lowers the bottom",
         {0, -3, 0},
         {0, 4, 0},
         2,
         1,
         -0.5f,
         {0, -4.7f, 0}},
        {"full zoom-out centres", {1, 0.5f, 0}, {2, 2, 0}, 6, 7, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture moves by the offset times (to / from - 1) and is then held within the limits
        // of the new zoom. In the side-limit row that is -3 + 4 * (0.5 - 1) = -5, stopped at -4.5;
        // the limit of the old zoom 2 would have been 3.75. In the last row the new zoom is 7,
        // whose limits are zero, so the result is the centre whatever the offset.
        const Vec3 p = g::zoom_about(c.plane, c.offset, c.from, c.to, c.camera_y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_EQ(p.z, 0);
    }
}

TEST(GestureTracker, ZoomEasesAFractionOfTheWayEachFrame) {
    struct Case {
        float current, target, frame_time;
        float expected;
    };
    // The step is the rate times the frame time, so a frame of 1/30 s goes a sixth of the way,
    // twice as far as one of 1/60 s. It works in both directions, and a frame time of zero leaves
    // the zoom as it was.
    const Case cases[] = {
        {6, 3, 1.0f / 60, 6 - 3.0f / 12}, // rate 5: a twelfth of the way at 60 frames a second
        {2, 4, 1.0f / 30, 2 + 2.0f / 6},
        {6, 3, 1.0f, 3}, // a long frame lands at most
        {6, 3, 0, 6},
        {5, 5, 1.0f / 60, 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(g::ease_zoom(c.current, c.target, c.frame_time, 5), c.expected, 1e-5f);
    }
}

} // namespace

namespace {

// The y is the same for all fingers, so the tests tell them apart by x alone.
host::Touch finger(int id, host::TouchPhase phase, float x) {
    return {id, phase, {x, 10}};
}

// The order of the list matters: the first touch is read as the main position and the next one as
// the second.
host::InputState fingers(std::vector<host::Touch> touches) {
    host::InputState in;
    in.touches = std::move(touches);
    return in;
}

} // namespace

TEST(GestureTracker, ReadsFingersBeforeTheMouseAndOneGesturePhaseAtATime) {
    using P = host::TouchPhase;
    // The positions are expected even in rows where no flag is set, and second_x is 0 when there
    // is no second finger.
    struct Case {
        const char* name;
        host::InputState in;
        g::Pointer pointer;
        bool pressed, moved, held, released, second_pressed, second_released;
        float at_x, second_x;
    };
    host::InputState mouse_down;
    // In the frame of a press the button is both newly down and held, so the mouse row expects
    // pressed and held together. Held belongs to the mouse in these rows: a resting finger sets no
    // flag at all.
    mouse_down.mouse_down = mouse_down.mouse_held = true;
    mouse_down.pointer = {7, 10};
    host::InputState mouse_up;
    mouse_up.mouse_up = true;
    mouse_up.pointer = {8, 10};
    // Copied after the mouse press was filled in, so both sources report a press in the same frame
    // and only the position, 3 rather than 7, shows which was used.
    host::InputState finger_over_mouse = mouse_down;
    finger_over_mouse.touches = {finger(0, P::Began, 3)};
    // With two fingers down, what the first one does is left out: its Moved sets no moved and its
    // Ended no released, so a pinch neither drags the picture nor counts as letting go of it. Only
    // the landing and lifting of the second finger are reported.
    const Case cases[] = {
        {"button down", mouse_down, g::Pointer::Mouse, true, false, true, false, false, false, 7,
         0},
        {"button up", mouse_up, g::Pointer::Mouse, false, false, false, true, false, false, 8, 0},
        {"a finger wins over the mouse", finger_over_mouse, g::Pointer::Touch, true, false, false,
         false, false, false, 3, 0},
        {"one finger moves", fingers({finger(0, P::Moved, 4)}), g::Pointer::Touch, false, true,
         false, false, false, false, 4, 0},
        {"one finger rests", fingers({finger(0, P::Stationary, 4)}), g::Pointer::Touch, false,
         false, false, false, false, false, 4, 0},
        {"one finger lifts", fingers({finger(0, P::Ended, 5)}), g::Pointer::Touch, false, false,
         false, true, false, false, 5, 0},
        {"a second finger lands", fingers({finger(0, P::Stationary, 1), finger(1, P::Began, 9)}),
         g::Pointer::Touch, false, false, false, false, true, false, 1, 9},
        {"the second finger lifts", fingers({finger(0, P::Moved, 1), finger(1, P::Ended, 9)}),
         g::Pointer::Touch, false, false, false, false, false, true, 1, 9},
        {"the first of two lifts: no release of the picture",
         fingers({finger(0, P::Ended, 1), finger(1, P::Moved, 9)}), g::Pointer::Touch, false, false,
         false, false, false, false, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const g::Frame f = g::read(c.in);
        EXPECT_EQ(f.pointer, c.pointer);
        EXPECT_EQ(f.pressed, c.pressed);
        EXPECT_EQ(f.moved, c.moved);
        EXPECT_EQ(f.held, c.held);
        EXPECT_EQ(f.released, c.released);
        EXPECT_EQ(f.second_pressed, c.second_pressed);
        EXPECT_EQ(f.second_released, c.second_released);
        EXPECT_EQ(f.at.x, c.at_x);
        EXPECT_EQ(f.second_at.x, c.second_x);
    }
}

TEST(GestureTracker, ReadsWheelNotchesAndZoomKeys) {
    struct Case {
        const char* name;
        float wheel;
        std::vector<std::string> keys;
        int zoom_keys;
    };
    // The key count is plus releases less minus releases within the frame, and repeats count: two
    // plus and one minus give 1. Names must match in full, so z and ctrl+z add nothing. The wheel
    // value passes through unchanged, with its fraction and sign.
    const Case cases[] = {
        {"a notch and a half", 1.5f, {}, 0},
        {"towards the user", -2, {}, 0},
        {"plus and minus cancel, others count nothing", 0, {"plus", "z", "minus", "plus"}, 1},
        {"minus twice", 0, {"minus", "minus", "ctrl+z"}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::InputState in;
        in.wheel = c.wheel;
        in.keys_released = c.keys;
        const g::Frame f = g::read(in);
        EXPECT_EQ(f.wheel, c.wheel);
        EXPECT_EQ(f.zoom_keys, c.zoom_keys);
    }
}
