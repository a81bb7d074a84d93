#pragma once

// Dialog 1, the settings: music and sounds on or off, rating the app, the maker's other apps,
// and the ways to the tutorial, about, language and subscribe screens and to clearing the own
// palette. It shows only the optional entries that apply, stacks them from the top and picks
// the background that fits their number; the current language's flag and name are shown too.
//
// Optional entries by slot: 0 rate (until the user has rated), 2 more apps, 3 always shown,
// 4 music, 5 tutorial, 6 language, 7 usage data (always shown: the user's switch for the usage
// events kept on the computer), 8 reminders (always shown: the user's switch for the reminders
// left on leaving). Any other slot the scene fills stays hidden.

#include "dialogs/dialog_component.h"
#include "host/math.h"
#include "localisation/language_table.h"
#include "screens/navigation.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace host {
class TextLabel;
}

namespace app {

class SettingsDialog : public DialogComponent {
public:
    NavigationLink* screenControl = nullptr; // the screen switcher
    // Music and sounds on; read from the settings each time the dialog is shown.
    bool music = true;
    // The music entry's "on" look (0) and "off" look (1).
    std::array<host::Node*, 2> musicOnOff{};
    // Usage events on; read from the settings each time the dialog is shown.
    bool usageEvents = true;
    // The usage-data entry's "on" look (0) and "off" look (1).
    std::array<host::Node*, 2> usageOnOff{};
    // Reminders on; read from the settings each time the dialog is shown.
    bool reminders = true;
    // The reminders entry's "on" look (0) and "off" look (1).
    std::array<host::Node*, 2> remindersOnOff{};
    // Stored language names and what the dialog shows for each, in the language table's order.
    std::array<std::string_view, k_language_count> ImenaLok = k_language_names;
    std::array<std::string_view, k_language_count> Imena = k_display_names;
    host::TextLabel* imeJezika = nullptr;
    host::TextLabel* imeJezika1 = nullptr;
    // One flag per language, same order.
    std::vector<host::Node*> flags;
    // The optional entries by slot, the places the shown ones take from the top, and per
    // number of shown entries (index = count - 1) the background and the dialog's own place.
    std::vector<host::Node*> buttons;
    std::vector<host::Vec3> pozBut;
    std::vector<host::Node*> backgrounds;
    std::vector<host::Vec3> holderPositions;
    int activeNum = 0;
    int inActiveNum = 0;
    // Whether the more-apps, music, tutorial and language entries are offered at all.
    bool moregames = true;
    bool musicB = true;
    bool tutB = true;
    bool langB = true;
    // Set once the dialog has started; a return from the background lays it out again then.
    bool pauza = false;

    SettingsDialog() : DialogComponent(ClickSound::ButtonNames) {}

    void SetUpButtons();
    void ToogleMusicButton();
    // Shows the usage-data switch and stores it: the events stop at once when it is off.
    void ToggleUsageEvents();
    // Shows the reminders switch and stores it; switched off, every reminder is cancelled and
    // nothing is left to deliver one.
    void ToggleReminders();
    void SetUpLanguageIco();
    void ClickOn(const std::string& boxName) override;

    void on_started() override;
    void on_paused(bool paused) override;

protected:
    void shown() override;

private:
    // Whether an optional slot is shown; none for a slot that is never shown.
    [[nodiscard]] std::optional<bool> slot_offered(int slot) const;
    void close_and_show_screen(Screen screen);
};

} // namespace app
