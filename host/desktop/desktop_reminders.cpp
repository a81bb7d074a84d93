/*
 * Keeps reminders in a schedule file and delivers the due ones, in two halves that meet only in
 * that file and the timer. In the running app, calls queue changes under m_mutex and a worker
 * thread takes them in batches, updates the file, withdraws cancelled notifications and arms the
 * timer. The delivery functions read the same file, show what is due and write back what remains.
 * The file and the timer are touched by the worker alone within DesktopReminders, so they need no
 * lock there, and the mutex is released during that slow work.
 */
#include "host/desktop/desktop_reminders.h"

#include "host/desktop/dbus_notifications.h"
#include "host/log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glib.h>

namespace host {
namespace {

constexpr const char* k_app_name = "Vintaro";

} // namespace

// Fire times are stored in the file and compared by a later run, so they need the system clock; a
// steady clock's values mean nothing outside the boot that gave them.
std::int64_t wall_clock_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DesktopReminders::DesktopReminders(ReminderPlaces places, NotificationSender& sender, Clock clock,
                                   std::chrono::milliseconds settle_time)
    : m_places(std::move(places)), m_sender(sender), m_clock(std::move(clock)),
      m_settle_time(settle_time), m_file(m_places.data_dir),
      m_timer(m_places.unit_dir, m_places.program, m_places.data_dir) {
    // Set before the thread starts, so that a flush() right after construction also waits for the
    // cleaning. The thread starts in the constructor's body, when every member it uses is already
    // built.
    m_busy = true; // until the worker has removed what earlier runs left
    m_thread = std::thread([this] { work(); });
}

// With m_stop set the worker skips the settling wait, but returns only once both queues are empty,
// so join() waits for the last changes to be carried out. Clearing m_main_thread first means that
// permission answers still pending are dropped.
DesktopReminders::~DesktopReminders() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_main_thread = nullptr;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DesktopReminders::set_main_thread(MainThreadQueue* queue) {
    std::lock_guard lock(m_mutex);
    m_main_thread = queue;
}

void DesktopReminders::create_channel(const std::string&, const std::string&) {
    // A desktop has no channels: every reminder goes out under the app's name, at the
    // service's normal urgency.
}

void DesktopReminders::schedule(int id, const std::string&, const std::string& title,
                                const std::string& text, double seconds_from_now) {
    Change change;
    // The fire time is fixed here, at the call, so the settling wait does not shift it. A negative
    // delay counts as due now, and fractions are rounded: at clock 1000, a delay of 90.6 gives
    // 1091.
    change.reminder = {id, m_clock() + std::llround(std::max(seconds_from_now, 0.0)), title, text};
    {
        std::lock_guard lock(m_mutex);
        m_changes.push_back(std::move(change));
    }
    m_wake.notify_all();
}

void DesktopReminders::cancel_all() {
    {
        std::lock_guard lock(m_mutex);
        // Whatever was asked before is cancelled too.
        m_changes.clear();
        // The cancel itself must stay queued although the queue was just emptied, because the file
        // may still hold reminders written by earlier batches or runs.
        m_changes.push_back({true, false, {}});
    }
    m_wake.notify_all();
}

void DesktopReminders::switch_off() {
    {
        std::lock_guard lock(m_mutex);
        m_changes.clear();
        m_changes.push_back({true, true, {}});
    }
    m_wake.notify_all();
}

void DesktopReminders::request_permission(std::function<void(bool granted)> done) {
    {
        std::lock_guard lock(m_mutex);
        m_permission_asks.push_back(std::move(done));
    }
    m_wake.notify_all();
}

void DesktopReminders::flush() {
    std::unique_lock lock(m_mutex);
    m_hurry = true;
    m_wake.notify_all();
    // Empty queues are not enough: a batch the worker has swapped out is no longer in them, and
    // m_busy stands for it until it is done.
    m_idle.wait(lock, [this] { return !m_busy && m_changes.empty() && m_permission_asks.empty(); });
    m_hurry = false;
}

// The worker's whole life: clean up once, then wait, settle, take a batch and carry it out, until
// it is stopped with nothing queued. The lock is held except during the cleaning and while a batch
// is carried out.
void DesktopReminders::work() {
    // Temporaries of the schedule and the units that an earlier run left behind when it was
    // killed; before this run writes either.
    const int left =
        m_places.read_only ? 0 : m_file.remove_leftovers() + m_timer.remove_leftovers();
    if (left > 0) {
        log_warning("reminders: removed " + std::to_string(left) + " unfinished writes");
    }
    // Units left by a copy of the app that is gone (uninstalled, or an AppImage moved) would
    // run nothing: they go.
    if (!m_places.read_only && m_timer.remove_if_program_gone()) {
        log_warning("reminders: removed the timer of a program that is gone");
    }
    std::unique_lock lock(m_mutex);
    m_busy = false;
    m_idle.notify_all();
    while (true) {
        m_wake.wait(lock,
                    [this] { return m_stop || !m_changes.empty() || !m_permission_asks.empty(); });
        if (m_changes.empty() && m_permission_asks.empty()) {
            return; // stopping with nothing left to do
        }
        if (m_permission_asks.empty() && !m_stop && !m_hurry) {
            // A change that is undone within the moment (focus lost and found again) never
            // reaches the disk or systemd; changes asked for together are taken together.
            m_wake.wait_for(lock, m_settle_time,
                            [this] { return m_stop || m_hurry || !m_permission_asks.empty(); });
        }
        m_hurry = false;
        std::vector<Change> changes;
        changes.swap(m_changes);
        std::vector<std::function<void(bool)>> asks;
        asks.swap(m_permission_asks);
        // Must be set before the lock is released, or a flush() could see empty queues and return
        // while this batch is still being written.
        m_busy = true;
        lock.unlock();
        if (!changes.empty()) {
            apply(changes);
        }
        for (auto& done : asks) {
            answer_permission(std::move(done));
        }
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

// Runs on the worker without the lock. The units go first, then the file is updated, and only a
// successful update leads on to withdrawing notifications and arming the timer.
void DesktopReminders::apply(const std::vector<Change>& changes) {
    if (m_places.read_only) {
        return; // the start of the run said once that nothing is kept
    }
    const bool remove_units =
        std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.remove_units; });
    if (remove_units) {
        if (auto removed = m_timer.remove(); !removed) {
            log_warning("reminders: cannot stop the timer: " + removed.error());
        }
    }
    const bool only_cancels =
        std::all_of(changes.begin(), changes.end(), [](const Change& c) { return c.cancel_all; });
    // Without this, a cancel on a fresh data folder would go on to update a schedule that does not
    // exist.
    if (only_cancels && !m_file.exists()) {
        return; // nothing was ever scheduled here
    }
    std::vector<ShownReminder> withdrawn;
    // Changes are replayed in the order they were asked for, so a batch of cancel, schedule 7,
    // schedule 8 ends with just 7 and 8 pending. What was shown is copied out before it is
    // cleared, since the service is called only after the update.
    auto schedule = m_file.update([&](ReminderSchedule& s) {
        for (const Change& c : changes) {
            if (c.cancel_all) {
                withdrawn.insert(withdrawn.end(), s.shown.begin(), s.shown.end());
                s.pending.clear();
                s.shown.clear();
            } else {
                s.replace(c.reminder);
            }
        }
    });
    if (!schedule) {
        log_warning(schedule.error());
        return;
    }
    if (!withdrawn.empty()) {
        const std::string service = m_sender.service_identity();
        for (const ShownReminder& s : withdrawn) {
            // A service_id has meaning only for the service that gave it, so entries from another
            // one, or all of them when the identity is unknown, are not withdrawn.
            if (!service.empty() && s.service == service) {
                m_sender.withdraw(s.service_id);
            }
        }
    }
    follow_schedule(*schedule);
}

void DesktopReminders::follow_schedule(const ReminderSchedule& schedule) {
    if (schedule.pending.empty()) {
        // The timer is left as it is: when it fires it finds nothing due and stops itself,
        // and the next leave, most often within the hour, finds it as it wants it. Coming back
        // to the app thus costs no call to systemd.
        return;
    }
    // Arms for all pending times. The service is then asked for its capabilities only to learn
    // whether to log a warning; the timer stays armed whatever it answers.
    if (auto armed = m_timer.arm(schedule.fire_times()); !armed) {
        say_undeliverable(armed.error());
        return;
    }
    if (auto service = m_sender.capabilities(); !service) {
        say_undeliverable(service.error());
    }
}

void DesktopReminders::say_undeliverable(const std::string& reason) {
    if (!m_told_undeliverable) {
        m_told_undeliverable = true;
        log_warning("reminders: kept in the schedule, but they cannot be delivered here: " +
                    reason);
    }
}

// The service is asked before the lock is taken, so a slow answer does not block the app's calls.
// The post happens under the lock, so once set_main_thread(nullptr) has returned, nothing more is
// posted to the old queue. The callback runs from that queue, not on this thread.
void DesktopReminders::answer_permission(std::function<void(bool)> done) {
    const bool granted = m_sender.capabilities().ok();
    std::lock_guard lock(m_mutex);
    if (m_main_thread && done) {
        m_main_thread->post([done = std::move(done), granted] { done(granted); });
    }
}

Result<DeliveryOutcome> deliver_due_reminders(const ReminderPlaces& places,
                                              NotificationSender& sender, std::int64_t now,
                                              const std::string& icon) {
    ScheduleFile file(places.data_dir);
    if (!file.exists()) {
        return DeliveryOutcome{};
    }
    DeliveryOutcome outcome;
    const std::string service = sender.service_identity();
    // The pending list is split inclusively at now: with now 1000, entries at 900 and 1000 are due
    // and one at 1060 is kept. The due ones are shown oldest first, and entries with equal times
    // keep their order in the schedule.
    auto schedule = file.update([&](ReminderSchedule& s) {
        std::vector<ScheduledReminder> due;
        std::vector<ScheduledReminder> later;
        for (ScheduledReminder& r : s.pending) {
            (r.fire_at <= now ? due : later).push_back(std::move(r));
        }
        std::stable_sort(due.begin(), due.end(),
                         [](const auto& a, const auto& b) { return a.fire_at < b.fire_at; });
        for (ScheduledReminder& r : due) {
            DesktopNotification n{k_app_name, r.title, r.text, icon, 0};
            // A reminder of the same identifier still shown by this service is replaced.
            for (const ShownReminder& shown : s.shown) {
                if (shown.id == r.id && !service.empty() && shown.service == service) {
                    n.replaces = shown.service_id;
                }
            }
            auto id = sender.show(n);
            if (!id) {
                log_line("reminders: reminder " + std::to_string(r.id) +
                         " not shown: " + id.error());
                ++outcome.not_shown;
                // Back among the pending ones, which also keeps the timer from being disarmed
                // below.
                later.push_back(std::move(r));
                continue;
            }
            ++outcome.shown;
            // If no identity was known beforehand, it is asked for again now that a service has
            // accepted a notification, so that the record can be matched when this reminder is
            // later replaced or withdrawn.
            const std::string now_service = service.empty() ? sender.service_identity() : service;
            s.mark_shown({r.id, *id, now_service});
        }
        s.pending = std::move(later);
    });
    if (!schedule) {
        return fail(schedule.error());
    }
    if (schedule->pending.empty()) {
        ReminderTimer timer(places.unit_dir, places.program, places.data_dir);
        // A failure here is only logged, because the reminders are already shown and recorded and
        // the outcome still holds.
        if (auto stopped = timer.disarm(); !stopped) {
            log_warning("reminders: cannot stop the timer: " + stopped.error());
        }
    }
    return outcome;
}

int run_reminder_delivery(const std::filesystem::path& data_dir,
                          const std::filesystem::path& resources_dir) {
    std::error_code ec;
    // The program is this process's own executable, so the timer is addressed by the path that is
    // actually running.
    ReminderPlaces places{std::filesystem::absolute(data_dir, ec), user_unit_dir(),
                          std::filesystem::read_symlink("/proc/self/exe", ec)};
    DbusNotifications service;
    auto outcome =
        deliver_due_reminders(places, service, wall_clock_seconds(), reminder_icon(resources_dir));
    if (!outcome) {
        log_warning(outcome.error());
        return 1;
    }
    // A schedule that could not be updated also gives 1, from the branch above.
    return outcome->not_shown == 0 ? 0 : 1;
}

std::string reminder_icon(const std::filesystem::path& resources_dir) {
    std::error_code ec;
    const auto icon = resources_dir / "UI" / "app_icon" / "icon_512.png";
    if (!resources_dir.empty() && std::filesystem::is_regular_file(icon, ec)) {
        const auto absolute = std::filesystem::absolute(icon, ec);
        // g_filename_to_uri accepts only absolute paths and returns a string that must be freed
        // with g_free, hence the copy. If the path cannot be made absolute or converted, the
        // themed name below is used.
        if (gchar* uri = ec ? nullptr : g_filename_to_uri(absolute.c_str(), nullptr, nullptr)) {
            std::string text = uri;
            g_free(uri);
            return text;
        }
    }
    return "vintaro";
}

} // namespace host
