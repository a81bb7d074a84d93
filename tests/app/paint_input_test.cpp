// Taps, pans, pinches, undo and the eyedropper on the real main scene.

#include "paint_fixture.h"

#include <cmath>

using app_test::PaintApp;
using host::Color32;
using host::Vec2;

namespace {
const Color32 k_white{255, 255, 255, 255};

Vec2 offset(Vec2 p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}
} // namespace

TEST_F(PaintApp, TapsFillOnlyWhenShortAndStill) {
    struct Case {
        const char* what;
        bool desktop; // a real mouse: a still press clicks however long it is held
        bool touch;
        int hold_frames; // frames between press and release, 1/60 s each
        float move;      // screen pixels between press and release
        bool fills;
    };
    const Case cases[] = {
        {"touch, short", false, true, 20, 0, true},          // 0.33 s
        {"touch, held too long", false, true, 26, 0, false}, // 0.43 s
        {"mouse, short", false, false, 8, 0, true},          // 0.13 s
        {"mouse, held too long", false, false, 10, 0, false},
        {"touch, moved 29 px", false, true, 2, 29, true},
        {"touch, moved 31 px", false, true, 2, 31, false},
        {"mouse, moved 31 px", false, false, 2, 31, false},
        {"desktop mouse, held a second", true, false, 60, 0, true},
        {"desktop mouse, held a second, moved 29 px", true, false, 60, 29, true},
        {"desktop mouse, moved 31 px", true, false, 60, 31, false},
        {"desktop touch, held too long", true, true, 26, 0, false},
    };
    for (const Case& c : cases) {
        if (!m_launch || m_desktop != c.desktop) {
            m_desktop = c.desktop;
            launch();
        }
        open_ready(0);
        const Vec2 at = screen_of(10, 20);
        const Vec2 to = offset(at, 0, c.move);
        if (c.touch) {
            input().finger_down(0, at);
            frames(1);
            input().finger_move(0, to);
            frames(c.hold_frames - 1);
            input().finger_up(0, to);
        } else {
            input().mouse_down(at);
            frames(1);
            input().mouse_move(to);
            frames(c.hold_frames - 1);
            input().mouse_up(to);
        }
        frames(2);
        EXPECT_EQ(pixel(10, 20) == app_test::k_red, c.fills) << c.what;
    }
}

TEST_F(PaintApp, PressInThePaletteBandDoesNothingToThePicture) {
    launch();
    open_ready(0);
    m_engine->set_zoom(2);
    // The screen row whose interface world y is -2.2: below the touch line (-2), still over
    // the picture band.
    host::Vec3 band = m_engine->HUDCamera->world_to_screen({100, -2.2f, 0});
    const Vec2 start{270, band.y};
    ASSERT_EQ(m_engine->RaycastFunctCamera({start.x, start.y, 0}), "PaintPlaneCol");
    const host::Vec3 before = m_engine->plane->local_position;
    input().finger_down(0, start);
    frames(1);
    input().finger_move(0, {270, band.y + 200});
    frames(3);
    input().finger_up(0, {270, band.y + 200});
    frames(2);
    EXPECT_EQ(m_engine->plane->local_position, before) << "no pan";
    EXPECT_TRUE(m_engine->blokirajSveAkcije);
    input().finger_down(0, start);
    frames(1);
    input().finger_up(0, start);
    frames(2);
    const Vec2 s = screen_of(0, 0);
    (void)s;
    bool any_red = false;
    for (auto p : m_engine->hitTex->pixels32()) {
        any_red = any_red || p == app_test::k_red;
    }
    EXPECT_FALSE(any_red) << "no fill";
}

TEST_F(PaintApp, TutorialStepOneAndTheWatchedRule) {
    // The very first tap fills however long it is held, and completes step 1.
    launch(false);
    open_ready(0);
    EXPECT_FALSE(m_screen->flags.watchedTutorial);
    mouse_tap(screen_of(10, 20), 40);
    EXPECT_EQ(pixel(10, 20), app_test::k_red);
    EXPECT_TRUE(m_screen->flags.korak1);
    EXPECT_EQ(settings().get_int("korak1"), 1);
    // Until the tutorial is watched, later taps do not fill.
    tap_pixel(40, 10);
    EXPECT_EQ(pixel(40, 10), k_white);
    // A later run is not restricted.
    launch(false);
    open_ready(0);
    EXPECT_TRUE(m_screen->flags.watchedTutorial);
    tap_pixel(40, 10);
    EXPECT_EQ(pixel(40, 10), app_test::k_red);
}

TEST_F(PaintApp, PanStopsAtTheLimitsAndNotAtFullZoomOut) {
    launch();
    open_ready(0);
    const Vec2 at = screen_of(10, 20);
    auto drag = [&](float dx) {
        input().mouse_down(at);
        frames(1);
        input().mouse_move(offset(at, dx, 0));
        frames(2);
        input().mouse_up(offset(at, dx, 0));
        frames(1);
    };
    drag(300);
    EXPECT_EQ(m_engine->plane->local_position.x, 0) << "zoom 7 does not pan";
    m_engine->set_zoom(1);
    drag(100); // 100 px of a 960 px high, 10 unit high main camera view: ~1.04 units
    EXPECT_NEAR(m_engine->plane->local_position.x, 100 * 10.0f / 960, 1e-3);
    m_engine->set_zoom(1);
    drag(2000);
    EXPECT_NEAR(m_engine->plane->local_position.x, 4.5f, 1e-5);
    EXPECT_EQ(pixel(10, 20), k_white) << "a drag is no tap";
}

TEST_F(PaintApp, PinchZoomIsSmoothedClampedAndGlidesBackAfterward) {
    launch();
    open_ready(0);
    m_engine->set_zoom(4);
    const Vec2 a = screen_of(10, 20);
    const Vec2 b = offset(a, 60, 0);
    input().finger_down(0, a);
    frames(1);
    input().finger_down(1, b);
    frames(1);
    ASSERT_TRUE(m_engine->DvaDole);
    // Spread to twice the distance: the zoom heads for 2, a fraction min(dt x 5, 1) a frame.
    input().finger_move(1, offset(a, 120, 0));
    frames(1);
    const float expected = 4 + (2 - 4) * (5.0f / 60);
    EXPECT_NEAR(m_engine->zoom(), expected, 1e-4);
    EXPECT_TRUE(m_screen->flags.korak2);
    // Far beyond the limit the zoom stops at 1.
    input().finger_move(1, offset(a, 6000, 0));
    frames(120);
    EXPECT_FLOAT_EQ(m_engine->zoom(), 1);
    // Pinch back in hard: the zoom stops at 7.
    input().finger_move(1, offset(a, 1, 0));
    frames(240);
    EXPECT_FLOAT_EQ(m_engine->zoom(), 7);
    m_engine->plane->local_position = {2, 1, 0};
    input().finger_up(1, offset(a, 1, 0));
    frames(1);
    EXPECT_TRUE(m_engine->scaleImage);
    // The glide runs while a finger is on the screen.
    const float x0 = m_engine->plane->local_position.x;
    frames(1);
    EXPECT_LT(m_engine->plane->local_position.x, x0) << "glides back to the centre";
    frames(120);
    EXPECT_NEAR(m_engine->plane->local_position.x, 0, 1e-3);
    input().finger_up(0, a);
    frames(1);
}

TEST_F(PaintApp, UndoTakesBackOneFillAtATimeUpToNine) {
    launch();
    open_ready(0);
    // Twelve fills of one region, alternating two pens so each one paints.
    for (int i = 0; i < 12; ++i) {
        m_screen->ClickOn(i % 2 ? "Pen6" : "Pen25");
        tap_pixel(10, 20);
        frames(2);
    }
    EXPECT_EQ(m_engine->korak, 12);
    ASSERT_TRUE(file_appears("/Undo/Photo12.png"));
    frames_until([&] { return !data().exists("/Undo/Photo2.png"); });
    std::vector<std::string> files = data().list_files("/Undo");
    EXPECT_EQ(files.size(), 10u);
    EXPECT_FALSE(data().exists("/Undo/Photo2.png"));
    EXPECT_TRUE(data().exists("/Undo/Photo3.png"));
    // Two undo taps within 0.2 s take back one fill.
    m_engine->undoFunction();
    frames(2);
    m_engine->undoFunction();
    frames(20);
    frames_until([&] { return !m_engine->doUndo; });
    EXPECT_EQ(m_engine->korak, 11);
    for (int i = 0; i < 8; ++i) {
        m_engine->undoFunction();
        frames(20);
        frames_until([&] { return !m_engine->doUndo; });
    }
    EXPECT_EQ(m_engine->korak, 3);
    m_engine->undoFunction();
    frames(20);
    EXPECT_EQ(m_engine->korak, 3) << "snapshot 2 was dropped: nothing to go back to";

    // Three fills and three undos bring back the opening picture; a fourth finds nothing.
    open_ready(0);
    const std::vector<Color32> picture0(m_engine->hitTex->pixels32().begin(),
                                        m_engine->hitTex->pixels32().end());
    for (int i = 0; i < 3; ++i) {
        m_screen->ClickOn(i % 2 ? "Pen6" : "Pen25");
        tap_pixel(10 + 30 * (i % 2), 20);
        frames(2);
    }
    for (int i = 0; i < 3; ++i) {
        m_engine->undoFunction();
        frames(20);
        frames_until([&] { return !m_engine->doUndo; });
    }
    EXPECT_EQ(m_engine->korak, 0);
    EXPECT_TRUE(std::equal(picture0.begin(), picture0.end(), m_engine->hitTex->pixels32().begin()));
    host_test::LogCapture log;
    m_engine->undoFunction();
    frames(20);
    EXPECT_TRUE(log.mentions("Nije Nasao taj korak -1"));
}

TEST_F(PaintApp, TapsDuringAnUndoDoNotFill) {
    launch();
    open_ready(0);
    tap_pixel(10, 20);
    frames(2);
    m_engine->undoFunction();
    frames(1);
    ASSERT_TRUE(m_engine->doUndo);
    tap_pixel(40, 10);
    EXPECT_EQ(pixel(40, 10), k_white);
}

TEST_F(PaintApp, TwoFillsBeforeAStepMakeOneSnapshot) {
    launch();
    open_ready(0);
    const int before = m_engine->korak;
    m_engine->ClickOnPlaneFloodFill({screen_of(10, 20).x, screen_of(10, 20).y, 0});
    m_engine->ClickOnPlaneFloodFill({screen_of(40, 10).x, screen_of(40, 10).y, 0});
    frames(3);
    EXPECT_EQ(m_engine->korak, before + 1);
}

TEST_F(PaintApp, TapsOnTheVeryEdgeStayInsideThePicture) {
    launch();
    open_ready(0);
    // The top-right corner of the surface: texture coordinate (1, 1).
    host::Vec3 corner = m_engine->rtCamera->world_to_screen({5.25f, 5.25f, 0});
    host::Vec2 uv = m_engine->RaycastFunctCameraCord({corner.x, corner.y, 0});
    ASSERT_FLOAT_EQ(uv.x, 1);
    ASSERT_FLOAT_EQ(uv.y, 1);
    m_engine->ClickOnPlaneFloodFill({corner.x, corner.y, 0});
    EXPECT_EQ(pixel(63, 63), app_test::k_red);
    EXPECT_EQ(pixel(0, 0), k_white) << "nothing wrapped to the other side";
    EXPECT_EQ(pixel(10, 20), k_white);
}

TEST_F(PaintApp, EyedropperSamplesShowsTheLoupeAndConfirms) {
    launch();
    open_ready(0);
    tap_pixel(10, 20); // red
    m_engine->PipetaClick();
    EXPECT_FALSE(m_engine->pipetaButton->active_self());
    EXPECT_TRUE(m_engine->pipeta->active_self());
    m_screen->ClickOn("Pen25");
    frames(1);
    EXPECT_FALSE(m_engine->pipetaSeleceted) << "a standard pen switches it off";
    m_engine->PipetaClick();
    const Vec2 at = screen_of(10, 20);
    tap_pixel(10, 20);
    EXPECT_EQ(pixel(10, 20), app_test::k_red) << "no fill while sampling";
    host::Vec3 hud = m_engine->HUDCamera->screen_to_world(at);
    host::Vec3 loupe = m_engine->pipetaKrug->world_position();
    EXPECT_NEAR(loupe.y, hud.y - 0.7f, 1e-4);
    EXPECT_NEAR(loupe.x, hud.x, 1e-4);
    ASSERT_EQ(m_engine->loupe_swatches.size(), 2u);
    for (auto* swatch : m_engine->loupe_swatches) {
        EXPECT_EQ(host::to_color32(swatch->tint), app_test::k_red);
    }
    // Dragging keeps the loupe 0.55 below the finger, over the colour under it.
    const Vec2 white_at = screen_of(40, 10);
    input().mouse_down(white_at);
    frames(1);
    loupe = m_engine->pipetaKrug->world_position();
    EXPECT_NEAR(loupe.y, m_engine->HUDCamera->screen_to_world(white_at).y - 0.55f, 1e-4);
    EXPECT_EQ(host::to_color32(m_engine->loupe_swatches[0]->tint), k_white);
    input().mouse_up(white_at);
    frames(1);
    // Confirming takes the sampled colour, rounded to bytes.
    m_engine->sampled_color = {0.5f, 0.25f, 1, 1};
    m_engine->DoneClick();
    EXPECT_EQ(m_engine->fill_color, (Color32{128, 64, 255, 255}));
    EXPECT_FALSE(m_engine->pipetaKrug->active_self());
    EXPECT_TRUE(settings().has("pickedColor0"));
    EXPECT_EQ(settings().get_int("lastPickedColor"), 0);
}
