/*
 * Teaches six gestures with hint nodes, a shared caption and timed routines. start() runs a step's
 * routine under its name in k_hint_routine, and stop() ends it by that name. Gestures come in
 * through completed(), swiped_up(), swiped_down(), pen_tapped() and nothing_to_undo(), which
 * between them record steps, stop hints and start the next ones. The flags are the state these
 * share; finished steps are also written to the settings, from which read_flags() restores them.
 * attach() must come first, since the runner is used without a test.
 */
#include "paint_screen/tutorial.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/xml_parser.h"

namespace app {

namespace ws = work_storage;

namespace {

void show(host::Node* node, bool shown) {
    if (node) {
        node->set_active(shown);
    }
}

// The value serves as the step's index from 1 to 6; entry 0 of the tables is a filler.
int number(TutorialStep step) {
    return static_cast<int>(step);
}

// Caption text entries of steps 1 to 6; on a desktop the zoom step names the mouse wheel.
constexpr int k_caption[7] = {0, 103, 106, 107, 108, 109, 110};
constexpr int k_wheel_caption = 139;
constexpr int k_completed_caption = 113;

// The hint routines of steps 1 to 6, and the completion message's.
constexpr const char* k_hint_routine[7] = {"",
                                           "TutorialFirstAnim",
                                           "TutorialSecondAnim",
                                           "TutorialThirdAnim",
                                           "TutorialForthAnim",
                                           "TutorialFifthAnim",
                                           "TutorialSixthAnim"};
constexpr const char* k_completed_routine = "TutorialCompleted";

} // namespace

void PaintTutorial::attach(Screen screen) {
    m_screen = std::move(screen);
}

bool PaintTutorial::shade_panel_raised() const {
    return m_screen.shade_panel_raised && m_screen.shade_panel_raised();
}

// Steps 1 and 2 repeat their hint until the gesture is made; steps 3 to 6 complete by themselves
// after four showings.
void PaintTutorial::start(int step) {
    m_screen.runner->start_routine(k_hint_routine[step],
                                   step <= 2 ? hint_first_steps(step) : hint_later_steps(step));
}

// Stops only the routine: a hint or caption it has already shown stays on the screen until
// something hides it.
void PaintTutorial::stop(int step) {
    m_screen.runner->stop_routines(k_hint_routine[step]);
}

void PaintTutorial::start_hint(TutorialStep step) {
    start(number(step));
}

bool PaintTutorial::pending(TutorialStep step) const {
    return !step_done(number(step));
}

void PaintTutorial::completed(TutorialStep step) {
    const int i = number(step);
    // The flag must be set before the switch, as prompt_pen_step() asks for korak3.
    complete_step(i);
    switch (step) {
    case TutorialStep::Tap:
    case TutorialStep::Zoom:
        stop(i);
        start(i + 1);
        break;
    case TutorialStep::PageSideways:
        flags.watchedTutorial = true;
        stop(i);
        show(TutorialSwipeLevoDesno, false);
        prompt_pen_step();
        break;
    case TutorialStep::HoldUndo:
        show(TutorialLongTap, false);
        stop(i);
        break;
    // Their hints are dealt with in swiped_up() and swiped_down().
    case TutorialStep::RaiseShades:
    case TutorialStep::LowerShades:
        break;
    }
}

void PaintTutorial::nothing_to_undo() {
    const TutorialFlags& t = flags;
    if (t.korak1 && t.korak2 && t.korak3 && t.korak4 && t.korak5 && !t.korak6) {
        show(TutorialSwipeGoreDole, false);
        stop(5);
        start(6);
    }
}

// Sets step flags but clears none, so replay() resets them first. A key's presence counts, not its
// value.
void PaintTutorial::read_flags() {
    auto& settings = m_screen.runner->world().settings();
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
    // The marker has the last word: without it step 1 starts, even if step 3's key has just set
    // watchedTutorial. It is written at once, so the next call starts nothing, whether or not the
    // steps were made.
    if (settings.has(ws::k_show_tutorial)) {
        flags.watchedTutorial = true;
    } else {
        ws::set_marker(settings, ws::k_show_tutorial);
        flags.watchedTutorial = false;
        start(1);
    }
}

void PaintTutorial::replay() {
    if (!m_screen.runner->has_started()) {
        return;
    }
    // Routines first: one left waiting would show its hint again after the nodes are hidden.
    for (int step = 1; step <= 6; ++step) {
        stop(step);
    }
    m_screen.runner->stop_routines(k_completed_routine);
    for (host::Node* hint :
         {TutorialTap, TutorialPinch, TutorialSwipeLevoDesno, TutorialSwipeGoreDole,
          TutorialSwipeDoleGore, TutorialLongTap, TutorialTextNode, tutCompleted}) {
        show(hint, false);
    }
    show(tutInfo, true);
    flags = {};
    cetvrtaAnimacija = false;
    read_flags();
}

// The step must be 1 to 6, since step - 1 indexes the array. The caption goes too, so a following
// hint has to show it again.
void PaintTutorial::complete_step(int step) {
    bool* steps[] = {&flags.korak1, &flags.korak2, &flags.korak3,
                     &flags.korak4, &flags.korak5, &flags.korak6};
    *steps[step - 1] = true;
    show(TutorialTextNode, false);
    m_screen.runner->world().settings().set_int(ws::tutorial_step_key(step), 1);
}

void PaintTutorial::set_caption(int entry) {
    if (!TutorialTextNode) {
        return;
    }
    auto* label = TutorialTextNode->get_component_in_children<host::TextLabel>();
    const xmlParser* xml = m_screen.texts ? m_screen.texts() : nullptr;
    if (!label || !xml) {
        host::log_line("paint screen: the caption has no label or no text provider");
        return;
    }
    label->text = xml->VratiMiTekst(entry);
    label->scale = xml->VratiMiVelicinu(entry);
}

int PaintTutorial::caption_entry(int step) const {
    const bool wheel = step == 2 && m_screen.runner->world().platform().mouse_and_wheel;
    return wheel ? k_wheel_caption : k_caption[step];
}

void PaintTutorial::remind_current_step() {
    if (flags.watchedTutorial) {
        return;
    }
    // With the shade panel up, the swipe down comes first; else the first step not done.
    const int step = shade_panel_raised() ? 5
                     : !flags.korak1      ? 1
                     : !flags.korak2      ? 2
                     : !flags.korak3      ? 3
                                          : 0;
    // Steps 1 to 3 are done and the panel is down; steps 4 and 6 have no reminder here.
    if (step == 0) {
        return;
    }
    show(hint_node(step), true);
    set_caption(caption_entry(step));
    // Shown again, the caption slides up into its place once more, which draws the eye.
    show(TutorialTextNode, false);
    show(TutorialTextNode, true);
}

// Called both when step 3 is made and when it runs out. The routine test keeps a second copy of
// the hint from starting.
void PaintTutorial::prompt_pen_step() {
    if (flags.korak3 && !flags.korak4 && !shade_panel_raised() &&
        !m_screen.runner->routine_running(k_hint_routine[4])) {
        start(4);
    }
}

void PaintTutorial::pen_tapped() {
    if (!flags.korak4) {
        // Marks that a pen was tapped, which swiped_up() needs before it counts the swipe as step
        // 4.
        cetvrtaAnimacija = true;
        start(4);
    }
}

bool PaintTutorial::swiped_up() {
    if (flags.watchedTutorial && !flags.korak4) {
        // Without a pen tap the hint goes but step 4 stays open, so it can be prompted again.
        if (cetvrtaAnimacija) {
            flags.korak4 = true;
            m_screen.runner->world().settings().set_int(ws::tutorial_step_key(4), 1);
        }
        show(TutorialTextNode, false);
        stop(4);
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

// Returns true only while step 3 is done and step 4 is not. With steps 1 to 4 done and 5 open, the
// swipe is step 5 itself and brings the completion message.
bool PaintTutorial::swiped_down() {
    const TutorialFlags& t = flags;
    if (t.korak1 && t.korak2 && t.korak3 && t.korak4 && !t.korak5) {
        complete_step(5);
        stop(5);
        m_screen.runner->start_routine(k_completed_routine, TutorialCompleted());
        show(TutorialSwipeDoleGore, false);
    } else if (t.korak3 && t.korak4) {
        // Nothing to teach any more.
    } else if (t.korak3) {
        show(TutorialTextNode, false);
        stop(5);
        // The next swipe up needs a new pen tap to count.
        cetvrtaAnimacija = false;
        show(TutorialSwipeDoleGore, false);
        // The pen step is still to be made: its hint asks for it again.
        return true;
    } else {
        show(TutorialTextNode, false);
        stop(5);
        show(TutorialSwipeDoleGore, false);
        // The sideways step's routine ran on while the panel was up; it starts over.
        stop(3);
        start(3);
    }
    return false;
}

void PaintTutorial::screen_hidden() {
    // The completion routine hides tutInfo at its start; cut short, it would leave it hidden, so
    // it is shown here.
    const TutorialFlags& t = flags;
    if (t.korak1 && t.korak2 && t.korak3 && t.korak4 && t.korak5) {
        show(TutorialTextNode, false);
        show(tutInfo, true);
        show(tutCompleted, false);
        m_screen.runner->stop_routines(k_completed_routine);
    }
}

host::Node* PaintTutorial::hint_node(int step) const {
    host::Node* const hints[7] = {nullptr,
                                  TutorialTap,
                                  TutorialPinch,
                                  TutorialSwipeLevoDesno,
                                  TutorialSwipeGoreDole,
                                  TutorialSwipeDoleGore,
                                  TutorialLongTap};
    return hints[step];
}

bool PaintTutorial::step_done(int step) const {
    const bool steps[7] = {false,        flags.korak1, flags.korak2, flags.korak3,
                           flags.korak4, flags.korak5, flags.korak6};
    return steps[step];
}

// The caption is shown once and stays, while the hint blinks: 3 seconds off, 2 on. The flag is
// read just after each hiding, so the routine ends with its hint gone.
host::Routine PaintTutorial::hint_first_steps(int step) {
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

host::Routine PaintTutorial::hint_later_steps(int step) {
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
        // Asked afresh at each showing, because the panel may rise or go down during the waits.
        show(hint, !held_back());
        co_await host::seconds(2);
        show(hint, false);
    }
    if (step_done(step)) {
        co_return;
    }
    // The fourth showing. The flag is not read again, so from here only stopping the routine keeps
    // the step from completing by itself, 21.2 seconds after the start (1.2 + 3 + 10 + 7), or 23.2
    // for step 5.
    co_await host::seconds(3);
    show(hint, !held_back());
    co_await host::seconds(2);
    show(hint, false);
    co_await host::seconds(2);
    // Four showings without the gesture: the step completes by itself.
    complete_step(step);
    // No gesture came, so the follow-up that completed() or swiped_down() would give is done here;
    // step 5 brings the message only if steps 1 to 4 are done as well.
    if (step == 3) {
        flags.watchedTutorial = true;
        show(hint, false);
        prompt_pen_step();
    } else if (step == 4) {
        cetvrtaAnimacija = false;
    } else if (step == 5 && flags.korak1 && flags.korak2 && flags.korak3 && flags.korak4) {
        m_screen.runner->start_routine(k_completed_routine, TutorialCompleted());
    }
    stop(step);
}

// tutInfo is away for five seconds: two of pause, then three with the message and its caption.
host::Routine PaintTutorial::TutorialCompleted() {
    show(tutInfo, false);
    co_await host::seconds(2);
    show(tutCompleted, true);
    set_caption(k_completed_caption);
    show(TutorialTextNode, true);
    co_await host::seconds(3);
    show(TutorialTextNode, false);
    show(tutInfo, true);
    show(tutCompleted, false);
    m_screen.runner->stop_routines(k_completed_routine);
}

} // namespace app
