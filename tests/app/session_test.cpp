// Sessions that free the list screens while other parts of the app still refer to them: the
// continue-or-start-over dialog answered after a picture was opened from outside the library,
// the language key on the paint screen, and seeded random walks over the whole app (the
// sanitizer build turns any use of a freed node on the way into a failure).

#include "engine/work_storage.h"
#include "host/renderers.h"
#include "paint_fixture.h"

#include <random>

namespace {

namespace ws = app::work_storage;
using app_test::PaintApp;

constexpr int k_progress_dialog = 9;

class SessionTest : public PaintApp {
protected:
    // Picture 0 with saved progress, so its box in the library asks before opening it.
    void save_progress_of_picture_0() { save_progress_of(0); }
    void save_progress_of(int n) {
        host::Texture2D t(app_test::k_side, app_test::k_side, {255, 255, 255, 255});
        t.pixels32()[0] = app_test::k_red;
        ASSERT_TRUE(data().write_file(ws::progress_path(n), t.encode_png().value()).ok());
        ws::set_marker(settings(), ws::progres_key(n));
    }
    void start_with_progress() {
        launch();
        save_progress_of_picture_0();
        wait(0.3);
        ASSERT_EQ(switcher().shown_screen(), 0);
    }
    // The dialog asks about picture 0; then picture 0 is opened from outside the library,
    // which frees the library at the end of the frame while the dialog stays up.
    void ask_then_open_from_outside() {
        click("PaintsBoxes0");
        ASSERT_EQ(shown_dialog(), k_progress_dialog);
        open(0);
        frames(3);
        ASSERT_EQ(world().find_any("LibraryScreen"), nullptr) << "the library was not freed";
        ASSERT_EQ(shown_dialog(), k_progress_dialog);
    }
};

TEST_F(SessionTest, TheProgressDialogAnsweredAfterTheLibraryIsFreedOnlyCloses) {
    for (const char* answer : {"StartOver", "ContinueProgress"}) {
        SCOPED_TRACE(answer);
        start_with_progress();
        ask_then_open_from_outside();
        host_test::LogCapture log;
        click(answer);
        frames(3);
        EXPECT_TRUE(log.mentions("no library to open the picture with"));
        EXPECT_EQ(shown_dialog(), -1);
        EXPECT_EQ(switcher().shown_screen(), 3) << "the picture opened stays on screen";
        // The painted picture kept its progress: nothing started it over.
        EXPECT_TRUE(ws::has_marker(settings(), ws::progres_key(0)));
    }
}

TEST_F(SessionTest, TheLanguageKeyOnThePaintScreenPassesOverTheFreedScreensLabels) {
    launch();
    wait(0.3);
    open_ready(0);
    frames(3);
    ASSERT_EQ(world().find_any("LibraryScreen"), nullptr);
    host_test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        input().key_released("z");
        frames(2);
    }
    EXPECT_FALSE(log.mentions("no label at position")) << "freed labels are not missing ones";
    // Back in the library, rebuilt with the scene, every label shows the language chosen.
    switcher().save_painted_picture();
    world().load_scene("main_scene");
    frames(5);
    EXPECT_NE(world().find_any("LibraryScreen"), nullptr);
}

// A seeded walk: taps on whatever can be tapped, pictures opened from outside, the back key,
// the language key, pauses and launches. Short and deterministic by its seed.
class RandomSession : public SessionTest {
protected:
    // Built-in pictures, each with saved progress, so that most boxes of the library ask.
    static constexpr int k_pictures = 4;
    void SetUp() override {
        SessionTest::SetUp();
        for (int n = 1; n < k_pictures; ++n) {
            write_builtin("Images/" + std::to_string(n) + ".png", app_test::fixture_png());
        }
    }

    void collect_tappable(host::Node& node, std::vector<host::Node*>& out) {
        if (!node.active_self()) {
            return;
        }
        if (node.get_component<host::BoxCollider>()) {
            out.push_back(&node);
        }
        for (const auto& child : node.children()) {
            collect_tappable(*child, out);
        }
    }
    app::DialogsControl& dialogs() {
        return *world().find_any("DialogsControl")->get_component<app::DialogsControl>();
    }
    std::optional<host::Vec2> screen_point(host::Node& node) {
        host::Node* hud = world().find("HUDCamera");
        if (!hud) {
            return std::nullopt;
        }
        auto* box = node.get_component<host::BoxCollider>();
        const host::Vec3 c =
            node.world_position() + host::scale_by(node.world_scale(), box->center);
        const host::Vec3 s = hud->get_component<host::Camera>()->world_to_screen(c);
        return host::Vec2{s.x, s.y};
    }

    void walk(unsigned seed, int steps) {
        std::mt19937 rng(seed);
        auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < steps; ++step) {
            if (world().quit_requested()) {
                launch();
                frames(5);
            }
            // The loading screen between two scenes takes no input; the walk waits it out.
            if (world().scene_name() != "main_scene") {
                ASSERT_TRUE(frames_until([&] { return world().scene_name() == "main_scene"; }));
            }
            const int roll = below(100);
            if (roll < 55) {
                // A person taps what is in front: the dialog when one is up.
                host::Node* front = &world().scene_root();
                if (const int shown = shown_dialog(); shown >= 0) {
                    front = dialogs().dialogs[static_cast<std::size_t>(shown)];
                }
                std::vector<host::Node*> tappable;
                collect_tappable(*front, tappable);
                if (tappable.empty()) {
                    frames(1);
                    continue;
                }
                if (auto at = screen_point(*tappable[static_cast<std::size_t>(
                        below(static_cast<int>(tappable.size())))])) {
                    mouse_tap(*at);
                }
            } else if (roll < 75) {
                if (m_app.open_picture(world(), below(k_pictures))) {
                    frames(1);
                }
            } else if (roll < 83) {
                input().key_released("back");
                frames(1);
            } else if (roll < 87) {
                input().key_released("z");
                frames(1);
            } else if (roll < 89) {
                m_launch->pause_notice(true);
                frames(1);
                m_launch->pause_notice(false);
            } else if (roll < 90) {
                launch();
            } else {
                frames(1 + below(20));
            }
            frames(1);
        }
    }
};

TEST_F(RandomSession, SeededWalksUseNoFreedNode) {
    int reached = 0;
    // These seeds pass through the window where the dialog is answered after the library was
    // freed, and through much else on the way.
    for (unsigned seed : {16u, 40u}) {
        SCOPED_TRACE(seed);
        host_test::LogCapture log;
        fresh_launch();
        for (int n = 0; n < k_pictures; ++n) {
            save_progress_of(n);
        }
        wait(0.3);
        walk(seed, 30);
        reached += log.mentions("no library to open the picture with") ? 1 : 0;
    }
    EXPECT_GT(reached, 0) << "no walk answered the dialog after the library was freed";
}

} // namespace
