/*
 * Leads a settings page back to the screen beneath it with the settings dialog on top, and places
 * its edge pieces.
 */
#include "screens/settings_page.h"

#include "host/log.h"
#include "screens/screens_control.h"

namespace app {

void SettingsPage::return_to_settings() {
    if (!screenControl) {
        host::log_line(log_prefix() + "no screen switcher to go back with");
        return;
    }
    // EnableLastScreen finds the screen beneath because the language and about indexes are not
    // stored in lastOpened.
    screenControl->EnableLastScreen();
    if (!dialogCon) {
        host::log_line(log_prefix() + "no dialog switcher for the settings dialog");
        return;
    }
    dialogCon->show(Dialog::settings);
}

float SettingsPage::place_decorations() {
    if (!HudCamera) {
        host::log_line(log_prefix() + "no interface camera to place the corners with");
        return 0;
    }
    return place_edge_decorations(world(), *HudCamera, *this, settingsButton);
}

std::string SettingsPage::log_prefix() const {
    return "screen " + node().name() + ": ";
}

} // namespace app
