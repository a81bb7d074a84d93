// The gesture tracker with its state, driving a hand-made picture: the picture covers the
// screen from y = 100 to y = 400 (screen pixels), the palette band lies below interface y -2
// (touch) or -2.56 (mouse), which is screen y 30 or 24.4, and the eyedropper's controls sit
// at x > 90. World positions are screen positions over 10.

#include "engine/gesture_tracker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using g = app::GestureTracker;
using host::Vec2;
using host::Vec3;

// Answers position questions by plain arithmetic and records the calls the tracker makes.
// set_zoom, set_position and pinch change what it reports afterwards, while pan and tap are only
// noted, so a recorded pan leaves the position as it was.
class FakePicture : public g::Picture {
public:
    // x is not looked at, so a point such as (95, 200) lies on the picture and on the eyedropper's
    // controls at once.
    std::string hit(Vec3 s) override { return s.y >= 100 && s.y <= 400 ? g::k_picture : ""; }
    bool over_eyedropper_controls(Vec3 s) override { return s.x > 90; }
    bool in_palette_band(Vec2 s, float line) override { return s.y / 10 - 5 < line; }
    Vec3 world_of(Vec2 s) override { return {s.x / 10, s.y / 10, 0}; }
    Vec3 position() override { return m_position; }
    void set_position(Vec3 p) override { m_position = p; }
    float zoom() const override { return m_zoom; }
    void set_zoom(float z) override { m_zoom = z; }
    // Reports each point as the camera's centre, so zooming about it has no offset to make up for
    // and the tests can look at the zoom alone.
    std::optional<Vec3> camera_offset_of(Vec2) override { return Vec3{}; }
    float camera_y() override { return 0; }
    std::optional<Vec2> band_centre() override { return Vec2{50, 250}; }
    void tap(const g::Tap& t) override { taps.push_back(t); }
    void pan(Vec3 world) override { pans.push_back(world); }
    void pinch(float z) override {
        pinches.push_back(z);
        m_zoom = z;
    }
    void move_loupe(Vec3 s) override { loupe.push_back(s); }
    void view_changed() override { ++views; }

    std::vector<g::Tap> taps;
    std::vector<Vec3> pans;
    std::vector<float> pinches;
    std::vector<Vec3> loupe;
    int views = 0;
    Vec3 m_position;
    // 7 is the full zoom-out, so a picture starts with nothing to pan and can only be zoomed in.
    float m_zoom = 7;
};

// held stays unset, as it is a mouse flag: a resting finger is a frame with all three flags false.
g::Frame finger(Vec2 at, bool pressed, bool moved, bool released) {
    g::Frame f;
    f.pointer = g::Pointer::Touch;
    f.fingers = 1;
    f.at = at;
    f.pressed = pressed;
    f.moved = moved;
    f.released = released;
    return f;
}

g::Frame mouse(Vec2 at, bool pressed, bool held, bool released) {
    g::Frame f;
    f.at = at;
    f.pressed = pressed;
    f.held = held;
    f.released = released;
    return f;
}

// Time and frame length are separate: now dates presses and releases, frame_time drives the
// easing, so repeated frames with the same now still move the zoom.
g::Context context(float now, bool bucket = true) {
    g::Context c;
    c.now = now;
    c.frame_time = 1.0f / 60;
    c.bucket = bucket;
    return c;
}

// A press and its release: where they land, how long apart, and what the picture does with
// taps, decide whether a tap comes out and whether it was quick.
TEST(GestureState, AReleaseOnThePictureTapsOnlyWhereAndWhenItShould) {
    struct Case {
        const char* name;
        g::Pointer pointer;
        Vec2 press;
        Vec2 release;
        float held;
        bool bucket;
        int taps;
        bool quick;
    };
    // Quick means under 0.4 s for a finger or 0.15 s for the mouse, and less than 30 px of
    // movement; the finger that moved 40 px still taps, but not quickly. The last row gives no tap
    // because y 26 is off the picture; it is there for the blocking flag checked at the end of the
    // loop.
    const Case cases[] = {
        {"short finger tap", g::Pointer::Touch, {50, 200}, {50, 200}, 0.1f, true, 1, true},
        {"long finger press", g::Pointer::Touch, {50, 200}, {50, 200}, 0.5f, true, 1, false},
        {"finger moved far", g::Pointer::Touch, {50, 200}, {50, 240}, 0.1f, true, 1, false},
        {"finger lifted off", g::Pointer::Touch, {50, 200}, {50, 450}, 0.1f, true, 0, false},
        {"finger from the band", g::Pointer::Touch, {50, 29}, {50, 200}, 0.1f, true, 0, false},
        {"finger on eyedropper", g::Pointer::Touch, {50, 200}, {95, 200}, 0.1f, true, 0, false},
        {"finger, taps off", g::Pointer::Touch, {50, 200}, {50, 200}, 0.1f, false, 0, false},
        {"short click", g::Pointer::Mouse, {50, 200}, {50, 200}, 0.1f, true, 1, true},
        {"slow click", g::Pointer::Mouse, {50, 200}, {50, 200}, 0.2f, true, 1, false},
        // The mouse's band line lies lower than the finger's.
        {"click above the line", g::Pointer::Mouse, {50, 26}, {50, 26}, 0.1f, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g tracker;
        FakePicture picture;
        const bool touch = c.pointer == g::Pointer::Touch;
        tracker.update(touch ? finger(c.press, true, false, false)
                             : mouse(c.press, true, true, false),
                       context(1, c.bucket), picture);
        tracker.update(touch ? finger(c.release, false, false, true)
                             : mouse(c.release, false, false, true),
                       context(1 + c.held, c.bucket), picture);
        ASSERT_EQ(static_cast<int>(picture.taps.size()), c.taps);
        if (c.taps == 1) {
            EXPECT_EQ(picture.taps[0].quick, c.quick);
            EXPECT_EQ(picture.taps[0].pointer, c.pointer);
            // The tap lands where the pointer was released, not where it was pressed: at 240 and
            // not 200 in the row that moved far.
            EXPECT_EQ(picture.taps[0].at.y, c.release.y);
        }
        // Read after the release, so the flag outlives the press that set it. Only the press
        // decides: a finger at 29 blocks, while the mouse at 26 does not.
        EXPECT_EQ(tracker.blokirajSveAkcije, c.press.y < (touch ? 30 : 24.4f));
    }
}

TEST(GestureState, ADragPansOnlyAfterItMovedAndMovesTheLoupeWithTheEyedropper) {
    for (const bool eyedropper : {false, true}) {
        SCOPED_TRACE(eyedropper);
        g tracker;
        FakePicture picture;
        g::Context c = context(1);
        c.eyedropper = eyedropper;
        tracker.update(finger({50, 200}, true, false, false), c, picture);
        EXPECT_TRUE(tracker.JedanDole);
        EXPECT_TRUE(picture.pans.empty() && picture.loupe.empty()) << "a press alone holds still";
        tracker.update(finger({60, 220}, false, true, false), c, picture);
        EXPECT_TRUE(tracker.pressAndhold);
        if (eyedropper) {
            ASSERT_EQ(picture.loupe.size(), 1u);
            EXPECT_TRUE(picture.pans.empty());
        } else {
            ASSERT_EQ(picture.pans.size(), 1u);
            // The picture is handed the pointer's world point, (60, 220) over 10, and not the
            // distance moved.
            EXPECT_FLOAT_EQ(picture.pans[0].x, 6);
            EXPECT_FLOAT_EQ(picture.pans[0].y, 22);
        }
        // The pan's rule: the picture follows the pointer from where it pressed.
        const auto to = tracker.pan_to({7, 20, 0}, 3, 7, 0);
        // Pressed at world x 5 and now at 7, the picture moves from 0 to 2, inside the limit of 3
        // at zoom 3.
        ASSERT_TRUE(to);
        EXPECT_FLOAT_EQ(to->x, 2);
        EXPECT_FALSE(tracker.pan_to({5.05f, 20, 0}, 3, 7, 0)) << "not yet far enough";
        EXPECT_FALSE(tracker.pan_to({7, 20, 0}, 7, 7, 0)) << "the whole picture is shown";
    }
}

TEST(GestureState, APinchZoomsFromTheSecondFingerAndEndsGlidingBack) {
    g tracker;
    FakePicture picture;
    const g::Context c = context(1);
    tracker.update(finger({50, 200}, true, false, false), c, picture);
    g::Frame two = finger({50, 200}, false, false, false);
    two.fingers = 2;
    two.second_at = {50, 220};
    two.second_pressed = true;
    EXPECT_TRUE(tracker.update(two, c, picture)) << "the pinch's first frame zooms";
    EXPECT_TRUE(tracker.DvaDole);
    EXPECT_FALSE(tracker.JedanDole);
    EXPECT_FLOAT_EQ(tracker.PocetnoRastojanje, 2);
    // Fingers twice as far apart ease the zoom towards half its start.
    two.second_pressed = false;
    two.second_at = {50, 240};
    // Drops what the first frame recorded, so that the size check below counts the next frame
    // alone.
    picture.pinches.clear();
    EXPECT_TRUE(tracker.update(two, c, picture));
    ASSERT_EQ(picture.pinches.size(), 1u);
    // The target is 7 * 2 / 4 = 3.5, and one frame at rate 5 goes a twelfth of the way, to about
    // 6.71.
    EXPECT_NEAR(picture.pinches[0], g::pinch_zoom(7, 2, 7, 4, c.frame_time, 5), 1e-5f);
    // The second finger lifts: the holds end and the picture glides back near full zoom-out.
    two.second_released = true;
    picture.set_zoom(6.95f);
    picture.set_position({1, 1, 0});
    EXPECT_FALSE(tracker.update(two, c, picture));
    EXPECT_TRUE(tracker.scaleImage);
    EXPECT_FALSE(tracker.DvaDole || tracker.pressAndhold2Touches);
    // Counted from the tracker's start, so the earlier frames of the pinch must not have reported
    // a view change.
    EXPECT_EQ(picture.views, 1);
    EXPECT_LT(picture.position().x, 1);
}

TEST(GestureState, TheWheelZoomsOverThePictureOnlyAndEasesToItsTarget) {
    struct Case {
        const char* name;
        Vec2 at;
        bool zooms;
    };
    const Case cases[] = {{"over the picture", {50, 200}, true},
                          {"off the picture", {50, 450}, false},
                          {"over the palette band", {50, 20}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g tracker;
        FakePicture picture;
        g::Frame notch = mouse(c.at, false, false, false);
        notch.wheel = 1;
        // True marks only the frame that brings the notch; the frames after it return false
        // although the zoom is still easing.
        EXPECT_EQ(tracker.update(notch, context(1), picture), c.zooms);
        const g::Frame still = mouse(c.at, false, false, false);
        // Two seconds' worth of frames, enough to come within 0.001 of the target.
        for (int i = 0; i < 120; ++i) {
            EXPECT_FALSE(tracker.update(still, context(1), picture));
        }
        EXPECT_NEAR(picture.zoom(), c.zooms ? 7 / g::k_wheel_step : 7, 1e-3f);
    }
    // The keys zoom about the band's middle wherever the pointer is; a dropped frame stops it.
    g tracker;
    FakePicture picture;
    g::Frame keys = mouse({50, 450}, false, false, false);
    keys.zoom_keys = -1;
    // Zooming out makes the number grow, for which the starting 7 would leave no room.
    picture.set_zoom(3);
    EXPECT_TRUE(tracker.update(keys, context(1), picture));
    const float after_one = picture.zoom();
    EXPECT_GT(after_one, 3);
    // Without this the next idle frame would go on easing towards the key's target, as the idle
    // frames above do after a notch.
    tracker.drop_input();
    tracker.update(mouse({50, 450}, false, false, false), context(1), picture);
    EXPECT_EQ(picture.zoom(), after_one);
}

} // namespace
