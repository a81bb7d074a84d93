#pragma once

// A screen that the settings dialog opens over the screen shown (the language and about
// screens). Its back button and the back key, while no dialog is shown, show that screen again
// with the settings dialog over it. Every click plays the click sound, also one that hit
// nothing. Its corner pieces and header button are placed for the screen's shape each time it
// is shown.

#include "screens/screen_edges.h"
#include "screens/touch_buttons.h"

namespace app {

class ScreensControl;

class SettingsPage : public TouchButtons, public CornerPieces {
public:
    ScreensControl* screenControl = nullptr;
    // The header button at the left, placed when the screen is shown.
    host::Node* settingsButton = nullptr;

    // Shows the remembered screen again and opens the settings dialog over it.
    void return_to_settings();

protected:
    SettingsPage() : TouchButtons(BackKey::WhileNoDialog, ClickSound::EveryClick) {}

    void back_action() override { return_to_settings(); }
    // Places the corner pieces and the header button; returns a tenth of the usable width.
    float place_decorations();
    // The start of a log line about this screen.
    [[nodiscard]] std::string log_prefix() const;
};

} // namespace app
