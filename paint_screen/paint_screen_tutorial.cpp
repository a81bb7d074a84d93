// The first-run tutorial: six steps, each with a blinking hint and a caption, done when the
// user makes the gesture or after the hint has shown four times. Done steps are stored, so a
// later run continues where this one stopped.

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "paint_screen/paint_screen.h"

namespace app {

namespace ws = work_storage;

namespace {

void show(host::Node* node, bool shown) {
    if (node) {
        node->set_active(shown);
    }
}

// Caption text entries of steps 1 to 6; on a desktop the zoom step names the mouse wheel.
constexpr int k_caption[7] = {0, 103, 106, 107, 108, 109, 110};
constexpr int k_wheel_caption = 139;
constexpr int k_completed_caption = 113;

// Indexed by step number, so entry 0 is a filler. The same names start and stop the routines, so
// the two uses must agree.
constexpr const char* k_hint_routine[7] = {"",
                                           "TutorialFirstAnim",
                                           "TutorialSecondAnim",
                                           "TutorialThirdAnim",
                                           "TutorialForthAnim",
                                           "TutorialFifthAnim",
                                           "TutorialSixthAnim"};

} // namespace

// Sets flags for the stored steps and never clears one, apart from watchedTutorial on a first run.
void PaintScreen::read_tutorial_flags() {
    auto& settings = world().settings();
    bool* steps[] = {&flags.korak1, &flags.korak2, &flags.korak3,
                     &flags.korak4, &flags.korak5, &flags.korak6};
    for (int i = 1; i <= 6; ++i) {
        if (settings.has(ws::tutorial_step_key(i))) {
            *steps[i - 1] = true;
        }
    }
    if (settings.has(ws::tutorial_step_key(3))) {
        flags.watchedTutorial = true;
    }
    // The marker's absence means a first run: it is written at once, so the first hint is started
    // here a single time. On later runs the marker alone sets watchedTutorial, even if step 3 was
    // never done.
    if (settings.has(ws::k_show_tutorial)) {
        flags.watchedTutorial = true;
    } else {
        ws::set_marker(settings, ws::k_show_tutorial);
        flags.watchedTutorial = false;
        StartRoutineByName("TutorialFirstAnim");
    }
}

void PaintScreen::replay_tutorial() {
    if (!has_started()) {
        return;
    }
    for (const char* routine : k_hint_routine) {
        if (*routine) {
            stop_routines(routine);
        }
    }
    stop_routines("TutorialCompleted");
    for (host::Node* hint :
         {TutorialTap, TutorialPinch, TutorialSwipeLevoDesno, TutorialSwipeGoreDole,
          TutorialSwipeDoleGore, TutorialLongTap, TutorialTextNode, tutCompleted}) {
        show(hint, false);
    }
    show(tutInfo, true);
    flags = {};
    cetvrtaAnimacija = false;
    read_tutorial_flags();
}

// The step must be 1 to 6, as it indexes the array without a check. Completing a step twice does
// no harm: the same flag and setting are written again.
void PaintScreen::complete_step(int step) {
    bool* steps[] = {&flags.korak1, &flags.korak2, &flags.korak3,
                     &flags.korak4, &flags.korak5, &flags.korak6};
    *steps[step - 1] = true;
    show(TutorialTextNode, false);
    world().settings().set_int(ws::tutorial_step_key(step), 1);
}

// The text and its scale come from the same entry, so they must be changed together.
void PaintScreen::set_caption(int entry) {
    if (!TutorialTextNode) {
        return;
    }
    auto* label = TutorialTextNode->get_component_in_children<host::TextLabel>();
    if (!label || !xml) {
        host::log_line("paint screen: the caption has no label or no text provider");
        return;
    }
    label->text = xml->VratiMiTekst(entry);
    label->scale = xml->VratiMiVelicinu(entry);
}

// Steps 1 and 2 use the hint that repeats until the gesture is made; steps 3 to 6 use the one that
// gives up after four showings.
void PaintScreen::StartRoutineByName(const std::string& name) {
    for (int step = 1; step <= 6; ++step) {
        if (name == k_hint_routine[step]) {
            start_routine(name, step <= 2 ? hint_first_steps(step) : hint_later_steps(step));
            return;
        }
    }
    if (name == "TutorialCompleted") {
        start_routine(name, TutorialCompleted());
        return;
    }
    host::log_line("paint screen: no routine named " + name);
}

void PaintScreen::StopRoutineByName(const std::string& name) {
    stop_routines(name);
}

int PaintScreen::caption_entry(int step) const {
    const bool wheel = step == 2 && world().platform().mouse_and_wheel;
    return wheel ? k_wheel_caption : k_caption[step];
}

void PaintScreen::remind_current_step() {
    if (flags.watchedTutorial) {
        return;
    }
    // With the shade panel up, the swipe down comes first; else the first step not done.
    const int step = shade_panel_raised() ? 5
                     : !flags.korak1      ? 1
                     : !flags.korak2      ? 2
                     : !flags.korak3      ? 3
                                          : 0;
    if (step == 0) {
        return;
    }
    show(hint_node(step), true);
    set_caption(caption_entry(step));
    // Shown again, the caption slides up into its place once more, which draws the eye.
    show(TutorialTextNode, false);
    show(TutorialTextNode, true);
}

void PaintScreen::prompt_pen_step() {
    if (flags.korak3 && !flags.korak4 && !shade_panel_raised() &&
        !routine_running(k_hint_routine[4])) {
        StartRoutineByName(k_hint_routine[4]);
    }
}

bool PaintScreen::tutorial_swipe_up() {
    if (flags.watchedTutorial && !flags.korak4) {
        if (cetvrtaAnimacija) {
            flags.korak4 = true;
            world().settings().set_int(ws::tutorial_step_key(4), 1);
        }
        show(TutorialTextNode, false);
        stop_routines("TutorialForthAnim");
        show(TutorialSwipeGoreDole, false);
        return true;
    }
    if (!flags.korak3) {
        // The sideways step's hint goes while the panel is up, but its routine runs on, so
        // that the step still completes by itself on time and ends the restriction.
        show(TutorialSwipeLevoDesno, false);
        return true;
    }
    host::log_line("SWIPE NA GORE");
    return false;
}

bool PaintScreen::tutorial_swipe_down(bool /*from_button*/) {
    const TutorialFlags& t = flags;
    if (t.korak1 && t.korak2 && t.korak3 && t.korak4 && !t.korak5) {
        complete_step(5);
        stop_routines("TutorialFifthAnim");
        StartRoutineByName("TutorialCompleted");
        show(TutorialSwipeDoleGore, false);
    } else if (t.korak3 && t.korak4) {
        // Nothing to teach any more.
    } else if (t.korak3) {
        show(TutorialTextNode, false);
        stop_routines("TutorialFifthAnim");
        cetvrtaAnimacija = false;
        show(TutorialSwipeDoleGore, false);
        // The pen step is still to be made: its hint asks for it again.
        return true;
    } else {
        show(TutorialTextNode, false);
        stop_routines("TutorialFifthAnim");
        show(TutorialSwipeDoleGore, false);
        // The sideways step's routine ran on while the panel was up; it starts over.
        stop_routines("TutorialThirdAnim");
        StartRoutineByName("TutorialThirdAnim");
    }
    return false;
}

host::Node* PaintScreen::hint_node(int step) const {
    host::Node* const hints[7] = {nullptr,
                                  TutorialTap,
                                  TutorialPinch,
                                  TutorialSwipeLevoDesno,
                                  TutorialSwipeGoreDole,
                                  TutorialSwipeDoleGore,
                                  TutorialLongTap};
    return hints[step];
}

bool PaintScreen::step_done(int step) const {
    const bool steps[7] = {false,        flags.korak1, flags.korak2, flags.korak3,
                           flags.korak4, flags.korak5, flags.korak6};
    return steps[step];
}

host::Routine PaintScreen::hint_first_steps(int step) {
    host::Node* hint = hint_node(step);
    if (step == 2) {
        show(TutorialTap, false);
    }
    co_await host::seconds(1.2);
    show(hint, true);
    set_caption(caption_entry(step));
    show(TutorialTextNode, true);
    co_await host::seconds(step == 1 ? 2.0 : 3.0);
    while (true) {
        show(hint, false);
        if (step_done(step)) {
            co_return;
        }
        co_await host::seconds(3);
        show(hint, true);
        co_await host::seconds(2);
    }
}

host::Routine PaintScreen::hint_later_steps(int step) {
    host::Node* hint = hint_node(step);
    show(hint_node(step - 1), false);
    if (step == 6) {
        host::log_line("POZVANA SESTA KORUTINA ZA ANIMACIJU");
    }
    // The sideways step's hint stays away while the shade panel is up: its swipe cannot be
    // made then, and the panel's own hint shows.
    auto held_back = [this, step] { return step == 3 && shade_panel_raised(); };
    co_await host::seconds(step == 5 ? 3.2 : 1.2);
    if (!held_back()) {
        show(hint, true);
        set_caption(k_caption[step]);
        show(TutorialTextNode, true);
    }
    co_await host::seconds(3);
    show(hint, false);
    for (int showing = 0; showing < 2; ++showing) {
        if (step_done(step)) {
            co_return;
        }
        co_await host::seconds(3);
        show(hint, !held_back());
        co_await host::seconds(2);
        show(hint, false);
    }
    if (step_done(step)) {
        co_return;
    }
    co_await host::seconds(3);
    show(hint, !held_back());
    co_await host::seconds(2);
    show(hint, false);
    co_await host::seconds(2);
    // Four showings without the gesture: the step completes by itself.
    complete_step(step);
    if (step == 3) {
        flags.watchedTutorial = true;
        show(hint, false);
        prompt_pen_step();
    } else if (step == 4) {
        cetvrtaAnimacija = false;
    } else if (step == 5 && flags.korak1 && flags.korak2 && flags.korak3 && flags.korak4) {
        StartRoutineByName("TutorialCompleted");
    }
    stop_routines(k_hint_routine[step]);
}

// tutInfo stays hidden for the whole 5 seconds: a 2-second pause, then 3 seconds of the closing
// message.
host::Routine PaintScreen::TutorialCompleted() {
    show(tutInfo, false);
    co_await host::seconds(2);
    show(tutCompleted, true);
    set_caption(k_completed_caption);
    show(TutorialTextNode, true);
    co_await host::seconds(3);
    show(TutorialTextNode, false);
    show(tutInfo, true);
    show(tutCompleted, false);
    stop_routines("TutorialCompleted");
}

} // namespace app
