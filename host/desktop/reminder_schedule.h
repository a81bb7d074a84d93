#pragma once

// The app's own schedule of reminders, kept in the data folder so that they can be shown
// while the app is closed: which reminders are pending (identifier, fire time, title, text)
// and which ones the desktop's notification service shows now, so that they can be withdrawn.
//
// The app and the program that delivers reminders both change the file; each change is made
// under a lock beside the file and written atomically, so neither loses the other's change.
// The file is text, one reminder a line; lines that do not read as one are left out.

#include "host/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScheduledReminder {
    int id = 0;
    std::int64_t fire_at = 0; // seconds since 1970 (UTC)
    std::string title;
    std::string text;
    bool operator==(const ScheduledReminder&) const = default;
};

// A reminder the notification service shows: its number there, and which run of the service
// gave it (a number means nothing to another run).
struct ShownReminder {
    int id = 0;
    std::uint32_t service_id = 0;
    std::string service;
    bool operator==(const ShownReminder&) const = default;
};

struct ReminderSchedule {
    std::vector<ScheduledReminder> pending;
    std::vector<ShownReminder> shown;

    // Adds the reminder, replacing one of the same identifier.
    void replace(ScheduledReminder reminder);
    void mark_shown(ShownReminder shown_reminder);
    [[nodiscard]] std::vector<std::int64_t> fire_times() const;
    bool operator==(const ReminderSchedule&) const = default;
};

[[nodiscard]] std::string encode_schedule(const ReminderSchedule& schedule);
[[nodiscard]] ReminderSchedule decode_schedule(std::string_view text);

class ScheduleFile {
public:
    // The file lives in `data_dir`/Reminders.
    explicit ScheduleFile(std::filesystem::path data_dir);

    // Whether a schedule has ever been written (there is nothing to cancel otherwise).
    [[nodiscard]] bool exists() const;

    // Reads the schedule, lets `change` alter it and writes it back when it changed, all
    // under the lock. A missing file reads as an empty schedule. Returns the schedule as it
    // stands afterwards.
    [[nodiscard]] Result<ReminderSchedule>
    update(const std::function<void(ReminderSchedule&)>& change);
    [[nodiscard]] Result<ReminderSchedule> read() {
        return update([](ReminderSchedule&) {});
    }

    // Removes the temporary files of schedule writes that never finished (the app or the
    // delivering program was killed), under the lock so that a write running now is left
    // alone. Writes nothing when there is nothing to remove. Returns how many were removed.
    int remove_leftovers();

private:
    std::filesystem::path m_data_dir;
};

} // namespace host
