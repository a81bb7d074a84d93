/*
 * Gives dialogs their shared behaviour: showing and hiding set one static flag, and closing goes
 * through the switcher, which hides every dialog and re-enables the listed scroll views.
 */
#include "dialogs/dialog_component.h"

#include "host/log.h"
#include "session/app_statics.h"

namespace app {

void DialogComponent::back_action() {
    close_all();
}

// An override must call this too, or the flag stays as it was.
void DialogComponent::shown() {
    DialogsControlStatics::dialogActive = true;
}

void DialogComponent::hidden() {
    DialogsControlStatics::dialogActive = false;
}

void DialogComponent::close_all() {
    if (!dialogCon) {
        host::log_line("dialog " + node().name() + ": no dialog switcher");
        return;
    }
    dialogCon->TurnOffAllDialogs();
}

void PlainDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButton") || contains(boxName, "closeDialog")) {
        close_all();
    }
}

} // namespace app
