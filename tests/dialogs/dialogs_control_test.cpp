// The dialog switcher and the touch buttons of the dialogs, on a small world: one dialog at a
// time, the shared flag that screens read, the scroll views held still under a dialog, and the
// press-and-release rule with its back key.

#include "dialogs/dialog_component.h"
#include "dialogs/dialogs_control.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/renderers.h"
#include "host/world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A screen that only counts what reaches it, standing back while a dialog is shown.
class CountingScreen : public app::TouchButtons {
public:
    CountingScreen() : TouchButtons(app::BackKey::WhileNoDialog, app::ClickSound::ButtonNames) {}
    int backs = 0;
    std::vector<std::string> clicks;
    void ClickOn(const std::string& name) override { clicks.push_back(name); }

protected:
    void back_action() override { ++backs; }
};

// A stand-in for a scroll view: a component that can be switched off.
class ScrollView : public host::Component {};

// 100 x 200 pixels, an interface camera of 10 units height at x 100; a screen with a button
// "ScreenButton" and dialogs 1 and 8 with a close button and a backdrop over everything.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::reset_all_statics();
        world = std::make_unique<host::World>(host::Services{}, 100, 200);
        world->set_input_source(&input);
        world->register_scene("test", [this](host::World&, host::Node& root) {
            host::Node& cam = root.add_child("HUDCamera");
            cam.local_position = {100, 0, -10};
            hud = &cam.add_component<host::Camera>();
            hud->orthographic_size = 5;
            host::Node& screen_node = root.add_child("Screen");
            screen = &screen_node.add_component<CountingScreen>();
            screen->HudCamera = hud;
            add_box(screen_node, "ScreenButton", {100, 2, 0}, {2, 1});
            view = &screen_node.add_component<ScrollView>();
            host::Node& holder = root.add_child("DialogsControl");
            control = &holder.add_component<app::DialogsControl>();
            control->dialogs.assign(10, nullptr);
            control->rectScrol = {nullptr, view};
            for (int index : {1, 8}) {
                host::Node& d = holder.add_child("Dialog" + std::to_string(index));
                auto& dialog = d.add_component<app::PlainDialog>();
                dialog.HudCamera = hud;
                dialog.dialogCon = control;
                add_box(d, "Block", {100, 0, -4}, {10, 10});
                add_box(d, "CloseButton", {100, -2, -5}, {2, 1});
                d.set_active(false);
                control->dialogs[static_cast<std::size_t>(index)] = &d;
            }
        });
        world->start("test");
        frames(1);
    }
    void TearDown() override {
        world.reset();
        app::reset_all_statics();
    }

    static void add_box(host::Node& parent, const std::string& name, host::Vec3 at,
                        host::Vec2 size) {
        host::Node& n = parent.add_child(name);
        n.local_position = at;
        n.add_component<host::BoxCollider>().size = {size.x, size.y, 0};
        host::Animator::Binding press;
        press.parameter = "buttonPressed";
        press.scale_when_true = 0.9f;
        n.add_component<host::Animator>().bindings.push_back(press);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->frame(1.0f / 60);
        }
    }
    // Screen point of a world point on the interface camera.
    host::Vec2 at(float x, float y) {
        const host::Vec3 s = hud->world_to_screen({x, y, 0});
        return {s.x, s.y};
    }
    void tap(host::Vec2 p) {
        input.mouse_down(p);
        frames(1);
        input.mouse_up(p);
        frames(1);
    }
    bool shown(int index) {
        return control->dialogs[static_cast<std::size_t>(index)]->active_self();
    }

    host::InputCollector input;
    std::unique_ptr<host::World> world;
    host::Camera* hud = nullptr;
    CountingScreen* screen = nullptr;
    ScrollView* view = nullptr;
    app::DialogsControl* control = nullptr;
};

TEST_F(DialogsTest, OneDialogAtATimeWithTheFlagAndTheScrollViewsFollowingIt) {
    control->EnableDialog(1);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(app::DialogsControl::dialogActive);
    EXPECT_FALSE(view->enabled());
    // Another dialog replaces it and the flag stays up.
    control->EnableDialog(8);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(8));
    EXPECT_TRUE(app::DialogsControl::dialogActive);
    EXPECT_EQ(control->lastOpened, 8);
    control->EnableDialog(1);
    control->TurnOffAllDialogs();
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(app::DialogsControl::dialogActive);
    EXPECT_TRUE(view->enabled());
    // The last dialog below 2 or above 7 opens again.
    control->EnableLastDialog();
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(control->lastOpened, 1);
    control->TurnOffAllDialogs();
    // With nothing shown, closing all only lets the scroll views move again.
    view->set_enabled(false);
    control->TurnOffAllDialogs();
    EXPECT_TRUE(view->enabled());
    EXPECT_EQ(control->shown_dialog(), -1);
}

TEST_F(DialogsTest, TheFlagIsClearedShortlyAfterTheSwitcherStarts) {
    // The switcher started in the first frame; whatever set the flag since, it is cleared
    // 0.2 s after that start.
    app::DialogsControl::dialogActive = true;
    frames(9); // 10 frames: 0.167 s
    EXPECT_TRUE(app::DialogsControl::dialogActive);
    frames(4); // 0.233 s
    EXPECT_FALSE(app::DialogsControl::dialogActive);
}

TEST_F(DialogsTest, ADialogTakesTheBackKeyAndTheTapsWhileTheScreenStandsBack) {
    control->EnableDialog(8);
    // The screen's button lies under the backdrop: a tap there reaches the dialog's nodes.
    tap(at(100, 2));
    EXPECT_EQ(std::count(screen->clicks.begin(), screen->clicks.end(), "ScreenButton"), 0);
    EXPECT_TRUE(shown(8));
    input.key_released("back");
    frames(1);
    EXPECT_FALSE(shown(8));
    EXPECT_EQ(screen->backs, 0) << "the back key that closed the dialog is not the screen's";
    input.key_released("back");
    frames(1);
    EXPECT_EQ(screen->backs, 1);
    // The dialog's close button, pressed and released on it, closes it; pressed on it and
    // released elsewhere, it does not.
    control->EnableDialog(8);
    input.mouse_down(at(100, -2));
    frames(1);
    input.mouse_up(at(100, 4));
    frames(1);
    EXPECT_TRUE(shown(8));
    tap(at(100, -2));
    EXPECT_FALSE(shown(8));
}

TEST_F(DialogsTest, APressLookFollowsThePressAndIsGoneWhenTheButtonComesBack) {
    host::Node* button = world->find("ScreenButton");
    auto* look = button->get_component<host::Animator>();
    input.mouse_down(at(100, 2));
    frames(1);
    EXPECT_TRUE(look->get_bool("buttonPressed"));
    EXPECT_EQ(screen->pom, "ScreenButton");
    input.mouse_up(at(100, 2));
    frames(1);
    EXPECT_FALSE(look->get_bool("buttonPressed"));
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->clicks[0], "ScreenButton");
    // Pressed and slid back onto it before the release: still a click.
    input.mouse_down(at(100, 2));
    frames(1);
    input.mouse_move(at(100, -3));
    frames(1);
    input.mouse_move(at(100, 2));
    frames(1);
    input.mouse_up(at(100, 2));
    frames(1);
    EXPECT_EQ(screen->clicks.size(), 2u);
    // Hidden while pressed, it comes back unpressed.
    input.mouse_down(at(100, 2));
    frames(1);
    button->set_active(false);
    button->set_active(true);
    EXPECT_FALSE(look->get_bool("buttonPressed"));
}

} // namespace
