// The first-run tutorial alone: a hand-made screen (a component to run its hint routines, the
// six hints and a caption box) over in-memory keys, told of gestures as the engine and the
// paint screen tell it.

#include "host/node.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "paint_screen/tutorial.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using app::TutorialStep;

// Has no behaviour of its own: the tutorial starts its routines on this component, and the tests
// ask it by name which ones are running.
struct Runner : host::Component {};

// Progress lives in two places that the tests compare: the stored keys korak1 to korak6, one per
// step, and the routines running on m_runner. A test prepares the keys first, then calls
// read_flags(), then reports gestures and looks at what was stored, shown or started.
class PaintTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One test calls SetUp() again by hand, so the old state is cleared here. The world goes
        // first because it was given a raw pointer to the settings store that is replaced below.
        m_world.reset();
        m_tutorial = app::PaintTutorial{};
        m_shade_panel_up = false;
        m_settings = host::SettingsStore::open_in_memory();
        host::Services services;
        services.settings = m_settings.get();
        m_world = std::make_unique<host::World>(services);
        host::Node& screen = m_world->scene_root().add_child("PaintScreen");
        m_runner = &screen.add_component<Runner>();
        // These are the addresses of the tutorial's own node pointers, so the loop below fills
        // them in directly.
        host::Node** hints[] = {&m_tutorial.TutorialTap,
                                &m_tutorial.TutorialPinch,
                                &m_tutorial.TutorialSwipeLevoDesno,
                                &m_tutorial.TutorialSwipeGoreDole,
                                &m_tutorial.TutorialSwipeDoleGore,
                                &m_tutorial.TutorialLongTap};
        for (int i = 0; i < 6; ++i) {
            *hints[i] = &screen.add_child("Hint" + std::to_string(i + 1));
            (*hints[i])->set_active(false);
        }
        m_tutorial.TutorialTextNode = &screen.add_child("TutorialText");
        m_tutorial.tutInfo = &screen.add_child("tutInfo");
        m_tutorial.tutCompleted = &screen.add_child("tutCompleted");
        // The lambda reads the member when it is called, so a test can raise the shade panel after
        // attaching.
        m_tutorial.attach({m_runner, [this] { return m_shade_panel_up; }, nullptr});
        m_world->frame(0.02f);
    }

    // Stores the keys of steps done in an earlier run, as its first start would find them.
    void earlier_run(std::vector<int> done) {
        // Must come before read_flags(), which takes a store without this key for a first run and
        // writes the key itself.
        m_settings->set_string("showTutorial", "sss");
        for (int step : done) {
            m_settings->set_int("korak" + std::to_string(step), 1);
        }
    }

    void seconds(float s) {
        // Time advances in tenths of a second, and the rounded float sum makes the length exact
        // only to about a frame.
        for (float t = 0; t < s; t += 0.1f) {
            m_world->frame(0.1f);
        }
    }

    bool running(const char* routine) const { return m_runner->routine_running(routine); }
    // A missing key reads as 0, so a step never stored counts as not done.
    bool stored(int step) const {
        return m_settings->get_int("korak" + std::to_string(step), 0) == 1;
    }

    // Declared before the world so that it is destroyed after it, as the world's services point to
    // it.
    std::unique_ptr<host::SettingsStore> m_settings;
    std::unique_ptr<host::World> m_world;
    Runner* m_runner = nullptr;
    app::PaintTutorial m_tutorial;
    bool m_shade_panel_up = false;
};

TEST_F(PaintTutorialTest, TheFirstRunIsRestrictedAndTheEnginesStepsLeadOnToTheNextHints) {
    m_tutorial.read_flags();
    EXPECT_EQ(m_settings->get_string("showTutorial", ""), "sss");
    EXPECT_TRUE(m_tutorial.restricts_taps());
    EXPECT_TRUE(running("TutorialFirstAnim"));
    EXPECT_TRUE(m_tutorial.pending(TutorialStep::Tap));

    // What the engine does on the first tap, then on the first zoom.
    m_tutorial.TutorialTextNode->set_active(true);
    // One call does the whole hand-over: it stores the step, hides the caption, stops the routine
    // of this hint and starts that of the next.
    m_tutorial.completed(TutorialStep::Tap);
    EXPECT_TRUE(stored(1));
    EXPECT_FALSE(m_tutorial.pending(TutorialStep::Tap));
    EXPECT_FALSE(m_tutorial.TutorialTextNode->active_self()) << "the caption goes";
    EXPECT_FALSE(running("TutorialFirstAnim"));
    EXPECT_TRUE(running("TutorialSecondAnim"));
    m_tutorial.completed(TutorialStep::Zoom);
    EXPECT_TRUE(stored(2));
    EXPECT_FALSE(running("TutorialSecondAnim"));
    EXPECT_TRUE(running("TutorialThirdAnim"));
    EXPECT_TRUE(m_tutorial.restricts_taps()) << "only the sideways step ends the restriction";
}

TEST_F(PaintTutorialTest, ALaterRunReadsTheDoneStepsAndStartsNothing) {
    earlier_run({1, 2, 3});
    m_tutorial.read_flags();
    EXPECT_FALSE(m_tutorial.restricts_taps());
    EXPECT_FALSE(m_tutorial.pending(TutorialStep::PageSideways));
    EXPECT_TRUE(m_tutorial.pending(TutorialStep::RaiseShades));
    for (const char* routine : {"TutorialFirstAnim", "TutorialSecondAnim", "TutorialThirdAnim"}) {
        EXPECT_FALSE(running(routine)) << routine;
    }
}

TEST_F(PaintTutorialTest, AnEmptyUndoStartsTheLastHintOnlyWhenItIsNext) {
    struct Case {
        std::vector<int> done;
        bool starts;
    };
    // The last hint starts only with steps 1 to 5 done and 6 open. One step short, everything
    // done, or none done leaves things as they were.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, true}, {{1, 2, 3, 4}, false}, {{1, 2, 3, 4, 5, 6}, false}, {{}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done.size());
        // Each row needs an empty store, or the keys of the first row would still count as done in
        // the later ones.
        SetUp();
        earlier_run(c.done);
        m_tutorial.read_flags();
        // The swipe-down hint's routine runs (it hides the swipe-up hint as it starts).
        m_tutorial.start_hint(TutorialStep::LowerShades);
        // Shown again by hand after the routine hid it, so that its state below tells whether
        // nothing_to_undo() cleared the earlier hints away.
        m_tutorial.TutorialSwipeGoreDole->set_active(true);
        m_tutorial.nothing_to_undo();
        EXPECT_EQ(running("TutorialSixthAnim"), c.starts);
        EXPECT_EQ(running("TutorialFifthAnim"), !c.starts);
        EXPECT_EQ(m_tutorial.TutorialSwipeGoreDole->active_self(), !c.starts);
    }
}

TEST_F(PaintTutorialTest, AHintShownFourTimesCompletesItsStepAndTheSidewaysStepEndsTheRestriction) {
    m_tutorial.read_flags();
    m_tutorial.completed(TutorialStep::Tap);
    m_tutorial.completed(TutorialStep::Zoom);
    // With the first two steps done at once, the third hint's routine runs from time zero. Its
    // fourth showing completes the step somewhere between 20 and 25 seconds.
    seconds(20);
    EXPECT_FALSE(stored(3)) << "three showings are not yet enough";
    EXPECT_TRUE(m_tutorial.restricts_taps());
    seconds(5);
    EXPECT_TRUE(stored(3));
    EXPECT_FALSE(m_tutorial.restricts_taps());
    EXPECT_FALSE(running("TutorialThirdAnim"));
    EXPECT_TRUE(running("TutorialForthAnim")) << "the pen step is prompted";
}

TEST_F(PaintTutorialTest, AHeldBackTapShowsTheHintOfTheStepThatWaits) {
    m_tutorial.read_flags();
    m_tutorial.tap_held_back();
    EXPECT_TRUE(m_tutorial.TutorialTap->active_self());
    // Hidden by hand, since otherwise the hint left from the first reminder would still be on
    // screen during the later checks.
    m_tutorial.TutorialTap->set_active(false);
    m_tutorial.completed(TutorialStep::Tap);
    m_tutorial.tap_held_back();
    EXPECT_TRUE(m_tutorial.TutorialPinch->active_self());
    EXPECT_TRUE(m_tutorial.TutorialTextNode->active_self()) << "the caption shows again";
    // The pinch step is still waiting, but a raised shade panel takes precedence over the order of
    // the steps.
    m_shade_panel_up = true;
    m_tutorial.tap_held_back();
    EXPECT_TRUE(m_tutorial.TutorialSwipeDoleGore->active_self()) << "the swipe down comes first";
    // Once watched, nothing is held back and nothing reminded.
    m_tutorial.completed(TutorialStep::PageSideways);
    m_tutorial.TutorialTap->set_active(false);
    m_tutorial.tap_held_back();
    EXPECT_FALSE(m_tutorial.TutorialTap->active_self());
}

TEST_F(PaintTutorialTest, ThePenStepNeedsAPenTapBeforeTheSwipeUp) {
    earlier_run({1, 2, 3});
    m_tutorial.read_flags();
    // The return value is true with or without a pen tap; what the tap changes is whether step 4
    // gets stored, as the second swipe below shows.
    EXPECT_TRUE(m_tutorial.swiped_up()) << "the swipe-down hint follows";
    EXPECT_FALSE(stored(4)) << "no pen was tapped";
    m_tutorial.pen_tapped();
    EXPECT_TRUE(m_tutorial.cetvrtaAnimacija);
    EXPECT_TRUE(running("TutorialForthAnim"));
    EXPECT_TRUE(m_tutorial.swiped_up());
    EXPECT_TRUE(stored(4));
    EXPECT_FALSE(running("TutorialForthAnim"));
    m_tutorial.swiped_down();
    EXPECT_TRUE(stored(5));
    EXPECT_TRUE(running("TutorialCompleted"));
}

} // namespace
