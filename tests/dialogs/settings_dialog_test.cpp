// The settings dialog on a small world: which entries show and where, with the background and
// place that fit their number; the music switch and its key; the current language's flag and
// name; and what each button does.

#include "dialogs/settings_dialog.h"
#include "engine/engine_links.h"
#include "fixtures/usage_events_ready.h"
#include "host/recording_services.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "recording_dialog_switcher.h"
#include "screens/screens_control.h"
#include "shell/communication.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the dialog asks of the sound player, the screen switcher and the dialog switcher.
class Sounds : public host::Component, public app::SoundLink {
public:
    // All three kinds of call share one list, so a test can check the order of the click sound and
    // the music loop.
    std::vector<std::string> calls;
    void PustiZvuk(int i) override { calls.push_back("play " + std::to_string(i)); }
    void PustiLoop(int i) override { calls.push_back("loop " + std::to_string(i)); }
    void ZaustaviLoop(int i) override { calls.push_back("stop " + std::to_string(i)); }
};
// Keeps only the screen numbers, since closing and opening dialogs is recorded by the separate
// dialog switcher. The two lists do not tell which of a close and a screen change came first.
class Screens : public app::NavigationLink {
public:
    std::vector<int> shown;
    void show(app::Screen screen) override { shown.push_back(app::index(screen)); }
    void show(app::Dialog) override {}
    void TurnOffAllDialogs() override {}
    void DestroyInActiveScreens() override {}
};

// The dialog with seven slots (slot 1 filled too, to see it stay hidden), six places, six
// backgrounds, the two music looks, the 26 flags and the two language labels, built hidden.
class SettingsDialogTest : public ::testing::Test {
protected:
    // Builds everything anew, so a test can call it once per case and start each time with an
    // empty store, empty records and a hidden dialog. Values set on the previous dialog or store
    // are lost.
    void make_world(bool with_sounds, bool with_hub) {
        // The old world goes first because it was given a plain pointer to the settings store that
        // is replaced just below.
        world.reset();
        app::reset_all_statics();
        settings = host::SettingsStore::open_in_memory();
        // These recorders belong to the fixture and outlive each world, so calls from an earlier
        // case would otherwise remain in them.
        platform.calls.clear();
        dialogs.calls.clear();
        screens.shown.clear();
        host::Services services;
        services.settings = settings.get();
        platform.install(services.platform);
        world = std::make_unique<host::World>(services, 100, 200);
        world->register_scene("test", [=, this](host::World&, host::Node& root) {
            // The sounds pointer is set only in a world that has a player, so tests must not read
            // it after passing false.
            if (with_sounds) {
                sounds = &root.add_child("Sounds").add_component<Sounds>();
            }
            if (with_hub) {
                root.add_child("Communication").add_component<app::Communication>();
            }
            host::Node& node = root.add_child("SettingsDialog");
            dialog = &node.add_component<app::SettingsDialog>();
            dialog->dialogCon = &dialogs;
            dialog->screenControl = &screens;
            for (int slot = 0; slot < 7; ++slot) {
                dialog->buttons.push_back(&node.add_child("Slot" + std::to_string(slot)));
            }
            // The numbers make the layout easy to check: place k is k units down, and holder
            // position k is k / 2 units up. Five entries thus use places 0 to -4, background 4 and
            // a dialog height of 2.
            for (int k = 0; k < 6; ++k) {
                dialog->pozBut.push_back({0, -static_cast<float>(k), 0});
                dialog->backgrounds.push_back(&node.add_child("Background" + std::to_string(k)));
                dialog->holderPositions.push_back({100, static_cast<float>(k) / 2, -5});
            }
            dialog->musicOnOff = {&node.add_child("MusicOn"), &node.add_child("MusicOff")};
            for (std::size_t i = 0; i < app::k_language_count; ++i) {
                dialog->flags.push_back(&node.add_child("Flag" + std::to_string(i)));
            }
            dialog->imeJezika = &node.add_child("Name").add_component<host::TextLabel>();
            dialog->imeJezika1 = &node.add_child("Shadow").add_component<host::TextLabel>();
            // Hidden until show(), so that a test can store keys and set the dialog's switches
            // before they are read.
            node.set_active(false);
        });
        world->start("test");
        test_fixtures::run_until_events_ready(*world);
    }
    void SetUp() override { make_world(true, false); }
    void TearDown() override {
        world.reset();
        app::reset_all_statics();
    }

    // Activating the node is enough for the dialog to lay itself out. Tests check the result
    // straight away, without running a frame.
    void show() { dialog->node().set_active(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->frame(1.0f / 60);
        }
    }
    // Lists slots by rising number, which equals the stacking order only because entries are
    // stacked by slot number.
    [[nodiscard]] std::vector<int> shown_slots() const {
        std::vector<int> out;
        for (int slot = 0; slot < 7; ++slot) {
            if (dialog->buttons[static_cast<std::size_t>(slot)]->active_self()) {
                out.push_back(slot);
            }
        }
        return out;
    }
    // Gives -1 when no background is shown, and fails the test if more than one is.
    [[nodiscard]] int shown_background() const {
        int shown = -1;
        for (int k = 0; k < 6; ++k) {
            if (dialog->backgrounds[static_cast<std::size_t>(k)]->active_self()) {
                EXPECT_EQ(shown, -1) << "two backgrounds shown";
                shown = k;
            }
        }
        return shown;
    }
    // Works like shown_background(); here -1 is also an expected result, for a stored language the
    // dialog does not know.
    [[nodiscard]] int shown_flag() const {
        int shown = -1;
        for (std::size_t i = 0; i < dialog->flags.size(); ++i) {
            if (dialog->flags[i]->active_self()) {
                EXPECT_EQ(shown, -1) << "two flags shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    // Declared before the world, so the store is destroyed after it even without the reset in
    // TearDown.
    std::unique_ptr<host::SettingsStore> settings = host::SettingsStore::open_in_memory();
    host::RecordingPlatform platform;
    Screens screens;
    dialogs_test::RecordingDialogSwitcher dialogs;
    std::unique_ptr<host::World> world;
    app::SettingsDialog* dialog = nullptr;
    Sounds* sounds = nullptr;
};

TEST_F(SettingsDialogTest, ShowsTheOfferedEntriesFromTheTopOnTheBackgroundOfTheirNumber) {
    struct Case {
        const char* what;
        bool rated, moregames, musicB, tutB, langB;
        std::vector<int> slots; // shown, in the order they stack
    };
    // Rating removes slot 0, moregames and tutB together account for slots 2 and 5, and musicB and
    // langB for slots 4 and 6. Slot 3 depends on none of them.
    const Case cases[] = {
        {"everything offered", false, true, true, true, true, {0, 2, 3, 4, 5, 6}},
        {"after rating", true, true, true, true, true, {2, 3, 4, 5, 6}},
        {"no more apps, no tutorial", false, false, true, false, true, {0, 3, 4, 6}},
        {"no music, no language", true, true, false, true, false, {2, 3, 5}},
        {"only the slot always shown", true, false, false, false, false, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_world(true, false);
        if (c.rated) {
            settings->set_string("IzasaoRate", "sss");
        }
        dialog->moregames = c.moregames;
        dialog->musicB = c.musicB;
        dialog->tutB = c.tutB;
        dialog->langB = c.langB;
        show();
        const int n = static_cast<int>(c.slots.size());
        EXPECT_EQ(shown_slots(), c.slots) << "slot 1 never shows";
        EXPECT_EQ(dialog->activeNum, n);
        // Counted out of six, not seven, because slot 1 is never offered. With slots 0, 3, 4 and 6
        // shown, 4 are active and 2 inactive.
        EXPECT_EQ(dialog->inActiveNum, 6 - n);
        // Entries close up over the gaps: with slots 0, 3, 4 and 6 shown, slot 3 takes place 1 at
        // height -1 and slot 6 takes place 3 at height -3.
        for (int k = 0; k < n; ++k) {
            const host::Node& b = *dialog->buttons[static_cast<std::size_t>(c.slots[k])];
            EXPECT_FLOAT_EQ(b.local_position.y, -static_cast<float>(k)) << "slot " << c.slots[k];
        }
        EXPECT_EQ(shown_background(), n - 1);
        // Raising the dialog by half the stack's height keeps the entries centred. Four entries at
        // 0 to -3 with the dialog at 1.5 end up between 1.5 and -1.5.
        EXPECT_FLOAT_EQ(dialog->node().local_position.y, static_cast<float>(n - 1) / 2);
    }
}

TEST_F(SettingsDialogTest, AReturnFromTheBackgroundDropsARateButtonUsedMeanwhile) {
    show();
    frames(1); // started
    ASSERT_EQ(dialog->activeNum, 6);
    settings->set_string("IzasaoRate", "sss");
    world->pause_notice(true);
    EXPECT_EQ(dialog->activeNum, 6) << "going away changes nothing";
    // Only the return reads the rating key again. Slot 0 drops out, so six entries become five and
    // background 5 gives way to background 4.
    world->pause_notice(false);
    EXPECT_EQ(dialog->activeNum, 5);
    EXPECT_EQ(shown_background(), 4);
    EXPECT_FALSE(dialog->buttons[0]->active_self());
}

TEST_F(SettingsDialogTest, TheMusicButtonSwitchesTheKeyTheLookAndTheMusic) {
    // The key and the look must change even when there is no player to start or stop.
    for (const bool with_sounds : {true, false}) {
        SCOPED_TRACE(with_sounds ? "with a sound player" : "without one");
        make_world(with_sounds, false);
        // Music counts as on when this key exists, and the showing reads it, so it is stored
        // before show().
        settings->set_string("MusicON", "sss");
        show();
        EXPECT_TRUE(dialog->music);
        EXPECT_TRUE(dialog->musicOnOff[0]->active_self());
        EXPECT_FALSE(dialog->musicOnOff[1]->active_self());

        dialog->ClickOn("MusicButton");
        // Switching off removes the key instead of storing another value.
        EXPECT_FALSE(settings->has("MusicON"));
        EXPECT_FALSE(dialog->musicOnOff[0]->active_self());
        EXPECT_TRUE(dialog->musicOnOff[1]->active_self());

        dialog->ClickOn("MusicButton");
        EXPECT_EQ(settings->get_string("MusicON"), "sss");
        EXPECT_TRUE(dialog->musicOnOff[0]->active_self());
        if (with_sounds) {
            // The show starts the music; each switch stops or starts it, after the click sound.
            EXPECT_EQ(sounds->calls,
                      (std::vector<std::string>{"loop 2", "play 0", "stop 2", "play 0", "loop 2"}));
        }
    }
}

TEST_F(SettingsDialogTest, AShowingReadsTheMusicStateStoredElsewhere) {
    // The new store has no music key, which means off. The showing therefore stops loop 2, and no
    // click sound is played because nothing was pressed.
    show();
    EXPECT_FALSE(dialog->music);
    EXPECT_TRUE(dialog->musicOnOff[1]->active_self());
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"stop 2"}));
}

TEST_F(SettingsDialogTest, ShowsTheCurrentLanguagesFlagAndName) {
    struct Case {
        const char* stored; // null: no key
        int flag;           // -1: none shown
        const char* label;
    };
    // Without a key the dialog falls back to English and flag 0. An unknown name shows no flag and
    // leaves both labels as they were.
    const Case cases[] = {
        {"Tajlandski", 14, "ภาษาไทย"},
        {nullptr, 0, "ENGLISH"},
        {"Rumunski", 25, "ROMANIAN"},
        // In visual order with joined letters, as a label draws it.
        {"Arapski", 6, "\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
        {"Klingonski", -1, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        make_world(true, false);
        if (c.stored) {
            settings->set_string("jezik", c.stored);
        }
        // A marker text that no language uses, so the test can tell a label that was written from
        // one that was left alone.
        dialog->imeJezika->text = "before";
        dialog->imeJezika1->text = "before";
        show();
        EXPECT_EQ(shown_flag(), c.flag);
        EXPECT_EQ(dialog->imeJezika->text, c.label);
        EXPECT_EQ(dialog->imeJezika1->text, c.label);
    }
}

TEST_F(SettingsDialogTest, EachButtonDoesItsPartInTheOrderOfTheRules) {
    struct Case {
        const char* name;
        std::vector<std::string> dialog_calls;
        std::vector<int> screens;
    };
    // Screen and dialog numbers are the slots they land on. Resetting the colors closes this
    // dialog before opening dialog 8, while the rate and more-games buttons leave it open.
    const Case cases[] = {
        {"CloseButton", {"close all"}, {}},
        {"TutorialButton", {"close all"}, {10}},
        {"CreditsButton", {"close all"}, {9}},
        {"LanguageButton", {"close all"}, {5}},
        {"SubscribeButton", {"close all"}, {6}},
        {"ResetColorsButton", {"close all", "open 8"}, {}},
        {"RateButton", {}, {}},
        {"MoreGamesButton", {}, {}},
        // Containment, first rule first: a close button of any name closes.
        {"MusicCloseButton", {"close all"}, {}},
        {"Block", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_world(true, false);
        show();
        // Showing the dialog already sends "stop 2" to the player, which would otherwise stand in
        // front of the click sound.
        sounds->calls.clear();
        dialog->ClickOn(c.name);
        EXPECT_EQ(dialogs.calls, c.dialog_calls);
        EXPECT_EQ(screens.shown, c.screens);
        // The click sound is expected exactly for names containing "Button", so "Block" must not
        // start with it. Looking at the first call also proves that the click comes before any
        // music change.
        const bool button = std::string(c.name).find("Button") != std::string::npos;
        EXPECT_EQ(!sounds->calls.empty() && sounds->calls.front() == "play 0", button);
    }
}

TEST_F(SettingsDialogTest, TheRateButtonAsksTheHubAndKeepsTheDialogOpen) {
    for (const bool with_hub : {true, false}) {
        SCOPED_TRACE(with_hub ? "with the hub" : "without it");
        make_world(true, with_hub);
        show();
        // Drops whatever was recorded while starting and showing, so the exact comparison below
        // sees this click alone.
        platform.calls.clear();
        dialog->ClickOn("RateButton");
        EXPECT_EQ(settings->get_string("IzasaoRate"), "sss") << "stored in every case";
        EXPECT_TRUE(dialogs.calls.empty());
        const std::vector<std::string> asked = {"review", "event Rate_Settings"};
        // The review is requested before the usage event is sent, and without the hub neither
        // reaches the platform.
        EXPECT_EQ(platform.calls, with_hub ? asked : std::vector<std::string>{});
        dialog->ClickOn("MoreGamesButton");
        // The list still holds the calls of the rate button, so the event is searched for instead
        // of comparing the whole list. Without the hub the click only has to return.
        if (with_hub) {
            EXPECT_NE(std::find(platform.calls.begin(), platform.calls.end(), "event MoreGames"),
                      platform.calls.end());
        }
    }
}

} // namespace
