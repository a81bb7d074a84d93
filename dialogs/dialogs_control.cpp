#include "dialogs/dialogs_control.h"

#include "host/log.h"

namespace app {

void DialogsControl::hide_all() {
    for (host::Node* d : dialogs) {
        if (d) {
            d->set_active(false);
        }
    }
}

void DialogsControl::EnableDialog(int arg) {
    hide_all();
    for (host::Component* view : rectScrol) {
        if (view) {
            view->set_enabled(false);
        }
    }
    if (arg < 2 || arg > 7) {
        lastOpened = arg;
    }
    if (arg < 0 || arg >= static_cast<int>(dialogs.size()) || !dialogs[arg]) {
        host::log_line("dialogs: no dialog " + std::to_string(arg));
        return;
    }
    dialogs[arg]->set_active(true);
}

void DialogsControl::EnableLastDialog() {
    const int last = lastOpened;
    EnableDialog(last);
    lastOpened = last;
}

void DialogsControl::TurnOffAllDialogs() {
    hide_all();
    for (host::Component* view : rectScrol) {
        if (view) {
            view->set_enabled(true);
        }
    }
}

void DialogsControl::LowMemoryDialog() {
    EnableDialog(5);
}

int DialogsControl::shown_dialog() const {
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        if (dialogs[i] && dialogs[i]->active_in_hierarchy()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

host::Routine DialogsControl::clear_dialog_active() {
    co_await host::seconds(0.2);
    dialogActive = false;
}

void DialogsControl::on_started() {
    // Whatever a dialog did while the scene was being built, 0.2 s in the screens take input.
    start_routine("ClearDialogActive", clear_dialog_active());
    // FIXME: the once-per-launch storage check ("CheckMemory") runs here once the services
    // hub exists.
}

} // namespace app
