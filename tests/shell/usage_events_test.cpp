// Usage events: how a text becomes an event name, the start-up check that must answer before
// anything is sent, and the user's switch that stops them.

#include "fixtures/hub_world.h"
#include "fixtures/usage_events_ready.h"
#include "host/recording_services.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "session/app_statics.h"
#include "session/usage_events_link.h"
#include "shell/communication.h"
#include "shell/usage_events.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(UsageEventNames, SpacesThenColonsBecomeUnderscores) {
    // Each space and each colon gives an underscore of its own, so ": " becomes two: "Ekran:
    // Paint" turns into "Ekran__Paint".
    const std::pair<const char*, const char*> cases[] = {
        {"Ekran: Paint", "Ekran__Paint"},
        {"Ekran: Library", "Ekran__Library"},
        {"SHARESLIKE:DEFAULT", "SHARESLIKE_DEFAULT"},
        {"SHARESLIKE: VKontakte", "SHARESLIKE__VKontakte"},
        {"Klik: My Pallete", "Klik__My_Pallete"},
        {"Otvoren ekran za share slike: 12", "Otvoren_ekran_za_share_slike__12"},
        {"Rate2Dialog:YesButton", "Rate2Dialog_YesButton"},
        {"UpaljenIgra", "UpaljenIgra"},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(app::EventLoggingController::event_name(text), name) << text;
    }
    EXPECT_EQ(app::EventLoggingController::event_name("Bojanka: " + std::to_string(7)),
              "Bojanka__7");
}

class UsageEventsHub : public ::testing::Test, protected test_fixtures::HubWorld {
protected:
    [[nodiscard]] std::vector<std::string> events() const {
        std::vector<std::string> out;
        // The recording platform keeps all its calls as text in one list. Those that start with
        // "event " are events, and cutting these six characters leaves the name.
        for (const auto& c : platform.calls) {
            if (c.starts_with("event ")) {
                out.push_back(c.substr(6));
            }
        }
        return out;
    }
    // Goes through the hub's static instance, so launch() must come first.
    void report(const char* text) { app::Communication::_instanca->LogFlurryEvent(text); }
};

TEST_F(UsageEventsHub, EventsBeforeTheStartUpCheckHasAnsweredAreDropped) {
    launch();
    // Reported before the first frame, when the service has not answered yet. The final check
    // finds only Ekran__Paint, so early events are dropped and not kept for later.
    report("Ekran: Library");
    world->frame(1.0f / 60); // the hub starts, the service answers; ready on the next frame
    EXPECT_TRUE(events().empty()) << "the launch event and the early one are lost";
    EXPECT_NE(std::find(platform.calls.begin(), platform.calls.end(), "analytics init"),
              platform.calls.end());
    world->frame(1.0f / 60);
    report("Ekran: Paint");
    EXPECT_EQ(events(), std::vector<std::string>{"Ekran__Paint"});
}

TEST_F(UsageEventsHub, AServiceThatCannotRunSendsNothingAllRun) {
    // Set before launch() because the hub asks the service during start-up.
    platform.analytics_ready = false;
    launch();
    test_fixtures::run_until_events_ready(*world);
    report("Ekran: Paint");
    EXPECT_TRUE(events().empty());
}

TEST_F(UsageEventsHub, TheUsersSwitchStopsEventsAndStartsThemAgain) {
    launch();
    test_fixtures::run_until_events_ready(*world);
    // The switch takes effect at the next report, without a restart.
    settings->set_string(app::k_usage_events_off, "sss");
    report("Klik: Undo");
    EXPECT_TRUE(events().empty());
    settings->remove(app::k_usage_events_off);
    report("Klik: Undo");
    // One event, not two: the one reported while the switch was set is not sent afterwards.
    EXPECT_EQ(events(), std::vector<std::string>{"Klik__Undo"});
}

} // namespace

// Every layer reports through `usage_event` without naming the hub: the hub is the link while
// it lives, and an event after it is gone goes nowhere instead of to a freed hub.
TEST_F(UsageEventsHub, TheHubIsTheLinkOfEveryReportWhileItLives) {
    launch();
    test_fixtures::run_until_events_ready(*world);
    app::usage_event("Ekran: Paint");
    EXPECT_EQ(events(), std::vector<std::string>{"Ekran__Paint"});
    world.reset();
    EXPECT_EQ(app::UsageEventsLink::instance, nullptr);
    app::usage_event("Ekran: Library");
    EXPECT_EQ(events(), std::vector<std::string>{"Ekran__Paint"});
}
