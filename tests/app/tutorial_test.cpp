// The first-run tutorial through the real app without a window: each step's gesture, the
// restriction until the third step and the hints it shows again, steps kept across launches,
// and steps that complete by themselves after their hint has shown four times.

#include "engine/work_storage.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "paint_fixture.h"

namespace app_test {
namespace {

const host::Color32 k_white{255, 255, 255, 255};

class Tutorial : public PaintApp {
protected:
    const app::TutorialFlags& steps() { return m_screen->flags; }
    bool shown(const host::Node* n) { return n && n->active_in_hierarchy(); }
    std::string caption() {
        return m_screen->TutorialTextNode->get_component_in_children<host::TextLabel>()->text;
    }
    std::string text(int entry) { return m_screen->xml->VratiMiTekst(entry); }
    void swipe(float dx, float dy) {
        // Left of the middle, away from the shade knob when the shade panel is up.
        const host::Vec2 middle = ui_point("PalletBand");
        const host::Vec2 from{middle.x - 60, middle.y};
        mouse_drag(from, {from.x + dx, from.y + dy});
    }
    void pinch() {
        const host::Vec2 a = screen_of(20, 40);
        const host::Vec2 b = screen_of(44, 40);
        input().finger_down(0, a);
        frames(2);
        input().finger_down(1, b);
        frames(2);
        input().finger_move(1, {b.x + 60, b.y});
        frames(3);
        input().finger_up(1, {b.x + 60, b.y});
        input().finger_up(0, a);
        frames(2);
    }
    bool stored(int step) { return settings().has("korak" + std::to_string(step)); }
};

TEST_F(Tutorial, AFirstRunWalksEveryStepWithItsGestureAndThenEveryTapFills) {
    launch(false);
    open_ready(0);
    EXPECT_FALSE(steps().watchedTutorial);
    wait(1.3);
    EXPECT_TRUE(shown(m_screen->TutorialTap));
    EXPECT_EQ(caption(), text(103));

    // 1. A tap fills; after it taps do not fill and buttons do nothing until step 3.
    tap_pixel(10, 20);
    EXPECT_NE(pixel(10, 20), k_white);
    EXPECT_TRUE(steps().korak1);
    tap_pixel(50, 10);
    EXPECT_EQ(pixel(50, 10), k_white);
    click("RightArrowButton");
    wait(1);
    EXPECT_EQ(m_screen->arrowCount(), 0);
    wait(1.3);
    EXPECT_EQ(caption(), text(106));

    // 2. A pinch.
    pinch();
    EXPECT_TRUE(steps().korak2);

    // 3. A sideways swipe over the palette: the screen is no longer restricted.
    swipe(-150, 0);
    EXPECT_TRUE(steps().korak3);
    EXPECT_TRUE(steps().watchedTutorial);
    wait(2);
    EXPECT_EQ(m_screen->arrowCount(), 1);

    // 4. A pen, then a swipe up raises the shade panel.
    click("Pen12");
    EXPECT_TRUE(m_screen->cetvrtaAnimacija);
    swipe(0, 60);
    EXPECT_TRUE(steps().korak4);
    wait(2);
    EXPECT_TRUE(m_screen->sliderVisible());
    wait(3.5);
    EXPECT_TRUE(shown(m_screen->TutorialSwipeDoleGore));

    // 5. A swipe down lowers it, and the completion message follows.
    swipe(0, -60);
    EXPECT_TRUE(steps().korak5);
    wait(2.2);
    EXPECT_TRUE(shown(m_screen->tutCompleted));
    EXPECT_EQ(caption(), text(113));
    wait(3.2);
    EXPECT_FALSE(shown(m_screen->TutorialTextNode));
    EXPECT_FALSE(m_screen->tutCompleted->active_self());
    EXPECT_TRUE(m_screen->tutInfo->active_self());

    // 6. An undo with nothing left to undo shows the long-press hint; holding undo completes
    //    the step and asks whether to start over.
    click("UndoButton");
    wait(0.5);
    click("UndoButton");
    wait(1.4);
    EXPECT_TRUE(shown(m_screen->TutorialLongTap));
    input().mouse_down(ui_point("UndoButton"));
    wait(1.6);
    EXPECT_TRUE(steps().korak6);
    EXPECT_FALSE(shown(m_screen->TutorialLongTap));
    input().mouse_up(ui_point("NoButton"));
    frames(2);
    click("NoButton");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(stored(i)) << i;
    }
    // Now every tap fills.
    tap_pixel(50, 10);
    EXPECT_NE(pixel(50, 10), k_white);
}

TEST_F(Tutorial, ALaterLaunchResumesWithoutRestrictionOrHints) {
    launch(false);
    open_ready(0);
    tap_pixel(10, 20);
    ASSERT_TRUE(steps().korak1);
    launch(false);
    open_ready(0);
    EXPECT_TRUE(steps().korak1);
    EXPECT_FALSE(steps().korak2);
    EXPECT_TRUE(steps().watchedTutorial);
    wait(2);
    EXPECT_FALSE(shown(m_screen->TutorialPinch));
    EXPECT_FALSE(shown(m_screen->TutorialTextNode));
    tap_pixel(50, 10);
    EXPECT_NE(pixel(50, 10), k_white);
    // Steps 1 and 2 done: a sideways swipe completes step 3.
    pinch();
    swipe(-150, 0);
    EXPECT_TRUE(steps().korak3);
}

TEST_F(Tutorial, OnADesktopTheZoomStepNamesTheWheelAndTheWheelCompletesIt) {
    m_desktop = true;
    launch(false);
    open_ready(0);
    tap_pixel(10, 20);
    wait(1.3);
    ASSERT_TRUE(shown(m_screen->TutorialPinch));
    EXPECT_EQ(caption(), text(139));
    EXPECT_NE(caption(), text(106));
    EXPECT_FALSE(caption().empty());
    input().mouse_move(screen_of(32, 32));
    input().mouse_wheel(1);
    frames(2);
    EXPECT_TRUE(steps().korak2);
}

TEST_F(Tutorial, AStepWhoseHintShowedFourTimesCompletesByItself) {
    launch(false);
    open_ready(0);
    tap_pixel(10, 20);
    pinch();
    ASSERT_TRUE(steps().korak2);
    // The sideways hint starts now: shown at 1.2 s, completed at 21.2 s.
    wait(1.3);
    EXPECT_TRUE(shown(m_screen->TutorialSwipeLevoDesno));
    EXPECT_EQ(caption(), text(107));
    wait(19.7);
    EXPECT_FALSE(steps().korak3);
    wait(0.4);
    EXPECT_TRUE(steps().korak3);
    EXPECT_TRUE(steps().watchedTutorial);
    EXPECT_TRUE(stored(3));
    tap_pixel(50, 10);
    EXPECT_NE(pixel(50, 10), k_white);
}

TEST_F(Tutorial, ARestrictedActionShowsTheCurrentStepsHintAgainAtOnce) {
    enum class Action { Button, PictureTap, SidewaysSwipe };
    struct Case {
        const char* what;
        int steps_done; // the steps made first: 0, 1 (a fill) or 2 (and a pinch)
        Action action;
        int caption;
    };
    const Case cases[] = {
        {"a button before the first fill", 0, Action::Button, 103},
        {"a button before the pinch", 1, Action::Button, 106},
        {"a tap on the picture before the pinch", 1, Action::PictureTap, 106},
        {"a sideways swipe before the pinch", 1, Action::SidewaysSwipe, 106},
        {"a button before the sideways swipe", 2, Action::Button, 107},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_launch(false);
        open_ready(0);
        host::Node* hint = m_screen->TutorialTap;
        if (c.steps_done >= 1) {
            tap_pixel(10, 20);
            hint = m_screen->TutorialPinch;
        }
        if (c.steps_done >= 2) {
            pinch();
            hint = m_screen->TutorialSwipeLevoDesno;
        }
        // Before the step's hint first shows (1.2 s), or once it has blinked off (at 4.2 s).
        wait(c.steps_done == 0 ? 0.3 : 5);
        ASSERT_FALSE(shown(hint));
        switch (c.action) {
        case Action::Button:
            click("RightArrowButton");
            break;
        case Action::PictureTap:
            tap_pixel(50, 10);
            break;
        case Action::SidewaysSwipe:
            swipe(-150, 0);
            break;
        }
        EXPECT_EQ(m_screen->arrowCount(), 0) << "the restricted action does nothing else";
        EXPECT_EQ(pixel(50, 10), k_white);
        EXPECT_TRUE(shown(hint));
        EXPECT_TRUE(shown(m_screen->TutorialTextNode));
        EXPECT_EQ(caption(), text(c.caption));
    }
}

TEST_F(Tutorial, AfterTheSidewaysStepTheHintForAPenFollowsWithoutOne) {
    for (const bool by_itself : {false, true}) {
        SCOPED_TRACE(by_itself ? "step 3 completed by itself" : "step 3 by a swipe");
        fresh_launch(false);
        open_ready(0);
        tap_pixel(10, 20);
        pinch();
        if (by_itself) {
            wait(21.3);
        } else {
            swipe(-150, 0);
        }
        ASSERT_TRUE(steps().korak3);
        wait(1.3);
        EXPECT_TRUE(shown(m_screen->TutorialSwipeGoreDole));
        EXPECT_EQ(caption(), text(108));
        EXPECT_FALSE(m_screen->cetvrtaAnimacija) << "no pen was tapped";
        // A pen and a swipe up complete the step as ever.
        click("Pen12");
        swipe(0, 60);
        EXPECT_TRUE(steps().korak4);
    }
}

TEST_F(Tutorial, ARestrictedSwipeUpLeavesTheSidewaysStepsClockRunning) {
    launch(false);
    open_ready(0);
    tap_pixel(10, 20);
    pinch(); // the sideways hint starts: its step completes by itself 21.2 s on
    ASSERT_TRUE(steps().korak2);
    wait(0.5);
    swipe(0, 60);
    wait(2);
    ASSERT_TRUE(m_screen->sliderVisible());
    EXPECT_FALSE(shown(m_screen->TutorialSwipeLevoDesno));
    wait(2);
    EXPECT_TRUE(shown(m_screen->TutorialSwipeDoleGore)) << "the swipe-down hint";
    EXPECT_EQ(caption(), text(109));
    // While the panel is up, the sideways hint, whose swipe cannot be made, stays hidden.
    wait(3.5); // 8.1 s after the pinch, when the sideways hint would blink on
    EXPECT_FALSE(shown(m_screen->TutorialSwipeLevoDesno));
    wait(13.3);
    EXPECT_TRUE(steps().korak3);
    EXPECT_TRUE(steps().watchedTutorial);
    tap_pixel(50, 10);
    EXPECT_NE(pixel(50, 10), k_white) << "no longer restricted";
}

} // namespace
} // namespace app_test
