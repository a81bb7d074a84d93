// Composing one photo effect over a finished picture at 1024 x 1024 in each blend mode: the
// work of the share step. The goal is 15 ms for the slowest mode.

#include "host/blend_modes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t k_side = 1024;

std::vector<std::uint8_t> noise(unsigned seed, bool translucent) {
    std::vector<std::uint8_t> px(k_side * k_side * 4);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(byte(gen));
        px[i + 1] = static_cast<std::uint8_t>(byte(gen));
        px[i + 2] = static_cast<std::uint8_t>(byte(gen));
        px[i + 3] = translucent ? static_cast<std::uint8_t>(byte(gen)) : 255;
    }
    return px;
}

void BM_ComposeEffect(benchmark::State& state) {
    const auto mode = host::k_all_blend_modes[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(host::blend_mode_name(mode)));
    static const std::vector<std::uint8_t> picture = noise(1, false);
    static const std::vector<std::uint8_t> effect = noise(2, true);
    std::vector<std::uint8_t> out(picture.size());
    for (auto _ : state) {
        auto done = host::blend_rgba8(mode, picture, effect, out);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ComposeEffect)->DenseRange(0, 25)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
