/*
 * Fills the about text when the screen is shown and turns button names into actions through
 * k_rules. The web site and privacy buttons go through the services hub and do nothing without it,
 * while the two music links bypass the hub and open through the platform. The rate marker in the
 * settings ties taps to showing: a tap on the rate button sets it, and shown() hides the button by
 * it.
 */
#include "screens/about_app_screen.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/platform.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "session/app_statics.h"
#include "shell/communication.h"

#include <array>
#include <string_view>

namespace app {
namespace {

namespace ws = work_storage;

// The label's text and its scale both come from this one entry.
constexpr int k_about_text = 94;

// Without an opener on the platform the tap leaves only a log line.
void open_directly(AboutAppScreen& screen, const char* address) {
    if (auto* addresses = screen.world().platform().outside_addresses) {
        addresses->open(address);
    } else {
        host::log_line("about screen: no way to open " + std::string(address));
    }
}

// Opens one of the services hub's addresses and reports its usage event; without the hub,
// nothing happens.
void hub_link(void (Communication::*link)(), std::string_view event) {
    if (Communication* hub = Communication::_instanca) {
        (hub->*link)();
        hub->LogFlurryEvent(event);
    }
}

// Tried in this order, each by the exact name.
const std::array<ClickRule<AboutAppScreen>, 6> k_rules{{
    {"BackButton", NameMatch::Equals,
     [](AboutAppScreen& s, const std::string&) { s.return_to_settings(); }},
    {"RateThisAppButton", NameMatch::Equals,
     [](AboutAppScreen& s, const std::string&) {
         if (Communication* hub = Communication::_instanca) {
             hub->RateGame(true);
             hub->LogFlurryEvent("Rate:AboutApp");
         }
         // The button goes once the screen is shown again.
         ws::set_marker(s.world().settings(), ws::k_izasao_rate);
     }},
    {"OurWebsiteButton", NameMatch::Equals,
     [](AboutAppScreen&, const std::string&) {
         hub_link(&Communication::OurWebsite, "Website:AboutApp");
     }},
    {"PrivacyPolicyButton", NameMatch::Equals,
     [](AboutAppScreen&, const std::string&) {
         hub_link(&Communication::PrivacyPolicy, "PrivacyPolicy:AboutApp");
     }},
    {"Author", NameMatch::Equals,
     [](AboutAppScreen& s, const std::string&) {
         open_directly(s, KonstanteZaMenjanje::aboutAppLinkDoAutora);
     }},
    {"MusicLicence", NameMatch::Equals,
     [](AboutAppScreen& s, const std::string&) {
         open_directly(s, KonstanteZaMenjanje::aboutAppLinkDoLicence);
     }},
}};

} // namespace

void AboutAppScreen::shown() {
    if (aboutText) {
        // The member xmlParser hides the class of the same name here, so the class is reached as
        // ::app::xmlParser. The member wins when set.
        const ::app::xmlParser* texts = xmlParser ? xmlParser : ::app::xmlParser::instance;
        if (texts) {
            aboutText->text = texts->VratiMiTekst(k_about_text);
            aboutText->scale = texts->VratiMiVelicinu(k_about_text);
        } else {
            // The label keeps whatever text it had.
            host::log_line("about screen: no text provider for the about text");
        }
    }
    place_decorations();
    if (rateDugme) {
        // Switched both ways from the marker, so the button comes back at a later showing if the
        // marker has been cleared.
        rateDugme->set_active(!ws::has_marker(world().settings(), ws::k_izasao_rate));
    }
}

void AboutAppScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

} // namespace app
