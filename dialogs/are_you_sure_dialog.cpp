/*
 * Picks the answer by which button name the tapped box contains, and closes the dialogs before any
 * reset starts.
 */
#include "dialogs/are_you_sure_dialog.h"

#include "host/log.h"

namespace app {

void AreYouSureDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButton")) {
        close_all();
    } else if (contains(boxName, "YesButton")) {
        close_all();
        // Without a paint screen, Yes still closes the dialog but resets nothing.
        if (paintScreen) {
            paintScreen->ResetImageFromDialog();
        } else {
            host::log_line("reset dialog: no paint screen");
        }
    } else if (contains(boxName, "NoButton")) {
        close_all();
    }
}

} // namespace app
