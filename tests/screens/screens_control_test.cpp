// The screen switcher on a small world: one screen at a time, the screens it remembers, the
// list screens it frees, its start, and the search for the next picture.

#include "engine/engine_links.h"
#include "host/world.h"
#include "screens/screens_control.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Counts how often the switcher asks for the layout lines, so a test can tell a repeated start
// sequence from one that is skipped.
class CountingLayout : public app::PaintScreenLayoutLink {
public:
    int calls = 0;
    void SetUpLeftAndRightPoints() override { ++calls; }
};

// Notes the index of each dialog opened and ignores the other calls, so an empty list after start
// shows that no dialog was requested.
class RecordingDialogs : public app::NavigationLink {
public:
    std::vector<int> opened;
    void show(app::Dialog dialog) override { opened.push_back(app::index(dialog)); }
    void show(app::Screen) override {}
    void TurnOffAllDialogs() override {}
    void DestroyInActiveScreens() override {}
};

// It is a component as well as a sound link so that it can sit on the "Sounds" node. The fixture
// does not hand it to the switcher; the start test checks that soundCtrl ends up pointing here.
class RecordingSounds : public host::Component, public app::SoundLink {
public:
    std::vector<int> loops;
    void PustiZvuk(int) override {}
    void PustiLoop(int index) override { loops.push_back(index); }
    void ZaustaviLoop(int) override {}
};

// "Screens" with the switcher and twelve screens "S0" to "S11", all shown at first so that a
// screen left visible shows up; a sound player on "Sounds".
class ScreensTest : public ::testing::Test {
protected:
    // Statics such as fromMyWorks outlive a world, so a value left by an earlier test would change
    // which screen start shows.
    void SetUp() override { app::reset_all_statics(); }
    void TearDown() override {
        // The world must go before the fixture's members do: layout and dialogs are declared after
        // it and would be destroyed first, leaving the switcher with dangling pointers. Resetting
        // statics afterwards also clears whatever the teardown changed.
        world.reset();
        app::reset_all_statics();
    }

    // Called by the tests and not by SetUp, so that a test can set statics first. control and
    // sounds are null until this has run.
    void start() {
        world = std::make_unique<host::World>(host::Services{}, 100, 200);
        world->register_scene("test", [this](host::World&, host::Node& root) {
            sounds = &root.add_child("Sounds").add_component<RecordingSounds>();
            host::Node& holder = root.add_child("Screens");
            control = &holder.add_component<app::ScreensControl>();
            control->paintLayout = &layout;
            control->dialogCon = &dialogs;
            // Screens are pushed in number order, so index i in the switcher is the node "S" + i.
            // shown() relies on this to turn names back into indexes.
            for (int i = 0; i < 12; ++i) {
                control->screens.push_back(&holder.add_child("S" + std::to_string(i)));
            }
        });
        world->start("test");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->frame(1.0f / 60);
        }
    }
    // The indexes of the screens shown.
    std::vector<int> shown() {
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            // A freed screen is no longer found by name and is left out like a hidden one. Indexes
            // come out in ascending order, so a comparison with a one-element list also proves
            // that no second screen is visible.
            host::Node* n = world->find_any("S" + std::to_string(i));
            if (n && n->active_in_hierarchy()) {
                out.push_back(i);
            }
        }
        return out;
    }

    std::unique_ptr<host::World> world;
    app::ScreensControl* control = nullptr;
    RecordingSounds* sounds = nullptr;
    CountingLayout layout;
    RecordingDialogs dialogs;
};

TEST_F(ScreensTest, StartComputesTheLayoutLinesPlaysTheMusicAndShowsTheLibrary) {
    start();
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_EQ(layout.calls, 2) << "when created and again at start";
    EXPECT_EQ(sounds->loops, std::vector<int>{2});
    EXPECT_EQ(control->soundCtrl, sounds);
    EXPECT_TRUE(dialogs.opened.empty());
    control->run_start_sequence();
    EXPECT_EQ(layout.calls, 2) << "the start sequence runs once per scene";
}

TEST_F(ScreensTest, StartShowsMyWorksAfterAPictureFromMyWorks) {
    // Has to come after SetUp, which resets it, and before start(), which builds the scene that
    // reads it.
    app::ScreensControlStatics::fromMyWorks = true;
    start();
    EXPECT_EQ(shown(), std::vector<int>{1});
    EXPECT_EQ(control->lastOpened, 1);
}

TEST_F(ScreensTest, EnableScreenShowsOneAndRemembersListPaintAndEffectScreens) {
    start();
    for (int index = 0; index < 12; ++index) {
        // Put back to 2 each round so that an index which is not remembered shows up as an
        // unchanged 2. Index 5 leaves 2, while index 11 gives 11.
        control->lastOpened = 2;
        control->EnableScreen(index);
        EXPECT_EQ(shown(), std::vector<int>{index});
        EXPECT_EQ(control->shown_screen(), index);
        const bool remembered = index < 4 || index > 10;
        EXPECT_EQ(control->ReturnLastOpenedScreen(), remembered ? index : 2) << index;
    }
}

TEST_F(ScreensTest, EnableLastScreenReturnsOverAScreenThatIsNotRemembered) {
    start();
    // Samples of the range 4 to 10 that is not remembered. Screen 1 is opened first each time, so
    // returning to it proves that the screen on top left lastOpened alone.
    for (int over : {4, 5, 9}) {
        control->EnableScreen(1);
        control->EnableScreen(over);
        EXPECT_EQ(shown(), std::vector<int>{over});
        control->EnableLastScreen();
        EXPECT_EQ(shown(), std::vector<int>{1}) << over;
        EXPECT_EQ(control->lastOpened, 1);
    }
    control->TurnOffAllScreens();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(control->shown_screen(), -1);
}

TEST_F(ScreensTest, DestroyedListScreensAreSkipped) {
    start();
    control->EnableScreen(3);
    control->DestroyInActiveScreens();
    // The names are looked up after a frame has run, so the test does not demand that the nodes
    // vanish within the call itself.
    frames(1);
    for (const char* gone : {"S0", "S1", "S2"}) {
        EXPECT_EQ(world->find_any(gone), nullptr) << gone;
    }
    EXPECT_NE(world->find_any("S3"), nullptr);
    EXPECT_EQ(shown(), std::vector<int>{3});
    // Asking for a freed screen hides everything and shows nothing.
    control->EnableScreen(1);
    EXPECT_TRUE(shown().empty());
    // The freed screen is still remembered. That is why, further down, opening 11 and then 0 makes
    // EnableLastScreen go for 0 and show nothing instead of returning to 11.
    EXPECT_EQ(control->lastOpened, 1);
    control->EnableScreen(11);
    control->EnableScreen(0);
    control->EnableLastScreen();
    EXPECT_TRUE(shown().empty());
    control->DestroyInActiveScreens(); // a second time finds nothing left to free
    // Freed screens keep their places in the list: index 4 still means "S4" after three have gone.
    control->EnableScreen(4);
    EXPECT_EQ(shown(), std::vector<int>{4});
}

TEST(NextPicture, FollowsTheSlotsOfTheArrangement) {
    const std::vector<int> shipped(app::KonstanteZaMenjanje::imagesArrangeArray.begin(),
                                   app::KonstanteZaMenjanje::imagesArrangeArray.end());
    // Picture 0 in slot 2, picture 1 in slot 0, picture 2 in slot 1.
    const std::vector<int> permuted{2, 0, 1};
    struct Case {
        const std::vector<int>* arrangement;
        int current;
        int expected;
    };
    const Case cases[] = {
        {&shipped, 0, 1},  {&shipped, 28, 29}, {&shipped, 29, 0},
        {&permuted, 1, 2}, {&permuted, 2, 0},  {&permuted, 0, 0}, // slot 2 is the last
        {&shipped, 30, 1},                                        // unknown: as from slot 0
    };
    // An arrangement maps a picture to its slot. In the permuted one, picture 1 is in slot 0 and
    // slot 1 holds picture 2, so 2 follows 1. After the last slot the expected answer is picture 0
    // itself, not the picture in slot 0.
    for (const Case& c : cases) {
        EXPECT_EQ(app::next_picture(c.current, *c.arrangement), c.expected)
            << "after " << c.current;
    }
}

TEST(NextPicture, ShippedArrangementIsTheIdentity) {
    const auto& a = app::KonstanteZaMenjanje::imagesArrangeArray;
    // The sizes are compared first so that the loop covers exactly brojSlika pictures. The shipped
    // cases of the test above count on this identity: 28 is followed by 29 because picture and
    // slot numbers agree.
    ASSERT_EQ(static_cast<int>(a.size()), app::KonstanteZaMenjanje::brojSlika);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], static_cast<int>(i));
    }
}

} // namespace
