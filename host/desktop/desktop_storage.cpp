/*
 * Reports how many bytes an ordinary user can still write to the file system holding the data
 * folder, or -1 when the query fails.
 */
#include "host/desktop/desktop_storage.h"

#include "host/log.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/statvfs.h>

namespace host {

std::int64_t DesktopStorage::free_bytes() {
    struct statvfs info {};
    if (::statvfs(m_data_dir.c_str(), &info) != 0) {
        log_warning(std::string("storage: cannot read the free space of the data folder: ") +
                    std::strerror(errno));
        return -1;
    }
    // Blocks free to unprivileged users, not the root's reserve.
    const auto blocks = static_cast<unsigned long long>(info.f_bavail);
    // The block counts are in units of f_frsize; f_bsize may differ.
    const auto size = static_cast<unsigned long long>(info.f_frsize);
    const auto most = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    // Dividing avoids overflow in the test itself: with 4096-byte blocks, counts above
    // 2251799813685247 are capped. A zero size skips the division and gives 0.
    if (size != 0 && blocks > most / size) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(blocks * size);
}

} // namespace host
