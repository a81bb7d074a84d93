#pragma once

// The reminders the app leaves behind when the user goes away: one in fixed English words that
// depends on whether a picture is in progress, and one in the user's language, chosen at
// random from the reminder file's first five entries.

#include <array>
#include <string>
#include <vector>

namespace host {
class Resources;
class SettingsStore;
} // namespace host

namespace app {

struct PlannedReminder {
    int id = 0;
    double delay_seconds = 0;
    std::string text;
};

// Present when the user switched reminders off in the settings: none are scheduled then.
inline constexpr const char* k_reminders_off = "RemindersOff";

// The reminder files have this many entries to choose from.
inline constexpr int k_reminder_text_count = 5;

// How many pictures are in progress (their "being coloured" markers).
[[nodiscard]] int pictures_in_progress(const host::SettingsStore& settings);

// Entry `index` of the reminder file of the stored language (English where it lacks it), in
// logical order: the notification service shapes and orders it (Arabic too) when it shows it.
[[nodiscard]] std::string reminder_text(const host::Resources* resources,
                                        const host::SettingsStore& settings, int index);

// The reminders to schedule on leaving, with the localised one's text taken from entry
// `text_index` of the reminder file.
[[nodiscard]] std::vector<PlannedReminder> reminders_on_leaving(const host::Resources* resources,
                                                                const host::SettingsStore& settings,
                                                                int text_index);

} // namespace app
