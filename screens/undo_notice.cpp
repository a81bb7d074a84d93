/*
 * Runs a timed notice. Showing it records the resting opacities, switches the band on and starts
 * one named routine that waits, fades, hides the band and calls `ended`. Hiding stops that routine
 * first, so `ended` is not called.
 */
#include "screens/undo_notice.h"

#include "host/renderers.h"
#include "host/world.h"
#include "shell/toast_notice.h"

#include <algorithm>

namespace app {

void UndoNotice::show() {
    if (!panel) {
        return;
    }
    // The resting look is taken once, before any fading changes it.
    if (m_label_alpha.size() != labels.size()) {
        m_backdrop_alpha = backdrop ? backdrop->tint.a : 1;
        m_label_alpha.clear();
        for (host::TextLabel* label : labels) {
            m_label_alpha.push_back(label ? label->color.a : 1);
        }
    }
    set_opacity(1);
    panel->set_active(true);
    // An earlier countdown has to go first, or it would switch the band off and call `ended` in
    // the middle of the new showing.
    stop_routines("count_down");
    start_routine("count_down", count_down());
}

void UndoNotice::hide() {
    stop_routines("count_down");
    if (panel) {
        panel->set_active(false);
    }
}

bool UndoNotice::showing() const {
    return panel && panel->active_self();
}

host::Routine UndoNotice::count_down() {
    co_await show_then_fade(world(), k_shown_seconds, k_fade_seconds,
                            [this](float opacity) { set_opacity(opacity); });
    panel->set_active(false);
    if (ended) {
        ended();
    }
}

void UndoNotice::set_opacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (backdrop) {
        // Scaled from the resting value, not the current one, so repeated calls do not compound: a
        // resting 0.6 at opacity 0.5 gives 0.3.
        backdrop->tint.a = m_backdrop_alpha * opacity;
    }
    for (std::size_t i = 0; i < labels.size() && i < m_label_alpha.size(); ++i) {
        if (labels[i]) {
            labels[i]->color.a = m_label_alpha[i] * opacity;
        }
    }
}

} // namespace app
