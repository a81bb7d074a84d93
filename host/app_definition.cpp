/*
 * Opens the settings store and data folder of one directory, and works out where that directory
 * and its cache lie. Opening first learns whether the directory takes writes, then takes the lock,
 * then opens the stores. A reason text, empty while all is well, carries a failure through these
 * steps and selects the read-only stores at the end.
 */
#include "host/app_definition.h"

#include "host/data_folder.h"
#include "host/instance_lock.h"
#include "host/log.h"
#include "host/settings_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace host {

// Defined here because the unique_ptr members need complete types to delete what they own, and the
// header only forward-declares InstanceLock and SettingsStore.
Storage::Storage() = default;
Storage::~Storage() = default;
Storage::Storage(Storage&&) noexcept = default;
Storage& Storage::operator=(Storage&&) noexcept = default;

Result<Storage> open_storage(const std::filesystem::path& data_dir, bool lock_taken,
                             const DataFolder::FaultHook& faults) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    const bool have_dir = std::filesystem::is_directory(data_dir);
    // A read-only file system, missing permission or a full disk lets the run go on read-only;
    // another cause, such as a plain file in the middle of the path (ENOTDIR), is an error.
    if (!have_dir && ec.value() != EROFS && ec.value() != EACCES && ec.value() != ENOSPC) {
        return fail("cannot make data directory " + data_dir.string() + ": " + ec.message());
    }
    // Whether the directory takes writes is known before anything is made in it (the lock
    // file included), so that a run that cannot write leaves it exactly as it found it.
    const auto files_dir = data_dir / "files";
    std::string why = have_dir ? storage_unwritable_reason(data_dir, faults)
                               : "cannot make " + data_dir.string() + ": " + ec.message();
    Storage storage;
    InstanceLock::Outcome locked = InstanceLock::Outcome::Unavailable;
    if (lock_taken) {
        locked = InstanceLock::Outcome::Held;
    } else if (have_dir) {
        storage.lock = InstanceLock::acquire(data_dir, locked, faults,
                                             why.empty() ? InstanceLock::Making::WhereWritable
                                                         : InstanceLock::Making::Never);
        // This ends the launch even when the run could only have been read-only.
        if (locked == InstanceLock::Outcome::HeldElsewhere) {
            return fail(k_already_running);
        }
    }
    const auto settings_file = data_dir / "settings.db";
    if (why.empty()) {
        storage.data = std::make_unique<DataFolder>(files_dir);
        storage.data->set_fault_hook(faults);
        if (auto files = storage.data->check_writable(); !files) {
            why = "cannot write in " + files_dir.string() + ": " + files.error();
        } else if (auto settings = SettingsStore::open(settings_file)) {
            storage.settings = std::move(settings.value());
        } else {
            why = "cannot write the settings in " + data_dir.string();
        }
    }
    // One failure makes both stores read-only: the writable DataFolder made above is replaced, and
    // the settings become a copy in memory, so the two never differ in whether they save.
    if (!why.empty()) {
        storage.read_only_reason = why;
        storage.data = std::make_unique<DataFolder>(files_dir, DataFolder::Access::ReadOnly);
        storage.settings = SettingsStore::open_copy_in_memory(settings_file);
        log_line("storage: " + why +
                 "; your pictures are shown, but nothing is saved until "
                 "the app is started again with room to write");
        return storage;
    }
    // Without the lock another app may be in the middle of a write, and its temporary files cannot
    // be told from stale ones, so the clean-up is skipped; the stores still open for writing.
    if (locked != InstanceLock::Outcome::Held) {
        log_line("storage: no lock on " + data_dir.string() +
                 "; another copy of the app could "
                 "share it");
    }
    // The lock is held, so no other app is writing here: every temporary file is stale.
    int stale = storage.data->clean_stale_temporaries();
    // The write checks' probes in the directory itself, left by a run stopped during one.
    for (std::filesystem::directory_iterator it(data_dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code type_ec;
        // is_regular_file follows links, so a link to a regular file would pass it; the is_symlink
        // test leaves such links alone.
        if (name.starts_with(".write-check") && DataFolder::is_temporary_name(name) &&
            it->is_regular_file(type_ec) && !it->is_symlink(type_ec)) {
            std::error_code removed;
            stale += std::filesystem::remove(it->path(), removed) ? 1 : 0;
        }
    }
    if (stale > 0) {
        log_line("data folder: removed " + std::to_string(stale) + " stale temporary files");
    }
    return storage;
}

std::string storage_unwritable_reason(const std::filesystem::path& data_dir,
                                      const DataFolder::FaultHook& faults) {
    if (auto writable = check_writable_folder(data_dir, faults); !writable) {
        return "cannot write in " + data_dir.string() + ": " + writable.error();
    }
    const auto files_dir = data_dir / "files";
    // A files folder that does not exist yet is no reason against writing; only an existing one is
    // probed.
    if (std::filesystem::is_directory(files_dir)) {
        if (auto files = check_writable_folder(files_dir, faults); !files) {
            return "cannot write in " + files_dir.string() + ": " + files.error();
        }
    }
    return {};
}

std::filesystem::path default_data_dir() {
    // A relative XDG path counts as unset, as the XDG rules ask: "data" falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "vintaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "vintaro";
    }
    return std::filesystem::current_path() / "vintaro-data";
}

std::filesystem::path default_cache_dir(const std::filesystem::path& data_dir) {
    std::filesystem::path root;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        root = std::filesystem::path(xdg) / "vintaro";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        root = std::filesystem::path(home) / ".cache" / "vintaro";
    } else {
        root = std::filesystem::temp_directory_path() / "vintaro-cache";
    }
    std::error_code ec;
    // Resolves links and dots in the part of the path that exists, so that two spellings of one
    // folder share a cache.
    std::filesystem::path key = std::filesystem::weakly_canonical(data_dir, ec);
    if (ec) {
        key = std::filesystem::absolute(data_dir, ec);
    }
    // FNV-1a of the path: short, stable across runs, and the same for the same folder.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : key.string()) {
        // The cast matters for non-ASCII paths: where char is signed, byte 0xC3 would be
        // sign-extended and flip the upper 56 bits too, giving another folder name.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    // 16 zero-padded hex digits and the terminator.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return root / name;
}

} // namespace host
