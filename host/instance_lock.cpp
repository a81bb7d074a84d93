/*
 * Takes an exclusive flock on a file in the given folder without waiting for it. The returned
 * object owns the descriptor and with it the lock; on a null return the outcome tells a lock held
 * elsewhere from any other failure.
 */
#include "host/instance_lock.h"

#include "host/log.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace host {

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::filesystem::path& dir,
                                                    Outcome& outcome,
                                                    const DataFolder::FaultHook& faults,
                                                    Making making) {
    const std::filesystem::path file = dir / "vintaro.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // Only a missing file is created, and only when the caller asks for it and the folder passes
    // the write check.
    if (fd < 0 && errno == ENOENT && making == Making::WhereWritable &&
        check_writable_folder(dir, faults)) {
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    if (fd < 0) {
        // A read-only directory may still hold the file; a lock needs no write access.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // Closing may change errno, so it is kept first.
        const int err = errno;
        ::close(fd);
        outcome = err == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        return nullptr;
    }
    outcome = Outcome::Held;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

// Closing the descriptor gives up the lock; the file itself stays.
InstanceLock::~InstanceLock() {
    ::close(m_fd);
}

} // namespace host
