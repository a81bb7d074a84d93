// The main thread's cost of opening a picture on the paint screen, from the tap that opens it
// until it takes input (0.2 s of frames later): a first opening, which makes and keeps the
// line art, and a re-opening of a picture with saved progress. Frames are run without
// drawing, so only the opening's own work is measured; the worker's PNG writes run beside it
// and are waited for outside the timing.
//
// The floor of each is the decode of the files the opening reads, measured in the same run
// ("x_floor"): the built-in picture for a first opening; the saved progress and the saved
// line art for a re-opening.

#include "app/app_hooks.h"
#include "engine/paint_control_logic.h"
#include "floors.h"
#include "host/data_folder.h"
#include "host/launch.h"
#include "host/png_codec.h"
#include "host/recording_services.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "session/app_statics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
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

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The median time of decoding each of `files` once, all of them in a row.
double decode_seconds(const std::vector<std::vector<std::uint8_t>>& files) {
    for (const auto& bytes : files) {
        if (!host::decode_png(bytes, host::RowOrder::BottomUp)) {
            std::cerr << "open bench: a file the opening reads does not decode\n";
            std::exit(1);
        }
    }
    return bench_floors::median_seconds(15, [&] {
        for (const auto& bytes : files) {
            auto decoded = host::decode_png(bytes, host::RowOrder::BottomUp);
            benchmark::DoNotOptimize(decoded->rgba.data());
        }
    });
}

std::filesystem::path builtin_picture_file() {
    return std::filesystem::path(VINTARO_RESOURCES) / "Images" /
           (std::to_string(k_picture) + ".png");
}

// The mean opening over the floor, as "x_floor" (the manual times are what the openings took;
// the loop's own clock would count the waits between them).
void report(benchmark::State& state, double total, double floor) {
    const double each =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["x_floor"] = each / floor;
    state.counters["floor_ms"] = floor * 1e3;
}

void BM_FirstOpening(benchmark::State& state) {
    App a("first");
    const double floor = decode_seconds({file_bytes(builtin_picture_file())});
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.launch->storage().settings->remove("SavedOriginal" + std::to_string(k_picture));
        state.ResumeTiming();
        const double seconds = a.open_until_ready();
        total += seconds;
        state.SetIterationTime(seconds);
        state.PauseTiming();
        a.launch->pause_notice(true); // waits for the worker's writes
        a.launch->pause_notice(false);
        // The pause saved progress: without its file and marker the next opening is a first
        // one again (a progress file alone would be shown as the picture's painting).
        a.launch->storage().settings->remove("progres" + std::to_string(k_picture));
        (void)a.launch->storage().data->delete_file("/Progress/Photo" + std::to_string(k_picture) +
                                                    ".png");
        state.ResumeTiming();
    }
    report(state, total, floor);
}
BENCHMARK(BM_FirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReopeningWithProgress(benchmark::State& state) {
    App a("again");
    (void)a.open_until_ready();
    a.launch->pause_notice(true); // saves progress and the line art
    a.launch->pause_notice(false);
    const auto saved = [&](const std::string& path) {
        auto bytes = a.launch->storage().data->read_file(path);
        if (!bytes) {
            std::cerr << "open bench: " << bytes.error() << '\n';
            std::exit(1);
        }
        return std::move(*bytes);
    };
    const double floor =
        decode_seconds({saved("/Progress/Photo7.png"), saved("/Original/Photo7.png")});
    double total = 0;
    for (auto _ : state) {
        const double seconds = a.open_until_ready();
        total += seconds;
        state.SetIterationTime(seconds);
        state.PauseTiming();
        a.launch->pause_notice(true); // as leaving the picture: its writes are waited for
        a.launch->pause_notice(false);
        state.ResumeTiming();
    }
    report(state, total, floor);
}
BENCHMARK(BM_ReopeningWithProgress)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
