// Scaling the painted picture as it shows: the whole 1024 x 1024 picture to 1080 x 1080 (the
// paint screen at 1080 x 1920) on one thread, plain and with the vector form, and the rows a
// band of changed picture rows reaches, on one thread and split over the band workers.

#include "host/band_workers.h"
#include "host/picture_scale.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int k_source = 1024;
constexpr int k_drawn = 1080;

struct Picture {
    std::vector<std::uint8_t> source;
    std::vector<std::uint8_t> out;
    host::PictureScale scale{
        k_source, k_source, {0, 0, k_drawn, k_drawn}, {0, 0, k_drawn, k_drawn}};
    Picture()
        : source(static_cast<std::size_t>(k_source) * k_source * 4),
          out(static_cast<std::size_t>(k_drawn) * k_drawn * 4) {
        std::mt19937 random(7);
        for (auto& b : source) {
            b = static_cast<std::uint8_t>(random());
        }
    }
};

Picture& picture() {
    static Picture p;
    return p;
}

void BM_ScaleWhole(benchmark::State& state) {
    Picture& p = picture();
    const bool vectors = state.range(0) != 0;
    for (auto _ : state) {
        const std::uint8_t alpha =
            vectors
                ? p.scale.scale_rows(p.source.data(), p.out.data(), k_drawn * 4, 0, k_drawn)
                : p.scale.scale_rows_plain(p.source.data(), p.out.data(), k_drawn * 4, 0, k_drawn);
        benchmark::DoNotOptimize(alpha);
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(k_drawn) * k_drawn,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaleWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 740 rows the largest region of picture 7 spans, on 1 .. 8 bands.
void BM_ScaleChangedRows(benchmark::State& state) {
    Picture& p = picture();
    const int bands = static_cast<int>(state.range(0));
    const auto [first, count] = p.scale.rows_reading(150, 740);
    host::BandWorkers& workers = host::BandWorkers::shared();
    const int per_band = (count + bands - 1) / bands;
    for (auto _ : state) {
        workers.run(bands, [&](int band) {
            const int from = band * per_band;
            const int rows = std::min(per_band, count - from);
            p.scale.scale_rows(p.source.data(),
                               p.out.data() + static_cast<std::size_t>(first + from) * k_drawn * 4,
                               k_drawn * 4, first + from, rows);
        });
    }
    state.counters["rows"] = count;
}
BENCHMARK(BM_ScaleChangedRows)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// What a run of the band workers costs beyond its work: waking the workers and waiting.
void BM_BandWorkersEmptyRun(benchmark::State& state) {
    host::BandWorkers& workers = host::BandWorkers::shared();
    const int bands = static_cast<int>(state.range(0));
    for (auto _ : state) {
        workers.run(bands, [](int band) { benchmark::DoNotOptimize(band); });
    }
}
BENCHMARK(BM_BandWorkersEmptyRun)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
