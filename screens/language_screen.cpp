/*
 * Keeps the stored language, the tinted flags and the marker in agreement. On showing,
 * CheckLanguage finds the stored name in ImenaLok and hands its index to mark; a tap on a flag
 * goes through k_rules and flag_number to SetLanguage, which marks the flag, stores the name and
 * then has the text providers change. One index serves both zastaveDrzava and ImenaLok, so the two
 * lists must keep the same order.
 */
#include "screens/language_screen.h"

#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "localisation/xml_parser_visit.h"
#include "screens/screens_control.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace app {
namespace {

constexpr std::string_view k_flag_prefix = "FlagButton";

// Tried in this order; the first that matches acts.
const std::array<ClickRule<LanguageScreen>, 3> k_rules{{
    {"BackButton", NameMatch::Equals,
     [](LanguageScreen& s, const std::string&) { s.return_to_settings(); }},
    {"HomeButton", NameMatch::Equals,
     [](LanguageScreen& s, const std::string&) {
         // Opened over a picture being painted, the reload must not lose its fills.
         if (s.screenControl) {
             s.screenControl->save_painted_picture();
         }
         s.world().load_scene("main_scene");
     }},
    {"FlagButton", NameMatch::Contains,
     [](LanguageScreen& s, const std::string& name) {
         if (const std::optional<int> n = s.flag_number(name)) {
             s.SetLanguage(*n);
         } else {
             host::log_line("language screen: no language for " + name);
         }
     }},
}};

} // namespace

void LanguageScreen::shown() {
    CheckLanguage();
    pomeraj = place_decorations();
}

std::optional<int> LanguageScreen::flag_number(std::string_view name) const {
    const std::size_t at = name.find(k_flag_prefix);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(at + k_flag_prefix.size());
    int n = -1;
    // The number must use up the whole rest of the name: "FlagButton3" gives 3, while
    // "FlagButton3x" and a bare "FlagButton" give none.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The shorter list sets the bound, so a returned index is valid in both.
    const int count = static_cast<int>(std::min(zastaveDrzava.size(), ImenaLok.size()));
    if (ec != std::errc{} || end != digits.data() + digits.size() || n < 0 || n >= count) {
        return std::nullopt;
    }
    return n;
}

void LanguageScreen::CheckLanguage() {
    const std::string stored = world().settings().get_string(k_language_key, k_english);
    // Stays -1 when the stored name is not in the list; mark then gives every flag the Providna
    // tint and leaves the marker where it was.
    int current = -1;
    const std::size_t looked = std::min(zastaveDrzava.size(), ImenaLok.size());
    for (std::size_t i = 0; i < looked; ++i) {
        if (ImenaLok[i] == stored) {
            current = static_cast<int>(i);
        }
    }
    mark(current);
}

void LanguageScreen::SetLanguage(int jezikBroj) {
    // The names alone are checked here: an index that has a name but no flag still changes the
    // language and marks nothing.
    if (jezikBroj < 0 || jezikBroj >= static_cast<int>(ImenaLok.size())) {
        host::log_line("language screen: no language " + std::to_string(jezikBroj));
        return;
    }
    mark(jezikBroj);
    // PromeniJezik is given no language, so the choice is stored before it is called.
    world().settings().set_string(k_language_key, ImenaLok[static_cast<std::size_t>(jezikBroj)]);
    if (xmlParser* texts = parser ? parser : xmlParser::instance) {
        texts->PromeniJezik();
    } else {
        host::log_line("language screen: no text provider to apply the language");
    }
    if (parserVisit) {
        parserVisit->PromeniJezik();
    }
}

void LanguageScreen::mark(int current) {
    for (std::size_t i = 0; i < zastaveDrzava.size(); ++i) {
        host::Node* flag = zastaveDrzava[i];
        if (!flag) {
            continue;
        }
        const bool is_current = static_cast<int>(i) == current;
        if (auto* sprite = flag->get_component<host::SpriteRenderer>()) {
            sprite->tint = is_current ? Neprovidna : Providna;
        }
        if (is_current && Obelezivac) {
            // Under the flag, the marker follows its press look.
            Obelezivac->set_parent(flag);
            // Set after the parent changes, so the marker lands on the flag whatever offset it had
            // under the last one.
            Obelezivac->set_world_position(flag->world_position());
        }
    }
}

void LanguageScreen::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    dispatch_click(k_rules, *this, boxName);
}

} // namespace app
