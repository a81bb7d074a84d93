// My works with 300 stored works (ten for every picture), on the headless display at 1080 x
// 1920: from showing the screen in a newly loaded main scene until its first frame is drawn
// (goal 300 ms), how much the process grows once every tile's picture is made (goal under
// 150 MB), and a frame while the grid scrolls (goal under 8 ms).

#include "bench/headless_app.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/my_works_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "session/app_statics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>

namespace {

constexpr int k_works_per_picture = 10;

// Resident memory of the process in bytes.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void store_works(const std::filesystem::path& files) {
    // Each picture's full-size line art stands in for a finished work.
    for (int a = 0; a < app::KonstanteZaMenjanje::brojSlika; ++a) {
        const auto folder = files / "Finished" / std::to_string(a);
        std::filesystem::create_directories(folder);
        const auto art =
            std::filesystem::path(VINTARO_RESOURCES) / "Images" / (std::to_string(a) + ".png");
        for (int k = 0; k < k_works_per_picture; ++k) {
            std::filesystem::copy_file(art, folder / ("Photo" + std::to_string(k) + ".png"));
        }
    }
}

app::ScreensControl& switcher(host::World& world) {
    return *world.find_any("Screens")->get_component<app::ScreensControl>();
}

// Arg 0: every tile decoded from its work; arg 1: from the tile cache of an earlier visit.
void BM_MyWorksShownWithThreeHundredWorks(benchmark::State& state) {
    bench::HeadlessApp app("my-works", store_works);
    app.with_cache = state.range(0) != 0;
    if (app.with_cache) {
        // A first visit fills the cache.
        app.start();
        app.frames(30);
        switcher(app.launch->world()).EnableScreen(1);
        app.frames(240);
    }
    double growth = 0;
    double scroll_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.start(); // the list is built once per load of the main scene
        app.frames(30);
        const double before = resident_bytes();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        switcher(app.launch->world()).EnableScreen(1);
        app.launch->frame(bench::k_frame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        auto* screen =
            app.launch->world().find_any("MyWorksScreen")->get_component<app::MyWorksScreen>();
        // Until every tile shows its picture.
        for (int i = 0; i < 600; ++i) {
            app.launch->frame(bench::k_frame);
            bool all = true;
            for (host::Node* t : screen->tiles()) {
                all = all && (!t || t->child(3)->get_component<host::SpriteRenderer>()->texture);
            }
            if (all) {
                break;
            }
        }
        growth = resident_bytes() - before;
        // Scrolling: the grid moves a little every frame, as under a finger.
        constexpr int k_scroll_frames = 60;
        const auto s0 = std::chrono::steady_clock::now();
        for (int i = 0; i < k_scroll_frames; ++i) {
            screen->rectScroll->set_offset(static_cast<float>(i) * 0.25f);
            app.launch->frame(bench::k_frame);
        }
        const auto s1 = std::chrono::steady_clock::now();
        scroll_ms = std::chrono::duration<double, std::milli>(s1 - s0).count() / k_scroll_frames;
        state.ResumeTiming();
    }
    state.counters["growth_MB"] = growth / (1 << 20);
    state.counters["scroll_frame_ms"] = scroll_ms;
}
BENCHMARK(BM_MyWorksShownWithThreeHundredWorks)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// One frame of the grid moving under a finger, and one with the grid at rest, with every
// tile's picture made.
void BM_MyWorksFrame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    bench::HeadlessApp app("my-works-frame", store_works);
    app.frames(30);
    switcher(app.launch->world()).EnableScreen(1);
    app.frames(120);
    auto* screen =
        app.launch->world().find_any("MyWorksScreen")->get_component<app::MyWorksScreen>();
    int i = 0;
    for (auto _ : state) {
        if (scrolling) {
            screen->rectScroll->set_offset(static_cast<float>(i++ % 100) * 0.25f);
        }
        app.launch->frame(bench::k_frame);
    }
}
BENCHMARK(BM_MyWorksFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
