#pragma once

// What an app hands to a host: its scenes, its first scene, and the hooks that the headless
// runner's commands use. Hosts (window or headless) build one launch from it.

#include "host/data_folder.h"
#include "host/result.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace host {

class InstanceLock;
class SettingsStore;
class World;

struct AppDefinition {
    // Registers every scene builder of the app.
    std::function<void(World&)> register_scenes;
    // The scene a launch starts in: the app's screens, as scripts and tests meet them.
    std::string first_scene;
    // The scene a person's launch starts in instead (a start scene with a loader), when the
    // launch asks for it and the app has one.
    std::string intro_scene;
    // Called before first_scene is built in a launch without the intro scene, for what the
    // intro would have done (services started, first-run values stored).
    std::function<void(World&)> start_direct;
    // Name of the camera that draws the interface (buttons are found through it).
    std::string interface_camera = "HUDCamera";
    // Fields of the runner's `state` line: name -> JSON value; missing fields print null.
    std::function<std::map<std::string, std::string>(World&)> state;
    // Opens picture n as the library does for a picture without progress; an error text
    // when it cannot.
    std::function<std::optional<std::string>(World&, int picture)> open_picture;
    // Puts process-wide values back as a new process would have them (used on restart).
    std::function<void()> reset_statics;
    // Called before the first scene when the settings store had to be started empty (it
    // was missing or damaged) while the data folder may still hold the user's work, so that
    // the app can rebuild what its settings say about those files.
    std::function<void(SettingsStore&, DataFolder&)> rebuild_settings;
    // Called once the stores are open and writable, before anything reads them (and before
    // rebuild_settings), so that the app can finish or take back changes that a run stopped
    // half way through left in them.
    std::function<void(SettingsStore&, DataFolder&)> recover_storage;
};

struct LaunchOptions {
    std::filesystem::path data_dir;      // settings and the app's files live here
    std::filesystem::path resources_dir; // built-in resources
    int width = 540;
    int height = 960;
    // A picture to open right after the start, as the runner's `open N` does.
    std::optional<int> open_picture;
    // The host holds the data directory's lock already (a window host takes it before its
    // window opens); the launch then does not take it again.
    bool lock_taken = false;
    // Where the app keeps what it can make again (pictures shrunk for lists); none when empty.
    std::filesystem::path cache_dir;
    // Start with the app's intro scene (a window opened by a person); scripts, tests and a
    // launch that opens a picture go straight to the first scene.
    bool intro = false;
    // For tests of a disk that cannot be written: asked at the checks of whether the data
    // directory takes writes (and then at every write of its data folder), as the data
    // folder's fault hook is.
    DataFolder::FaultHook storage_faults;
};

// The stores that live in the data directory: the settings database and the data folder.
struct Storage {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DataFolder> data;
    // Held while the stores are open: one running app per data directory.
    std::unique_ptr<InstanceLock> lock;
    // Why nothing can be written this run (read-only folder, full disk); empty when the
    // stores write to the disk as usual.
    std::string read_only_reason;
    ~Storage();
    Storage();
    Storage(Storage&&) noexcept;
    Storage& operator=(Storage&&) noexcept;
};

// The error text of open_storage when another running app uses the data directory.
inline constexpr const char* k_already_running = "already running";

// Opens (or makes) the stores in a data directory and removes stale temporary files. Fails
// with k_already_running when another app holds the directory. When the directory cannot be
// written, the stores open read-only: the settings as a copy in memory, the data folder
// refusing changes, with one log line that says so; nothing is made, written or removed in
// the directory then. `lock_taken`: the caller holds the directory's lock already. `faults`:
// see LaunchOptions::storage_faults.
[[nodiscard]] Result<Storage> open_storage(const std::filesystem::path& data_dir,
                                           bool lock_taken = false,
                                           const DataFolder::FaultHook& faults = {});

// Why the stores of a data directory (which exists) cannot be written now, the directory or
// its files folder; empty when they can. Makes nothing lasting (see check_writable_folder).
[[nodiscard]] std::string storage_unwritable_reason(const std::filesystem::path& data_dir,
                                                    const DataFolder::FaultHook& faults = {});

// The user's data directory: $XDG_DATA_HOME/vintaro, or ~/.local/share/vintaro.
[[nodiscard]] std::filesystem::path default_data_dir();
// The cache of a data directory: $XDG_CACHE_HOME/vintaro (or ~/.cache/vintaro) and in it a
// folder named after the data directory's path, so that two data folders never share
// entries, and nothing of the cache lies beside the user's files.
[[nodiscard]] std::filesystem::path default_cache_dir(const std::filesystem::path& data_dir);

} // namespace host
