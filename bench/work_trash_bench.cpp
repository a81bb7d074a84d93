// Deleting a work into the trash and undoing it, on the disk: each is a few renames and one
// atomic manifest write, every step synced, with the settings store on the disk too. A tap on
// a delete cross or on UNDO waits for this on the main thread, so it should stay well under a
// frame or two.

#include "engine/work_storage.h"
#include "engine/work_trash.h"
#include "host/data_folder.h"
#include "host/settings_store.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace ws = app::work_storage;

// Arg 0: a work with another beside it (its two files move); arg 1: the picture's last work
// (its progress file and two keys go along).
void BM_DeleteAndUndoAWork(benchmark::State& state) {
    const bool last = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vintaro-trash-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    host::DataFolder data(dir / "files");
    auto settings = host::SettingsStore::open(dir / "settings.db");
    if (!settings) {
        state.SkipWithError(settings.error().c_str());
        return;
    }
    const std::vector<std::uint8_t> picture(600 * 1024, 7);
    for (const std::string& path :
         {ws::finished_path(3, 1), ws::finished_for_loading_path(3, 1), ws::progress_path(3)}) {
        (void)data.write_file(path, picture);
    }
    if (!last) {
        (void)data.write_file(ws::finished_path(3, 0), picture);
    }
    ws::set_marker(**settings, ws::progres_key(3));
    ws::set_marker(**settings, ws::finished_tex_key(3));
    app::work_trash::WorkTrash trash(data, **settings);
    for (auto _ : state) {
        if (!trash.delete_work(3, 1).ok() || !trash.undo().ok()) {
            state.SkipWithError("the delete or its undo failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DeleteAndUndoAWork)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
