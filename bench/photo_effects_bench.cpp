// The photo-effects screen on the headless display at 1080 x 1920: showing it (the previews
// composed, the effect textures read the first time), choosing an effect (the large picture
// composed again), and a frame while the strip glides (goal under 8 ms).

#include "bench/floors.h"
#include "bench/headless_app.h"
#include "finishing/photo_filters_screen.h"
#include "host/world.h"
#include "screens/screens_control.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

// The picture's progress and its line art, as a finished picture leaves them.
void store_progress(const std::filesystem::path& files) {
    const auto picture = std::filesystem::path(VINTARO_RESOURCES) / "Images" / "7.png";
    for (const char* folder : {"Progress", "Original"}) {
        std::filesystem::create_directories(files / folder);
        std::filesystem::copy_file(picture, files / folder / "Photo7.png");
    }
}

// The picture opened, 7, must be the one `store_progress` wrote. `app` is launched by its
// initialiser, so the constructor body can already look up screens in its world.
struct Effects {
    bench::HeadlessApp app{"photo-effects", store_progress, 7};
    app::ScreensControl* switcher = nullptr;
    app::PhotoFiltersScreen* screen = nullptr;
    Effects() {
        app.frames(60);
        host::World& world = app.launch->world();
        switcher = world.find_any("Screens")->get_component<app::ScreensControl>();
        screen = world.find_any("PhotoFiltersScreen")->get_component<app::PhotoFiltersScreen>();
    }
};

void BM_PhotoEffectsShown(benchmark::State& state) {
    Effects e;
    for (auto _ : state) {
        e.switcher->EnableScreen(11);
        e.app.frames(1);
        // Going back to screen 3 is left out of the time; it makes the next switch to 11 a real
        // change of screen.
        state.PauseTiming();
        e.switcher->EnableScreen(3);
        e.app.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhotoEffectsShown)->Unit(benchmark::kMillisecond);

void BM_PhotoEffectChosen(benchmark::State& state) {
    Effects e;
    e.switcher->EnableScreen(11);
    e.app.frames(2);
    int k = 0;
    for (auto _ : state) {
        // `k++ % 13` runs 0 to 12, so the effects chosen run 1 to 13 and start over; no two
        // choices in a row are the same. No frame is run, so only the call itself is timed.
        e.screen->ClickOnFilter(1 + k++ % 13);
    }
}
BENCHMARK(BM_PhotoEffectChosen)->Unit(benchmark::kMillisecond);

void BM_PhotoEffectsGlideFrame(benchmark::State& state) {
    Effects e;
    e.switcher->EnableScreen(11);
    e.app.frames(2);
    // The floor: copying the whole screen's pixels once. The frames alone are timed for the
    // ratio, as a new glide's start (a filter chosen) lies outside the measured time.
    const double floor = bench_floors::memcpy_seconds(static_cast<std::size_t>(bench::k_width) *
                                                      bench::k_height * 4);
    double frames_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!e.screen->translateLeft) {
            e.screen->Container->local_position.x = 0;
            e.screen->ClickOnFilter(13);
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        e.app.frames(1);
        frames_seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double each =
        frames_seconds /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["x_floor"] = each / floor;
    state.counters["floor_ms"] = floor * 1e3;
}
BENCHMARK(BM_PhotoEffectsGlideFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
