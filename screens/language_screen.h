#pragma once

// The language screen: one flag per language of the language table, in table order. A tap
// on a flag makes its language current at once: the choice is stored, the main scene's text
// providers fill their labels again, and the flag is marked. The home button reloads the main
// scene; the back button returns to the screen below with the settings dialog.

#include "host/color.h"
#include "localisation/language_table.h"
#include "screens/settings_page.h"

#include <string>
#include <vector>

namespace app {

class xmlParser;
class xmlParserVisit;

class LanguageScreen : public SettingsPage {
public:
    // The marker drawn on the current language's flag.
    host::Node* Obelezivac = nullptr;
    // Entry i is the flag of language i, "FlagButton" i; each has a sprite that is tinted.
    std::vector<host::Node*> zastaveDrzava;
    // The tints of the other flags and of the current one.
    host::Color Providna{1, 1, 1, 0.45f};
    host::Color Neprovidna{1, 1, 1, 1};
    std::vector<std::string> ImenaLok{k_language_names.begin(), k_language_names.end()};
    // The main scene's providers; when `parser` is not set, the one of `xmlParser::instance`.
    // The second-set provider may be absent.
    xmlParser* parser = nullptr;
    xmlParserVisit* parserVisit = nullptr;
    // A tenth of the usable screen width in world units, set when shown.
    float pomeraj = 0;

    // Marks the stored language's flag.
    void CheckLanguage();
    // Makes language `jezikBroj` (its index in ImenaLok) current.
    void SetLanguage(int jezikBroj);

    void ClickOn(const std::string& boxName) override;

    // The language index in a flag's name ("FlagButton" n), none when the name holds no
    // index of a flag.
    [[nodiscard]] std::optional<int> flag_number(std::string_view name) const;

protected:
    void shown() override;

private:
    // Tints flag `current` opaque and the others see-through, and puts the marker on it; -1
    // marks none.
    void mark(int current);
};

} // namespace app
