#pragma once

// One running app per data directory: a lock on a file in the directory, held while the app
// runs. The kernel drops the lock when the process ends, however it ends, so a crash never
// leaves the directory locked.

#include "host/data_folder.h"
#include "host/result.h"

#include <filesystem>
#include <memory>

namespace host {

class InstanceLock {
public:
    enum class Outcome { Held, HeldElsewhere, Unavailable };
    // Whether a missing lock file may be made.
    enum class Making { WhereWritable, Never };

    // Takes the lock of `dir`. HeldElsewhere: another running app holds it. Unavailable: the
    // lock file can be neither made nor opened (a read-only directory without one); nothing
    // is held then, and a run that cannot write needs no lock. A lock file that is there is
    // only opened; a missing one is made only where the directory takes a write
    // (check_writable_folder, which asks `faults`), so that a run on a full disk leaves
    // nothing, and never with Making::Never.
    [[nodiscard]] static std::unique_ptr<InstanceLock>
    acquire(const std::filesystem::path& dir, Outcome& outcome,
            const DataFolder::FaultHook& faults = {}, Making making = Making::WhereWritable);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace host
