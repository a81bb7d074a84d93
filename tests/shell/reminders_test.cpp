// The reminders the hub leaves when the user goes away, carried through the desktop's reminder
// service to its schedule file, with a fake clock, a fake systemctl and a fake notification
// service.

#include "engine/work_storage.h"
#include "fixtures/fake_session.h"
#include "fixtures/hub_world.h"
#include "host/arabic_shaper.h"
#include "host/desktop/desktop_reminders.h"
#include "host/recording_services.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/language_files.h"
#include "session/app_statics.h"
#include "shell/communication.h"
#include "shell/reminders.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Start of the fake clock, in seconds. pending() subtracts it, so tests compare delays instead of
// absolute times.
constexpr std::int64_t k_now = 1'800'000'000;

// Runs the hub against a real DesktopReminders whose clock, session and notification service are
// fakes. Tests leave or quit through the world or the hub, then read the outcome back from the
// schedule file.
class HubReminders : public ::testing::Test, protected test_fixtures::HubWorld {
protected:
    // The clock lambda below reads this member at the time of the call, so a test moves time on by
    // adding to it.
    std::int64_t now = k_now;
    test_fixtures::FakeSession session;
    test_fixtures::FakeNotificationService service;
    // Declared after `session` and `service` because members are initialised in declaration order
    // and this initialiser uses both.
    host::DesktopReminders reminders{
        {session.data_dir(), session.unit_dir(), "/opt/vintaro/bin/vintaro"},
        service,
        [this] { return now; },
        std::chrono::milliseconds(0)};
    host::Resources resources{VINTARO_RESOURCES};

    // Hides HubWorld::launch and calls it with a callback that puts the language files and the
    // reminder service under test into the services.
    void launch() {
        HubWorld::launch([this](host::Services& services) {
            services.resources = &resources;
            services.platform.notifications = &reminders;
        });
        // The queue belongs to the world, so it can be handed over once the launch has made one.
        reminders.set_main_thread(&world->main_thread_queue());
        // StartingCancelsWhatAnEarlierRunLeft reads the schedule right after launch(), so the
        // hub's start-up cancelling has to be finished by the end of these frames.
        for (int i = 0; i < 3; ++i) {
            world->frame(1.0f / 60);
        }
    }
    void TearDown() override {
        // Detached before close(), so that the reminders do not keep a pointer to the queue of a
        // world that is going away.
        reminders.set_main_thread(nullptr);
        close();
    }
    // Pending reminders by identifier: seconds from the fake clock's start and the text.
    std::map<int, std::pair<std::int64_t, std::string>> pending() {
        // The result comes from the file, not from the object, so outstanding work is flushed
        // before the read.
        reminders.flush();
        std::map<int, std::pair<std::int64_t, std::string>> out;
        const host::ReminderSchedule schedule =
            host::ScheduleFile(session.data_dir()).read().value();
        for (const auto& r : schedule.pending) {
            EXPECT_EQ(r.title, "Vintaro");
            // Measured from k_now even when `now` has moved: a 259200 s reminder set 600 s later
            // reads 259800.
            out[r.id] = {r.fire_at - k_now, r.text};
        }
        return out;
    }
    // Reminder 101 has no fixed text, so any of the k_reminder_text_count texts is accepted,
    // looked up with the current settings.
    bool is_reminder_text(const std::string& text) {
        for (int k = 0; k < app::k_reminder_text_count; ++k) {
            if (text == app::reminder_text(&resources, *settings, k)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HubReminders, LeavingSchedulesByWhetherAPictureIsInProgress) {
    struct Case {
        const char* what;
        bool in_progress;
        int fixed_id;
        std::int64_t fixed_delay;
        const char* fixed_text;
    };
    // Delays are in seconds: 604800 is seven days and 86400 is one day.
    const Case cases[] = {
        {"no picture started", false, 103, 604800, "Time to color again!"},
        {"picture 29 in progress", true, 102, 86400, "You have unfinished picture!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one reminders object and one session directory. An empty schedule and a
        // new settings store leave the marker of picture 29 as the difference between them.
        reminders.cancel_all();
        settings = host::SettingsStore::open_in_memory();
        if (c.in_progress) {
            app::work_storage::set_marker(*settings, app::work_storage::being_colored_key(29));
        }
        launch();
        world->pause_notice(true);
        auto p = pending();
        ASSERT_EQ(p.size(), 2u);
        // Asserted before the lookup, because operator[] on a map would insert an empty entry for
        // a missing identifier.
        ASSERT_TRUE(p.count(c.fixed_id));
        EXPECT_EQ(p[c.fixed_id],
                  (std::pair<std::int64_t, std::string>{c.fixed_delay, c.fixed_text}));
        ASSERT_TRUE(p.count(101));
        // Three days, the same whether or not a picture is in progress.
        EXPECT_EQ(p[101].first, 259200);
        EXPECT_TRUE(is_reminder_text(p[101].second)) << p[101].second;
        EXPECT_EQ(session.systemctl_calls().back(), "--user restart vintaro-reminders.timer");
    }
}

TEST_F(HubReminders, LeavingTwiceReplacesByIdentifierAndReturningCancelsAll) {
    launch();
    world->pause_notice(true);
    ASSERT_EQ(pending().size(), 2u);
    // The quit dialog schedules again while the first departure's reminders wait.
    now += 600;
    // Uses the same identifiers 103 and 101, so the count stays at two while the delays run from
    // the later time: 604800 + 600 and 259200 + 600.
    app::Communication::_instanca->ScheudleNotif();
    auto p = pending();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[103].first, 604800 + 600);
    EXPECT_EQ(p[101].first, 259200 + 600);

    // Copied before the return, so the comparison below shows that cancelling made no further
    // systemctl call.
    const auto calls = session.systemctl_calls();
    world->pause_notice(false);
    world->frame(1.0f / 60);
    EXPECT_TRUE(pending().empty());
    // The timer stays, to find nothing due and stop itself: returning costs systemd nothing.
    EXPECT_EQ(session.systemctl_calls(), calls);
    EXPECT_TRUE(service.shown().empty()) << "nothing is shown on return";
}

TEST_F(HubReminders, QuittingFromThePlatformSchedulesThenEndsTheApp) {
    launch();
    app::Communication::_instanca->QuitFromApp();
    EXPECT_TRUE(world->quit_requested());
    EXPECT_EQ(pending().size(), 2u);
}

TEST_F(HubReminders, StartingCancelsWhatAnEarlierRunLeft) {
    launch();
    world->pause_notice(true);
    ASSERT_EQ(pending().size(), 2u);
    // Imitates a new process: the world and the statics go, while the schedule file stays in the
    // session directory for the next launch to find.
    world.reset();
    app::reset_all_statics();
    launch();
    EXPECT_TRUE(pending().empty());
}

TEST(ReminderText, ArabicGoesOutInLogicalOrderAndAMissingLanguageFallsBackToEnglish) {
    host::Resources resources{VINTARO_RESOURCES};
    auto settings = host::SettingsStore::open_in_memory();
    settings->set_string("jezik", "Arapski");
    app::TextLookup arabic(&resources, settings.get(), app::TextSet::Reminders, "test");
    const std::string raw = arabic.entry(2).text;
    ASSERT_FALSE(raw.empty());
    // The notification service joins and orders the letters itself: text shaped for the app's
    // own labels (visual order) would show reversed there.
    EXPECT_EQ(app::reminder_text(&resources, *settings, 2), raw);
    // Guards the check above: if shaping left this text unchanged, that check would pass for
    // shaped text as well.
    EXPECT_NE(app::reminder_text(&resources, *settings, 2), host::shape_arabic(raw));

    // A language name with no language file. The second store never sets "jezik", so equal texts
    // show that the unknown name falls back to the default.
    settings->set_string("jezik", "Klingonski");
    auto english = host::SettingsStore::open_in_memory();
    EXPECT_EQ(app::reminder_text(&resources, *settings, 4),
              app::reminder_text(&resources, *english, 4));
}

} // namespace
