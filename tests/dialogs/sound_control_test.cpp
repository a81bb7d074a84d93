/*
 * Builds a small world around one SoundControl and observes it from two sides: the calls noted by
 * a recording audio service and the playing state of the players in Sounds. The sound switch is
 * the stored MusicON string, which the tests set or remove while the component is alive. SetUp
 * builds the usual world; a test that needs fresh players or no audio service calls make_world
 * again, and the last test builds its own world with players that remember volume and looping. The
 * store and the recorder outlast each world they serve, so settings and noted calls carry over
 * when a world is replaced.
 */
#include "dialogs/sound_control.h"
#include "fixtures/log_capture.h"
#include "host/recording_services.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Operation = void (app::SoundControl::*)(int);

// A world whose scene holds only the sound player, with the clips of every sound index, over
// an in-memory settings store and a recording audio service (or none).
class SoundControlTest : public ::testing::Test {
protected:
    // Can be called again within a test: the old world is destroyed and sounds is set to the new
    // component, so a component or player pointer kept from before the call must not be used.
    void make_world(host::AudioService* audio) {
        host::Services services;
        services.settings = settings.get();
        services.audio = audio;
        world = std::make_unique<host::World>(services);
        world->register_scene("test", [this](host::World&, host::Node& root) {
            sounds = &root.add_child("Sounds").add_component<app::SoundControl>();
            // The position in this list is the sound index, and each resource is named after it so
            // that tests can build the clip name from the index. Tests depend on index 2 looping,
            // on index 3 being empty and on 6 being the first index past the end.
            sounds->clips = {{.resource = "Sounds/0"},
                             {.resource = "Sounds/1"},
                             {.resource = "Sounds/2", .loop = true},
                             {},
                             {.resource = "Sounds/4"},
                             {.resource = "Sounds/5"}};
        });
        world->start("test");
    }
    void SetUp() override { make_world(&recorder); }

    void sounds_on(bool on) {
        if (on) {
            settings->set_string("MusicON", "sss");
        } else {
            // Off is the absence of the key, not a different value stored under it.
            settings->remove("MusicON");
        }
    }
    // Counts entries equal to the whole string, so both the operation and the clip must match.
    [[nodiscard]] long calls(const std::string& call) const {
        return std::count(recorder.calls.begin(), recorder.calls.end(), call);
    }

    // Members are destroyed in reverse order, so the world goes first, while the store and
    // recorder it was given as raw pointers still exist. Keep both declared above it.
    std::unique_ptr<host::SettingsStore> settings = host::SettingsStore::open_in_memory();
    host::RecordingPlatform recorder;
    std::unique_ptr<host::World> world;
    // Not owned: the component belongs to the current world.
    app::SoundControl* sounds = nullptr;
};

TEST_F(SoundControlTest, PlaysOnlyWhileSoundsAreOnAndNeverRestartsAPlayingSound) {
    struct Case {
        const char* what;
        Operation play;
        int index;
        bool on;
        int times; // calls before the one checked
        long plays;
    };
    const Case cases[] = {
        {"effect, sounds off", &app::SoundControl::PustiZvuk, 0, false, 1, 0},
        {"music, sounds off", &app::SoundControl::PustiLoop, 2, false, 1, 0},
        {"effect, sounds on", &app::SoundControl::PustiZvuk, 5, true, 1, 1},
        {"music, sounds on", &app::SoundControl::PustiLoop, 2, true, 1, 1},
        {"effect again while playing", &app::SoundControl::PustiZvuk, 1, true, 3, 1},
        {"music again while playing", &app::SoundControl::PustiLoop, 2, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A sound left playing by an earlier row would spoil a later one: both rows with sounds on
        // play music 2, and in the same world the second would record no play at all.
        make_world(&recorder);
        // The recorder is shared by the rows, so without this the last row would also count the
        // play of the earlier music row and see 2 instead of 1.
        recorder.calls.clear();
        sounds_on(c.on);
        for (int i = 0; i < c.times; ++i) {
            (sounds->*c.play)(c.index);
        }
        const std::string clip = "Sounds/" + std::to_string(c.index);
        EXPECT_EQ(calls("audio play " + clip), c.plays);
        EXPECT_EQ(sounds->Sounds[c.index]->is_playing(), c.plays > 0);
    }
}

TEST_F(SoundControlTest, StoppedOrPausedMusicStartsAgainFromTheBeginning) {
    struct Case {
        const char* what;
        Operation halt;
        const char* call;
    };
    const Case cases[] = {
        {"ZaustaviLoop", &app::SoundControl::ZaustaviLoop, "audio stop Sounds/2"},
        {"ZaustaviZvuk", &app::SoundControl::ZaustaviZvuk, "audio stop Sounds/2"},
        {"PuzirajLoop", &app::SoundControl::PuzirajLoop, "audio pause Sounds/2"},
    };
    sounds_on(true);
    // The rows share one world, so each must end with the music halted; otherwise the first
    // PustiLoop of the next row would find it playing and record nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.calls.clear();
        sounds->PustiLoop(2);
        (sounds->*c.halt)(2);
        EXPECT_FALSE(sounds->Sounds[2]->is_playing());
        // Counted before the second halt below, which is why exactly one is expected.
        EXPECT_EQ(calls(c.call), 1);
        // Music switched off stops it; switched on again, it plays anew.
        sounds->PustiLoop(2);
        // One play from before the halt and one from after it. If the halted music still counted
        // as playing, the second PustiLoop would be ignored and this would be 1.
        EXPECT_EQ(calls("audio play Sounds/2"), 2);
        (sounds->*c.halt)(2);
    }
    // Stopping needs no sound switch: with sounds off the music still stops.
    sounds->PustiLoop(2);
    // The switch goes off only after the music has started, because PustiLoop starts nothing while
    // sounds are off.
    sounds_on(false);
    sounds->ZaustaviLoop(2);
    EXPECT_FALSE(sounds->Sounds[2]->is_playing());
}

TEST_F(SoundControlTest, IndexesWithoutASoundDoNothing) {
    const Operation operations[] = {
        &app::SoundControl::PustiZvuk,    &app::SoundControl::PustiLoop,
        &app::SoundControl::ZaustaviLoop, &app::SoundControl::ZaustaviZvuk,
        &app::SoundControl::PuzirajLoop,
    };
    // With sounds off the two play operations would be silent anyway, and the check for no
    // recorded calls would prove nothing about their index handling.
    sounds_on(true);
    recorder.calls.clear();
    for (Operation op : operations) {
        // One below the range, the first index past the six clips, and one far outside.
        for (int index : {-1, 6, 1000}) {
            // A new capture for each call, so the count of one line belongs to this index alone.
            host_test::LogCapture log;
            (sounds->*op)(index);
            EXPECT_EQ(log.count(), 1u) << index;
            EXPECT_TRUE(log.mentions("sounds: no sound " + std::to_string(index)));
        }
        // Index 3 is an unused slot of the table: silent, and not a mistake worth a line.
        host_test::LogCapture log;
        (sounds->*op)(3);
        EXPECT_EQ(log.count(), 0u);
    }
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(SoundControlTest, WithoutAnAudioServiceEverySoundIsSilent) {
    host_test::LogCapture log;
    // The capture has to exist before this call, since the message is logged while the world is
    // being built.
    make_world(nullptr);
    EXPECT_TRUE(log.mentions("no audio service"));
    sounds_on(true);
    ASSERT_EQ(sounds->Sounds.size(), 6u);
    // The slots exist but hold null players. The five calls have no expectation of their own: they
    // pass by returning without touching the null pointer, and with sounds on the switch does not
    // turn the play calls away early.
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(sounds->Sounds[index], nullptr);
        sounds->PustiZvuk(index);
        sounds->PustiLoop(index);
        sounds->PuzirajLoop(index);
        sounds->ZaustaviZvuk(index);
        sounds->ZaustaviLoop(index);
    }
}

TEST_F(SoundControlTest, PlayersTakeTheSceneVolumeAndLooping) {
    // The recorder's players do not tell their loop or volume; these remember them.
    struct Remembering : host::AudioService {
        struct Player : host::AudioPlayer {
            // The defaults differ from what the scene asks of one clip each: volume 0.25 for the
            // effect and looping for the music. Those two expectations can therefore hold only if
            // the setters were called.
            bool playing = false, loop = false;
            float volume = 1;
            void play() override { playing = true; }
            void stop() override { playing = false; }
            void pause() override { playing = false; }
            bool is_playing() const override { return playing; }
            void set_loop(bool l) override { loop = l; }
            void set_volume(float v) override { volume = v; }
        };
        std::unique_ptr<host::AudioPlayer> make_player(const std::string&) override {
            return std::make_unique<Player>();
        }
    } audio;
    // The audio object is declared before the world and so outlives it, as the raw pointer in the
    // services requires.
    host::Services services;
    services.settings = settings.get();
    services.audio = &audio;
    host::World w(services);
    app::SoundControl* made = nullptr;
    w.register_scene("test", [&](host::World&, host::Node& root) {
        made = &root.add_child("Sounds").add_component<app::SoundControl>();
        made->clips = {{.resource = "Sounds/0", .volume = 0.25f},
                       {.resource = "Sounds/2", .loop = true}};
    });
    w.start("test");
    ASSERT_EQ(made->Sounds.size(), 2u);
    // The downcast is valid because the players of this world come from make_player above, which
    // creates no other type.
    auto* effect = static_cast<Remembering::Player*>(made->Sounds[0].get());
    auto* music = static_cast<Remembering::Player*>(made->Sounds[1].get());
    EXPECT_FLOAT_EQ(effect->volume, 0.25f);
    EXPECT_FALSE(effect->loop);
    EXPECT_FLOAT_EQ(music->volume, 1);
    EXPECT_TRUE(music->loop);
}

} // namespace
