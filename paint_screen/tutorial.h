#pragma once

// The first-run tutorial of the paint screen: six steps, each with a blinking hint and a
// caption, done when the user makes the step's gesture or after the hint has shown four
// times. Done steps are stored in the settings, so a later run continues where this one
// stopped; until the sideways step is done on the first run the tutorial restricts the
// screen.
//
// It is one object for both layers that make its gestures: the painting engine tells it of
// the first tap, the first zoom and an undo with nothing to undo through the link it
// implements; the paint screen tells it of swipes, pen taps and the long press on undo. Its
// hint routines run on the component it is attached to (the paint screen), under the names
// the steps give them.

#include "engine/engine_links.h"
#include "host/node.h"

#include <functional>
#include <string>

namespace app {

class xmlParser;

// The tutorial's flags: which steps are done, and whether it no longer restricts the screen.
struct TutorialFlags {
    bool korak1 = false;
    bool korak2 = false;
    bool korak3 = false;
    bool korak4 = false;
    bool korak5 = false;
    bool korak6 = false;
    bool watchedTutorial = false;
};

class PaintTutorial final : public TutorialLink {
public:
    // What the tutorial needs of the screen it runs on.
    struct Screen {
        // The component whose routines are the hint routines; its world holds the keys.
        host::Component* runner = nullptr;
        // The shade panel is up or rising.
        std::function<bool()> shade_panel_raised;
        // The text provider of the captions; may give null.
        std::function<const xmlParser*()> texts;
    };
    void attach(Screen screen);

    TutorialFlags flags;
    // A pen was tapped while step 4 was pending, so the next swipe up completes step 4.
    bool cetvrtaAnimacija = false;
    // The hints (set by the scene): the group, and the hints of steps 1 to 6 in order.
    host::Node* Tutorial = nullptr;
    host::Node* TutorialTap = nullptr;
    host::Node* TutorialPinch = nullptr;
    host::Node* TutorialSwipeLevoDesno = nullptr;
    host::Node* TutorialSwipeGoreDole = nullptr;
    host::Node* TutorialSwipeDoleGore = nullptr;
    host::Node* TutorialLongTap = nullptr;
    host::Node* TutorialTextNode = nullptr; // the caption box
    host::Node* tutInfo = nullptr;
    host::Node* tutCompleted = nullptr;

    // ---- what the engine tells it
    [[nodiscard]] bool pending(TutorialStep step) const override;
    // Completes a step and moves on to what follows it: the next step's hint after the tap
    // and the zoom; after the sideways swipe the restriction ends and the pen step is
    // prompted; after the long press on undo its hint goes. Other steps are only marked done.
    void completed(TutorialStep step) override;
    void nothing_to_undo() override;
    [[nodiscard]] bool restricts_taps() const override { return !flags.watchedTutorial; }
    void tap_held_back() override { remind_current_step(); }

    // ---- what the paint screen tells it
    // The first start of the screen: reads the done steps; on the very first run starts the
    // first hint, restricted.
    void read_flags();
    // Runs the tutorial from its first step again, restricted, when the screen has started.
    void replay();
    // A gesture the restricted first run holds back shows the current step's hint again.
    void remind_current_step();
    // Starts the pen step's hint when the sideways step is done, the pen step is not, and the
    // shade panel is down (and its hint does not run already).
    void prompt_pen_step();
    // A pen was tapped (with the palette chooser closed).
    void pen_tapped();
    // Starts a step's hint routine (one more runs beside one that runs already).
    void start_hint(TutorialStep step);
    // The reaction to a swipe up; returns whether the swipe-down hint starts once the panel
    // has been told to rise.
    bool swiped_up();
    // The reaction to a swipe down or the arrow-down button; returns whether the pen step's
    // hint starts once the panel has been told to go down.
    bool swiped_down();
    // The screen was hidden: a completion message on its way goes.
    void screen_hidden();

private:
    void complete_step(int step);
    void set_caption(int entry);
    // The caption text entry of a step; on a desktop the zoom step names the mouse wheel.
    [[nodiscard]] int caption_entry(int step) const;
    [[nodiscard]] host::Node* hint_node(int step) const;
    [[nodiscard]] bool step_done(int step) const;
    [[nodiscard]] bool shade_panel_raised() const;
    void start(int step);
    void stop(int step);
    host::Routine hint_first_steps(int step);
    host::Routine hint_later_steps(int step);
    host::Routine TutorialCompleted();

    Screen m_screen;
};

} // namespace app
