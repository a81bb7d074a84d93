// Start-up on the headless display at the art's 1080 x 1920: from nothing to the first frame
// drawn, on the library (as the headless runner starts) and with a picture opened at once (as
// `--open 7` does). Each reports the PNG decodes of a start ("decodes") and its ratio to the
// floor measured in the same run ("x_floor"): a software renderer on a surface of the same
// size made, cleared and presented once, the least a program that shows a frame does. The
// goal is 100 ms to the first frame.

#include "bench/floors.h"
#include "bench/headless_app.h"
#include "host/png_codec.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace {

// The floor: a surface and a software renderer over it, one frame cleared and presented.
double trivial_first_frame_seconds() {
    return bench_floors::median_seconds(7, [] {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bench::k_width, bench::k_height,
                                                              32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 240, 235, 225, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
    });
}

void run_start(benchmark::State& state, std::optional<int> open) {
    const double floor = trivial_first_frame_seconds();
    double total = 0;
    std::uint64_t decodes = 0;
    for (auto _ : state) {
        const std::uint64_t before = host::png_decode_count();
        const auto start = std::chrono::steady_clock::now();
        {
            bench::HeadlessApp app{"start", nullptr, open};
            app.frames(1);
            total +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            decodes = host::png_decode_count() - before;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = mean * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["x_floor"] = mean / floor;
    state.counters["decodes"] = static_cast<double>(decodes);
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    run_start(state, std::nullopt);
}
void BM_HeadlessStartWithPictureOpen(benchmark::State& state) {
    run_start(state, 7);
}

BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HeadlessStartWithPictureOpen)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
