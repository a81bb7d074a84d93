/*
 * Lays out and runs the settings dialog. Each showing packs the entries on offer without gaps,
 * then loads three switches from the settings store before their toggle methods bring the icons,
 * the store and the music into line. Taps arrive in ClickOn, which picks one rule by box name and
 * flips a switch, opens something else or closes the dialog. A return from the background repeats
 * only the layout.
 */
#include "dialogs/settings_dialog.h"

#include "engine/work_storage.h"
#include "host/arabic_shaper.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "shell/communication.h"
#include "shell/reminders.h"
#include "shell/usage_events.h"

#include <algorithm>

namespace app {
namespace {

namespace ws = work_storage;

// The optional slots in the order they are stacked.
constexpr std::array<int, 8> k_slot_order{0, 2, 3, 4, 5, 6, 7, 8};

void set_shown(host::Node* node, bool shown) {
    if (node) {
        node->set_active(shown);
    }
}

// The action is a plain function pointer, so its lambda cannot capture anything and gets the
// dialog as its argument.
struct Rule {
    std::string_view text; // matched by containment
    void (*act)(SettingsDialog&);
};

} // namespace

// An empty result means the slot has no entry at all, as with slot 1; false means an entry that is
// left out for now. Slot 0 drops out once the rating key is stored.
std::optional<bool> SettingsDialog::slot_offered(int slot) const {
    switch (slot) {
    case 0:
        return !world().settings().has(ws::k_izasao_rate);
    case 2:
        return moregames;
    case 3:
        return true;
    case 4:
        return musicB;
    case 5:
        return tutB;
    case 6:
        return langB;
    case 7:
    case 8:
        return true;
    default:
        return std::nullopt;
    }
}

// With a node in each of the eight ordered slots and slots 0 and 2 not offered, slot 3 takes
// pozBut[0] and slot 8 takes pozBut[5]. activeNum ends at 6 and inActiveNum at 2, so the layout
// index is 5.
void SettingsDialog::SetUpButtons() {
    activeNum = 0;
    inActiveNum = 0;
    // Slots without an entry are hidden here, since the stacking loop below does not visit them.
    for (int slot = 0; slot < static_cast<int>(buttons.size()); ++slot) {
        if (!slot_offered(slot)) {
            set_shown(buttons[static_cast<std::size_t>(slot)], false);
        }
    }
    for (int slot : k_slot_order) {
        host::Node* button = slot < static_cast<int>(buttons.size())
                                 ? buttons[static_cast<std::size_t>(slot)]
                                 : nullptr;
        if (!button) {
            host::log_line("settings dialog: no entry in slot " + std::to_string(slot));
            continue;
        }
        // The result is dereferenced unchecked, so k_slot_order may list only slots for which
        // slot_offered gives an answer.
        if (!*slot_offered(slot)) {
            button->set_active(false);
            ++inActiveNum;
            continue;
        }
        // An entry beyond the last place is still shown and counted, but stays where it was.
        if (activeNum < static_cast<int>(pozBut.size())) {
            button->local_position = pozBut[static_cast<std::size_t>(activeNum)];
        } else {
            host::log_line("settings dialog: no place for entry " + std::to_string(activeNum));
        }
        button->set_active(true);
        ++activeNum;
    }
    for (host::Node* background : backgrounds) {
        set_shown(background, false);
    }
    // Backgrounds and holder positions are indexed by the number of entries less one. The clamp
    // makes zero entries use index 0; without it, -1 would turn into a huge unsigned index.
    const auto layout = static_cast<std::size_t>(std::max(activeNum - 1, 0));
    if (layout < backgrounds.size()) {
        set_shown(backgrounds[layout], true);
    } else {
        host::log_line("settings dialog: no background for " + std::to_string(activeNum) +
                       " entries");
    }
    if (layout < holderPositions.size()) {
        node().local_position = holderPositions[layout];
    }
}

// Applies the value the caller has already put in music. Here a stored key means on, and the loop
// is started or stopped on every call, so also at each showing of the dialog.
void SettingsDialog::ToogleMusicButton() {
    set_shown(musicOnOff[0], music);
    set_shown(musicOnOff[1], !music);
    if (music) {
        ws::set_marker(world().settings(), ws::k_music_on);
        if (soundCtrl) {
            soundCtrl->PustiLoop(2);
        }
    } else {
        ws::clear_marker(world().settings(), ws::k_music_on);
        if (soundCtrl) {
            soundCtrl->ZaustaviLoop(2);
        }
    }
}

void SettingsDialog::ToggleUsageEvents() {
    set_shown(usageOnOff[0], usageEvents);
    set_shown(usageOnOff[1], !usageEvents);
    host::SettingsStore& settings = world().settings();
    // The key means off, so equal values are a disagreement: events on with the key present
    // removes it, and events off without it stores it. When both already agree, as at each
    // showing, nothing is written.
    if (usageEvents == settings.has(k_usage_events_off)) {
        if (usageEvents) {
            settings.remove(k_usage_events_off);
        } else {
            ws::set_marker(settings, k_usage_events_off);
        }
    }
}

void SettingsDialog::ToggleReminders() {
    set_shown(remindersOnOff[0], reminders);
    set_shown(remindersOnOff[1], !reminders);
    host::SettingsStore& settings = world().settings();
    if (reminders == settings.has(k_reminders_off)) {
        if (reminders) {
            settings.remove(k_reminders_off);
        } else {
            ws::set_marker(settings, k_reminders_off);
            // Reached only when the switch really goes from on to off, so opening the dialog with
            // reminders already off does not call it again.
            if (auto* notifications = world().platform().notifications) {
                notifications->switch_off();
            }
        }
    }
}

// ImenaLok and Imena run in parallel: the position of the stored code picks both the flag and the
// name.
void SettingsDialog::SetUpLanguageIco() {
    const std::string stored = world().settings().get_string(ws::k_jezik, ws::k_default_language);
    const auto at = std::find(ImenaLok.begin(), ImenaLok.end(), stored);
    const auto index = static_cast<std::size_t>(at - ImenaLok.begin());
    for (std::size_t i = 0; i < flags.size(); ++i) {
        set_shown(flags[i], i == index);
    }
    // For an unknown code the index equals the length of ImenaLok, so it must not reach Imena; the
    // labels keep their text.
    if (at == ImenaLok.end()) {
        return;
    }
    // The Arabic name is drawn in visual order with its joined letters; the others come back
    // as they are.
    const std::string name = host::shape_arabic(Imena[index]);
    for (host::TextLabel* label : {imeJezika, imeJezika1}) {
        if (label) {
            label->text = name;
        }
    }
}

// Each switch is read from the store before its toggle method runs, because that method writes the
// field's value back. Music is on when its key exists, while the other two are on when theirs is
// missing.
void SettingsDialog::shown() {
    SetUpButtons();
    DialogComponent::shown();
    music = world().settings().has(ws::k_music_on);
    ToogleMusicButton();
    usageEvents = !world().settings().has(k_usage_events_off);
    ToggleUsageEvents();
    reminders = !world().settings().has(k_reminders_off);
    ToggleReminders();
    SetUpLanguageIco();
}

void SettingsDialog::on_started() {
    // Lets on_paused lay the buttons out again on a return from the background.
    pauza = true;
}

void SettingsDialog::on_paused(bool paused) {
    // Back from the background: a rate button used meanwhile is gone.
    if (!paused && pauza) {
        SetUpButtons();
    }
}

// The dialog closes even when there is no screen switcher to go on with.
void SettingsDialog::close_and_show_screen(Screen screen) {
    close_all();
    if (!screenControl) {
        host::log_line("settings dialog: no screen switcher to show screen " +
                       std::to_string(index(screen)));
        return;
    }
    screenControl->show(screen);
}

void SettingsDialog::ClickOn(const std::string& boxName) {
    static constexpr Rule k_rules[] = {
        {"CloseButton", [](SettingsDialog& d) { d.close_all(); }},
        {"RateButton",
         [](SettingsDialog& d) {
             if (Communication* hub = Communication::_instanca) {
                 hub->RateGame(true);
                 hub->LogFlurryEvent("Rate:Settings");
             }
             // Stored even without a hub. The entry itself disappears at the next layout, on a new
             // showing or a return to the app.
             ws::set_marker(d.world().settings(), ws::k_izasao_rate);
         }},
        {"MoreGamesButton",
         [](SettingsDialog&) {
             if (Communication* hub = Communication::_instanca) {
                 hub->MoreGames();
             }
         }},
        {"MusicButton",
         [](SettingsDialog& d) {
             d.music = !d.music;
             d.ToogleMusicButton();
         }},
        {"UsageDataButton",
         [](SettingsDialog& d) {
             d.usageEvents = !d.usageEvents;
             d.ToggleUsageEvents();
         }},
        {"RemindersButton",
         [](SettingsDialog& d) {
             d.reminders = !d.reminders;
             d.ToggleReminders();
         }},
        {"TutorialButton", [](SettingsDialog& d) { d.close_and_show_screen(Screen::tutorial); }},
        {"CreditsButton", [](SettingsDialog& d) { d.close_and_show_screen(Screen::about); }},
        {"LanguageButton", [](SettingsDialog& d) { d.close_and_show_screen(Screen::language); }},
        {"SubscribeButton", [](SettingsDialog& d) { d.close_and_show_screen(Screen::subscribe); }},
        {"ResetColorsButton",
         [](SettingsDialog& d) {
             // Closing must come before opening the next dialog, since it hides all of them.
             d.close_all();
             if (d.dialogCon) {
                 d.dialogCon->show(Dialog::clear_my_palette);
             }
         }},
    };
    click_sound(boxName);
    // The first rule whose text occurs in the box name wins and ends the search, so order matters
    // if a name contains two of the texts. A name that matches none has no effect beyond the
    // click_sound call.
    for (const Rule& rule : k_rules) {
        if (contains(boxName, rule.text)) {
            rule.act(*this);
            return;
        }
    }
}

} // namespace app
