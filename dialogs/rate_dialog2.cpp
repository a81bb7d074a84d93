/*
 * Shows the question whether to rate the app, with the app's name filled in, and handles the
 * answers. Showing switches the camera node off and hiding switches it on again, so the two have
 * to come in pairs. A missing label or text provider is logged and the dialog still opens.
 */
#include "dialogs/rate_dialog2.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "shell/communication.h"

namespace app {
namespace {

constexpr int k_app_name_text = 0;
constexpr int k_question_text = 120;
constexpr std::string_view k_app_name_marker = "[appname]";

void log_event(std::string_view text) {
    if (Communication* hub = Communication::_instanca) {
        hub->LogFlurryEvent(text);
    }
}

// Entry 120 with every marker replaced by the app's name, both in the current language.
std::string question(const xmlParser& texts) {
    std::string text = texts.VratiMiTekst(k_question_text);
    const std::string name = texts.VratiMiTekst(k_app_name_text);
    // The search resumes behind the inserted name, so a name that itself held the marker could not
    // loop forever. With the name "Foo", "Rate [appname]!" matches at 5, becomes "Rate Foo!" and
    // is searched on from 8.
    for (std::size_t at = text.find(k_app_name_marker); at != std::string::npos;
         at = text.find(k_app_name_marker, at + name.size())) {
        text.replace(at, k_app_name_marker.size(), name);
    }
    return text;
}

} // namespace

void RateDialog2::shown() {
    if (mainCam) {
        mainCam->set_active(false);
    }
    DialogComponent::shown();
    if (!rateText) {
        host::log_line("rate dialog: no question label");
    } else if (!xmlParser::instance) {
        host::log_line("rate dialog: no text provider for the question");
    } else {
        rateText->text = question(*xmlParser::instance);
    }
    log_event("Rate2Dialog:Upaljen");
}

void RateDialog2::hidden() {
    if (mainCam) {
        mainCam->set_active(true);
    }
    DialogComponent::hidden();
}

// Leaving by the back action is reported as "Close", the button as "CloseButton", which keeps the
// two apart in the events.
void RateDialog2::back_action() {
    log_event("Rate2Dialog:Close");
    close_all();
}

void RateDialog2::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "CloseButton")) {
        close_all();
        log_event("Rate2Dialog:CloseButton");
    } else if (contains(boxName, "YesButton")) {
        if (Communication* hub = Communication::_instanca) {
            hub->RateGame(false);
        }
        // The settings dialog reads the same marker for its slot 0, so its rate entry is left out
        // from its next layout on.
        work_storage::set_marker(world().settings(), work_storage::k_izasao_rate);
        close_all();
        log_event("Rate2Dialog:YesButton");
    } else if (contains(boxName, "NoButton")) {
        close_all();
        log_event("Rate2Dialog:NoButton");
    }
}

} // namespace app
