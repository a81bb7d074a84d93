#pragma once

// The app's data folder: every file the app keeps (progress pictures, finished pictures,
// exports) lives under one root directory. Paths are relative to the root, with or without
// one leading "/" ("Progress/Photo3.png" and "/Progress/Photo3.png" name the same file).
// A path that is empty, contains "..", a NUL byte, an empty or "." part, or that leads out
// of the root (also through a symbolic link) is rejected with a log line.
//
// Files are written atomically: the bytes go to a temporary file beside the target, which
// is synced and then renamed over the target, so a crash at any moment leaves either the
// old file or the new one, never a mix. A change is reported as made once the rename is
// done: a failing sync of the folder after it is logged (the change may not survive a power
// loss) but does not make a change that is on disk look undone.

#include "host/result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class DataFolder {
public:
    // Whether the folder is opened to take changes.
    enum class Access { ReadWrite, ReadOnly };

    // Creates the root folder when it does not exist yet; a read-only folder makes nothing,
    // not even its root, and refuses every change (see set_read_only).
    explicit DataFolder(std::filesystem::path root, Access access = Access::ReadWrite);

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    // The absolute path of `rel`, for handing a file to the platform (share sheet); an empty
    // path when `rel` is rejected.
    [[nodiscard]] std::filesystem::path full_path(std::string_view rel) const;

    // True for a file or a folder.
    [[nodiscard]] bool exists(std::string_view rel) const;
    [[nodiscard]] bool is_folder(std::string_view rel) const;

    // Creates the folder and any missing parents. Succeeds when it already exists.
    [[nodiscard]] Result<void> create_folder(std::string_view rel);

    // The whole file; fails when it is larger than `max_bytes`.
    [[nodiscard]] Result<std::vector<std::uint8_t>>
    read_file(std::string_view rel, std::size_t max_bytes = std::size_t{256} << 20) const;

    // Replaces the file atomically, creating missing parent folders. On failure the old file
    // is left untouched.
    [[nodiscard]] Result<void> write_file(std::string_view rel,
                                          std::span<const std::uint8_t> bytes);

    // Copies a file; the target is replaced atomically as with write_file.
    [[nodiscard]] Result<void> copy_file(std::string_view from, std::string_view to);

    // Succeeds when the file is gone afterwards (also when it was never there).
    [[nodiscard]] Result<void> delete_file(std::string_view rel);

    // Deletes the folder with everything in it; succeeds when it was never there.
    [[nodiscard]] Result<void> delete_folder(std::string_view rel);

    // Renames a file to another place in the folder, creating the target's missing parent
    // folders; both folders are synced, so the move survives a crash once this returns. A
    // rename is atomic: at any moment the file is at one of its two places, whole. Fails,
    // leaving everything as it was, when `from` is not a file or something is at `to`.
    [[nodiscard]] Result<void> move_file(std::string_view from, std::string_view to);

    // Moves whatever sits at `rel` (a file, a folder or a symbolic link, which is not
    // followed) aside to "<name>.bad-<unix seconds>", so that a damaged or foreign entry is
    // kept for inspection but neither read nor written over. Succeeds when nothing is there.
    [[nodiscard]] Result<void> set_aside(std::string_view rel);

    // True when something is at `rel` that `exists` does not accept: a link that leads out
    // of the folder, a device, a socket.
    [[nodiscard]] bool holds_unusable_entry(std::string_view rel) const;

    // Tries a small durable write in the root; fails with the reason when the folder cannot
    // be written (read-only file system, no permission, disk full). Asks the fault hook.
    [[nodiscard]] Result<void> check_writable();

    // A read-only folder refuses every change (write, copy, delete, new folder) without
    // touching the disk; reads work as usual.
    void set_read_only(bool read_only) { m_read_only = read_only; }
    [[nodiscard]] bool read_only() const { return m_read_only; }

    // Names of the regular files in the folder, sorted, without our temporary files.
    [[nodiscard]] std::vector<std::string> list_files(std::string_view rel_folder) const;
    // Names of the folders in the folder, sorted.
    [[nodiscard]] std::vector<std::string> list_folders(std::string_view rel_folder) const;

    // Removes temporary files left anywhere under the root by writes that never finished
    // (the process was killed) and returns how many. Call it at start, before any write:
    // it also removes the temporaries of writes that are still running.
    int clean_stale_temporaries();

    // True for names this class gives its temporary files.
    [[nodiscard]] static bool is_temporary_name(std::string_view name);

    // A fault hook for tests of what a stopped app leaves behind: called before every change
    // (write, copy, move, delete, new folder, setting aside); a change it refuses fails
    // without touching the disk, as if the app had stopped there. Set it while nothing else
    // writes; an empty hook allows every change.
    using ChangeHook = std::function<bool()>;
    void set_change_hook(ChangeHook hook) { m_change_hook = std::move(hook); }

    // The disk calls of a write, copy or move at which a test can make the disk fail.
    enum class DiskCall { CreateTemporary, Write, SyncFile, Rename, SyncFolder };
    // Returns the errno the call fails with (EIO, ENOSPC ...), or 0 to make the call as usual.
    using FaultHook = std::function<int(DiskCall)>;
    // A fault hook for tests of disk errors: asked before each of those calls. Set it while
    // nothing else writes; an empty hook makes every call.
    void set_fault_hook(FaultHook hook) { m_fault_hook = std::move(hook); }

private:
    // The full path for `rel`, or nothing (and a log line) when it is rejected.
    std::optional<std::filesystem::path> resolve(std::string_view rel) const;
    bool inside_root(const std::filesystem::path& full) const;
    // Fails when this folder takes no changes: read-only, or refused by the change hook.
    [[nodiscard]] Result<void> change_allowed() const;

    std::filesystem::path m_root;
    std::filesystem::path m_canonical_root;
    bool m_read_only = false;
    ChangeHook m_change_hook;
    FaultHook m_fault_hook;
};

// Whether `folder` (which must exist) takes a durable write now; fails with the reason when it
// does not. A file system mounted read-only or without room (statvfs) is known without writing
// anything; otherwise a few kilobytes are written, synced and removed again, in a file with a
// temporary's name (so a probe a crash leaves is cleaned up like one). `faults` is asked before
// the probe's creation, write and sync, as a data folder's fault hook is.
[[nodiscard]] Result<void> check_writable_folder(const std::filesystem::path& folder,
                                                 const DataFolder::FaultHook& faults = {});

} // namespace host
