// The one navigation link of the main scene, on a small world of twelve screen slots and ten
// dialog slots: each switcher shows its own kind and hands the other kind to its partner, and
// every screen and dialog lands on the slot of its number.

#include "dialogs/dialogs_control.h"
#include "host/world.h"
#include "screens/navigation.h"
#include "screens/screens_control.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using app::Dialog;
using app::Screen;

// The numbers the runner, the tests and the scene data know each screen and dialog by.
constexpr std::pair<Screen, int> k_screens[] = {
    {Screen::library, 0},        {Screen::my_works, 1}, {Screen::inspiration, 2},
    {Screen::paint, 3},          {Screen::share, 4},    {Screen::language, 5},
    {Screen::subscribe, 6},      {Screen::about, 9},    {Screen::tutorial, 10},
    {Screen::photo_effects, 11},
};
// Slots 0 and 3 have no dialog in this table, so a dialog's number is its slot in the switcher's
// list and not its row here.
constexpr std::pair<Dialog, int> k_dialogs[] = {
    {Dialog::settings, 1},
    {Dialog::start_over, 2},
    {Dialog::rate, 4},
    {Dialog::low_storage, 5},
    {Dialog::color_picker, 6},
    {Dialog::quit, 7},
    {Dialog::clear_my_palette, 8},
    {Dialog::continue_or_start_over, 9},
};

// The scene callback fills in the screens and dialogs pointers, so they are usable only between
// the end of SetUp and the world's reset in TearDown.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics such as the shared dialog flag outlive a world, so each test clears them before
        // building its own.
        app::reset_all_statics();
        world = std::make_unique<host::World>(host::Services{}, 100, 200);
        world->register_scene("test", [this](host::World&, host::Node& root) {
            host::Node& screens_node = root.add_child("Screens");
            screens = &screens_node.add_component<app::ScreensControl>();
            for (int i = 0; i < 12; ++i) {
                screens->screens.push_back(&screens_node.add_child("S" + std::to_string(i)));
            }
            host::Node& dialogs_node = root.add_child("DialogsControl");
            dialogs = &dialogs_node.add_component<app::DialogsControl>();
            for (int i = 0; i < 10; ++i) {
                host::Node& d = dialogs_node.add_child("D" + std::to_string(i));
                // Dialogs start hidden, so an empty result from shown() means that nothing has
                // opened one.
                d.set_active(false);
                dialogs->dialogs.push_back(&d);
            }
            if (linked) {
                screens->dialogCon = dialogs;
                dialogs->screenControl = screens;
            }
        });
        world->start("test");
        // The switchers start in the first frame, so one is run before a test calls them.
        world->frame(1.0f / 60);
    }
    void TearDown() override {
        world.reset();
        app::reset_all_statics();
    }

    // The indexes of the slots shown.
    [[nodiscard]] static std::vector<int> shown(const std::vector<host::Node*>& slots) {
        std::vector<int> out;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Freed slots stay in the list as null and are skipped. Only the node's own switch
            // counts here, whatever its parents are set to.
            if (slots[i] && slots[i]->active_self()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    // Read while the scene is built, so a fixture that changes it must do so before
    // NavigationTest::SetUp runs.
    bool linked = true;
    std::unique_ptr<host::World> world;
    app::ScreensControl* screens = nullptr;
    app::DialogsControl* dialogs = nullptr;
};

TEST_F(NavigationTest, EitherSwitcherShowsEveryScreenOnTheSlotOfItsNumber) {
    // Both switchers are called through the shared interface. The second pass begins with slot 11
    // left shown by the first, so its first step, from 11 to 0, already needs the dialog switcher
    // to reach its partner.
    for (app::NavigationLink* link :
         {static_cast<app::NavigationLink*>(screens), static_cast<app::NavigationLink*>(dialogs)}) {
        for (const auto& [screen, number] : k_screens) {
            link->show(screen);
            // Comparing the whole list also proves that the slot shown before was hidden.
            EXPECT_EQ(shown(screens->screens), std::vector<int>{number}) << number;
            EXPECT_EQ(screens->shown_screen(), number);
        }
    }
}

TEST_F(NavigationTest, EitherSwitcherShowsEveryDialogOnTheSlotOfItsNumber) {
    for (app::NavigationLink* link :
         {static_cast<app::NavigationLink*>(screens), static_cast<app::NavigationLink*>(dialogs)}) {
        for (const auto& [dialog, number] : k_dialogs) {
            link->show(dialog);
            EXPECT_EQ(shown(dialogs->dialogs), std::vector<int>{number}) << number;
        }
        // Closing goes through the same link, so the screen switcher has to pass this on too. It
        // also lets the second pass begin with no dialog shown instead of slot 9.
        link->TurnOffAllDialogs();
        EXPECT_TRUE(shown(dialogs->dialogs).empty());
    }
}

TEST_F(NavigationTest, TheDialogSwitcherFreesTheListScreensThroughItsPartner) {
    dialogs->DestroyInActiveScreens();
    // The three slots become null but are not erased, so slot 3 and those after it keep their
    // numbers.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screens->screens[static_cast<std::size_t>(i)], nullptr) << i;
    }
    EXPECT_NE(screens->screens[3], nullptr);
}

class UnlinkedNavigationTest : public NavigationTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, whose scene callback reads it to decide whether to join
        // the two switchers.
        linked = false;
        NavigationTest::SetUp();
    }
};

// A switcher without its partner shows nothing of the other kind (and says so in the log).
TEST_F(UnlinkedNavigationTest, ASwitcherWithoutItsPartnerLeavesTheOtherKindAlone) {
    const std::vector<int> screens_before = shown(screens->screens);
    screens->show(Dialog::settings);
    screens->TurnOffAllDialogs();
    EXPECT_TRUE(shown(dialogs->dialogs).empty());
    dialogs->show(Screen::paint);
    dialogs->DestroyInActiveScreens();
    EXPECT_EQ(shown(screens->screens), screens_before);
    // With a partner the same call empties slot 0, so a node still there shows that the request
    // went nowhere.
    EXPECT_NE(screens->screens[0], nullptr);
}

} // namespace
