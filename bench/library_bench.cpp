// The library shown with saved progress for all thirty pictures: from showing the screen
// until its first frame is drawn, on the headless display at the art's 1080 x 1920. Every
// show reads the thirty progress pictures again and shrinks each to a thumbnail, so this is
// the wait a user has on coming back from a picture. The goal is 100 ms.

#include "bench/floors.h"
#include "bench/headless_app.h"
#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/headless/headless_display.h"
#include "host/launch.h"
#include "host/recording_services.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"
#include "session/app_statics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

using bench::k_frame;

struct Library {
    bench::HeadlessApp app{"library", nullptr};
    std::unique_ptr<host::Launch>& launch = app.launch;
    app::ScreensControl* switcher = nullptr;

    Library() {
        host::World& world = launch->world();
        // Progress for every picture: its full-size line art stands in for a coloured one.
        namespace ws = app::work_storage;
        for (int n = 0; n < app::KonstanteZaMenjanje::brojSlika; ++n) {
            auto bytes = world.resources().read("Images/" + std::to_string(n));
            if (!bytes || !world.data().write_file(ws::progress_path(n), *bytes)) {
                std::cerr << "library bench: no progress picture " << n << '\n';
                std::exit(1);
            }
            ws::set_marker(world.settings(), ws::progres_key(n));
        }
        app.frames(30);
        switcher = world.find_any("Screens")->get_component<app::ScreensControl>();
    }
};

void BM_LibraryShownWithThirtyProgressPictures(benchmark::State& state) {
    Library lib;
    for (auto _ : state) {
        state.PauseTiming();
        lib.switcher->EnableScreen(2);
        lib.launch->frame(k_frame);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        lib.switcher->EnableScreen(0);
        lib.launch->frame(k_frame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_LibraryShownWithThirtyProgressPictures)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// One frame of the library's list moving under a finger (progress pictures as thumbnails).
void BM_LibraryScrollFrame(benchmark::State& state) {
    Library lib;
    lib.switcher->EnableScreen(0);
    lib.launch->frame(k_frame);
    auto* scroll = lib.launch->world().find_any("LibraryScreen")->get_component<app::ScrollView>();
    int i = 0;
    // The floor: copying the whole screen's pixels once.
    const double floor = bench_floors::memcpy_seconds(static_cast<std::size_t>(bench::k_width) *
                                                      bench::k_height * 4);
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        scroll->set_offset(static_cast<float>(i++ % 100) * 0.25f);
        lib.launch->frame(k_frame);
    }
    clock.report(floor);
}
BENCHMARK(BM_LibraryScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
