// The mouse wheel and the plus and minus keys zoom the picture as a pinch does: eased, within
// the zoom limits, about the pointer (the keys about the middle of the picture band), only
// where a press would take hold of the picture, and as the tutorial's zoom step.

#include "host/headless/runner.h"
#include "paint_fixture.h"

#include <cmath>
#include <sstream>

using app_test::PaintApp;
using host::Vec2;
using host::Vec3;

namespace {

constexpr float k_step = 1.15f;

} // namespace

class WheelZoom : public PaintApp {
protected:
    void wheel(Vec2 at, float notches) {
        input().mouse_move(at);
        input().mouse_wheel(notches);
        frames(1);
    }
    // Lets an eased zoom come to rest.
    void settle() { frames(120); }
    // The picture point (texture coordinates) under a screen point.
    Vec2 picture_point(Vec2 at) { return m_engine->RaycastFunctCameraCord({at.x, at.y, 0}); }
    // A screen point at an interface-camera world height, halfway across.
    Vec2 at_interface_y(float y) {
        const Vec3 s = m_engine->HUDCamera->world_to_screen({0, y, 0});
        return {static_cast<float>(world().screen_width()) / 2, s.y};
    }
    // The middle of the picture band.
    Vec2 band_centre() {
        const host::Rect r = m_engine->rtCamera->pixel_rect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(WheelZoom, OneNotchEasesTowardsItsZoomAsAPinchDoes) {
    launch();
    open_ready(0);
    ASSERT_FLOAT_EQ(m_engine->zoom(), 7);
    const Vec2 at = screen_of(10, 20);
    wheel(at, 1);
    // The first frame goes a fraction min(dt x 5, 1) of the way, as the pinch's smoothing.
    EXPECT_NEAR(m_engine->zoom(), 7 + (7 / k_step - 7) * (5.0f / 60), 1e-4);
    settle();
    EXPECT_NEAR(m_engine->zoom(), 7 / k_step, 1e-3);
    EXPECT_TRUE(m_engine->scaleImage);
    // Nothing is filled by the wheel, and the frames stop changing once it has come to rest.
    EXPECT_EQ(pixel(10, 20), (host::Color32{255, 255, 255, 255}));
    const float rest = m_engine->zoom();
    const Vec3 plane = m_engine->plane->local_position;
    frames(5);
    EXPECT_EQ(m_engine->zoom(), rest);
    EXPECT_EQ(m_engine->plane->local_position, plane);
}

TEST_F(WheelZoom, WheelZoomsAboutThePointerWithinTheLimits) {
    struct Case {
        const char* what;
        float start_zoom;
        std::vector<float> notches; // one frame each, or several movements within one frame
        bool one_frame;
        float zoom;
        bool keeps_point; // the picture point under the pointer stays there
    };
    const Case cases[] = {
        {"one notch in", 7, {1}, false, 7 / k_step, true},
        {"two movements in one frame add up", 7, {1, 1}, true, 7 / (k_step * k_step), true},
        {"notches while on the way add up",
         7,
         {1, 1, 1},
         false,
         7 / (k_step * k_step * k_step),
         true},
        {"half a notch", 4, {0.5f}, false, 4 / std::sqrt(k_step), true},
        {"out towards the user", 2, {-1}, false, 2 * k_step, true},
        {"never closer than 1", 2, {30}, false, 1, true},
        {"never farther than 7", 2, {-30}, false, 7, false},
        {"out at full zoom-out stays", 7, {-2}, false, 7, true},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_ready(0);
        m_engine->set_zoom(c.start_zoom);
        const Vec2 at = screen_of(20, 24);
        const Vec2 seen = picture_point(at);
        if (c.one_frame) {
            input().mouse_move(at);
            for (float n : c.notches) {
                input().mouse_wheel(n);
            }
            frames(1);
        } else {
            for (float n : c.notches) {
                wheel(at, n);
            }
        }
        settle();
        EXPECT_NEAR(m_engine->zoom(), c.zoom, 1e-3);
        if (c.keeps_point) {
            const Vec2 now = picture_point(at);
            EXPECT_NEAR(now.x, seen.x, 1e-4);
            EXPECT_NEAR(now.y, seen.y, 1e-4);
        } else {
            EXPECT_EQ(m_engine->plane->local_position, (Vec3{0, 0, 0})) << "centred at 7";
        }
    }
}

TEST_F(WheelZoom, TheZoomAboutAPointStopsAtThePanLimits) {
    launch();
    open_ready(0);
    // About the picture's top edge all the way in: the picture may go no farther than 4.2
    // down, so the edge cannot stay under the pointer; across, the point still stays.
    const Vec2 top = screen_of(20, 63);
    const Vec2 seen = picture_point(top);
    wheel(top, 30);
    settle();
    EXPECT_FLOAT_EQ(m_engine->zoom(), 1);
    EXPECT_NEAR(m_engine->plane->local_position.y, -4.2f, 1e-4);
    const Vec2 now = picture_point(top);
    EXPECT_NEAR(now.x, seen.x, 1e-4);
    EXPECT_LT(now.y, seen.y - 0.01f);
}

TEST_F(WheelZoom, WheelDoesNothingWhereAPressWouldNotTakeHoldOfThePicture) {
    struct Case {
        const char* what;
        float interface_y;  // where the pointer is, as the interface camera sees it
        bool picture_under; // the picture band's hit test finds the picture there
        bool hold_button;
        bool dialog;
    };
    // At zoom 2 the picture fills the band, whose lower edge is near interface y -3.1; the
    // mouse's palette line is at -2.56.
    const Case cases[] = {
        {"over the picture band, below the palette line", -2.8f, true, false, false},
        {"over the pens", -4.2f, false, false, false},
        {"while the button is held on the picture", 0, true, true, false},
        {"while a dialog is shown", 0, true, false, true},
    };
    launch(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_ready(0);
        m_engine->set_zoom(2);
        m_engine->SetUpCameraBlockColiders();
        const Vec2 at = at_interface_y(c.interface_y);
        ASSERT_EQ(m_engine->RaycastFunctCamera({at.x, at.y, 0}) == "PaintPlaneCol",
                  c.picture_under);
        if (c.hold_button) {
            input().mouse_down(at);
            frames(1);
        }
        app::DialogsControlStatics::dialogActive = c.dialog;
        const Vec3 plane = m_engine->plane->local_position;
        wheel(at, 3);
        settle();
        app::DialogsControlStatics::dialogActive = false;
        if (c.hold_button) {
            input().mouse_up(at);
            frames(2);
        }
        EXPECT_FLOAT_EQ(m_engine->zoom(), 2);
        EXPECT_EQ(m_engine->plane->local_position, plane);
        EXPECT_FALSE(m_screen->flags.korak2) << "no zoom, no tutorial step";
    }
}

TEST_F(WheelZoom, PlusAndMinusZoomAboutTheMiddleOfTheBand) {
    struct Case {
        const char* what;
        std::vector<std::string> keys; // one frame each
        float zoom;
    };
    const Case cases[] = {
        {"plus", {"plus"}, 3 / k_step},
        {"minus twice", {"minus", "minus"}, 3 * k_step * k_step},
        {"plus and minus", {"plus", "minus"}, 3},
        {"plus many times", std::vector<std::string>(12, "plus"), 1},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_ready(0);
        m_engine->set_zoom(3);
        m_engine->plane->local_position = {1, 0.5f, 0};
        const Vec2 seen = picture_point(band_centre());
        // The keys do not care where the pointer is, even over the palette.
        input().mouse_move(at_interface_y(-4.2f));
        for (const std::string& key : c.keys) {
            input().key_released(key);
            frames(1);
        }
        settle();
        EXPECT_NEAR(m_engine->zoom(), c.zoom, 1e-3);
        const Vec2 now = picture_point(band_centre());
        EXPECT_NEAR(now.x, seen.x, 1e-4);
        EXPECT_NEAR(now.y, seen.y, 1e-4);
    }
}

TEST_F(WheelZoom, NearFullZoomOutThePictureGlidesBackUnlessThePaletteWasPressed) {
    launch();
    open_ready(0);
    // Zoomed out to about 6.97 from 6.5 with the picture off the centre: the limits keep it
    // within a few hundredths, and the glide takes it the rest of the way.
    m_engine->set_zoom(6.5f);
    m_engine->plane->local_position = {0.3f, 0.3f, 0};
    const Vec2 at = screen_of(20, 24);
    wheel(at, -0.5f);
    frames(240);
    EXPECT_GT(m_engine->zoom(), 6.9f);
    EXPECT_EQ(m_engine->plane->local_position, (Vec3{0, 0, 0}));

    // A press in the palette band holds the glide until the next press elsewhere.
    open_ready(0);
    m_engine->set_zoom(6.5f);
    m_engine->plane->local_position = {0.3f, 0.3f, 0};
    mouse_tap(at_interface_y(-4.7f));
    ASSERT_TRUE(m_engine->blokirajSveAkcije);
    wheel(at, -0.5f);
    settle();
    EXPECT_GT(m_engine->zoom(), 6.9f);
    const Vec3 held = m_engine->plane->local_position;
    EXPECT_GT(held.x, 0.01f) << "kept at the limit, not glided";
    mouse_tap(screen_of(40, 10));
    frames(240);
    EXPECT_EQ(m_engine->plane->local_position, (Vec3{0, 0, 0}));
}

TEST_F(WheelZoom, AZoomSetElsewhereEndsAZoomOnItsWay) {
    struct Case {
        const char* what;
        bool set_up_again; // else the zoom is set back to full zoom-out, as a fill that
                           // completes the picture does
    };
    const Case cases[] = {{"a picture set up", true}, {"the zoom set back", false}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_ready(0);
        wheel(screen_of(20, 24), 5);
        frames(3);
        ASSERT_LT(m_engine->zoom(), 7);
        if (c.set_up_again) {
            open_ready(0);
        } else {
            m_engine->set_zoom(m_engine->MinZoom);
        }
        settle();
        EXPECT_FLOAT_EQ(m_engine->zoom(), 7);
    }
}

namespace {

// Stands in for the tutorial to hear what the engine tells it.
class TutorialRecorder : public app::TutorialLink {
public:
    bool pending(app::TutorialStep step) const override {
        return step == app::TutorialStep::Tap ? !flags.korak1 : !flags.korak2;
    }
    void completed(app::TutorialStep step) override {
        if (step == app::TutorialStep::Zoom) {
            flags.korak2 = true;
        }
        calls.push_back("completed " + std::to_string(static_cast<int>(step)));
    }
    void nothing_to_undo() override { calls.push_back("nothing to undo"); }
    bool restricts_taps() const override { return false; }
    void tap_held_back() override { calls.push_back("held back"); }

    app::TutorialFlags flags;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(WheelZoom, TheFirstZoomHandsTheTutorialOnOnceAsAPinchDoes) {
    enum class Gesture { Wheel, Plus, Pinch };
    struct Case {
        const char* what;
        Gesture gesture;
    };
    const Case cases[] = {
        {"wheel", Gesture::Wheel}, {"plus", Gesture::Plus}, {"pinch", Gesture::Pinch}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_ready(0);
        settings().remove("korak2");
        TutorialRecorder screen;
        screen.flags.korak1 = true;
        app::TutorialLink* const tutorial = m_engine->tutorial;
        m_engine->tutorial = &screen;
        const Vec2 at = screen_of(20, 24);
        for (int i = 0; i < 2; ++i) {
            switch (c.gesture) {
            case Gesture::Wheel:
                wheel(at, 1);
                break;
            case Gesture::Plus:
                input().key_released("plus");
                frames(1);
                break;
            case Gesture::Pinch:
                input().finger_down(0, at);
                frames(1);
                input().finger_down(1, {at.x + 60, at.y});
                frames(1);
                input().finger_move(1, {at.x + 90, at.y});
                frames(1);
                input().finger_up(1, {at.x + 90, at.y});
                input().finger_up(0, at);
                frames(2);
                break;
            }
        }
        settle();
        m_engine->tutorial = tutorial;
        EXPECT_TRUE(screen.flags.korak2);
        // The tutorial, told once, stores the step and moves on to its next hint (the
        // tutorial's own tests and the runner case below show what it does then).
        EXPECT_EQ(screen.calls, std::vector<std::string>{"completed 2"});
        EXPECT_LT(m_engine->zoom(), 7);
    }
}

// The tutorial's zoom step through the headless runner: the first tap completes step 1,
// then a wheel notch or a key completes step 2, as a pinch would.
TEST_F(WheelZoom, AWheelOrKeyZoomCompletesTheTutorialsZoomStep) {
    struct Case {
        const char* what;
        const char* zoom;
    };
    const Case cases[] = {
        {"wheel", "wheel 150 400 1"},
        {"plus", "key plus"},
        {"minus", "key minus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_root / "data");
        app::reset_all_statics();
        host::LaunchOptions options;
        options.data_dir = m_root / "data";
        options.resources_dir = m_root / "res";
        std::istringstream script(std::string("open 0\nwait 0.5\ntap 150 400\nwait 0.5\nstate\n") +
                                  c.zoom + "\nwait 1\nstate\nkey ctrl+z\nframes 1\nprefs\n");
        std::ostringstream out, err;
        const int code = host::run_script(app::definition(), options, script, out, err);
        app::reset_all_statics();
        ASSERT_EQ(code, 0) << err.str();
        std::istringstream lines(out.str());
        std::string before, after, prefs;
        std::getline(lines, before);
        std::getline(lines, after);
        std::getline(lines, prefs);
        EXPECT_NE(before.find("\"korak1\":true"), std::string::npos) << before;
        EXPECT_NE(before.find("\"korak2\":false"), std::string::npos) << before;
        EXPECT_NE(after.find("\"korak2\":true"), std::string::npos) << after;
        EXPECT_NE(prefs.find("\"korak2\":1"), std::string::npos) << prefs;
    }
}
