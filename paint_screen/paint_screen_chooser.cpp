// The palette chooser's toggle: the chooser fans its mode buttons out or folds them away
// (its steps run as routines on this screen), and an open chooser cancels the eyedropper.

#include "engine/paint_control_logic.h"
#include "paint_screen/paint_screen.h"

namespace app {

void PaintScreen::palette_chooser_toggle() {
    bool& open = m_chooser.open();
    if (open) {
        open = false;
        pokreniSklanjanje();
    } else {
        if (paintControl && paintControl->pipetaSeleceted) {
            paintControl->CancelClick();
        }
        open = true;
        FjaKojapokrecePrvuAnim();
    }
    m_chooser.show_navigation(false);
    m_chooser.enable_buttons(open);
}

void PaintScreen::FjaKojapokrecePrvuAnim() {
    m_chooser.fan_out(*this);
}

void PaintScreen::pokreniSklanjanje() {
    m_chooser.fold(*this);
}

} // namespace app
