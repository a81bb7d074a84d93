// Composing one photo effect over a finished picture at 1024 x 1024 in each blend mode: the
// work of the share step. The goal is 3 ms for every mode. Each mode reports, from the same
// run, "x_floor" (its time over a memcpy of the picture's 4 MB) and "x_ahead" (how many times
// faster it is than "ref_ms", a plain loop of the pixel form blend_pixel over the picture on
// one thread). BM_ComposeEffectKernel times each form of the loop alone (plain, AVX2).
//
// BM_ImageMagickCompose is ImageMagick's `-compose` of the same two images, measured beside
// it where its `convert` is installed: it runs as its own program on raw RGBA files (no PNG
// coding), and BM_ImageMagickReadWrite times the same run without the composition, so the
// difference is the composition itself.

#include "floors.h"
#include "host/blend_modes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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

const std::vector<std::uint8_t>& picture() {
    static const std::vector<std::uint8_t> px = noise(1, false);
    return px;
}

const std::vector<std::uint8_t>& effect() {
    static const std::vector<std::uint8_t> px = noise(2, true);
    return px;
}

// The pixel form over the whole picture, one pixel at a time on one thread.
void reference_loop(host::BlendMode mode, std::vector<std::uint8_t>& out) {
    const auto& b = picture();
    const auto& s = effect();
    for (std::size_t i = 0; i < b.size(); i += 4) {
        const host::Color32 o = host::blend_pixel(mode, {b[i], b[i + 1], b[i + 2], b[i + 3]},
                                                  {s[i], s[i + 1], s[i + 2], s[i + 3]});
        out[i] = o.r;
        out[i + 1] = o.g;
        out[i + 2] = o.b;
        out[i + 3] = o.a;
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_ComposeEffect(benchmark::State& state) {
    const auto mode = host::k_all_blend_modes[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(host::blend_mode_name(mode)));
    std::vector<std::uint8_t> out(picture().size());
    // Measured once a mode, on the first call, and kept for the repetitions.
    static double references[host::k_all_blend_modes.size()] = {};
    double& reference = references[static_cast<std::size_t>(state.range(0))];
    if (reference == 0) {
        reference = bench_floors::median_seconds(3, [&] { reference_loop(mode, out); });
    }
    const double floor = bench_floors::memcpy_seconds(picture().size());
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        auto done = host::blend_rgba8(mode, picture(), effect(), out);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(out.data());
    }
    clock.report(floor);
    state.counters["ref_ms"] = reference * 1e3;
    state.counters["x_ahead"] = reference / (state.counters["x_floor"] * floor);
}
BENCHMARK(BM_ComposeEffect)->DenseRange(0, 25)->Unit(benchmark::kMillisecond);

// Args: the mode, then 0 for the plain loop or 1 for the AVX2 one.
void BM_ComposeEffectKernel(benchmark::State& state) {
    const auto mode = host::k_all_blend_modes[static_cast<std::size_t>(state.range(0))];
    const auto kernel = state.range(1) ? host::BlendKernel::Avx2 : host::BlendKernel::Plain;
    if (!host::has_blend_kernel(kernel)) {
        state.SkipWithError("the processor has no AVX2");
        return;
    }
    state.SetLabel(std::string(host::blend_mode_name(mode)) +
                   (state.range(1) ? ", AVX2" : ", plain"));
    std::vector<std::uint8_t> out(picture().size());
    const double floor = bench_floors::memcpy_seconds(picture().size());
    bench_floors::FloorClock clock(state);
    for (auto _ : state) {
        auto done = host::blend_rgba8(mode, picture(), effect(), out, 1.0f, kernel);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(out.data());
    }
    clock.report(floor);
}
BENCHMARK(BM_ComposeEffectKernel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 25, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// ImageMagick's names for the modes, in the order of k_all_blend_modes.
constexpr const char* k_magick_names[] = {
    "Over",
    "Darken",
    "Multiply",
    "ColorBurn",
    "LinearBurn",
    "DarkenIntensity",
    "Lighten",
    "Screen",
    "ColorDodge",
    "LinearDodge",
    "LightenIntensity",
    "Overlay",
    "SoftLight",
    "HardLight",
    "VividLight",
    "LinearLight",
    "PinLight",
    "HardMix",
    "Difference",
    "Exclusion",
    "MinusSrc",
    "DivideSrc",
    "Hue",
    "Saturate",
    "Colorize",
    "Luminize",
};
static_assert(std::size(k_magick_names) == host::k_all_blend_modes.size());

// The two images as raw RGBA files, written once.
const std::filesystem::path& raw_folder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("vintaro-blend-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const auto write = [&](const char* name, const std::vector<std::uint8_t>& px) {
            std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(px.data()),
                       static_cast<std::streamsize>(px.size()));
        };
        write("picture.rgba", noise(1, false));
        write("effect.rgba", noise(2, true));
        return dir;
    }();
    return folder;
}

// Runs ImageMagick's convert on the two raw images; false when it could not run.
bool run_convert(const std::vector<std::string>& operation) {
    const auto& dir = raw_folder();
    const std::string size = std::to_string(k_side) + "x" + std::to_string(k_side);
    std::vector<std::string> args = {"convert",
                                     "-size",
                                     size,
                                     "-depth",
                                     "8",
                                     "rgba:" + (dir / "picture.rgba").string(),
                                     "rgba:" + (dir / "effect.rgba").string()};
    args.insert(args.end(), operation.begin(), operation.end());
    args.push_back("rgba:" + (dir / "out.rgba").string());
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ImageMagickCompose(benchmark::State& state) {
    const auto i = static_cast<std::size_t>(state.range(0));
    state.SetLabel(std::string(host::blend_mode_name(host::k_all_blend_modes[i])) + " as " +
                   k_magick_names[i]);
    for (auto _ : state) {
        if (!run_convert({"-compose", k_magick_names[i], "-composite"})) {
            state.SkipWithError("ImageMagick's convert did not run (./setup.sh --bench)");
            break;
        }
    }
}
BENCHMARK(BM_ImageMagickCompose)->DenseRange(0, 25)->Unit(benchmark::kMillisecond);

void BM_ImageMagickReadWrite(benchmark::State& state) {
    for (auto _ : state) {
        if (!run_convert({"-delete", "1"})) {
            state.SkipWithError("ImageMagick's convert did not run (./setup.sh --bench)");
            break;
        }
    }
}
BENCHMARK(BM_ImageMagickReadWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
