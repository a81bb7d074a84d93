#include "shell/reminders.h"

#include "engine/work_storage.h"
#include "host/settings_store.h"
#include "localisation/language_files.h"
#include "session/app_statics.h"

namespace app {
namespace {

constexpr int k_come_back_id = 103;
constexpr double k_come_back_delay = 604800; // 7 days
constexpr const char* k_come_back_text = "Time to color again!";
constexpr int k_unfinished_id = 102;
constexpr double k_unfinished_delay = 86400; // 1 day
constexpr const char* k_unfinished_text = "You have unfinished picture!";
constexpr int k_localised_id = 101;
constexpr double k_localised_delay = 259200; // 3 days

} // namespace

int pictures_in_progress(const host::SettingsStore& settings) {
    int count = 0;
    for (std::size_t n = 0; n < KonstanteZaMenjanje::imagesArrangeArray.size(); ++n) {
        if (settings.has(work_storage::being_colored_key(static_cast<int>(n)))) {
            ++count;
        }
    }
    return count;
}

std::string reminder_text(const host::Resources* resources, const host::SettingsStore& settings,
                          int index) {
    // The app's own labels draw Arabic shaped and in visual order; the notification service
    // lays text out itself (joining and right-to-left order), so shaped text would come out
    // reversed there. The reminder goes out as the file writes it, in logical order.
    TextLookup lookup(resources, &settings, TextSet::Reminders, "reminders");
    return lookup.entry(index).text;
}

std::vector<PlannedReminder> reminders_on_leaving(const host::Resources* resources,
                                                  const host::SettingsStore& settings,
                                                  int text_index) {
    std::vector<PlannedReminder> planned;
    if (pictures_in_progress(settings) == 0) {
        planned.push_back({k_come_back_id, k_come_back_delay, k_come_back_text});
    } else {
        planned.push_back({k_unfinished_id, k_unfinished_delay, k_unfinished_text});
    }
    planned.push_back(
        {k_localised_id, k_localised_delay, reminder_text(resources, settings, text_index)});
    return planned;
}

} // namespace app
