#pragma once

// One launch of the real app without a window, over a data folder and a set of built-in
// pictures of its own: picture 0 is 64 x 64 with three regions (left half; right half below
// and above a line), one grey pixel that binarises to line and one that stays grey.

#include "app/app_hooks.h"
#include "dialogs/dialogs_control.h"
#include "engine/paint_control_logic.h"
#include "fixtures/log_capture.h"
#include "host/camera.h"
#include "host/data_folder.h"
#include "host/launch.h"
#include "host/png_codec.h"
#include "host/recording_services.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "paint_screen/paint_screen.h"
#include "screens/screens_control.h"
#include "session/app_statics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace app_test {

constexpr int k_side = 64;
const host::Color32 k_red{203, 25, 30, 255};

inline std::vector<std::uint8_t> fixture_png(host::Color32 grey_a = {102, 102, 102, 255},
                                             host::Color32 grey_b = {103, 103, 103, 255}) {
    host::Texture2D t(k_side, k_side, {255, 255, 255, 255});
    for (int y = 0; y < k_side; ++y) {
        t.pixels32()[static_cast<std::size_t>(y) * k_side + 32] = {0, 0, 0, 255};
    }
    for (int x = 33; x < k_side; ++x) {
        t.pixels32()[static_cast<std::size_t>(32) * k_side + x] = {0, 0, 0, 255};
    }
    t.pixels32()[static_cast<std::size_t>(5) * k_side + 5] = grey_a;
    t.pixels32()[static_cast<std::size_t>(5) * k_side + 6] = grey_b;
    return t.encode_png().value();
}

class PaintApp : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("vintaro-paint-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "res" / "Images");
        std::filesystem::create_directories(m_root / "res" / "SmallImages");
        write_builtin("Images/0.png", fixture_png());
        write_builtin("SmallImages/0.png", fixture_png({216, 216, 216, 255}, {217, 217, 217, 255}));
        // The interface art and the texts are the app's own, so the screen is laid out as a
        // person sees it.
        for (const char* shared : {"UI", "Lokalizacija", "photoEffects"}) {
            std::filesystem::create_directory_symlink(
                std::filesystem::path(VINTARO_RESOURCES) / shared, m_root / "res" / shared);
        }
        app::reset_all_statics();
    }
    void TearDown() override {
        m_launch.reset();
        app::reset_all_statics();
        std::filesystem::remove_all(m_root);
    }

    void write_builtin(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        std::ofstream f(m_root / "res" / rel, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }

    // Starts (or restarts) the app; with `tutorial_done` the keys of a user who has been
    // through the first steps of the tutorial are stored first.
    // Launches start the services hub unless a test clears this (a main scene on its own).
    bool m_with_hub = true;
    // Launch as a person does, through the start scene (no paint screen until the main scene).
    bool m_intro = false;
    // The launch's cache folder; none when empty.
    std::filesystem::path m_cache_dir;
    // What the platform gives as the device's preferred languages.
    std::string m_device_language = "en";
    // The app draws its short notices itself, as on a desktop.
    bool m_in_app_toast = false;
    // Asked at the launch's checks of whether the data folder takes writes (see LaunchOptions).
    host::DataFolder::FaultHook m_storage_faults;

    void launch(bool tutorial_done = true) {
        if (m_launch) {
            m_launch->quit();
            m_launch.reset();
            app::reset_all_statics();
        }
        host::LaunchOptions options;
        options.data_dir = m_root / "data";
        options.resources_dir = m_root / "res";
        options.intro = m_intro;
        options.cache_dir = m_cache_dir;
        options.storage_faults = m_storage_faults;
        m_platform = std::make_unique<host::RecordingPlatform>();
        m_platform->device_language = m_device_language;
        m_platform->store = m_store;
        host::PlatformServices services;
        m_platform->install(services);
        services.mouse_and_wheel = m_desktop;
        services.developer_keys = m_developer_keys;
        services.in_app_toast = m_in_app_toast;
        m_app = app::definition();
        if (!m_with_hub) {
            m_app.start_direct = nullptr;
        }
        auto made = host::Launch::create(m_app, options, nullptr, m_platform.get(), services);
        ASSERT_TRUE(made.ok()) << made.error();
        m_launch = std::move(made.value());
        if (tutorial_done) {
            for (int i = 1; i <= 3; ++i) {
                settings().set_int("korak" + std::to_string(i), 1);
            }
            settings().set_string("showTutorial", "sss");
        }
        if (m_intro) {
            return;
        }
        host::Node* screen = world().find_any("PaintScreen");
        ASSERT_NE(screen, nullptr);
        m_engine = screen->get_component_in_children<app::PaintControlLogic>();
        m_screen = screen->get_component<app::PaintScreen>();
    }

    // Ends the launch there is, then launches over an empty data folder.
    void fresh_launch(bool tutorial_done = true) {
        if (m_launch) {
            m_launch->quit();
            m_launch.reset();
        }
        std::filesystem::remove_all(m_root / "data");
        launch(tutorial_done);
    }

    // Opens picture n as the runner's `open` does.
    void open(int n) { ASSERT_FALSE(m_app.open_picture(world(), n).has_value()); }
    // Shows the paint screen and sets it up in a mode, with the opening flags as they are.
    void set_up(const char* mode) {
        switcher().EnableScreen(3);
        m_engine->SetUpPaintPlane(mode);
    }
    app::ScreensControl& switcher() {
        return *world().find_any("Screens")->get_component<app::ScreensControl>();
    }

    // Opens a picture and waits until it takes input.
    void open_ready(int n) {
        open(n);
        frames(20);
        ASSERT_TRUE(m_engine->canClick);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_launch->frame(1.0f / 60);
        }
    }

    // Screen point (bottom-left origin) of the centre of a picture pixel as things stand.
    host::Vec2 screen_of(int px, int py) {
        const auto& tex = *m_engine->hitTex;
        host::Vec3 p = m_engine->plane->world_position();
        const float wx =
            p.x - 5.25f + (static_cast<float>(px) + 0.5f) * 10.5f / static_cast<float>(tex.width());
        const float wy = p.y - 5.25f +
                         (static_cast<float>(py) + 0.5f) * 10.5f / static_cast<float>(tex.height());
        host::Vec3 s = m_engine->rtCamera->world_to_screen({wx, wy, 0});
        return {s.x, s.y};
    }

    void mouse_tap(host::Vec2 at, int hold_frames = 1) {
        input().mouse_down(at);
        frames(hold_frames);
        input().mouse_up(at);
        frames(1);
    }
    void tap_pixel(int px, int py) { mouse_tap(screen_of(px, py)); }

    // Screen point (bottom-left origin) of the centre of an active interface node's collider.
    host::Vec2 ui_point(const std::string& name) {
        host::Node* node = world().find(name);
        EXPECT_NE(node, nullptr) << "no active node " << name;
        host::Node* hud = world().find("HUDCamera");
        if (!node || !hud) {
            return {-1, -1};
        }
        auto* box = node->get_component<host::BoxCollider>();
        const host::Vec3 c = node->world_position() +
                             host::scale_by(node->world_scale(), box ? box->center : host::Vec3{});
        const host::Vec3 s = hud->get_component<host::Camera>()->world_to_screen(c);
        return {s.x, s.y};
    }
    // A tap on an interface node, held for some frames.
    void click(const std::string& name, int hold_frames = 1) {
        mouse_tap(ui_point(name), hold_frames);
    }
    // A mouse drag from one screen point to another over a few frames.
    void mouse_drag(host::Vec2 from, host::Vec2 to, int steps = 4) {
        input().mouse_down(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input().mouse_move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        input().mouse_up(to);
        frames(1);
    }
    void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Opens picture 0, fills a region and finishes it: the photo effects screen shows.
    void finish_to_effects() {
        open_ready(0);
        tap_pixel(10, 20);
        frames(10);
        click("ShareButton");
        wait(1);
        ASSERT_EQ(switcher().shown_screen(), 11);
    }
    // From the photo effects, their share button: the work is stored and the share screen
    // shows.
    void effects_to_share() {
        click("ShareButton");
        wait(0.6);
        ASSERT_EQ(switcher().shown_screen(), 4);
    }
    void finish_to_share() {
        finish_to_effects();
        effects_to_share();
    }
    // Runs frames until `done` holds, sleeping a little between them so that the workers get
    // on (they are slow on a busy machine under the sanitizers); at most `seconds` of real
    // time. Whether it came to hold.
    template <typename Done> bool frames_until(Done done, double seconds = 10) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    host::Color32 pixel(int px, int py) { return m_engine->hitTex->get_pixel32(px, py); }

    // Waits (in real time) until the snapshot worker has written what it was given.
    bool file_appears(const std::string& rel) {
        for (int i = 0; i < 200; ++i) {
            if (data().exists(rel)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    host::World& world() { return m_launch->world(); }
    // The dialog shown now, or -1.
    int shown_dialog() {
        host::Node* dialogs = world().find_any("DialogsControl");
        return dialogs ? dialogs->get_component<app::DialogsControl>()->shown_dialog() : -1;
    }
    host::InputCollector& input() { return m_launch->input(); }
    host::SettingsStore& settings() { return *m_launch->storage().settings; }
    host::DataFolder& data() { return *m_launch->storage().data; }

    std::filesystem::path m_root;
    // Launch as on a desktop, whose pointer is a mouse with a wheel.
    bool m_desktop = false;
    // The platform hears the developer's letter keys, as scripts do; a window only when asked.
    bool m_developer_keys = true;
    // What the platform's app store is.
    host::RecordingPlatform::Store m_store = host::RecordingPlatform::Store::Phone;
    host::AppDefinition m_app;
    std::unique_ptr<host::RecordingPlatform> m_platform;
    std::unique_ptr<host::Launch> m_launch;
    app::PaintControlLogic* m_engine = nullptr;
    app::PaintScreen* m_screen = nullptr;
};

} // namespace app_test
