/*
 * Closes on each recognised button; Yes then goes on to the hub and the quit request.
 */
#include "dialogs/quit_dialog.h"

#include "host/world.h"
#include "shell/communication.h"

namespace app {

void QuitDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButtonExit")) {
        close_all();
    } else if (contains(boxName, "YesButtonExit")) {
        close_all();
        // The hub call comes before the quit request, which is made even without a hub.
        if (Communication* hub = Communication::_instanca) {
            hub->ScheudleNotif();
        }
        world().request_quit();
    } else if (contains(boxName, "NoButtonExit")) {
        close_all();
    }
}

} // namespace app
