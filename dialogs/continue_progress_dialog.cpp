#include "dialogs/continue_progress_dialog.h"

#include "host/log.h"
#include "screens/library_screen.h"
#include "screens/screens_control.h"

namespace app {

void ContinueProgressDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButtonProgressDialog")) {
        close_all();
        show_library();
        return;
    }
    const bool go_on = contains(boxName, "ContinueProgress");
    // A box with any other name leaves the dialog open.
    if (!go_on && !contains(boxName, "StartOver")) {
        return;
    }
    close_all();
    // The dialog is already closed here, so a missing library leaves only the log line.
    if (!libraryScreen) {
        host::log_line("dialog " + node().name() + ": no library to open the picture with");
        return;
    }
    if (go_on) {
        libraryScreen->ContinueProgress();
    } else {
        libraryScreen->StartOver();
    }
}

void ContinueProgressDialog::back_action() {
    close_all();
    show_library();
}

void ContinueProgressDialog::hidden() {
    DialogComponent::hidden();
    ScreensControl::fromProgressDialog = false;
    // The dialog is how the next picture after sharing is asked about when it was started
    // before: once it is answered, the request is done, so that leaving the picture (or the
    // library) later leads to the library and not to yet another picture.
    ScreensControl::nextImage = false;
}

void ContinueProgressDialog::show_library() {
    if (!screenCon) {
        host::log_line("dialog " + node().name() + ": no screen switcher to show the library");
        return;
    }
    screenCon->show(Screen::library);
}

} // namespace app
