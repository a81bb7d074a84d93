// Reminders on a desktop: the schedule file, the systemd units and the delivery, with a fake
// systemctl on PATH and a fake notification service.

#include "fixtures/fake_session.h"
#include "fixtures/folder_tree.h"
#include "fixtures/log_capture.h"
#include "host/desktop/desktop_reminders.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using test_fixtures::FakeNotificationService;
using test_fixtures::FakeSession;

constexpr std::int64_t k_now = 1'800'000'000; // 2027-01-15 08:00:00 UTC

// Names the data folder, the unit folder and the program that the units are to start; the
// remaining fields keep their defaults, and a test that needs others sets them on the result.
host::ReminderPlaces places_of(const FakeSession& session) {
    return {session.data_dir(), session.unit_dir(), "/opt/vintaro/bin/vintaro"};
}

// Sorted, so that the checks do not depend on the order in which the schedule keeps its reminders.
std::vector<int> pending_ids(const host::ReminderSchedule& s) {
    std::vector<int> ids;
    for (const auto& r : s.pending) {
        ids.push_back(r.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(ReminderSchedule, TextSurvivesTheFileAndDamagedLinesAreLeftOut) {
    host::ReminderSchedule s;
    // A tab separates the fields of a line, a line break ends it and a backslash starts an escape,
    // so these are the characters that could break the file's format.
    s.replace({101, k_now, "Vintaro", "tab\there, line\nbreak, back\\slash"});
    s.replace({103, k_now + 5, "Vintaro", "Time to color again!"});
    // The entry for a reminder on show holds its own id, the id the notification service gave it
    // and the identity of the run of the service that gave it.
    s.mark_shown({102, 17, "bus :1.4"});
    EXPECT_EQ(host::decode_schedule(host::encode_schedule(s)), s);

    // Three kinds of damage: an id that is no number, an escape that does not exist and a line of
    // an unknown kind. Each costs its own line alone, so the result still equals the undamaged
    // schedule.
    const std::string damaged = host::encode_schedule(s) +
                                "pending\tnot-a-number\t5\tVintaro\tx\n"
                                "pending\t104\t5\tVintaro\tbad escape \\q\n"
                                "something else\n";
    EXPECT_EQ(host::decode_schedule(damaged), s);
    // Without the right first line nothing is taken, even though the line after it has the form of
    // a pending reminder.
    EXPECT_TRUE(host::decode_schedule("not a schedule\npending\t1\t2\ta\tb\n").pending.empty());
}

TEST(ReminderTimerUnits, PathsAreQuotedForSystemdAndUnsafeOnesRefused) {
    struct Case {
        const char* text;
        std::optional<std::string> word;
    };
    // Inside the quotes a quote and a backslash get a backslash before them, while % and $ are
    // doubled, since systemd would otherwise replace them by specifiers and variables. Control
    // characters such as a line break, which would start a new setting in the unit, make the whole
    // word refused.
    const Case cases[] = {
        {"/usr/bin/vintaro", "\"/usr/bin/vintaro\""},
        {"/home/a b/100% \"x\"/$HOME\\", "\"/home/a b/100%% \\\"x\\\"/$$HOME\\\\\""},
        {"/tmp/line\nbreak", std::nullopt},
        {"/tmp/tab\there", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::unit_word(c.text), c.word) << c.text;
    }
    // The $ in the data folder must come out doubled here as well, which shows that the command
    // line is built from quoted words.
    const auto service = host::reminder_service_unit("/opt/v/vintaro", "/home/u/data $x");
    ASSERT_TRUE(service);
    EXPECT_NE(service->find("ExecStart=\"/opt/v/vintaro\" --deliver-reminders --data "
                            "\"/home/u/data $$x\"\n"),
              std::string::npos);
    // One path that cannot be written makes the whole unit refused, so no unit with a broken
    // command comes about.
    EXPECT_FALSE(host::reminder_service_unit("/opt/v/vintaro", "/home/u/da\nta"));
    EXPECT_FALSE(host::reminder_service_unit("vintaro", "/home/u/data")) << "not absolute";

    // k_now falls on a whole hour, so the two times, 86400 seconds or one day apart, appear in the
    // timer unchanged.
    const std::string timer = host::reminder_timer_unit({k_now, k_now + 86400});
    EXPECT_NE(timer.find("OnCalendar=2027-01-15 08:00:00 UTC\n"), std::string::npos);
    EXPECT_NE(timer.find("OnCalendar=2027-01-16 08:00:00 UTC\n"), std::string::npos);
    EXPECT_NE(timer.find("Persistent=true\n"), std::string::npos);
    EXPECT_NE(timer.find("WantedBy=timers.target\n"), std::string::npos);
}

// A program uninstalled or moved leaves its units: the service runs only while its program is
// there (a "%" in its path is no systemd specifier), and the timer fires on whole hours, never
// before a reminder is due, each hour once.
TEST(ReminderTimerUnits, TheServiceNeedsItsProgramAndTheTimerKeepsToWholeHours) {
    const auto service = host::reminder_service_unit("/opt/100%/vintaro", "/home/u/data");
    ASSERT_TRUE(service);
    // This setting takes a bare path: the % is doubled, but there are no quotes as in ExecStart.
    EXPECT_NE(service->find("\nConditionPathExists=/opt/100%%/vintaro\n"), std::string::npos)
        << *service;
    // systemd reads conditions from the [Unit] section, so the line has to come before [Service].
    EXPECT_LT(service->find("ConditionPathExists="), service->find("[Service]"))
        << "a condition of the unit";

    // Given out of order on purpose. k_now stays at 08:00; 60 and 3599 seconds later both round up
    // to 09:00 and share one line; a day and one second later becomes 09:00 of the next day.
    const std::string timer =
        host::reminder_timer_unit({k_now + 86400 + 1, k_now + 60, k_now + 3599, k_now});
    // Searched for as one text, so a line repeated or put in between would make the check fail.
    const std::string times = "OnCalendar=2027-01-15 08:00:00 UTC\n"
                              "OnCalendar=2027-01-15 09:00:00 UTC\n"
                              "OnCalendar=2027-01-16 09:00:00 UTC\n";
    EXPECT_NE(timer.find(times), std::string::npos) << timer;
}

// Leaving, coming back and leaving again within the hour: systemd hears of the timer once.
TEST(DesktopRemindersUnits, UnitsAreWrittenAndSystemdToldOnlyWhenTheTimerChanges) {
    FakeSession session;
    FakeNotificationService service;
    // One minute past the hour, so the due times are not whole hours and the rounding takes part.
    std::int64_t now = k_now + 60;
    // Changes settle as long as in the app (a flush takes them at once), so the two reminders
    // of a leave are taken together, never one by one.
    host::DesktopReminders reminders(
        places_of(session), service, [&] { return now; }, host::DesktopReminders::k_settle_time);
    // The reminders fall due after one day (86400 s) and three days (259200 s). At first that is
    // 08:01 on 16 and 18 January, which the timer rounds up to 09:00.
    const auto leave = [&] {
        reminders.schedule(102, "vintaro", "Vintaro", "a", 86400);
        reminders.schedule(101, "vintaro", "Vintaro", "b", 259200);
        reminders.flush();
    };
    const auto come_back = [&] {
        reminders.cancel_all();
        reminders.flush();
    };
    leave();
    const auto first = session.systemctl_calls();
    // A reload, an enable and a restart of the timer.
    ASSERT_EQ(first.size(), 3u);
    // The time of writing is compared later, because a file rewritten with the same text would
    // look unchanged by its content.
    const auto written =
        std::filesystem::last_write_time(session.unit_dir() / "vintaro-reminders.timer");
    // Three rounds of ten minutes move the clock from 08:01 to 08:31. The due times move along but
    // still round up to 09:00, so the timer's text stays the same.
    for (int i = 0; i < 3; ++i) {
        come_back();
        now += 600;
        leave();
    }
    EXPECT_EQ(session.systemctl_calls(), first) << "the same timer needs nothing of systemd";
    EXPECT_EQ(std::filesystem::last_write_time(session.unit_dir() / "vintaro-reminders.timer"),
              written);
    come_back();
    // Two hours on, the clock stands at 10:31 and the due times round up to 11:00, so this time
    // the timer does change.
    now += 7200;
    leave();
    const auto later = session.systemctl_calls();
    // The three calls of the first leave and three more for the changed timer; the returns to the
    // app added none.
    ASSERT_EQ(later.size(), 6u) << "a timer of other hours is started again";
    EXPECT_EQ(later.back(), "--user restart vintaro-reminders.timer");
}

// Units that name a program that is gone are removed when the app starts; those of a program
// that is there stay.
TEST(DesktopRemindersUnits, UnitsOfAProgramThatIsGoneAreRemovedAtTheStart) {
    struct Case {
        const char* what;
        bool program_there;
    };
    for (const Case c : {Case{"gone", false}, Case{"there", true}}) {
        FakeSession session;
        FakeNotificationService service;
        // The blank in the folder's name means that the program's path must be read back out of
        // its quotes correctly.
        const auto program = session.root() / "old place" / "vintaro";
        if (c.program_there) {
            std::filesystem::create_directories(program.parent_path());
            std::ofstream(program) << "";
        }
        // The units are put in place before DesktopReminders is built, since it looks for them at
        // its start. They name another program than places_of does, so what counts is the program
        // in the unit and not the one now running.
        std::filesystem::create_directories(session.unit_dir());
        std::ofstream(session.unit_dir() / "vintaro-reminders.service")
            << *host::reminder_service_unit(program, session.data_dir());
        std::ofstream(session.unit_dir() / "vintaro-reminders.timer")
            << host::reminder_timer_unit({k_now});
        {
            // Ended before the folder is looked at, so nothing of it can still be at work on the
            // files.
            host::DesktopReminders reminders(
                places_of(session), service, [] { return k_now; }, std::chrono::milliseconds(0));
            // Nothing was scheduled; the flush is there to wait for the clean-up of the start.
            reminders.flush();
        }
        const bool kept =
            std::filesystem::exists(session.unit_dir() / "vintaro-reminders.service") &&
            std::filesystem::exists(session.unit_dir() / "vintaro-reminders.timer");
        EXPECT_EQ(kept, c.program_there) << c.what;
        const auto calls = session.systemctl_calls();
        if (c.program_there) {
            EXPECT_TRUE(calls.empty()) << c.what;
        } else {
            // --now also stops the timer, so it cannot fire again in this session after its files
            // are gone.
            EXPECT_EQ(calls,
                      std::vector<std::string>{"--user disable --now vintaro-reminders.timer"})
                << c.what;
        }
    }
}

class DesktopRemindersTest : public ::testing::Test {
protected:
    // Read through the lambda given to the reminders, so a test can move the clock while they run.
    std::int64_t now = k_now;
    FakeSession session;
    FakeNotificationService service;
    // Declared last and so destroyed first, while the session, the service and the clock it refers
    // to still exist.
    std::optional<host::DesktopReminders> reminders;

    // A settle time of zero lets changes be taken without delay. Calling it again ends the
    // reminders made before and starts new ones on the same session, like a next launch.
    void make(std::chrono::milliseconds settle = std::chrono::milliseconds(0)) {
        reminders.emplace(
            places_of(session), service, [this] { return now; }, settle);
    }
    // Flushes first, because changes are written by a worker, then reads the file from the disk,
    // so that a test sees what was stored and not what the object remembers.
    host::ReminderSchedule schedule() {
        reminders->flush();
        return host::ScheduleFile(session.data_dir()).read().value();
    }
};

TEST_F(DesktopRemindersTest, SchedulingKeepsTheReminderAndArmsThePersistentTimer) {
    make();
    reminders->schedule(101, "vintaro", "Vintaro", "Come back!", 259200);
    const auto s = schedule();
    ASSERT_EQ(s.pending.size(), 1u);
    // The delay of 259200 seconds is kept as a point in time, three days after k_now, so a later
    // run can tell what is due without knowing when it was scheduled.
    EXPECT_EQ(s.pending[0],
              (host::ScheduledReminder{101, k_now + 259200, "Vintaro", "Come back!"}));
    // The order matters: systemd must read the new unit files before it can enable the timer, and
    // the restart makes the new times count.
    EXPECT_EQ(
        session.systemctl_calls(),
        (std::vector<std::string>{"--user daemon-reload", "--user enable vintaro-reminders.timer",
                                  "--user restart vintaro-reminders.timer"}));
    // Three days after 15 January at 08:00, already a whole hour, so nothing is rounded.
    EXPECT_NE(session.unit("vintaro-reminders.timer").find("OnCalendar=2027-01-18 08:00:00 UTC"),
              std::string::npos);
    EXPECT_NE(session.unit("vintaro-reminders.service")
                  .find("ExecStart=\"/opt/vintaro/bin/vintaro\" --deliver-reminders --data"),
              std::string::npos);
}

TEST_F(DesktopRemindersTest, CancelEmptiesTheScheduleStopsTheTimerAndWithdrawsOnlyItsOwn) {
    make();
    reminders->schedule(101, "vintaro", "Vintaro", "a", 100);
    reminders->flush();
    // Two reminders on show: one by the service running now, one by an earlier run of it.
    ASSERT_TRUE(host::ScheduleFile(session.data_dir()).update([&](host::ReminderSchedule& s) {
        s.mark_shown({102, 7, service.identity});
        s.mark_shown({103, 9, "bus-0 :1.7"});
    }));
    reminders->cancel_all();
    const auto s = schedule();
    EXPECT_TRUE(s.pending.empty());
    EXPECT_TRUE(s.shown.empty());
    // A notification's id means something only within the run of the service that gave it. Number
    // 9 came from an earlier run and might by now belong to another program's notification, so it
    // is forgotten but not withdrawn.
    EXPECT_EQ(service.withdrawn(), std::vector<std::uint32_t>{7});
    // The timer stays: it finds nothing due when it fires and stops itself then (see
    // DeliverReminders below), so the return to the app costs no call to systemd.
    EXPECT_EQ(session.systemctl_calls().back(), "--user restart vintaro-reminders.timer");
    EXPECT_TRUE(std::filesystem::exists(session.unit_dir() / "vintaro-reminders.timer"));

    // With nothing scheduled, a later return costs no call to systemd at all.
    const auto calls = session.systemctl_calls().size();
    // The schedule is already empty here, as after an earlier return to the app.
    reminders->cancel_all();
    reminders->flush();
    EXPECT_EQ(session.systemctl_calls().size(), calls);
}

TEST_F(DesktopRemindersTest, ALeaveUndoneAtOnceNeverReachesTheDiskOrSystemd) {
    // Long enough that the pause below ends well within the settle time.
    make(std::chrono::milliseconds(400));
    reminders->schedule(103, "vintaro", "Vintaro", "a", 604800);
    reminders->schedule(101, "vintaro", "Vintaro", "b", 259200);
    // Time for the worker to wake: without the settling it would write the schedule now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reminders->cancel_all();
    // Takes what is waiting at once, without the rest of the 400 ms. The cancel has already undone
    // both reminders, so there is nothing left to write and not even the file is created.
    reminders->flush();
    EXPECT_FALSE(host::ScheduleFile(session.data_dir()).exists());
    EXPECT_TRUE(session.systemctl_calls().empty());
}

// Temporaries of schedule and unit writes that a killed run left (one with this process's
// pid, as a sandbox gives the same small pid every launch, and one of an ended process) are
// removed at the next start; a unit temporary of a writer still running elsewhere, and files
// that are not our temporaries, stay.
TEST_F(DesktopRemindersTest, TemporariesOfKilledWritesAreRemovedAtTheNextStart) {
    namespace fs = std::filesystem;
    // A child that ends at once gives a process id that was real and now belongs to nobody.
    const pid_t ended = fork();
    if (ended == 0) {
        // _exit leaves without running the test program's own clean-up a second time in the child.
        _exit(0);
    }
    // Until it is waited for, an ended child still counts as an existing process, so its temporary
    // would look like that of a running writer.
    waitpid(ended, nullptr, 0);
    const pid_t running = fork();
    if (running == 0) {
        // Sleeps until the test kills it, so its id belongs to a living process during the
        // clean-up.
        pause();
        _exit(0);
    }
    const std::string me = std::to_string(getpid());
    const fs::path schedule_dir = session.data_dir() / "Reminders";
    const fs::path units = session.unit_dir();
    fs::create_directories(schedule_dir);
    fs::create_directories(units);
    struct Case {
        fs::path path;
        bool stays;
    };
    // A temporary's name is a dot, the name of the file being written, the mark "vintaro-tmp", the
    // writer's process id and a number. The first four rows are to go, the others to stay.
    const Case cases[] = {
        {schedule_dir / (".schedule.vintaro-tmp-" + me + "-0"), false},
        {schedule_dir / (".schedule.vintaro-tmp-" + std::to_string(ended) + "-3"), false},
        {units / (".vintaro-reminders.timer.vintaro-tmp-" + me + "-1"), false},
        {units / (".vintaro-reminders.service.vintaro-tmp-" + std::to_string(ended) + "-2"), false},
        {units / (".vintaro-reminders.timer.vintaro-tmp-" + std::to_string(running) + "-0"), true},
        {units / ".other-app.timer.vintaro-tmp-1-1", true},
        {units / "other-app.timer", true},
        {schedule_dir / "schedule", true},
    };
    for (const Case& c : cases) {
        std::ofstream(c.path) << "x";
    }
    host_test::LogCapture log;
    make();
    reminders->flush();
    // Only after the flush, since the clean-up must find this process alive to leave its file
    // alone.
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(c.path), c.stays) << c.path;
    }
    // Four is the number of rows above that do not stay.
    EXPECT_TRUE(log.mentions("removed 4 unfinished writes"));
    EXPECT_TRUE(session.systemctl_calls().empty()) << "cleaning starts nothing";
}

// The clean-up at start only removes: with nothing to remove, neither the data folder nor the
// units change in the least. A run whose data folder cannot be written changes nothing at all,
// whatever it is asked: leftovers, units of a program that is gone and the schedule all stay.
TEST_F(DesktopRemindersTest, TheStartWritesNothingAndARunThatCannotWriteChangesNothing) {
    namespace fs = std::filesystem;
    // Gives the data folder a schedule with a reminder still to come, so there is something that a
    // start could rewrite and that cancel_all could empty.
    ASSERT_TRUE(host::ScheduleFile(session.data_dir()).update([](host::ReminderSchedule& s) {
        s.replace({101, k_now + 100, "Vintaro", "a"});
    }));
    const fs::path program = session.root() / "bin" / "vintaro";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "";
    fs::create_directories(session.unit_dir());
    // A matching pair of units whose program exists, so in the first case the start finds no
    // reason to remove them.
    std::ofstream(session.unit_dir() / "vintaro-reminders.service")
        << *host::reminder_service_unit(program, session.data_dir());
    std::ofstream(session.unit_dir() / "vintaro-reminders.timer")
        << host::reminder_timer_unit({k_now});
    struct Case {
        const char* what;
        bool read_only;
        bool leftovers;
    };
    // The order counts: the first case needs everything in place, and the second takes the program
    // away and adds leftovers.
    const Case cases[] = {
        {"nothing to remove", false, false},
        {"a run that cannot write, with leftovers", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.leftovers) {
            fs::remove(program); // the units name a program that is gone
            std::ofstream(session.data_dir() / "Reminders" / ".schedule.vintaro-tmp-1-0") << "x";
            std::ofstream(session.unit_dir() / ".vintaro-reminders.timer.vintaro-tmp-1-0") << "x";
        }
        // Taken after the leftovers were put in, so they belong to the state that must not change.
        const auto data_before = test_fixtures::folder_tree(session.data_dir());
        const auto units_before = test_fixtures::folder_tree(session.unit_dir());
        {
            auto places = places_of(session);
            // The same program as in the units, unlike the one places_of gives.
            places.program = program;
            places.read_only = c.read_only;
            reminders.emplace(
                places, service, [this] { return now; }, std::chrono::milliseconds(0));
            reminders->flush();
            if (c.read_only) {
                // A schedule, a cancel and a switch-off: each would change files in a run that may
                // write.
                reminders->schedule(102, "vintaro", "Vintaro", "b", 86400);
                reminders->cancel_all();
                reminders->switch_off();
                reminders->flush();
            }
            // Ended before the comparison, so that anything written while closing would be found
            // as well.
            reminders.reset();
        }
        // An empty text means that the two pictures of the folder do not differ.
        EXPECT_EQ(test_fixtures::tree_changes(data_before,
                                              test_fixtures::folder_tree(session.data_dir())),
                  "");
        EXPECT_EQ(test_fixtures::tree_changes(units_before,
                                              test_fixtures::folder_tree(session.unit_dir())),
                  "");
        EXPECT_TRUE(session.systemctl_calls().empty());
    }
}

TEST_F(DesktopRemindersTest, PermissionIsTheServiceAnsweringOnTheMainThread) {
    // Collects the tasks and does not run them, so the test decides when the main thread gets to
    // them. The lock is needed because they are posted from another thread.
    struct FakeQueue : host::MainThreadQueue {
        std::mutex mutex;
        std::vector<std::function<void()>> tasks;
        void post(std::function<void()> task) override {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        }
    } queue;
    for (bool present : {true, false}) {
        // Set before make(), so the reminders meet the service in this state from the start.
        service.present = present;
        make();
        reminders->set_main_thread(&queue);
        std::optional<bool> granted;
        reminders->request_permission([&](bool g) { granted = g; });
        // After this the request has been dealt with and the answer lies in the queue, but
        // `granted` must still be empty.
        reminders->flush();
        EXPECT_FALSE(granted) << "answered only by the main thread";
        std::lock_guard lock(queue.mutex);
        ASSERT_EQ(queue.tasks.size(), 1u);
        // Running the task by hand takes the part of the main thread.
        queue.tasks.front()();
        queue.tasks.clear();
        // Without a service the callback must be called with false; an answer that never came
        // would leave the optional empty and fail here as well.
        EXPECT_EQ(granted, present);
        // The queue is local to this test and the reminders are a member that would outlive it, so
        // they are ended while the queue still exists.
        reminders.reset();
    }
}

TEST(DesktopRemindersElsewhere, WithoutSystemdOrNotificationsTheScheduleIsKeptWithOneLogLine) {
    struct Case {
        const char* what;
        FakeSession::Systemd systemd;
        int systemctl_exit;
        bool notifications;
        bool units_written;
    };
    // Without a user manager no units are written. In the other two cases they are written,
    // whether systemctl then fails or the notifications are what is missing.
    const Case cases[] = {
        {"no user manager", FakeSession::Systemd::Absent, 0, true, false},
        {"systemctl fails", FakeSession::Systemd::Running, 1, true, true},
        {"no notification service", FakeSession::Systemd::Running, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSession session(c.systemd, c.systemctl_exit);
        FakeNotificationService service;
        service.present = c.notifications;
        host_test::LogCapture log;
        {
            // Ended before the log is read, so that its lines are complete.
            host::DesktopReminders reminders(
                places_of(session), service, [] { return k_now; }, std::chrono::milliseconds(0));
            // Two reminders, flushed one by one, so that the trouble is met twice; the log must
            // still mention it once.
            reminders.schedule(103, "vintaro", "Vintaro", "Time to color again!", 604800);
            reminders.flush();
            reminders.schedule(101, "vintaro", "Vintaro", "x", 259200);
            reminders.flush();
        }
        const auto s = host::ScheduleFile(session.data_dir()).read().value();
        EXPECT_EQ(pending_ids(s), (std::vector<int>{101, 103}));
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& l) {
                                    return l.find("cannot be delivered") != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(std::filesystem::exists(session.unit_dir() / "vintaro-reminders.timer"),
                  c.units_written);
        if (!c.units_written) {
            // Where there is no user manager, systemctl is not even tried.
            EXPECT_TRUE(session.systemctl_calls().empty());
        }
    }
}

TEST(DeliverReminders, ShowsOnlyDueOnesInTimeOrderAndStopsTheTimerWhenNoneAreLeft) {
    FakeSession session;
    FakeNotificationService service;
    host::ScheduleFile file(session.data_dir());
    ASSERT_TRUE(file.update([](host::ReminderSchedule& s) {
        // The time of 103 is exactly the moment of delivery and counts as due, while 102 is still
        // 100 seconds away. They are stored out of order, so the order on show has to come from
        // the times.
        s.replace({103, k_now, "Vintaro", "seven days"});
        s.replace({101, k_now - 10, "Vintaro", "three days"});
        s.replace({102, k_now + 100, "Vintaro", "one day"});
        s.mark_shown({101, 5, "bus-1 :1.7"}); // an older 101 still on show: replaced
    }));
    // Content hardly matters here: the checks look at the calls to systemctl and not at the
    // timer's times.
    std::filesystem::create_directories(session.unit_dir());
    std::ofstream(session.unit_dir() / "vintaro-reminders.timer") << "[Timer]\n";

    auto first = host::deliver_due_reminders(places_of(session), service, k_now, "vintaro");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->shown, 2);
    auto shown = service.shown();
    ASSERT_EQ(shown.size(), 2u);
    // 101 was due ten seconds before 103, so it comes first although it was stored second.
    EXPECT_EQ(shown[0].body, "three days");
    // The number under which 101 is still on show, so the new notification takes its place and
    // does not pile up beside it.
    EXPECT_EQ(shown[0].replaces, 5u);
    EXPECT_EQ(shown[1].body, "seven days");
    EXPECT_EQ(shown[1].replaces, 0u);
    for (const auto& n : shown) {
        EXPECT_EQ(n.title, "Vintaro");
        EXPECT_EQ(n.app_name, "Vintaro");
        EXPECT_EQ(n.icon, "vintaro");
    }
    auto s = file.read().value();
    EXPECT_EQ(pending_ids(s), std::vector<int>{102});
    // 101 and 103. The old entry of 101 was replaced and not kept beside the new one, which would
    // make three.
    EXPECT_EQ(s.shown.size(), 2u);
    EXPECT_TRUE(session.systemctl_calls().empty()) << "102 still needs the timer";

    // The very second at which 102 falls due. It is the last one pending, so this run also turns
    // the timer off.
    auto second = host::deliver_due_reminders(places_of(session), service, k_now + 100, "vintaro");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->shown, 1);
    EXPECT_TRUE(file.read().value().pending.empty());
    EXPECT_EQ(session.systemctl_calls(),
              std::vector<std::string>{"--user disable --now vintaro-reminders.timer"});
}

TEST(DeliverReminders, WithoutANotificationServiceDueOnesStayForTheNextTry) {
    FakeSession session;
    FakeNotificationService service;
    // With no service, neither reminder can be shown, although both are overdue.
    service.present = false;
    host::ScheduleFile file(session.data_dir());
    ASSERT_TRUE(file.update([](host::ReminderSchedule& s) {
        s.replace({101, k_now - 10, "Vintaro", "a"});
        s.replace({103, k_now - 5, "Vintaro", "b"});
    }));
    host_test::LogCapture log;
    auto outcome = host::deliver_due_reminders(places_of(session), service, k_now, "vintaro");
    // The delivery as a whole still succeeds; what could not be shown is reported in the counts
    // and not as an error.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->shown, 0);
    EXPECT_EQ(outcome->not_shown, 2);
    // Both stay pending, so a later run finds them due and tries again.
    EXPECT_EQ(pending_ids(file.read().value()), (std::vector<int>{101, 103}));
    EXPECT_TRUE(log.mentions("reminder 101 not shown"));
}

} // namespace

// Switched off, nothing of the reminders is left: the schedule is empty and both units are gone.
TEST(DesktopRemindersUnits, SwitchingOffRemovesTheUnits) {
    FakeSession session;
    FakeNotificationService service;
    host::DesktopReminders reminders(
        places_of(session), service, [] { return k_now; }, std::chrono::milliseconds(0));
    // Something must be scheduled first, or there would be no units to remove.
    reminders.schedule(101, "vintaro", "Vintaro", "a", 259200);
    reminders.flush();
    ASSERT_TRUE(std::filesystem::exists(session.unit_dir() / "vintaro-reminders.service"));
    // Goes further than cancel_all, which empties the schedule but leaves the timer in place for
    // the next leave.
    reminders.switch_off();
    reminders.flush();
    EXPECT_TRUE(host::ScheduleFile(session.data_dir()).read().value().pending.empty());
    EXPECT_FALSE(std::filesystem::exists(session.unit_dir() / "vintaro-reminders.service"));
    EXPECT_FALSE(std::filesystem::exists(session.unit_dir() / "vintaro-reminders.timer"));
    EXPECT_EQ(session.systemctl_calls().back(), "--user disable --now vintaro-reminders.timer");
}
