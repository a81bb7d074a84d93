#pragma once

// Reminders on a desktop, delivered while the app is closed as a phone would. The schedule
// is the app's own file in the data folder (see reminder_schedule.h); a systemd user timer
// (reminder_timer.h) runs `vintaro --deliver-reminders` when one comes due, which shows it
// through the desktop's notification service and takes it off the schedule.
//
// Scheduling replaces a reminder of the same identifier; cancelling empties the schedule and
// withdraws every reminder the service still shows. The timer is left to stop itself when it
// next fires and finds nothing due, so a return to the app costs no call to systemd, and a
// leave soon after finds the units as it wants them. Without a systemd
// user session or a notification service the schedule is still kept, and one log line per
// run says that reminders cannot be delivered here.
//
// The app's calls return at once: a worker thread writes the file and talks to systemd and
// the notification service. It lets changes settle for a moment first and takes them together,
// so that a quick leave-and-return (a window losing focus for a second) costs nothing. Answers
// to the app go through its main-thread queue.

#include "host/desktop/notification_sender.h"
#include "host/desktop/reminder_schedule.h"
#include "host/desktop/reminder_timer.h"
#include "host/platform.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

struct ReminderPlaces {
    std::filesystem::path data_dir;
    std::filesystem::path unit_dir; // the user's systemd folder
    std::filesystem::path program;  // the app's own program, which the timer runs
    // The data folder cannot be written this run (read-only, full): nothing is scheduled,
    // cleaned or removed, in the data folder or in the units, as the run keeps nothing.
    bool read_only = false;
};

// Seconds since 1970 (UTC) now.
[[nodiscard]] std::int64_t wall_clock_seconds();

class DesktopReminders : public LocalNotifications {
public:
    using Clock = std::function<std::int64_t()>;

    static constexpr std::chrono::milliseconds k_settle_time{1500};

    DesktopReminders(ReminderPlaces places, NotificationSender& sender,
                     Clock clock = wall_clock_seconds,
                     std::chrono::milliseconds settle_time = k_settle_time);
    DesktopReminders(const DesktopReminders&) = delete;
    DesktopReminders& operator=(const DesktopReminders&) = delete;
    // Finishes the changes asked for, so that what the app scheduled on leaving is kept.
    ~DesktopReminders() override;

    // Where answers go; null drops them (the app is ending).
    void set_main_thread(MainThreadQueue* queue);

    void create_channel(const std::string& id, const std::string& name) override;
    void schedule(int id, const std::string& channel, const std::string& title,
                  const std::string& text, double seconds_from_now) override;
    void cancel_all() override;
    // Cancels every reminder and removes the timer's units.
    void switch_off() override;
    // Granted when a notification service answers.
    void request_permission(std::function<void(bool granted)> done) override;

    // Carries out every change asked for so far at once, without letting them settle, and
    // waits until that is done.
    void flush();

private:
    struct Change {
        bool cancel_all = false;
        bool remove_units = false; // with cancel_all: the units go too
        ScheduledReminder reminder;
    };
    void work();
    void apply(const std::vector<Change>& changes);
    void follow_schedule(const ReminderSchedule& schedule);
    void answer_permission(std::function<void(bool)> done);
    void say_undeliverable(const std::string& reason);

    ReminderPlaces m_places;
    NotificationSender& m_sender;
    Clock m_clock;
    std::chrono::milliseconds m_settle_time;
    ScheduleFile m_file;
    ReminderTimer m_timer;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Change> m_changes;
    std::vector<std::function<void(bool)>> m_permission_asks;
    MainThreadQueue* m_main_thread = nullptr;
    bool m_busy = false;
    bool m_stop = false;
    bool m_hurry = false; // a flush waits: take the changes without letting them settle
    bool m_told_undeliverable = false; // worker thread only
    std::thread m_thread;
};

struct DeliveryOutcome {
    int shown = 0;
    int not_shown = 0; // due, but the service did not take them; they stay for a later try
};

// Shows the reminders of the schedule that are due at `now` and takes them off it; stops the
// timer once nothing is left. For `vintaro --deliver-reminders`.
[[nodiscard]] Result<DeliveryOutcome> deliver_due_reminders(const ReminderPlaces& places,
                                                            NotificationSender& sender,
                                                            std::int64_t now,
                                                            const std::string& icon);

// `vintaro --deliver-reminders`: shows the due reminders of the data folder's schedule through
// the session's notification service. Returns 0 when every due reminder was shown (or none
// was due), 1 when some could not be (they stay for the next try).
[[nodiscard]] int run_reminder_delivery(const std::filesystem::path& data_dir,
                                        const std::filesystem::path& resources_dir);

// The icon reminders show: the app icon among the built-in resources when it is there, else
// the themed icon of the installed app.
[[nodiscard]] std::string reminder_icon(const std::filesystem::path& resources_dir);

} // namespace host
