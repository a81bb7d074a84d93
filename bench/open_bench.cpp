// The main thread's cost of opening a picture on the paint screen, from the tap that opens it
// until it takes input (0.2 s of frames later): a first opening, which makes and keeps the
// line art, and a re-opening of a picture with saved progress. Frames are run without
// drawing, so only the opening's own work is measured; the worker's PNG writes run beside it
// and are waited for outside the timing.

#include "app/app_hooks.h"
#include "engine/paint_control_logic.h"
#include "host/launch.h"
#include "host/recording_services.h"
#include "host/settings_store.h"
#include "session/app_statics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

constexpr float k_frame = 1.0f / 60.0f;
constexpr int k_picture = 7;

struct App {
    std::filesystem::path dir;
    host::RecordingPlatform platform;
    host::AppDefinition definition = app::definition();
    std::unique_ptr<host::Launch> launch;
    app::PaintControlLogic* engine = nullptr;

    explicit App(const char* name) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() /
              ("vintaro-open-bench-" + std::string(name) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        host::LaunchOptions options;
        options.data_dir = dir;
        options.resources_dir = VINTARO_RESOURCES;
        host::PlatformServices services;
        platform.install(services);
        auto made = host::Launch::create(definition, options, nullptr, &platform, services);
        if (!made) {
            std::cerr << "open bench: " << made.error() << '\n';
            std::exit(1);
        }
        launch = std::move(made.value());
        launch->storage().settings->set_int("korak1", 1);
        launch->storage().settings->set_string("showTutorial", "sss");
        engine = launch->world()
                     .find_any("PaintScreen")
                     ->get_component_in_children<app::PaintControlLogic>();
    }
    ~App() {
        launch.reset();
        std::filesystem::remove_all(dir);
    }

    // Opens the picture and runs frames until it takes input; returns the main thread's
    // seconds for all of it.
    double open_until_ready() {
        const auto start = std::chrono::steady_clock::now();
        (void)definition.open_picture(launch->world(), k_picture);
        for (int i = 0; i < 60 && !engine->canClick; ++i) {
            launch->frame(k_frame);
        }
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }
};

void BM_FirstOpening(benchmark::State& state) {
    App a("first");
    for (auto _ : state) {
        state.PauseTiming();
        a.launch->storage().settings->remove("SavedOriginal" + std::to_string(k_picture));
        state.ResumeTiming();
        state.SetIterationTime(a.open_until_ready());
        state.PauseTiming();
        a.launch->pause_notice(true); // waits for the worker's writes
        a.launch->pause_notice(false);
        a.launch->storage().settings->remove("progres" + std::to_string(k_picture));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReopeningWithProgress(benchmark::State& state) {
    App a("again");
    (void)a.open_until_ready();
    a.launch->pause_notice(true); // saves progress and the line art
    a.launch->pause_notice(false);
    for (auto _ : state) {
        state.SetIterationTime(a.open_until_ready());
        state.PauseTiming();
        a.launch->pause_notice(true); // as leaving the picture: its writes are waited for
        a.launch->pause_notice(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReopeningWithProgress)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
