/*
 * Turns a tap on BackButton, or the back key, into one back_action, which m_back sends nowhere, to
 * the remembered screen or to the paint screen.
 */
#include "screens/panel_screen.h"

#include "engine/paint_control_logic.h"
#include "host/log.h"
#include "host/world.h"
#include "screens/screens_control.h"

namespace app {

void PanelScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (boxName == "BackButton") {
        back_action();
    }
}

void PanelScreen::back_action() {
    if (m_back == Back::None) {
        return;
    }
    if (!screenControl) {
        host::log_line("screen " + node().name() + ": no screen switcher to go back with");
        return;
    }
    if (m_back == Back::LastScreen) {
        screenControl->EnableLastScreen();
        return;
    }
    // The paint screen is shown even without an engine; only the picture's setup is left out.
    screenControl->show(Screen::paint);
    if (paintControl) {
        paintControl->SetUpPaintPlane("library");
    }
}

} // namespace app
