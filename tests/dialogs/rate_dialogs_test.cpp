// The two rating dialogs on a small world: what each answer does and reports, the back key's
// report, the main camera switched off while the rate dialog is shown, and the first question
// leading on to the rate dialog.

#include "dialogs/rate_dialog1.h"
#include "dialogs/rate_dialog2.h"
#include "fixtures/usage_events_ready.h"
#include "host/input.h"
#include "host/recording_services.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "recording_dialog_switcher.h"
#include "shell/communication.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A world with the services hub (or none), a main camera node and one rating dialog, hidden.
class RateDialogsTest : public ::testing::Test {
protected:
    // Builds a fresh world around one dialog of type T and returns it, still hidden, so a test can
    // set its fields before set_active(true) shows it. The world owns the dialog: the reference is
    // good only until the next make_world or TearDown.
    template <typename T> T& make_world(bool with_hub) {
        // The old world goes first, since it was given a raw pointer to the settings store that is
        // replaced two lines further down.
        world.reset();
        app::reset_all_statics();
        settings = host::SettingsStore::open_in_memory();
        // The recorders are members that outlive each world. Tests that loop over cases compare
        // whole call lists, so calls left from the case before would make them fail.
        platform.calls.clear();
        dialogs.calls.clear();
        host::Services services;
        services.settings = settings.get();
        platform.install(services.platform);
        world = std::make_unique<host::World>(services, 100, 200);
        world->set_input_source(&input);
        T* made = nullptr;
        // The scene builder writes to the local variable made by reference, so the scene may only
        // be started while this function is still running.
        world->register_scene("test", [&, with_hub](host::World&, host::Node& root) {
            if (with_hub) {
                root.add_child("Communication").add_component<app::Communication>();
            }
            main_cam = &root.add_child("mainCam");
            host::Node& node = root.add_child("Dialog");
            made = &node.add_component<T>();
            made->dialogCon = &dialogs;
            node.set_active(false);
        });
        world->start("test");
        test_fixtures::run_until_events_ready(*world);
        return *made;
    }
    // The statics are reset after the world is gone, so anything its nodes change in them on the
    // way down is wiped as well and the next test starts even.
    void TearDown() override {
        world.reset();
        app::reset_all_statics();
    }
    // The usage events the dialog reported (not the hub's own report of its start).
    [[nodiscard]] std::vector<std::string> events() const {
        // Keeps the calls with the prefix "event " and cuts its six characters, so "event
        // Rate2Dialog_Close" becomes "Rate2Dialog_Close". Other calls, such as "review", are
        // passed over.
        std::vector<std::string> out;
        for (const std::string& call : platform.calls) {
            if (call.starts_with("event ") && call != "event UpaljenIgra") {
                out.push_back(call.substr(6));
            }
        }
        return out;
    }
    // The release is only collected by the input source; the frame after it is what lets the
    // dialog see it.
    void back_key() {
        input.key_released("back");
        world->frame(1.0f / 60);
    }

    // The world is declared after the store, the recorders and the input it points to, so it is
    // also destroyed before them.
    std::unique_ptr<host::SettingsStore> settings;
    host::RecordingPlatform platform;
    host::InputCollector input;
    dialogs_test::RecordingDialogSwitcher dialogs;
    std::unique_ptr<host::World> world;
    // Owned by the world and set anew by each make_world.
    host::Node* main_cam = nullptr;
};

TEST_F(RateDialogsTest, TheRateDialogsAnswersCloseItAndReportThemselves) {
    struct Case {
        const char* name;
        bool asks_the_store;
        std::string event;
    };
    const Case cases[] = {
        {"CloseButton", false, "Rate2Dialog_CloseButton"},
        {"YesButton", true, "Rate2Dialog_YesButton"},
        {"NoButton", false, "Rate2Dialog_NoButton"},
    };
    // Each answer gets its own world and store, because YesButton leaves a key behind that would
    // spoil the check for NoButton.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& dialog = make_world<app::RateDialog2>(true);
        dialog.node().set_active(true);
        dialog.ClickOn(c.name);
        EXPECT_EQ(dialogs.calls, std::vector<std::string>{"close all"});
        // The first event comes from showing the dialog, the second from the answer.
        EXPECT_EQ(events(), (std::vector<std::string>{"Rate2Dialog_Upaljen", c.event}));
        const bool asked = std::find(platform.calls.begin(), platform.calls.end(), "review") !=
                           platform.calls.end();
        EXPECT_EQ(asked, c.asks_the_store);
        // The key is written together with the request to the store, so only YesButton leaves it.
        EXPECT_EQ(settings->has("IzasaoRate"), c.asks_the_store);
    }
}

TEST_F(RateDialogsTest, WithoutTheHubYesStillMarksTheQuestionAnswered) {
    auto& dialog = make_world<app::RateDialog2>(false);
    dialog.node().set_active(true);
    dialog.ClickOn("YesButton");
    // The dialog has to write the key itself, without counting on the hub, while the platform
    // hears of neither a review nor an event.
    EXPECT_EQ(settings->get_string("IzasaoRate"), "sss");
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"close all"});
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(RateDialogsTest, TheMainCameraIsOffWhileTheRateDialogIsShown) {
    auto& dialog = make_world<app::RateDialog2>(true);
    // The camera is handed over before the dialog is shown, because showing it is what switches
    // the camera off.
    dialog.mainCam = main_cam;
    dialog.node().set_active(true);
    EXPECT_FALSE(main_cam->active_self());
    EXPECT_TRUE(app::DialogsControlStatics::dialogActive);
    // Hidden by hand: the recording switcher only notes "close all" and leaves the node active.
    dialog.node().set_active(false);
    EXPECT_TRUE(main_cam->active_self());
    EXPECT_FALSE(app::DialogsControlStatics::dialogActive);
}

TEST_F(RateDialogsTest, TheBackKeyReportsACloseAndCloses) {
    {
        SCOPED_TRACE("rate dialog");
        auto& dialog = make_world<app::RateDialog2>(true);
        dialog.node().set_active(true);
        back_key();
        // The back key reports Rate2Dialog_Close, unlike the close button of this dialog, which
        // reports Rate2Dialog_CloseButton.
        EXPECT_EQ(events(), (std::vector<std::string>{"Rate2Dialog_Upaljen", "Rate2Dialog_Close"}));
        EXPECT_EQ(dialogs.calls, std::vector<std::string>{"close all"});
    }
    {
        SCOPED_TRACE("first question");
        // This replaces the world of the block above, so the first dialog no longer exists from
        // here on.
        auto& dialog = make_world<app::RateDialog1>(true);
        dialog.node().set_active(true);
        back_key();
        EXPECT_EQ(events(), (std::vector<std::string>{"Rate1Dialog_Upaljen", "Rate1Dialog_Close"}));
        EXPECT_EQ(dialogs.calls, std::vector<std::string>{"close all"});
    }
}

TEST_F(RateDialogsTest, TheFirstQuestionsHappyAnswerLeadsToTheRateDialog) {
    struct Case {
        const char* name;
        std::vector<std::string> dialog_calls;
        const char* event;
    };
    const Case cases[] = {
        {"CloseButton", {"close all"}, "Rate1Dialog_Close"},
        {"GreenButton", {"close all", "open 4"}, "Rate1Dialog_GreenButton"},
        {"GrayButton", {"close all"}, "Rate1Dialog_GrayButton"},
        {"RedButton", {"close all"}, "Rate1Dialog_RedButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& dialog = make_world<app::RateDialog1>(true);
        dialog.node().set_active(true);
        EXPECT_TRUE(app::DialogsControlStatics::dialogActive);
        dialog.ClickOn(c.name);
        // The lists are compared in order: for GreenButton everything is closed first and dialog 4
        // opened after it. The other way round, the closing would take the new dialog down too.
        EXPECT_EQ(dialogs.calls, c.dialog_calls);
        EXPECT_EQ(events(), (std::vector<std::string>{"Rate1Dialog_Upaljen", c.event}));
        EXPECT_FALSE(settings->has("IzasaoRate")) << "only the rate dialog marks it";
    }
}

} // namespace
