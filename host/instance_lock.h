#pragma once

// One running app per data directory: a lock on a file in the directory, held while the app
// runs. The kernel drops the lock when the process ends, however it ends, so a crash never
// leaves the directory locked.

#include "host/result.h"

#include <filesystem>
#include <memory>

namespace host {

class InstanceLock {
public:
    enum class Outcome { Held, HeldElsewhere, Unavailable };

    // Takes the lock of `dir`. HeldElsewhere: another running app holds it. Unavailable: the
    // lock file can be neither made nor opened (a read-only directory without one); nothing
    // is held then, and a run that cannot write needs no lock.
    [[nodiscard]] static std::unique_ptr<InstanceLock> acquire(const std::filesystem::path& dir,
                                                               Outcome& outcome);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace host
