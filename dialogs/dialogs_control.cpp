#include "dialogs/dialogs_control.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "shell/communication.h"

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
    // The dialogs from starting over to quitting are not remembered.
    if (arg < index(Dialog::start_over) || arg > index(Dialog::quit)) {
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
    show(Dialog::low_storage);
}

void DialogsControl::show(Screen screen) {
    if (!screenControl) {
        host::log_line("dialogs: no screen switcher to show screen " +
                       std::to_string(index(screen)));
        return;
    }
    screenControl->show(screen);
}

void DialogsControl::DestroyInActiveScreens() {
    if (!screenControl) {
        host::log_line("dialogs: no screen switcher to free the list screens");
        return;
    }
    screenControl->DestroyInActiveScreens();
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
    // A dialog that the start itself opened (the low-storage notice) keeps the flag, or the
    // screen beneath would take the back key and the taps meant for it.
    dialogActive = shown_dialog() >= 0;
}

void DialogsControl::on_started() {
    // Whatever a dialog did while the scene was being built, 0.2 s in the screens take input
    // unless a dialog is shown by then.
    start_routine("ClearDialogActive", clear_dialog_active());
    // The storage check runs at the first load of the main scene in a launch: the hub clears
    // the key at every launch.
    Communication* hub = Communication::_instanca;
    host::SettingsStore* settings = world().services().settings;
    if (hub && settings && !settings->has(work_storage::k_check_memory)) {
        work_storage::set_marker(*settings, work_storage::k_check_memory);
        if (hub->CheckAvailableMem()) {
            LowMemoryDialog();
        }
    }
}

} // namespace app
