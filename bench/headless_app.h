#pragma once

// The real app on the headless display at the art's 1080 x 1920, over a data folder of its
// own that is removed afterwards: the set-up of the benchmarks that measure whole screens.

#include "app/app_hooks.h"
#include "host/headless/headless_display.h"
#include "host/launch.h"
#include "host/recording_services.h"
#include "session/app_statics.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace bench {

inline constexpr int k_width = 1080;
inline constexpr int k_height = 1920;
inline constexpr float k_frame = 1.0f / 60.0f;

struct HeadlessApp {
    std::filesystem::path dir;
    std::unique_ptr<host::HeadlessDisplay> display;
    host::RecordingPlatform platform;
    std::unique_ptr<host::Launch> launch;
    // Keep a cache folder beside the data (under the bench's own folder).
    bool with_cache = false;

    // A picture opened at every start, as `--open N` does.
    std::optional<int> open_picture;

    // `prepare` (may be empty) fills the data folder before the app starts.
    HeadlessApp(const std::string& name,
                const std::function<void(const std::filesystem::path&)>& prepare,
                std::optional<int> open = std::nullopt)
        : open_picture(open) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() /
              ("vintaro-" + name + "-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "files");
        if (prepare) {
            prepare(dir / "files");
        }
        auto made_display = host::HeadlessDisplay::create(k_width, k_height);
        if (!made_display) {
            std::cerr << name << " bench: " << made_display.error() << '\n';
            std::exit(1);
        }
        display = std::move(made_display.value());
        start();
    }
    // A new launch over the same data: the old one ends first, and the process-wide values are
    // put back as a new process has them.
    void start() {
        if (launch) {
            launch.reset();
            app::reset_all_statics();
        }
        host::LaunchOptions options;
        options.data_dir = dir;
        options.resources_dir = VINTARO_RESOURCES;
        options.width = k_width;
        options.height = k_height;
        options.open_picture = open_picture;
        if (with_cache) {
            options.cache_dir = dir / "cache";
        }
        host::PlatformServices services;
        platform.install(services);
        auto made = host::Launch::create(app::definition(), options, &display->renderer(),
                                         &platform, services);
        if (!made) {
            std::cerr << "bench: " << made.error() << '\n';
            std::exit(1);
        }
        launch = std::move(made.value());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            launch->frame(k_frame);
        }
    }
    ~HeadlessApp() {
        launch.reset();
        std::filesystem::remove_all(dir);
    }
};

} // namespace bench
