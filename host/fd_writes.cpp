/*
 * Writes whole buffers to a descriptor, however many calls that takes, and gives the system
 * clock's time as UTC text.
 */
#include "host/fd_writes.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <unistd.h>

namespace host {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of zero counts as failure too, since retrying without progress could loop
        // forever.
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string utc_now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

} // namespace host
