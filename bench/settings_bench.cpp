// Cost of one committed settings write (WAL journal, synchronous=FULL, so each write waits
// for the disk) and of one read, on a file-backed store in /tmp.
// Run with --benchmark_repetitions=5 and read the medians.

#include "host/settings_store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path bench_folder() {
    return std::filesystem::temp_directory_path() /
           ("vintaro-settings-bench-" + std::to_string(getpid()));
}

std::unique_ptr<host::SettingsStore> open_bench_store(benchmark::State& state) {
    std::filesystem::remove_all(bench_folder());
    auto store = host::SettingsStore::open(bench_folder() / "settings.db");
    if (!store.ok()) {
        state.SkipWithError(store.error().c_str());
        return nullptr;
    }
    // A store of typical size: a few dozen keys.
    for (int i = 0; i < 50; ++i) {
        (*store)->set_string("setting." + std::to_string(i), "value " + std::to_string(i));
    }
    return std::move(store).value();
}

void bm_committed_set_int(benchmark::State& state) {
    auto store = open_bench_store(state);
    if (!store) {
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store->set_int("paint.last_color", value++);
    }
    store.reset();
    std::filesystem::remove_all(bench_folder());
}
// Real time, since the write mostly waits for fsync rather than using the processor.
BENCHMARK(bm_committed_set_int)->UseRealTime()->Unit(benchmark::kMicrosecond);

void bm_get_int(benchmark::State& state) {
    auto store = open_bench_store(state);
    if (!store) {
        return;
    }
    store->set_int("paint.last_color", 12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->get_int("paint.last_color"));
    }
    store.reset();
    std::filesystem::remove_all(bench_folder());
}
BENCHMARK(bm_get_int)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
