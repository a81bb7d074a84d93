#pragma once

// The about screen: the about text, buttons to rate the app, to open the maker's web site and
// the privacy policy, and the credits of the app's music with links to its author's page and
// its licence. The back button returns to the screen below with the settings dialog.

#include "screens/settings_page.h"

#include <string>

namespace host {
class TextLabel;
}

namespace app {

class xmlParser;

class AboutAppScreen : public SettingsPage {
public:
    host::TextLabel* aboutText = nullptr;
    // The rate button ("RateThisAppButton"), hidden once the user has been asked to rate.
    host::Node* rateDugme = nullptr;
    // The main scene's provider; when not set, the one of `xmlParser::instance`.
    ::app::xmlParser* xmlParser = nullptr;

    void ClickOn(const std::string& boxName) override;

protected:
    void shown() override;
};

} // namespace app
