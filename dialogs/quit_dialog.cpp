#include "dialogs/quit_dialog.h"

#include "host/world.h"

namespace app {

void QuitDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButtonExit")) {
        close_all();
    } else if (contains(boxName, "YesButtonExit")) {
        close_all();
        // FIXME: the reminder notifications are scheduled here once the services hub exists.
        world().request_quit();
    } else if (contains(boxName, "NoButtonExit")) {
        close_all();
    }
}

} // namespace app
