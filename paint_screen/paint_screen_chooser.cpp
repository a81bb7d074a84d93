// The palette chooser: a toggle that fans the three palette-mode buttons out one after the
// other and folds them away again, each step a routine that starts the next.

#include "engine/paint_control_logic.h"
#include "host/renderers.h"
#include "paint_screen/paint_screen.h"

namespace app {
namespace {

// An unassigned animator is skipped, so the rest of the chain still runs its waits, captions and
// next step.
void set(host::Animator* animator, const char* parameter, bool value) {
    if (animator) {
        animator->set_bool(parameter, value);
    }
}

void show(host::Node* node, bool shown) {
    if (node) {
        node->set_active(shown);
    }
}

} // namespace

// Stopping the name first keeps a single copy of each step running when the chooser is toggled
// quickly.
void PaintScreen::restart(const char* name, host::Routine routine) {
    stop_routines(name);
    start_routine(name, std::move(routine));
}

void PaintScreen::palette_chooser_toggle() {
    if (animated) {
        animated = false;
        pokreniSklanjanje();
    } else {
        // An active eyedropper is cancelled before the chooser opens, so the two are not in use
        // together.
        if (paintControl && paintControl->pipetaSeleceted) {
            paintControl->CancelClick();
        }
        animated = true;
        FjaKojapokrecePrvuAnim();
    }
    // Hidden in both directions: opening keeps the dots away, and closing brings them back only in
    // kor5, the last folding step.
    show(Navigation, false);
    for (host::Node* mode : {ShadesButton, StandardButton, MyPalleteButton}) {
        if (mode) {
            if (auto* box = mode->get_component<host::BoxCollider>()) {
                // The mode buttons take presses only while the chooser is open, following the flag
                // set above.
                box->set_enabled(animated);
            }
        }
    }
}

void PaintScreen::FjaKojapokrecePrvuAnim() {
    set(chooserAnimations[0], "OkiniPrvuAnimaciju", true);
    set(chooserAnimations[0], "UgasiPrvuAnimaciju", false);
    // The folding chain is stopped at whichever step it has reached; a leftover step would hide
    // captions while the buttons fan out.
    for (const char* name : {"korSest", "korPet", "korCetiri", "kor5", "KorutinaZaDruguAnim"}) {
        stop_routines(name);
    }
    start_routine("KorutinaZaDruguAnim", KorutinaZaDruguAnim());
}

void PaintScreen::pokreniSklanjanje() {
    // Stopping the opening steps also cancels their pending half-second waits, so no caption
    // appears after its button has folded away.
    for (const char* name : {"KorutinaZaDruguAnim", "KorutinaZaTreciAnim", "KorutinaZaCetvrtiAnim",
                             "KorutinaZaPetiAnim"}) {
        stop_routines(name);
    }
    start_routine("korSest", korSest());
}

// Opening steps start about 0.25, 0.35, 0.45 and 0.55 seconds after the toggle, each one started
// by the step before it.
host::Routine PaintScreen::KorutinaZaDruguAnim() {
    co_await host::seconds(0.25);
    set(chooserAnimations[1], "PokreniDruguAnimaciju", true);
    restart("KorutinaZaTreciAnim", KorutinaZaTreciAnim());
}

host::Routine PaintScreen::KorutinaZaTreciAnim() {
    co_await host::seconds(0.1);
    set(chooserAnimations[2], "PokreniTrecuAnimaciju", true);
    set(chooserAnimations[2], "UgasiTrecuAnimaciju", false);
    restart("KorutinaZaCetvrtiAnim", KorutinaZaCetvrtiAnim());
    // The next step is already running, so this wait delays only this caption: it appears at about
    // 0.85 seconds, and the next two at 0.95 and 1.05.
    co_await host::seconds(0.5);
    show(myPaletteText, true);
}

host::Routine PaintScreen::KorutinaZaCetvrtiAnim() {
    co_await host::seconds(0.1);
    set(chooserAnimations[3], "PokreniTrecuAnimaciju", true);
    set(chooserAnimations[3], "UgasiTrecuAnimaciju", false);
    restart("KorutinaZaPetiAnim", KorutinaZaPetiAnim());
    co_await host::seconds(0.5);
    show(shadesText, true);
}

host::Routine PaintScreen::KorutinaZaPetiAnim() {
    co_await host::seconds(0.1);
    set(chooserAnimations[5], "PokreniTrecuAnimaciju", true);
    set(chooserAnimations[5], "UgasiTrecuAnimaciju", false);
    co_await host::seconds(0.5);
    show(standardText, true);
}

// Folding runs in the reverse order of opening: standard at 0.1 seconds, shades at 0.2 and own
// palette at 0.3. Captions go at once, without the half-second delay.
host::Routine PaintScreen::korSest() {
    co_await host::seconds(0.1);
    set(chooserAnimations[5], "UgasiTrecuAnimaciju", true);
    set(chooserAnimations[5], "PokreniTrecuAnimaciju", false);
    show(standardText, false);
    restart("korPet", korPet());
}

host::Routine PaintScreen::korPet() {
    co_await host::seconds(0.1);
    set(chooserAnimations[3], "UgasiTrecuAnimaciju", true);
    set(chooserAnimations[3], "PokreniTrecuAnimaciju", false);
    show(shadesText, false);
    restart("korCetiri", korCetiri());
}

host::Routine PaintScreen::korCetiri() {
    co_await host::seconds(0.1);
    set(chooserAnimations[2], "UgasiTrecuAnimaciju", true);
    set(chooserAnimations[2], "PokreniTrecuAnimaciju", false);
    show(myPaletteText, false);
    restart("kor5", kor5());
}

host::Routine PaintScreen::kor5() {
    co_await host::seconds(0.1);
    set(chooserAnimations[4], "UgasiPrvuAnimaciju", true);
    set(chooserAnimations[0], "OkiniPrvuAnimaciju", false);
    // The dots return about 0.4 seconds after folding began, whether the toggle or a mode button
    // started it.
    show(Navigation, true);
}

} // namespace app
