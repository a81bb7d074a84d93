#pragma once

// A small world for the screens that the settings dialog opens over another: an in-memory
// settings store, the built-in language files, recording platform services, an interface
// camera, a sound player on "Sounds" that counts its sounds, and a screen switcher over
// twelve screens "S0" to "S11" whose dialogs are recorded. A test builds its screen on one of
// the screen nodes.

#include "engine/engine_links.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/recording_services.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace screens_test {

class CountingSounds : public host::Component, public app::SoundLink {
public:
    std::vector<int> played;
    void PustiZvuk(int index) override { played.push_back(index); }
    void PustiLoop(int) override {}
    void ZaustaviLoop(int) override {}
};

class RecordingDialogs : public app::NavigationLink {
public:
    std::vector<int> opened;
    void show(app::Dialog dialog) override { opened.push_back(app::index(dialog)); }
    void show(app::Screen) override {}
    void TurnOffAllDialogs() override {}
    void DestroyInActiveScreens() override {}
};

class PageWorld : public ::testing::Test {
protected:
    void SetUp() override { app::reset_all_statics(); }
    void TearDown() override {
        m_world.reset();
        app::reset_all_statics();
    }

    // Builds the world at a screen size; `build` puts the screen's component on `page`.
    void start(int width, int height, int page,
               const std::function<void(host::Node& root, host::Node& page)>& build) {
        host::Services services;
        services.settings = m_settings.get();
        services.resources = &m_resources;
        m_platform.install(services.platform);
        m_world = std::make_unique<host::World>(services, width, height);
        m_world->set_input_source(&m_input);
        m_world->register_scene("scene", [this, page, build](host::World&, host::Node& root) {
            host::Node& cam = root.add_child("HUDCamera");
            cam.local_position = {0, 0, -10};
            hud = &cam.add_component<host::Camera>();
            sounds = &root.add_child("Sounds").add_component<CountingSounds>();
            host::Node& holder = root.add_child("Screens");
            control = &holder.add_component<app::ScreensControl>();
            control->dialogCon = &dialogs;
            for (int i = 0; i < 12; ++i) {
                host::Node& s = holder.add_child("S" + std::to_string(i));
                s.set_active(false);
                control->screens.push_back(&s);
            }
            build(root, *control->screens[static_cast<std::size_t>(page)]);
        });
        m_world->start("scene");
        // The second frame runs what the start queued for the main thread (the hub's check of
        // the installed apps), so a test hears only what its own steps ask of the platform.
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_world->frame(1.0f / 60);
        }
    }
    [[nodiscard]] int shown() const { return control->shown_screen(); }
    [[nodiscard]] long clicks() const {
        return std::count(sounds->played.begin(), sounds->played.end(), 0);
    }
    // The back key released in one frame.
    void back_key() {
        m_input.key_released("back");
        frames(1);
    }

    [[nodiscard]] host::World& world() { return *m_world; }
    [[nodiscard]] host::SettingsStore& settings() { return *m_settings; }

    host::Camera* hud = nullptr;
    CountingSounds* sounds = nullptr;
    app::ScreensControl* control = nullptr;
    RecordingDialogs dialogs;
    host::RecordingPlatform m_platform;

private:
    std::unique_ptr<host::SettingsStore> m_settings = host::SettingsStore::open_in_memory();
    host::Resources m_resources{VINTARO_RESOURCES};
    host::InputCollector m_input;
    std::unique_ptr<host::World> m_world;
};

} // namespace screens_test
