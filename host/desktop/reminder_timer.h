#pragma once

// The systemd user timer that delivers reminders while the app is closed. The app writes two
// units into the user's systemd folder: a service that runs `vintaro --deliver-reminders`
// over the app's data folder, and a timer that starts it at every pending fire time. The timer
// is persistent, so a time missed while the computer was off or nobody was logged in fires at
// the next login; it also fires a little after each login, for reminders that could not be
// shown when they came due.
//
// The service runs only while the program it names is there (ConditionPathExists), and the app
// removes both units at its start when they name a program that is gone. The units are written
// only when their text changes, and systemd is told only then.
//
// `systemctl` is started without a shell, its arguments as an array. Arming and disarming
// wait for it, so they run on a worker thread or in the delivering program, never on the
// app's main thread.

#include "host/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr const char* k_reminder_timer = "vintaro-reminders.timer";
inline constexpr const char* k_reminder_service = "vintaro-reminders.service";

// The user's systemd unit folder: $XDG_CONFIG_HOME/systemd/user, or ~/.config/systemd/user.
// Empty when neither is known.
[[nodiscard]] std::filesystem::path user_unit_dir();

// Whether a systemd user manager runs for this session (its socket in XDG_RUNTIME_DIR).
[[nodiscard]] bool user_session_present();

// A path or argument as one word of a unit's command line: in double quotes, with
// backslashes, quotes, "%" and "$" escaped. None for text with control characters, which a
// unit file cannot hold safely.
[[nodiscard]] std::optional<std::string> unit_word(std::string_view text);

// The service unit's text; none when a path cannot be written into a unit.
[[nodiscard]] std::optional<std::string>
reminder_service_unit(const std::filesystem::path& program, const std::filesystem::path& data_dir);
// The timer unit's text for these fire times (seconds since 1970, UTC), each put on the next
// whole hour.
[[nodiscard]] std::string reminder_timer_unit(const std::vector<std::int64_t>& fire_times);

class ReminderTimer {
public:
    ReminderTimer(std::filesystem::path unit_dir, std::filesystem::path program,
                  std::filesystem::path data_dir, std::string systemctl = "systemctl");

    // Writes the units for these fire times and (re)starts the timer; units that read as they
    // did when this timer last started them cost nothing. Fails with the reason when the units
    // cannot be written or systemd does not take them (no user session).
    [[nodiscard]] Result<void> arm(const std::vector<std::int64_t>& fire_times);
    // Stops and disables the timer and removes its unit, if the app wrote it.
    [[nodiscard]] Result<void> disarm();
    // Disarms and removes the service unit as well: nothing of the reminders is left.
    [[nodiscard]] Result<void> remove();
    // Removes both units when the program the service names is gone (uninstalled, or an
    // AppImage moved); true when it did.
    bool remove_if_program_gone();
    // Removes the temporary files of unit writes that never finished (the app was killed);
    // one whose writer, named in it, still runs in another process is left alone. Call it
    // before this process writes units. Returns how many were removed.
    int remove_leftovers();

private:
    [[nodiscard]] Result<void> systemctl(std::vector<std::string> arguments);

    std::filesystem::path m_unit_dir;
    std::filesystem::path m_program;
    std::filesystem::path m_data_dir;
    std::string m_systemctl;
    bool m_started = false; // this timer started the units as they read now
};

} // namespace host
