/*
 * Opens and closes a fan of three palette buttons as a chain of short timed routines on the
 * caller's component. fan_out starts the first animation at once and each later step is started by
 * the one before it; fold runs a similar chain from the standard button back to the first
 * animation. Each direction stops the other's pending steps by routine name, so a name must match
 * wherever its step is started or stopped. Missing nodes and animators are skipped. Neither chain
 * touches m_open or the button colliders, which are left to the caller.
 */
#include "paint_screen/palette_chooser.h"

#include "host/node.h"
#include "host/renderers.h"

namespace app {
namespace {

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

// Stops the routines of a name and starts the new one under it.
void restart(host::Component& runner, const char* name, host::Routine routine) {
    runner.stop_routines(name);
    runner.start_routine(name, std::move(routine));
}

} // namespace

void PaletteChooser::fan_out(host::Component& runner) {
    set(m_nodes.animations[0], "OkiniPrvuAnimaciju", true);
    set(m_nodes.animations[0], "UgasiPrvuAnimaciju", false);
    // Any folding step may be the one still waiting, so all four are stopped; otherwise it would
    // fold parts that are just being opened.
    for (const char* name : {"korSest", "korPet", "korCetiri", "kor5", "KorutinaZaDruguAnim"}) {
        runner.stop_routines(name);
    }
    runner.start_routine("KorutinaZaDruguAnim", second(runner));
}

void PaletteChooser::fold(host::Component& runner) {
    // A step may be past its animation and waiting to show its label; stopping it keeps the label
    // from appearing during the fold.
    for (const char* name : {"KorutinaZaDruguAnim", "KorutinaZaTreciAnim", "KorutinaZaCetvrtiAnim",
                             "KorutinaZaPetiAnim"}) {
        runner.stop_routines(name);
    }
    runner.start_routine("korSest", fold_standard(runner));
}

void PaletteChooser::enable_buttons(bool enabled) {
    for (host::Node* mode : {m_nodes.shades_button, m_nodes.standard_button, m_nodes.mine_button}) {
        if (mode) {
            if (auto* box = mode->get_component<host::BoxCollider>()) {
                box->set_enabled(enabled);
            }
        }
    }
}

void PaletteChooser::show_navigation(bool shown) {
    show(m_nodes.navigation, shown);
}

// Counted from fan_out, the backdrop starts at about 0.25 s, mine at 0.35, shades at 0.45 and
// standard at 0.55.
host::Routine PaletteChooser::second(host::Component& runner) {
    co_await host::seconds(0.25);
    set(m_nodes.animations[1], "PokreniDruguAnimaciju", true);
    restart(runner, "KorutinaZaTreciAnim", third(runner));
}

host::Routine PaletteChooser::third(host::Component& runner) {
    co_await host::seconds(0.1);
    set(m_nodes.animations[2], "PokreniTrecuAnimaciju", true);
    set(m_nodes.animations[2], "UgasiTrecuAnimaciju", false);
    // Started before the label's wait, so the next button follows after 0.1 s and not after 0.6 s.
    restart(runner, "KorutinaZaCetvrtiAnim", fourth(runner));
    co_await host::seconds(0.5);
    show(m_nodes.mine_text, true);
}

host::Routine PaletteChooser::fourth(host::Component& runner) {
    co_await host::seconds(0.1);
    set(m_nodes.animations[3], "PokreniTrecuAnimaciju", true);
    set(m_nodes.animations[3], "UgasiTrecuAnimaciju", false);
    restart(runner, "KorutinaZaPetiAnim", fifth());
    co_await host::seconds(0.5);
    show(m_nodes.shades_text, true);
}

host::Routine PaletteChooser::fifth() {
    co_await host::seconds(0.1);
    set(m_nodes.animations[5], "PokreniTrecuAnimaciju", true);
    set(m_nodes.animations[5], "UgasiTrecuAnimaciju", false);
    co_await host::seconds(0.5);
    show(m_nodes.standard_text, true);
}

// Standard folds about 0.1 s after fold, shades at 0.2 and mine at 0.3; each label goes with its
// button, without the half second it had when opening.
host::Routine PaletteChooser::fold_standard(host::Component& runner) {
    co_await host::seconds(0.1);
    set(m_nodes.animations[5], "UgasiTrecuAnimaciju", true);
    set(m_nodes.animations[5], "PokreniTrecuAnimaciju", false);
    show(m_nodes.standard_text, false);
    restart(runner, "korPet", fold_shades(runner));
}

host::Routine PaletteChooser::fold_shades(host::Component& runner) {
    co_await host::seconds(0.1);
    set(m_nodes.animations[3], "UgasiTrecuAnimaciju", true);
    set(m_nodes.animations[3], "PokreniTrecuAnimaciju", false);
    show(m_nodes.shades_text, false);
    restart(runner, "korCetiri", fold_mine(runner));
}

host::Routine PaletteChooser::fold_mine(host::Component& runner) {
    co_await host::seconds(0.1);
    set(m_nodes.animations[2], "UgasiTrecuAnimaciju", true);
    set(m_nodes.animations[2], "PokreniTrecuAnimaciju", false);
    show(m_nodes.mine_text, false);
    restart(runner, "kor5", fold_last());
}

host::Routine PaletteChooser::fold_last() {
    co_await host::seconds(0.1);
    set(m_nodes.animations[4], "UgasiPrvuAnimaciju", true);
    set(m_nodes.animations[0], "OkiniPrvuAnimaciju", false);
    // Within a fold the dots return only at this last step, after about 0.4 s, so a fold that
    // fan_out breaks off does not show them.
    show(m_nodes.navigation, true);
}

} // namespace app
