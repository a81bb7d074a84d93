// The settings, rate and low-storage dialogs in the app: the settings dialog opened from the
// library and what each of its buttons leads to, the rate button that goes away once used, the
// storage check of each launch, and the rate dialog's answers with the picture's camera off
// while it is shown.

#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "paint_fixture.h"
#include "shell/communication.h"

#include <algorithm>

namespace {

using app_test::PaintApp;

class SettingsDialogApp : public PaintApp {
protected:
    // Launches the app over the data of earlier launches, with the free storage the platform
    // reports, and waits until the library takes input.
    void start(std::int64_t free = std::int64_t{8} << 30) {
        launch();
        m_platform->free = free;
        wait(0.3);
        ASSERT_EQ(switcher().shown_screen(), 0);
    }
    void open_settings() {
        click("SettingsButton");
        ASSERT_EQ(dialog(), 1);
    }
    [[nodiscard]] int dialog() {
        auto s = m_app.state(world());
        return s.count("dialog") ? std::stoi(s["dialog"]) : -1;
    }
    app::DialogsControl& dialogs() {
        return *world().find_any("DialogsControl")->get_component<app::DialogsControl>();
    }
    [[nodiscard]] int shown_entries() {
        int n = 0;
        for (const char* entry :
             {"RateButton", "MoreGamesButton", "CreditsButton", "MusicButton", "TutorialButton",
              "LanguageButton", "UsageDataButton", "RemindersButton"}) {
            n += world().find(entry) != nullptr;
        }
        return n;
    }
    [[nodiscard]] bool called(const std::string& call) const {
        return std::find(m_platform->calls.begin(), m_platform->calls.end(), call) !=
               m_platform->calls.end();
    }
};

TEST_F(SettingsDialogApp, EachEntryLeadsWhereItSays) {
    struct Case {
        const char* button;
        int screen; // the screen shown afterwards
        int dialog; // the dialog shown afterwards, -1 for none
    };
    // Entries that lead to another screen also close the dialog. The reset button stays on screen
    // 0 and replaces dialog 1 with the question, dialog 8, and MoreGamesButton leaves the settings
    // open.
    const Case cases[] = {
        {"TutorialButton", 10, -1}, {"CreditsButton", 9, -1},    {"LanguageButton", 5, -1},
        {"SubscribeButton", 6, -1}, {"ResetColorsButton", 0, 8}, {"CloseButton", 0, -1},
        {"MoreGamesButton", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        start();
        open_settings();
        click(c.button);
        EXPECT_EQ(dialog(), c.dialog);
        EXPECT_EQ(switcher().shown_screen(), c.screen);
    }
}

// "The app store" is the platform's: a phone's store pages, a desktop's software centre, or the
// website where there is none; the crown leads to subscriptions only where the store sells them.
TEST_F(SettingsDialogApp, StoreLinksAndTheCrownFollowThePlatformsStore) {
    using Store = host::RecordingPlatform::Store;
    struct Case {
        Store store;
        const char* app_page;
        const char* maker_page;
        bool crown;
    };
    const Case cases[] = {
        {Store::Phone, "https://play.google.com/store/apps/details?id=app.vintaro.coloring",
         "https://play.google.com/store/apps/developer?id=Vintaro", true},
        {Store::SoftwareCentre, "appstream://app.vintaro.coloring",
         "appstream://app.vintaro.coloring", false},
        {Store::None, "https://vintaro.app", "https://vintaro.app", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app_page);
        m_store = c.store;
        launch();
        settings().remove("IzasaoRate"); // the rate entry shows again
        start();
        m_platform->review_shown = false; // declined at once: the store page follows
        click("MoreGamesButton");         // the library's
        EXPECT_TRUE(called(std::string("open ") + c.maker_page));
        open_settings();
        EXPECT_EQ(world().find("SubscribeButton") != nullptr, c.crown);
        click("RateButton");
        EXPECT_TRUE(called(std::string("open ") + c.app_page));
    }
}

TEST_F(SettingsDialogApp, EveryAnswerOfTheClearPaletteQuestionComesBackToTheSettings) {
    for (const char* answer : {"YesButton", "NoButton", "CloseButton"}) {
        SCOPED_TRACE(answer);
        start();
        // Stored anew in each round, because the YesButton round removes it and the store is kept
        // for the next launch.
        settings().set_string("myColor0", "x");
        open_settings();
        click("ResetColorsButton");
        ASSERT_EQ(dialog(), 8);
        click(answer);
        EXPECT_EQ(dialog(), 1);
        // Only YesButton clears the colour. The std::string is needed for comparing text: two
        // const char pointers would compare addresses.
        EXPECT_EQ(settings().has("myColor0"), std::string(answer) != "YesButton");
    }
}

TEST_F(SettingsDialogApp, TheRateButtonIsUsedOnce) {
    start();
    open_settings();
    EXPECT_EQ(shown_entries(), 8);
    click("RateButton");
    EXPECT_EQ(dialog(), 1) << "the dialog stays open";
    EXPECT_EQ(settings().get_string("IzasaoRate"), "sss");
    EXPECT_TRUE(called("review"));
    EXPECT_TRUE(called("event Rate_Settings"));
    // Shown again, and after a return from the background, it has one entry fewer.
    click("CloseButton");
    open_settings();
    EXPECT_EQ(shown_entries(), 7);
    EXPECT_EQ(world().find("RateButton"), nullptr);
    EXPECT_NE(world().find("SettingsBackground7"), nullptr);
    EXPECT_EQ(world().find("SettingsBackground8"), nullptr);
}

TEST_F(SettingsDialogApp, AReturnFromTheBackgroundLaysTheDialogOutAgain) {
    start();
    open_settings();
    frames(1);
    settings().set_string("IzasaoRate", "sss");
    world().pause_notice(true);
    world().pause_notice(false);
    EXPECT_EQ(world().find("RateButton"), nullptr);
    EXPECT_NE(world().find("SettingsBackground7"), nullptr);
}

TEST_F(SettingsDialogApp, TheUsageDataSwitchStopsUsageEventsAndStartsThemAgain) {
    start();
    open_settings();
    EXPECT_NE(world().find("UsageDataOn"), nullptr);
    click("UsageDataButton");
    EXPECT_EQ(settings().get_string("UsageEventsOff"), "sss");
    EXPECT_NE(world().find("UsageDataOff"), nullptr);
    app::Communication::_instanca->LogFlurryEvent("Klik: Undo");
    // The platform gets the event name with the colon and the space each turned into an
    // underscore: "Klik: Undo" becomes "Klik__Undo". This check also proves that the match after
    // switching on again comes from the second event.
    EXPECT_FALSE(called("event Klik__Undo"));
    frames(2);
    click("UsageDataButton");
    EXPECT_FALSE(settings().has("UsageEventsOff"));
    app::Communication::_instanca->LogFlurryEvent("Klik: Undo");
    EXPECT_TRUE(called("event Klik__Undo"));
    // The switch is read again each time the dialog is shown.
    settings().set_string("UsageEventsOff", "sss");
    // Changing the store does not touch the open dialog; closing and opening it makes it read the
    // switch again.
    click("CloseButton");
    open_settings();
    EXPECT_NE(world().find("UsageDataOff"), nullptr);
}

// Reminders are on by default; switched off, what is scheduled is cancelled (with what would
// deliver it) and leaving schedules nothing; switched on again, leaving schedules as before.
TEST_F(SettingsDialogApp, TheRemindersSwitchStopsTheRemindersAndStartsThemAgain) {
    const auto scheduled = [this] {
        return std::count_if(m_platform->calls.begin(), m_platform->calls.end(),
                             [](const std::string& c) { return c.rfind("notify 10", 0) == 0; });
    };
    start();
    open_settings();
    EXPECT_NE(world().find("RemindersOn"), nullptr);
    m_platform->calls.clear();
    click("RemindersButton");
    EXPECT_EQ(settings().get_string("RemindersOff"), "sss");
    EXPECT_NE(world().find("RemindersOff"), nullptr);
    EXPECT_TRUE(called("notify cancel all"));
    app::Communication::_instanca->ScheudleNotif();
    EXPECT_EQ(scheduled(), 0) << "switched off, leaving schedules nothing";
    // The switch is read again each time the dialog is shown.
    click("CloseButton");
    open_settings();
    EXPECT_NE(world().find("RemindersOff"), nullptr);
    click("RemindersButton");
    EXPECT_FALSE(settings().has("RemindersOff"));
    EXPECT_NE(world().find("RemindersOn"), nullptr);
    app::Communication::_instanca->ScheudleNotif();
    EXPECT_EQ(scheduled(), 2);
}

TEST_F(SettingsDialogApp, TheMusicButtonSwitchesMusicAndSoundsOff) {
    start();
    open_settings();
    click("MusicButton");
    // Off is stored as a missing key and on as "sss", so the test looks for the key and not for a
    // value.
    EXPECT_FALSE(settings().has("MusicON"));
    EXPECT_NE(world().find("MusicOff"), nullptr);
    EXPECT_TRUE(called("audio stop Sounds/2"));
    // Cleared so that music started before the switch-off cannot satisfy the play check below.
    m_platform->calls.clear();
    click("MusicButton");
    EXPECT_EQ(settings().get_string("MusicON"), "sss");
    EXPECT_NE(world().find("MusicOn"), nullptr);
    EXPECT_TRUE(called("audio play Sounds/2"));
}

TEST_F(SettingsDialogApp, TheBackKeyClosesTheSettingsAndLeavesTheLibrary) {
    start();
    open_settings();
    input().key_released("back");
    frames(1);
    EXPECT_EQ(dialog(), -1);
    EXPECT_EQ(switcher().shown_screen(), 0);
    // One key release must not act twice: the wait gives the library time to open a question of
    // its own if the key had reached it too.
    wait(0.3);
    EXPECT_EQ(dialog(), -1) << "the library did not ask to quit";
}

TEST_F(SettingsDialogApp, TheCurrentLanguageShowsItsFlagAndName) {
    start();
    settings().set_string("jezik", "Tajlandski");
    open_settings();
    EXPECT_NE(world().find("FlagTajlandski"), nullptr);
    EXPECT_EQ(world().find("FlagEngleski"), nullptr);
    // The label shows the language's name in its own script, not the value kept in the settings.
    EXPECT_EQ(world().find("LanguageName")->get_component<host::TextLabel>()->text, "ภาษาไทย");
}

TEST_F(SettingsDialogApp, TheStorageCheckWarnsOncePerLaunchWhenStorageIsLow) {
    struct Case {
        const char* what;
        std::int64_t free;
        bool warns;
    };
    const std::int64_t mb = std::int64_t{1} << 20;
    // The limit is strict: 99 MB is 103809024 bytes and warns, while exactly 104857600 bytes does
    // not.
    const Case cases[] = {
        {"99 MB", 99 * mb, true},
        {"100 MB exactly", 100 * mb, false},
        {"plenty", std::int64_t{8} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.free);
        EXPECT_EQ(dialog(), c.warns ? 5 : -1);
        // The 100 MB case follows one that warned, so this also relies on each launch starting
        // with a new record of calls.
        EXPECT_EQ(called("event LowMemoryDialog"), c.warns);
        if (!c.warns) {
            continue;
        }
        click("OkButton");
        EXPECT_EQ(dialog(), -1);
        // A second load of the main scene in the same launch does not check again.
        world().load_scene("main_scene");
        wait(0.3);
        EXPECT_EQ(dialog(), -1);
        // The next launch does.
        start(c.free);
        EXPECT_EQ(dialog(), 5);
        // The back key closes the warning just as OkButton does above.
        input().key_released("back");
        frames(1);
        EXPECT_EQ(dialog(), -1);
    }
}

TEST_F(SettingsDialogApp, TheRateDialogsAnswersAndItsBackKey) {
    struct Case {
        const char* answer; // null: the back key
        const char* event;
        bool asks_the_store;
    };
    // CloseButton and the back key log different events, Rate2Dialog_CloseButton and
    // Rate2Dialog_Close, so each needs its own row.
    const Case cases[] = {
        {"YesButton", "event Rate2Dialog_YesButton", true},
        {"NoButton", "event Rate2Dialog_NoButton", false},
        {"CloseButton", "event Rate2Dialog_CloseButton", false},
        {nullptr, "event Rate2Dialog_Close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "back key");
        start();
        // The YesButton round stores this marker and the settings outlive the launch, so without
        // the removal every later row would find it set.
        settings().remove("IzasaoRate");
        // Fetched while the camera is still on and kept, as the same node is checked again after
        // the dialog switches it off.
        host::Node* main_cam = world().find_any("mainCam");
        // Opened directly, without the three share screens that normally lead to the question.
        dialogs().EnableDialog(4);
        frames(1);
        EXPECT_TRUE(called("event Rate2Dialog_Upaljen"));
        EXPECT_FALSE(main_cam->active_self()) << "the picture is not drawn under the dialog";
        const std::string question = world()
                                         .find("RateDialog2")
                                         ->find_in_children("Message")
                                         ->get_component<host::TextLabel>()
                                         ->text;
        EXPECT_NE(question.find("Vintaro"), std::string::npos) << question;
        EXPECT_EQ(question.find("[appname]"), std::string::npos) << question;
        if (c.answer) {
            click(c.answer);
        } else {
            input().key_released("back");
            frames(1);
        }
        EXPECT_EQ(dialog(), -1);
        EXPECT_TRUE(main_cam->active_self());
        EXPECT_TRUE(called(c.event));
        EXPECT_EQ(called("review"), c.asks_the_store);
        // Only YesButton stores the marker here. When the third share screen opens the question,
        // the marker is stored at once, so that write belongs to the share path and not to the
        // dialog.
        EXPECT_EQ(settings().has("IzasaoRate"), c.asks_the_store);
    }
}

} // namespace
