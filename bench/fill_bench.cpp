// The region fill, side by side: the plain float form (copy the picture out as floats, fill,
// copy back), our fill over bytes, and OpenCV's floodFill with a mask plus applying the
// colour; for the largest region of a 1024 x 1024 line art (about 60 % of it) and a small one
// (about 1 500 pixels). Also making the line art's bits from a picture, the completion scan of
// a nearly finished picture, and the main thread's time per fill including the undo
// snapshot's copy. Our fill and the line art report "x_floor", their time over a memcpy of the
// picture's 4 MB measured in the same run; the completion scan over a read of those bytes.

#include "engine/picture_checks.h"
#include "engine/region_fill.h"
#include "engine/snapshot_writer.h"
#include "floors.h"
#include "host/data_folder.h"
#include "host/texture.h"
#include "reference/region_fill_reference.h"

#include <benchmark/benchmark.h>
#include <filesystem>

#ifdef VINTARO_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int k_side = 1024;
// The large region's seed (the open lower part) and a small cell's seed.
constexpr int k_large_x = 500, k_large_y = 200;
constexpr int k_small_x = 22, k_small_y = 640;

// White paper; the top 40 % is a grid of about 200 cells of 39 x 39 pixels behind black
// lines with a grey edge, the rest one open region.
struct Page {
    std::vector<host::Color32> line;
    Page() : line(static_cast<std::size_t>(k_side) * k_side, {255, 255, 255, 255}) {
        auto set = [&](int x, int y, host::Color32 c) {
            line[static_cast<std::size_t>(y) * k_side + x] = c;
        };
        const int top = 614;
        // Grey edges first, black lines over them, so no edge opens a line.
        for (int pass = 0; pass < 2; ++pass) {
            const host::Color32 ink =
                pass == 0 ? host::Color32{130, 130, 130, 255} : host::Color32{0, 0, 0, 255};
            const int from = pass == 0 ? 2 : 0;
            const int to = pass == 0 ? 3 : 2;
            for (int x = 0; x < k_side; ++x) {
                for (int t = from; t < to + (pass == 1 ? 1 : 0); ++t) {
                    set(x, top + t, ink);
                }
            }
            for (int y = top; y < k_side; y += 42) {
                for (int x = 0; x < k_side; ++x) {
                    for (int t = from; t < to; ++t) {
                        set(x, std::min(y + t, k_side - 1), ink);
                    }
                }
            }
            for (int x = 0; x < k_side; x += 42) {
                for (int y = top; y < k_side; ++y) {
                    for (int t = from; t < to; ++t) {
                        set(std::min(x + t, k_side - 1), y, ink);
                    }
                }
            }
        }
    }
};

const Page& page() {
    static const Page p;
    return p;
}

const host::Color32 k_colors[2] = {{220, 60, 60, 255}, {60, 90, 220, 255}};

void BM_FillFloatForm(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    host::Texture2D tex(k_side, k_side);
    tex.set_pixels32(page().line);
    std::vector<host::Color> line_f(page().line.size());
    for (std::size_t k = 0; k < line_f.size(); ++k) {
        line_f[k] = host::to_color(page().line[k]);
    }
    int i = 0;
    for (auto _ : state) {
        std::vector<host::Color> copy = tex.get_pixels();
        app::region_fill_reference(copy, line_f, k_side, k_side, large ? k_large_x : k_small_x,
                                   large ? k_large_y : k_small_y,
                                   host::to_color(k_colors[i++ % 2]));
        tex.set_pixels(copy);
        benchmark::DoNotOptimize(tex.bytes());
    }
}

void BM_FillOurs(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    app::LineArt art(k_side, k_side, page().line);
    app::RegionFill fill;
    std::vector<host::Color32> picture = page().line;
    int i = 0;
    std::size_t written = 0;
    const double floor = bench_floors::memcpy_seconds(picture.size() * sizeof(host::Color32));
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        written = fill.fill(art, picture, large ? k_large_x : k_small_x,
                            large ? k_large_y : k_small_y, k_colors[i++ % 2]);
        benchmark::DoNotOptimize(picture.data());
    }
    clock.report(floor);
    state.counters["pixels"] = static_cast<double>(written);
}

// Making the line art's bits (boundary and white paper) and its copy of the picture, as each
// opening of a picture does.
void BM_LineArtFromPicture(benchmark::State& state) {
    const auto& line = page().line;
    const double floor = bench_floors::memcpy_seconds(line.size() * sizeof(host::Color32));
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        app::LineArt art(k_side, k_side, line);
        benchmark::DoNotOptimize(art.pixels().data());
    }
    clock.report(floor);
}
BENCHMARK(BM_LineArtFromPicture)->Unit(benchmark::kMillisecond);

#ifdef VINTARO_HAVE_OPENCV
void BM_FillOpenCv(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    cv::Mat open(k_side, k_side, CV_8UC1);
    for (int k = 0; k < k_side * k_side; ++k) {
        open.data[k] =
            app::LineArt::boundary_color(page().line[static_cast<std::size_t>(k)]) ? 255 : 0;
    }
    cv::Mat mask(k_side + 2, k_side + 2, CV_8UC1);
    std::vector<host::Color32> picture = page().line;
    const auto* line = page().line.data();
    int i = 0;
    for (auto _ : state) {
        mask.setTo(0);
        cv::floodFill(open, mask,
                      cv::Point(large ? k_large_x : k_small_x, large ? k_large_y : k_small_y),
                      cv::Scalar(0), nullptr, cv::Scalar(0), cv::Scalar(0),
                      4 | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        // Applying the colour with the same per-channel tables our fill uses, so that the
        // comparison is of the flood itself.
        const host::Color32 g = k_colors[i++ % 2];
        std::uint8_t table[4][256];
        const std::uint8_t gc[4] = {g.r, g.g, g.b, g.a};
        for (int c = 0; c < 4; ++c) {
            for (int l = 0; l < 256; ++l) {
                table[c][l] = host::to_byte(host::to_float(gc[c]) *
                                            host::to_float(static_cast<std::uint8_t>(l)));
            }
        }
        for (int y = 0; y < k_side; ++y) {
            const std::uint8_t* m = mask.ptr<std::uint8_t>(y + 1) + 1;
            for (int x = 0; x < k_side; ++x) {
                if (m[x]) {
                    const std::size_t k = static_cast<std::size_t>(y) * k_side + x;
                    const host::Color32 l = line[k];
                    picture[k] = {table[0][l.r], table[1][l.g], table[2][l.b], table[3][l.a]};
                }
            }
        }
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_FillOpenCv)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

// Arg 0 counts the plain way, 1 with AVX2 (where the processor has it).
void BM_CompletionScanNearlyFinished(benchmark::State& state) {
    const auto scan = state.range(0) ? app::NearWhiteScan::Avx2 : app::NearWhiteScan::Plain;
    if (!app::has_near_white_scan(scan)) {
        state.SkipWithError("the processor has no AVX2");
        return;
    }
    state.SetLabel(state.range(0) ? "AVX2" : "plain");
    std::vector<host::Color32> picture(static_cast<std::size_t>(k_side) * k_side,
                                       {200, 120, 90, 255});
    for (int i = 0; i < 20; ++i) {
        picture[static_cast<std::size_t>(i) * 50000] = {255, 255, 255, 255};
    }
    const double floor = bench_floors::read_seconds(
        {reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size() * 4});
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::count_near_white(picture, 20, scan));
    }
    clock.report(floor);
}

// What the main thread pays per tap: the fill, applying the texture (a version bump here;
// the upload belongs to drawing) and copying the pixels for the undo snapshot. The worker's
// encoding and writing are left out of the timing.
void BM_MainThreadPerFill(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    auto dir = std::filesystem::temp_directory_path() / "vintaro-fill-bench";
    std::filesystem::remove_all(dir);
    host::DataFolder data(dir);
    app::SnapshotWriter writer(data);
    app::LineArt art(k_side, k_side, page().line);
    app::RegionFill fill;
    auto tex = std::make_shared<host::Texture2D>(k_side, k_side);
    tex->set_pixels32(page().line);
    int i = 0;
    for (auto _ : state) {
        writer.wait_for_copies();
        fill.fill(art, tex->pixels32(), large ? k_large_x : k_small_x,
                  large ? k_large_y : k_small_y, k_colors[i++ % 2]);
        tex->apply();
        writer.write("/Undo/Photo" + std::to_string(i % 10) + ".png", tex, std::nullopt);
        state.PauseTiming();
        writer.flush();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_FillFloatForm)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOurs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionScanNearlyFinished)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// A fixed count: each iteration waits for its snapshot outside the timing.
BENCHMARK(BM_MainThreadPerFill)->Arg(1)->Arg(0)->Iterations(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
