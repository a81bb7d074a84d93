/*
 * Runs the first rating question and reports what the user does with it. A tap is matched against
 * a table of button names, and the match closes the dialog and logs its event; without a hub,
 * events are dropped.
 */
#include "dialogs/rate_dialog1.h"

#include "shell/communication.h"

namespace app {
namespace {

void log_event(std::string_view text) {
    if (Communication* hub = Communication::_instanca) {
        hub->LogFlurryEvent(text);
    }
}

} // namespace

void RateDialog1::shown() {
    DialogComponent::shown();
    log_event("Rate1Dialog:Upaljen");
}

void RateDialog1::back_action() {
    log_event("Rate1Dialog:Close");
    close_all();
}

void RateDialog1::ClickOn(const std::string& boxName) {
    struct Answer {
        std::string_view button;
        std::string_view event;
    };
    static constexpr Answer k_answers[] = {
        {"CloseButton", "Rate1Dialog:Close"},
        {"GreenButton", "Rate1Dialog:GreenButton"},
        {"GrayButton", "Rate1Dialog:GrayButton"},
        {"RedButton", "Rate1Dialog:RedButton"},
    };
    click_sound(boxName);
    for (const Answer& a : k_answers) {
        if (!contains(boxName, a.button)) {
            continue;
        }
        // Closing comes first because it hides every dialog, which would include the rate dialog
        // if that were already open.
        close_all();
        if (a.button == "GreenButton" && dialogCon) {
            dialogCon->show(Dialog::rate);
        }
        log_event(a.event);
        return;
    }
}

} // namespace app
