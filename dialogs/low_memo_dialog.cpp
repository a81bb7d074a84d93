/*
 * Reports each showing through the hub when one exists, and closes on either button.
 */
#include "dialogs/low_memo_dialog.h"

#include "shell/communication.h"

namespace app {

void LowMemoDialog::shown() {
    // Without the base call, dialogActive would not be set.
    DialogComponent::shown();
    if (Communication* hub = Communication::_instanca) {
        hub->LogFlurryEvent("LowMemoryDialog");
    }
}

void LowMemoDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButton") || contains(boxName, "OkButton")) {
        close_all();
    }
}

} // namespace app
