// My works on the headless display at 1080 x 1920. With 300 stored works (ten for every
// picture): from showing the screen in a newly loaded main scene until its first frame is
// drawn, and how much the process grows once the tiles in view show their pictures. With 1,000
// and 10,000 works: how much the process grows over the library once the list is built and
// scrolled through from top to bottom (goal 40 MB), the first frame (goal 100 ms at 10,000),
// and a frame while the grid scrolls on through tiles whose pictures are still being made.
//
// Each of these reports "x_floor", its figure over a floor measured in the same run: for
// memory, the pixels of the tiles the view shows (256 KB each); for the first frame, listing
// the work folders and one copy of the screen's pixels; for a frame, that copy alone.

#include "bench/floors.h"
#include "bench/headless_app.h"
#include "engine/work_storage.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/my_works_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "session/app_statics.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

constexpr int k_works_per_picture = 10;

// Resident memory of the process in bytes.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Bytes the allocator has handed out and not had back, in every arena.
double live_heap_bytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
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

// `count` works spread over the pictures, written straight into the data folder: each work
// file and its copy for loading is a hard link to a picture's full-size line art, so that a
// tile costs what a real work's does while the folder is made in a moment.
std::function<void(const std::filesystem::path&)> store_many_works(int count) {
    return [count](const std::filesystem::path& files) {
        namespace ws = app::work_storage;
        const int pictures = app::KonstanteZaMenjanje::brojSlika;
        for (int i = 0; i < count; ++i) {
            const int a = i % pictures;
            const int k = i / pictures;
            const auto art =
                std::filesystem::path(VINTARO_RESOURCES) / "Images" / (std::to_string(a) + ".png");
            for (const std::string& path :
                 {ws::finished_path(a, k), ws::finished_for_loading_path(a, k)}) {
                const auto file = files / path.substr(1);
                std::filesystem::create_directories(file.parent_path());
                std::filesystem::create_hard_link(art, file);
            }
        }
    };
}

// The bytes of one frame of the screen.
constexpr std::size_t k_screen_bytes = std::size_t{bench::k_width} * bench::k_height * 4;

app::ScreensControl& switcher(host::World& world) {
    return *world.find_any("Screens")->get_component<app::ScreensControl>();
}

app::MyWorksScreen& my_works(host::World& world) {
    return *world.find_any("MyWorksScreen")->get_component<app::MyWorksScreen>();
}

// Whether every tile the view shows has its picture.
bool view_filled(app::MyWorksScreen& screen) {
    for (host::Node* t : screen.tiles()) {
        if (t && t->active_in_hierarchy() &&
            !t->child(3)->get_component<host::SpriteRenderer>()->texture) {
            return false;
        }
    }
    return true;
}

// Frames until the view's tiles show their pictures (a second of real time at most).
void until_view_filled(bench::HeadlessApp& app, app::MyWorksScreen& screen) {
    for (int i = 0; i < 1000 && !view_filled(screen); ++i) {
        app.launch->frame(bench::k_frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// How many tiles the view shows at most.
std::size_t tiles_in_view(app::MyWorksScreen& screen) {
    const float view = screen.rectScroll->view_top - screen.rectScroll->view_bottom;
    const auto rows = static_cast<std::size_t>(std::ceil(view / screen.cell_step_y)) + 1;
    return rows * static_cast<std::size_t>(std::max(1, screen.columns));
}

// Arg: works. Growth of resident memory from the library shown to my works scrolled through
// to its end two views at a time (each view filled in before the next; the step keeps the
// smoke run of 10,000 works short), and its peak on the way. "first_view_MB" is the growth
// once the first view is filled; the "live" figures count only what the allocator has handed
// out, without what it keeps freed.
void BM_MyWorksMemory(benchmark::State& state) {
    const int works = static_cast<int>(state.range(0));
    bench::HeadlessApp app("my-works-memory", store_many_works(works));
    double growth = 0;
    double peak = 0;
    double peak_live = 0;
    double floor = 0;
    for (auto _ : state) {
        app.start();
        app.frames(30);
        // Only what is live counts: what the allocator holds freed goes back first.
        malloc_trim(0);
        const double before = resident_bytes();
        const double live_before = live_heap_bytes();
        switcher(app.launch->world()).EnableScreen(1);
        app.launch->frame(bench::k_frame);
        app::MyWorksScreen& screen = my_works(app.launch->world());
        until_view_filled(app, screen);
        state.counters["first_view_MB"] = (resident_bytes() - before) / (1 << 20);
        state.counters["first_view_live_MB"] = (live_heap_bytes() - live_before) / (1 << 20);
        const float view = screen.rectScroll->view_top - screen.rectScroll->view_bottom;
        for (float y = 0;; y += 2 * view) {
            screen.rectScroll->set_offset(y);
            app.launch->frame(bench::k_frame);
            until_view_filled(app, screen);
            peak = std::max(peak, resident_bytes() - before);
            peak_live = std::max(peak_live, live_heap_bytes() - live_before);
            if (y >= screen.rectScroll->limit) {
                break;
            }
        }
        growth = resident_bytes() - before;
        floor = static_cast<double>(tiles_in_view(screen)) * 256.0 * 1024.0;
    }
    state.counters["growth_MB"] = growth / (1 << 20);
    state.counters["peak_growth_MB"] = peak / (1 << 20);
    state.counters["peak_live_MB"] = peak_live / (1 << 20);
    state.counters["floor_MB"] = floor / (1 << 20);
    state.counters["x_floor"] = peak / floor;
}
BENCHMARK(BM_MyWorksMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg: works. From showing the screen in a newly loaded main scene until its first frame is
// drawn, the tiles in view with their pictures.
void BM_MyWorksFirstFrame(benchmark::State& state) {
    const int works = static_cast<int>(state.range(0));
    bench::HeadlessApp app("my-works-first", store_many_works(works));
    // The floor: listing the work folders, and a copy of the screen's pixels.
    const double copy = bench_floors::memcpy_seconds(k_screen_bytes);
    const double listing = bench_floors::median_seconds(5, [&] {
        std::size_t files = 0;
        for (const auto& folder :
             std::filesystem::directory_iterator(app.dir / "files" / "Finished")) {
            for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
                files += file.path().filename().string().size();
            }
        }
        benchmark::DoNotOptimize(files);
    });
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        app.start();
        app.frames(30);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        switcher(app.launch->world()).EnableScreen(1);
        app.launch->frame(bench::k_frame);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        times.push_back(took);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["first_frame_ms"] = median * 1e3;
    state.counters["floor_ms"] = (copy + listing) * 1e3;
    state.counters["x_floor"] = median / (copy + listing);
}
BENCHMARK(BM_MyWorksFirstFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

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
        // Until the tiles in view show their pictures.
        until_view_filled(app, *screen);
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

// Args: scrolling or not, works. One frame of the grid moving on under a finger (a quarter of
// a cell a frame, through tiles whose pictures are still to be made), or at rest, with the
// tiles in view made. "slowest_ms" is the slowest frame of the loop.
void BM_MyWorksFrame(benchmark::State& state) {
    const bool scrolling = state.range(0) != 0;
    const int works = static_cast<int>(state.range(1));
    bench::HeadlessApp app("my-works-frame",
                           works == 300 ? std::function(store_works) : store_many_works(works));
    app.frames(30);
    switcher(app.launch->world()).EnableScreen(1);
    app.frames(2);
    app::MyWorksScreen& screen = my_works(app.launch->world());
    until_view_filled(app, screen);
    const double floor = bench_floors::memcpy_seconds(k_screen_bytes);
    double slowest = 0;
    int i = 0;
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (scrolling) {
            float y = static_cast<float>(i++) * 0.25f;
            if (y > screen.rectScroll->limit) {
                i = 0;
                y = 0;
            }
            screen.rectScroll->set_offset(y);
        }
        app.launch->frame(bench::k_frame);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    clock.report(floor);
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_MyWorksFrame)
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
