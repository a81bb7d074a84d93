// The sound player outlives the scene that made it: a main scene built anew on every load
// finds the one "Sounds" node and does not make another.

#include "app/scenes/sounds_scene.h"
#include "dialogs/sound_control.h"
#include "host/recording_services.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Registers a scene that builds the sound player, starts a loop on it and loads the scene three
// more times, checking that node, component and playback are still the same ones. This helper
// counts a node and everything below it by name, so a duplicate at any depth is found.
int nodes_named(const host::Node& parent, const std::string& name) {
    int n = parent.name() == name ? 1 : 0;
    for (const auto& child : parent.children()) {
        n += nodes_named(*child, name);
    }
    return n;
}

TEST(SoundsScene, OnePlayerSurvivesSceneReloadsAndKeepsPlaying) {
    auto settings = host::SettingsStore::open_in_memory();
    settings->set_string("MusicON", "sss");
    // Settings and platform are handed to the world as plain pointers, so they are declared before
    // it and destroyed after it.
    host::RecordingPlatform audio;
    host::Services services;
    services.settings = settings.get();
    services.audio = &audio;
    host::World world(services);
    int builds = 0;
    world.register_scene("main_scene", [&builds](host::World& w, host::Node& root) {
        ++builds;
        root.add_child("Screens");
        app::scenes::build_sounds(w, root);
    });
    world.start("main_scene");

    host::Node* node = world.find_any("Sounds");
    ASSERT_NE(node, nullptr);
    auto* sounds = node->get_component<app::SoundControl>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->Sounds.size(), 6u);
    // Slot 3 has no sound: code that walks the six slots has to expect null.
    EXPECT_EQ(sounds->Sounds[3], nullptr);
    sounds->PustiLoop(2);

    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        world.load_scene("main_scene");
        world.frame(1.0f / 60);
        world.frame(1.0f / 60);
        ASSERT_EQ(world.find_any("Sounds"), node);
        EXPECT_EQ(node->get_component<app::SoundControl>(), sounds);
        // The player may hang under either root, so both are counted; a second one made by a
        // reload would give 2.
        EXPECT_EQ(nodes_named(world.kept_root(), "Sounds") +
                      nodes_named(world.scene_root(), "Sounds"),
                  1);
        // The start counts as one build, so after the first reload (load 0) there are 2.
        EXPECT_EQ(builds, load + 2);
    }
    // The music went on through the loads: started once, never stopped.
    EXPECT_TRUE(sounds->Sounds[2]->is_playing());
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "audio play Sounds/2"), 1);
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "audio stop Sounds/2"), 0);
}

} // namespace
