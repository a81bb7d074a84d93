// The layout fitters on small worlds: the screen classes of the camera fixers and the picture
// band, the column spreader, the edge pins, the stretchable dialog body, the collider switch,
// the draw order and the pulse.

#include "fitting/camera_rect.h"
#include "fitting/canvas_scaler.h"
#include "fitting/copy_position.h"
#include "fitting/fix_iphone_x_camera.h"
#include "fitting/fix_iphone_x_canvas.h"
#include "fitting/pulse_animation.h"
#include "fitting/set_text_expander.h"
#include "fitting/sredi_kolone.h"
#include "fitting/text_layer.h"
#include "fitting/zalepi_desno.h"
#include "fitting/zalepi_levo.h"
#include "fixtures/log_capture.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "host/world_fixture.h"
#include "session/app_statics.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using host_test::LogCapture;

// The camera fixer keeps its flags and the first screen size in statics. They are reset before and
// after each test, so that one test's screen cannot decide the layout of the next.
class Fitters : public ::testing::Test {
protected:
    void SetUp() override { app::reset_all_statics(); }
    void TearDown() override { app::reset_all_statics(); }
};

// A scene as the app builds one: an interface camera with a fixer, and a picture-band camera
// with its viewport setter.
struct BandScene {
    // Both cameras belong to the world that the builder fills; these pointers are only for looking
    // at them while that scene is loaded.
    host::Camera* hud = nullptr;
    host::Camera* band = nullptr;
};

// Builds the two-camera scene and hands the cameras back through scene, which the builder holds by
// reference, so scene has to outlive the world. CameraRect is told its camera, while
// FixIphoneXCamera is given none and sits on the same node as the camera it fits.
std::unique_ptr<host::World> band_world(BandScene& scene, int width, int height) {
    return host_test::make_world(
        [&scene](host::World&, host::Node& root) {
            host::Node& hud = root.add_child("HUDCamera");
            scene.hud = &hud.add_component<host::Camera>();
            hud.add_component<app::FixIphoneXCamera>();
            host::Node& band = root.add_child("rtCamera");
            scene.band = &band.add_component<host::Camera>();
            band.add_component<app::CameraRect>().camera = scene.band;
        },
        width, height);
}

// The expected values are rounded to three or four decimals, such as 0.0556 for 0.05555..., so the
// comparison allows 1e-4.
void expect_rect_near(const host::Rect& got, const host::Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.width, want.width, 1e-4) << what;
    EXPECT_NEAR(got.height, want.height, 1e-4) << what;
}

// Runs one scene over screens on both sides of each limit and checks flags, viewports and log
// lines together. The letterbox height is the screen's ratio divided by 9/16, centred: 540 x 1080
// gives 0.5 / 0.5625 = 0.8889, which leaves 0.0556 below and above.
TEST_F(Fitters, AspectClassesGiveTheLetterboxAndThePictureBand) {
    struct Case {
        int width, height;
        bool letterbox, narrowest;
        host::Rect hud, band;
        const char* band_line;
    };
    // A screen wider than 9:16, such as 768 x 1024, keeps the full viewport; only narrow ones are
    // cut. The band has three fixed rectangles, one for each class, and does not scale with the
    // ratio: 540 x 1080 and 550 x 1000 share the same one.
    const Case cases[] = {
        {540, 960, false, false, {0, 0, 1, 1}, {0, 0.19f, 1, 0.75f}, "Camera, regularan ekran"},
        {768, 1024, false, false, {0, 0, 1, 1}, {0, 0.19f, 1, 0.75f}, "Camera, regularan ekran"},
        {540,
         1080,
         true,
         false,
         {0, 0.0556f, 1, 0.8889f},
         {0, 0.236f, 1, 0.64f},
         "Camera, pomerioKameru"},
        // 9:21 (0.4286): both flags.
        {450,
         1050,
         true,
         true,
         {0, 0.119f, 1, 0.7619f},
         {0, 0.31f, 1, 0.47f},
         "Camera, najuzi ekran"},
        // 0.55 exactly still letterboxes; 0.5501 does not.
        {550,
         1000,
         true,
         false,
         {0, 0.0111f, 1, 0.9778f},
         {0, 0.236f, 1, 0.64f},
         "Camera, pomerioKameru"},
        {5501, 10000, false, false, {0, 0, 1, 1}, {0, 0.19f, 1, 0.75f}, "Camera, regularan ekran"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        // Without this the fixer would go on using the first case's screen size for all the
        // others.
        app::reset_all_statics();
        // The capture has to exist before the world does, because the aspect line is already
        // logged while the scene is being built.
        LogCapture log;
        BandScene scene;
        auto world = band_world(scene, c.width, c.height);
        world->frame(1.0f / 60);
        EXPECT_EQ(app::FixIphoneXCamera::pomerioKameru, c.letterbox) << what;
        EXPECT_EQ(app::FixIphoneXCamera::najuziEkran, c.narrowest) << what;
        expect_rect_near(scene.hud->viewport, c.hud, what + " interface");
        expect_rect_near(scene.band->viewport, c.band, what + " band");
        EXPECT_TRUE(log.mentions(c.band_line)) << what;
        EXPECT_EQ(log.mentions("letterbox"), c.letterbox) << what;
        EXPECT_TRUE(log.mentions("windowaspect: ")) << what;
    }
}

// No frame is run here: the line has to be logged by the time make_world returns. 540 / 1080 is
// exactly 0.5, so the printed ratio has no rounding to worry about.
TEST_F(Fitters, TheAspectLineShowsTheRatioAndTheScreen) {
    LogCapture log;
    BandScene scene;
    auto world = band_world(scene, 540, 1080);
    EXPECT_TRUE(log.mentions("windowaspect: 0.5 width : 540 height : 1080")) << log.lines()[0];
}

TEST_F(Fitters, EveryLaterSceneIsFittedToTheScreenSeenFirst) {
    BandScene first;
    auto tall = band_world(first, 540, 1080);
    ASSERT_TRUE(app::FixIphoneXCamera::pomerioKameru);
    // The same run, now on a 9:16 screen: the fixer still uses 540 x 1080.
    tall->set_screen_size(540, 960);
    tall->register_scene("again", [&first](host::World&, host::Node& root) {
        host::Node& hud = root.add_child("HUDCamera");
        // Points hud at the new scene's camera, so the check below does not look at the one from
        // the first scene.
        first.hud = &hud.add_component<host::Camera>();
        hud.add_component<app::FixIphoneXCamera>();
    });
    tall->load_scene("again");
    tall->frame(1.0f / 60);
    tall->frame(1.0f / 60);
    // Makes sure the switch has taken place before hud is read; otherwise the old camera,
    // letterboxed as well, would pass the check.
    ASSERT_EQ(tall->scene_name(), "again");
    // Had the new size been used, 540 / 960 = 0.5625 would give the full viewport. The letterbox
    // shows that the remembered 540 x 1080 still decides.
    expect_rect_near(first.hud->viewport, {0, 0.0556f, 1, 0.8889f}, "second scene");
    EXPECT_EQ(app::FixIphoneXCamera::width, 540);
    EXPECT_EQ(app::FixIphoneXCamera::height, 1080);
}

// A 540 x 1080 screen would be letterboxed, as the cases above show, so the untouched viewport and
// flag can only come from enableFix being off.
TEST_F(Fitters, ADisabledFixerLeavesItsCameraAndTheFlagsAlone) {
    host::Camera* camera = nullptr;
    auto world = host_test::make_world(
        [&camera](host::World&, host::Node& root) {
            host::Node& n = root.add_child("cam");
            camera = &n.add_component<host::Camera>();
            // Added inactive so the field can be cleared before the node wakes up.
            n.set_active(false);
            n.add_component<app::FixIphoneXCamera>().enableFix = false;
        },
        540, 1080);
    world->find_any("cam")->set_active(true);
    world->frame(1.0f / 60);
    EXPECT_EQ(camera->viewport, (host::Rect{0, 0, 1, 1}));
    EXPECT_FALSE(app::FixIphoneXCamera::pomerioKameru);
}

TEST_F(Fitters, ColumnSpreaderCentresNodesInEqualColumns) {
    // A usable width of 8 world units over four columns.
    const std::vector<float> centres = app::column_centres(-4, 4, 4);
    ASSERT_EQ(centres.size(), 4u);
    const float want[] = {-3, -1, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(centres[static_cast<std::size_t>(i)], want[i]) << i;
    }
    // A count of zero has to give an empty list, as there is no column width to work out.
    EXPECT_TRUE(app::column_centres(-4, 4, 0).empty());
}

TEST_F(Fitters, ColumnSpreaderUsesTheCameraEdgesWithAMarginAndKeepsYAndZ) {
    // A 100 x 200 screen with orthographic size 5 shows 5 world units across: x -2.5 .. 2.5
    // around the camera at x 10. With the margins the usable width is 4.8, so 1.6 a column.
    std::vector<host::Node*> nodes;
    auto world = host_test::make_world([&nodes](host::World&, host::Node& root) {
        host::Node& cam = root.add_child("HUDCamera");
        cam.local_position = {10, 0, -10};
        auto& camera = cam.add_component<host::Camera>();
        host::Node& row = root.add_child("row");
        auto& spreader = row.add_component<app::SrediKolone>();
        spreader.HUDCamera = &camera;
        for (int i = 0; i < 3; ++i) {
            host::Node& n = row.add_child("c" + std::to_string(i));
            n.local_position = {0, 1.5f, 2};
            spreader.col.push_back(&n);
        }
        // Copied out in column order so the positions can be read once the world is built.
        nodes = spreader.col;
    });
    world->frame(1.0f / 60);
    // The usable part runs from 7.6 to 12.4, a margin of 0.1 at each edge. The first centre is 7.6
    // + 0.8 = 8.4 and the others follow in steps of 1.6.
    const float want[] = {8.4f, 10.0f, 11.6f};
    for (int i = 0; i < 3; ++i) {
        // World positions are compared because the edges come from a camera away from the origin.
        // The y of 1.5 and z of 2 set above must come through unchanged.
        const host::Vec3 at = nodes[static_cast<std::size_t>(i)]->world_position();
        EXPECT_NEAR(at.x, want[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(at.y, 1.5f);
        EXPECT_FLOAT_EQ(at.z, 2);
    }
}

// The world has the default size, as in the spreader test, so the view reaches 2.5 to each side of
// the camera at x 10. The pins take no margin: the nodes land exactly on 7.5 and 12.5, with y and
// z kept, and xPoz holds the x that was applied.
TEST_F(Fitters, EdgePinsMoveTheirNodesToTheScreenEdges) {
    host::Node* left = nullptr;
    host::Node* right = nullptr;
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        host::Node& cam = root.add_child("cam");
        cam.local_position = {10, 0, -10};
        auto& camera = cam.add_component<host::Camera>();
        left = &root.add_child("left");
        left->local_position = {0, 2, 3};
        left->add_component<app::zalepiLevo>().GlavnaKameran = &camera;
        right = &root.add_child("right");
        right->local_position = {0, -2, 1};
        right->add_component<app::zalepiDesno>().GlavnaKameran = &camera;
    });
    world->frame(1.0f / 60);
    EXPECT_EQ(left->world_position(), (host::Vec3{7.5f, 2, 3}));
    EXPECT_EQ(right->world_position(), (host::Vec3{12.5f, -2, 1}));
    EXPECT_FLOAT_EQ(left->get_component<app::zalepiLevo>()->xPoz, 7.5f);
    EXPECT_FLOAT_EQ(right->get_component<app::zalepiDesno>()->xPoz, 12.5f);
}

// The stretch is applied only when widthOfDialog differs from currentwidthOfDialog. The test goes
// through the first frame, a changed width and an unchanged one.
TEST_F(Fitters, DialogBodyStretchesWhenItsWidthChanges) {
    app::SetTextExpander* body = nullptr;
    host::Node* ends[3] = {};
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        host::Node& dialog = root.add_child("dialog");
        body = &dialog.add_component<app::SetTextExpander>();
        ends[0] = &dialog.add_child("left");
        ends[1] = &dialog.add_child("right");
        ends[2] = &dialog.add_child("center");
        body->bodyLeft = ends[0];
        body->bodyRight = ends[1];
        body->bodyCenter = ends[2];
    });
    // The first frame always applies: the current width starts at 0.
    world->frame(1.0f / 60);
    // The signs look swapped but are what the component gives: the left end moves to +width and
    // the right end to -width.
    EXPECT_EQ(ends[0]->local_position, (host::Vec3{1, 0, 0}));
    EXPECT_EQ(ends[1]->local_position, (host::Vec3{-1, 0, 0}));
    EXPECT_FLOAT_EQ(ends[2]->local_scale.x, 136.50014f);

    // Doubling the width doubles both offsets and the centre's x scale, from about 136.5 to 273.
    // The y scale stays at 1, so the body only gets wider.
    body->widthOfDialog = 2;
    world->frame(1.0f / 60);
    EXPECT_EQ(ends[0]->local_position, (host::Vec3{2, 0, 0}));
    EXPECT_EQ(ends[1]->local_position, (host::Vec3{-2, 0, 0}));
    EXPECT_NEAR(ends[2]->local_scale.x, 273.00027f, 1e-3);
    EXPECT_EQ(ends[2]->local_scale.y, 1);
    EXPECT_FLOAT_EQ(body->currentwidthOfDialog, 2);

    // Unchanged width: a hand-moved end stays where it was put.
    ends[0]->local_position = {5, 0, 0};
    world->frame(1.0f / 60);
    EXPECT_EQ(ends[0]->local_position, (host::Vec3{5, 0, 0}));
}

// The box is hittable up to and including y 4, and an open dialog switches it off at any height.
TEST_F(Fitters, ColliderIsHittableOnlyBelowTheHeaderAndWithoutADialog) {
    host::Node* item = nullptr;
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        item = &root.add_child("PaintsBoxes0");
        item->add_component<host::BoxCollider>();
        item->add_component<app::copyPosition>();
    });
    auto* box = item->get_component<host::BoxCollider>();
    struct Case {
        float y;
        bool dialog;
        bool hittable;
    };
    // 4 and 4.01 pin the limit as inclusive. The last two cases open a dialog, once below the
    // limit and once above it.
    const Case cases[] = {{0, false, true},
                          {4, false, true},
                          {4.01f, false, false},
                          {0, true, false},
                          {5, true, false}};
    for (const Case& c : cases) {
        item->local_position.y = c.y;
        app::DialogsControlStatics::dialogActive = c.dialog;
        // The collider is switched during a frame, so each case needs one after its values are
        // set.
        world->frame(1.0f / 60);
        EXPECT_EQ(box->enabled(), c.hittable) << "y " << c.y << " dialog " << c.dialog;
    }
}

TEST_F(Fitters, DrawOrderIsSetOnTheRenderer) {
    host::TextLabel* label = nullptr;
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        host::Node& n = root.add_child("text");
        label = &n.add_component<host::TextLabel>();
        // The order is set on the TextLayer, and the check reads it from the TextLabel on the same
        // node.
        n.add_component<app::TextLayer>().sortingOrder = 42;
    });
    world->frame(1.0f / 60);
    EXPECT_EQ(label->sort_order, 42);
}

// Counts frames up to the first pulse, checks that the flag drops again, waits for a second pulse
// and then hides the node.
TEST_F(Fitters, PulsePlaysEveryFiveToNineSecondsWhileShown) {
    app::PulseAnimation* pulse = nullptr;
    host::Animator* animator = nullptr;
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        host::Node& n = root.add_child("badge");
        animator = &n.add_component<host::Animator>();
        pulse = &n.add_component<app::PulseAnimation>();
    });
    // With steps of a tenth of a second the wait of 5 to 9 seconds is about 50 to 90 frames. The
    // slack of 0.15 below is one and a half frames, for a pulse that can only show on a frame.
    const float dt = 1.0f / 10;
    int frames = 0;
    // limit is compared with the running total in frames, not with the frames of this call, which
    // is why the second call passes before + 200. It also ends the loop if no pulse ever comes.
    auto run_until_pulses = [&](int count, int limit) {
        while (pulse->pulses() < count && frames < limit) {
            world->frame(dt);
            ++frames;
        }
    };
    run_until_pulses(1, 1000);
    ASSERT_EQ(pulse->pulses(), 1);
    EXPECT_GE(frames * dt, 5 - 0.15);
    EXPECT_LE(frames * dt, 9 + 0.15);
    EXPECT_TRUE(animator->get_bool("Pulse"));
    // Four frames, 0.4 seconds, are enough for the flag to drop. They are run outside the helper
    // and are not counted in frames.
    world->frame(dt);
    world->frame(dt);
    world->frame(dt);
    world->frame(dt);
    EXPECT_FALSE(animator->get_bool("Pulse")) << "the pulse plays once, then rests";

    const int before = frames;
    // 200 more frames are 20 seconds, well over the longest wait of 9.
    run_until_pulses(2, before + 200);
    ASSERT_EQ(pulse->pulses(), 2) << "the routine starts itself again";

    // Hidden, it stops: no pulse comes in twenty seconds.
    pulse->node().set_active(false);
    for (int i = 0; i < 200; ++i) {
        world->frame(dt);
    }
    EXPECT_EQ(pulse->pulses(), 2);
}

} // namespace

namespace {

// The fixer acts only on a letterboxed screen, on a canvas that scales with the screen and whose
// reference is not narrower than 9:16. It then keeps the reference height and sets the width to
// 9/16 of it: 1024 * 9 / 16 = 576.
TEST_F(Fitters, CanvasFixerGivesA916CanvasTheLetterboxedShape) {
    struct Case {
        const char* what;
        bool letterboxed;
        app::CanvasScaler::ScaleMode mode;
        host::Vec2 reference;
        host::Vec2 want;
        // Also says whether the fixer acted at all, and so whether the match value drops from 0.5
        // to 0.
        bool logged;
    };
    using Mode = app::CanvasScaler::ScaleMode;
    // The first case already has the target shape, so its reference stays the same and only the
    // match value and the log line show that the fixer ran. The last one has a ratio of 0.5, under
    // 9/16, and is left alone.
    const Case cases[] = {
        {"9:16 canvas, letterboxed",
         true,
         Mode::ScaleWithScreenSize,
         {1080, 1920},
         {1080, 1920},
         true},
        {"3:4 canvas, letterboxed",
         true,
         Mode::ScaleWithScreenSize,
         {768, 1024},
         {576, 1024},
         true},
        {"not letterboxed", false, Mode::ScaleWithScreenSize, {768, 1024}, {768, 1024}, false},
        {"constant pixel size", true, Mode::ConstantPixelSize, {768, 1024}, {768, 1024}, false},
        {"twice as tall as wide", true, Mode::ScaleWithScreenSize, {500, 1000}, {500, 1000}, false},
    };
    for (const Case& c : cases) {
        app::reset_all_statics();
        // This scene has no camera fixer, so the flag is set by hand. It has to come after the
        // reset, which would clear it, and before the canvas wakes up.
        app::FixIphoneXCamera::pomerioKameru = c.letterboxed;
        LogCapture log;
        app::CanvasScaler* scaler = nullptr;
        auto world = host_test::make_world([&](host::World&, host::Node& root) {
            host::Node& canvas = root.add_child("Dialogs").add_child("Canvas");
            canvas.add_component<app::Canvas>();
            scaler = &canvas.add_component<app::CanvasScaler>();
            scaler->scale_mode = c.mode;
            scaler->reference_resolution = c.reference;
            scaler->match_width_or_height = 0.5f;
            // Kept inactive while the fixer is added, so that it wakes up only at the
            // set_active(true) below. No frame is run: the fix has to happen on waking.
            canvas.set_active(false);
            canvas.add_component<app::FixIphoneXCanvas>();
        });
        world->find_any("Canvas")->set_active(true);
        EXPECT_EQ(scaler->reference_resolution, c.want) << c.what;
        EXPECT_EQ(scaler->match_width_or_height, c.logged ? 0.0f : 0.5f) << c.what;
        // The line names the canvas's parent, Dialogs, rather than the canvas itself.
        EXPECT_EQ(log.mentions("FixIphoneXCamera podesio kanvas Dialogs"), c.logged) << c.what;
    }
}

// Two edge cases in one world: a scaler on a node without a Canvas, which is skipped, and a canvas
// directly under the root, which is still fitted although the log has no parent name to show.
TEST_F(Fitters, CanvasFixerWithoutACanvasOrAParentIsSafe) {
    app::FixIphoneXCamera::pomerioKameru = true;
    LogCapture log;
    app::CanvasScaler* scaler = nullptr;
    auto world = host_test::make_world([&](host::World&, host::Node& root) {
        host::Node& bare = root.add_child("NoCanvas");
        bare.add_component<app::CanvasScaler>().scale_mode =
            app::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        bare.add_component<app::FixIphoneXCanvas>();
        host::Node& top = root.add_child("TopCanvas");
        top.add_component<app::Canvas>();
        scaler = &top.add_component<app::CanvasScaler>();
        // The scaler's fields are filled in before the fixer is added, because this node is active
        // and the checks follow without a frame in between.
        scaler->scale_mode = app::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->reference_resolution = {768, 1024};
        top.add_component<app::FixIphoneXCanvas>();
    });
    EXPECT_EQ(scaler->reference_resolution, (host::Vec2{576, 1024}));
    EXPECT_TRUE(log.mentions("FixIphoneXCamera podesio kanvas ")) << "a top canvas names no parent";
    // Exactly one line must be logged, the one for TopCanvas. A second would mean that the node
    // without a canvas had been changed too.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("podesio") != l.npos; }),
              1)
        << "a node without a canvas is left alone";
}

} // namespace
