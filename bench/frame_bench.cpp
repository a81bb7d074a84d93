// The cost of one frame of the paint screen at 1080 x 1920 with SDL's software renderer, as
// the headless host draws it: the real app with picture 7 open and nothing moving; the same
// frame after a fill of the picture's largest region (the fill, its upload and the redraw);
// the scene renderer's redraw alone; and the hit test of a tap.

#include "bench/floors.h"
#include "bench/headless_app.h"
#include "engine/paint_control_logic.h"
#include "engine/region_fill.h"
#include "host/camera.h"
#include "host/headless/headless_display.h"
#include "host/launch.h"
#include "host/recording_services.h"
#include "host/renderer.h"
#include "host/texture.h"
#include "session/app_statics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

using bench::k_frame;
using bench::k_height;
using bench::k_width;

// The floor of a frame: copying the whole screen's pixels once.
double screen_copy_seconds() {
    static const double seconds = bench_floors::memcpy_seconds(
        static_cast<std::size_t>(bench::k_width) * bench::k_height * 4);
    return seconds;
}

// One launch of the app on the paint screen, kept for every benchmark of the program.
struct PaintScreen {
    bench::HeadlessApp app{"frame", nullptr, 7};
    std::unique_ptr<host::Launch>& launch = app.launch;
    app::PaintControlLogic* engine = nullptr;
    int large_x = 0, large_y = 0;
    std::size_t large_pixels = 0;

    PaintScreen() {
        // A user past the first run, so that no tutorial hint blinks over the frames measured:
        // a first launch stores the first run's keys, the second is measured.
        app.frames(30);
        app.start();
        host::Node* screen = launch->world().find_any("PaintScreen");
        engine = screen ? screen->get_component_in_children<app::PaintControlLogic>() : nullptr;
        for (int i = 0; i < 600 && engine && !engine->canClick; ++i) {
            launch->frame(k_frame);
        }
        if (!engine || !engine->canClick || !engine->hitTex) {
            std::cerr << "frame bench: the paint screen did not open\n";
            std::exit(1);
        }
        // Let the opening animations come to rest.
        for (int i = 0; i < 120; ++i) {
            launch->frame(k_frame);
        }
        find_large_region();
    }

    // The seed of the largest region among a grid of candidates, filled on a copy.
    void find_large_region() {
        const host::Texture2D& tex = *engine->hitTex;
        app::LineArt art(tex.width(), tex.height(),
                         std::span<const host::Color32>(engine->originalColors.pixels()));
        std::vector<host::Color32> copy(tex.pixels32().begin(), tex.pixels32().end());
        app::RegionFill fill;
        for (int gy = 1; gy < 16; ++gy) {
            for (int gx = 1; gx < 16; ++gx) {
                const int x = gx * tex.width() / 16;
                const int y = gy * tex.height() / 16;
                std::size_t n = fill.fill(art, copy, x, y, {10, 20, 30, 255});
                if (n > large_pixels) {
                    large_pixels = n;
                    large_x = x;
                    large_y = y;
                }
            }
        }
    }
};

// Made by the first benchmark that asks and taken down in main, before the main thread's
// thread-local objects (the PNG encoder's compressor, which the paint screen's closing save
// uses) are gone: as a static it would be taken down after them.
std::unique_ptr<PaintScreen>& paint_screen_slot() {
    static std::unique_ptr<PaintScreen> screen;
    return screen;
}

PaintScreen& paint_screen() {
    auto& screen = paint_screen_slot();
    if (!screen) {
        screen = std::make_unique<PaintScreen>();
    }
    return *screen;
}

void BM_IdleFrame(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    const double floor = screen_copy_seconds();
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        s.launch->frame(k_frame);
    }
    clock.report(floor);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    const double floor = screen_copy_seconds();
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        s.app.display->renderer().render(s.launch->world());
    }
    clock.report(floor);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// A fill of the largest region, in two colours by turns so that every fill writes, applied
// as the engine applies it, and the frame that shows it. Its cost above BM_IdleFrame is what
// a fill adds to a frame.
void BM_FillFrame(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    app::RegionFill fill;
    host::Texture2D& tex = *s.engine->hitTex;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        host::Color32 c = red ? host::Color32{204, 25, 25, 255} : host::Color32{25, 25, 204, 255};
        fill.fill(s.engine->originalColors, tex.pixels32(), s.large_x, s.large_y, c);
        tex.apply_rows(fill.last_rows().first, fill.last_rows().count, fill.last_column_blocks());
        s.launch->frame(k_frame);
    }
    state.counters["region_pixels"] = static_cast<double>(s.large_pixels);
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMillisecond);

// What a fill adds to a frame, measured pairwise: each iteration times an idle frame and then
// a fill with its frame, and counts the difference, so that slow drifts of the machine cancel.
void BM_FillFrameExtra(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    app::RegionFill fill;
    host::Texture2D& tex = *s.engine->hitTex;
    bool red = false;
    using Clock = std::chrono::steady_clock;
    double fill_seconds = 0;
    double frame_extra_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.launch->frame(k_frame);
        const auto t1 = Clock::now();
        red = !red;
        host::Color32 c = red ? host::Color32{204, 25, 25, 255} : host::Color32{25, 25, 204, 255};
        fill.fill(s.engine->originalColors, tex.pixels32(), s.large_x, s.large_y, c);
        tex.apply_rows(fill.last_rows().first, fill.last_rows().count, fill.last_column_blocks());
        const auto filled = Clock::now();
        s.launch->frame(k_frame);
        const auto t2 = Clock::now();
        const double extra = std::chrono::duration<double>((t2 - t1) - (t1 - t0)).count();
        state.SetIterationTime(std::max(extra, 0.0));
        fill_seconds += std::chrono::duration<double>(filled - t1).count();
        frame_extra_seconds += std::chrono::duration<double>((t2 - filled) - (t1 - t0)).count();
    }
    // Of the extra: the fill itself just after a frame (its data out of the caches), and what
    // the frame that shows it costs beyond an idle one (the rows' upload).
    const double n = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fill_seconds / n * 1000;
    state.counters["frame_extra_ms"] = frame_extra_seconds / n * 1000;
}
BENCHMARK(BM_FillFrameExtra)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fill alone, without the frame: what of BM_FillFrame's extra cost is the fill itself.
void BM_FillAlone(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    app::RegionFill fill;
    host::Texture2D& tex = *s.engine->hitTex;
    bool red = false;
    for (auto _ : state) {
        red = !red;
        host::Color32 c = red ? host::Color32{204, 25, 25, 255} : host::Color32{25, 25, 204, 255};
        fill.fill(s.engine->originalColors, tex.pixels32(), s.large_x, s.large_y, c);
    }
    // Leave the texture as drawn, so the benchmarks after this one start from a shown picture.
    tex.apply();
    s.launch->frame(k_frame);
}
BENCHMARK(BM_FillAlone)->Unit(benchmark::kMillisecond);

// The same through the engine, with the undo step it starts (the snapshot is copied on the
// main thread at the end of the frame; the worker encodes it).
void BM_EngineFillFrame(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        host::Color c = red ? host::Color{0.8f, 0.1f, 0.1f, 1} : host::Color{0.1f, 0.1f, 0.8f, 1};
        s.engine->AddPixelsAreaToList(*s.engine->hitTex, s.large_x, s.large_y, c);
        s.engine->EndSeedFill();
        s.launch->frame(k_frame);
    }
}
BENCHMARK(BM_EngineFillFrame)->Unit(benchmark::kMillisecond);

// A frame of a zoom under way: the picture camera's size changes in every frame, so the
// part of the picture that shows is scaled anew (zoomed in about twice, as a pinch leaves it).
void BM_ZoomFrame(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    const float rest = s.engine->zoom();
    bool in = false;
    const double floor = screen_copy_seconds();
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        in = !in;
        s.engine->set_zoom(rest * (in ? 0.5f : 0.52f));
        s.launch->frame(k_frame);
    }
    clock.report(floor);
    s.engine->set_zoom(rest);
    s.launch->frame(k_frame);
}
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond);

// The six hit tests of a tap, through the picture camera.
void BM_TapHitTests(benchmark::State& state) {
    PaintScreen& s = paint_screen();
    host::Camera& camera = *s.engine->rtCamera;
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            benchmark::DoNotOptimize(
                s.launch->world().raycast(camera, {k_width / 2.0f, k_height / 2.0f}, 50));
        }
    }
}
BENCHMARK(BM_TapHitTests)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    paint_screen_slot().reset();
    return 0;
}
