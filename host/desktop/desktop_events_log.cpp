#include "host/desktop/desktop_events_log.h"

#include "host/fd_writes.h"
#include "host/json.h"
#include "host/log.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// The size the file has when a torn last line (left by a short write on a full disk, or a
// kill mid-write) is cut off: just after its last line break, or 0. -1 when unreadable.
off_t whole_lines_end(int fd, off_t size) {
    char buffer[4096];
    for (off_t end = size; end > 0;) {
        const off_t start =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - start), start);
        if (n != end - start) {
            return -1;
        }
        for (ssize_t i = n; i > 0; --i) {
            if (buffer[i - 1] == '\n') {
                return start + i;
            }
        }
        end = start;
    }
    return 0;
}

// Appends one line whole or not at all: a torn line before it is cut off first, and a write
// that stops short is taken back.
bool append_line(int fd, std::string_view line) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    off_t size = info.st_size;
    if (size > 0) {
        const off_t whole = whole_lines_end(fd, size);
        if (whole < 0 || (whole != size && ::ftruncate(fd, whole) != 0)) {
            return false;
        }
        size = whole;
    }
    if (write_all(fd, line)) {
        return true;
    }
    const int error = errno;
    (void)::ftruncate(fd, size);
    errno = error;
    return false;
}

} // namespace

std::filesystem::path default_state_dir() {
    // A relative value is ignored as if unset, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "vintaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".local" / "state" / "vintaro";
    }
    return {};
}

bool usage_events_switched_off_by_environment() {
    const char* value = std::getenv("VINTARO_NO_USAGE_EVENTS");
    // Words are not interpreted, so "false" and "no" switch the log off too.
    return value && *value && std::string_view(value) != "0";
}

DesktopEventsLog::DesktopEventsLog(std::filesystem::path state_dir, std::uintmax_t limit_bytes,
                                   bool switched_off)
    : m_dir(std::move(state_dir)), m_limit(limit_bytes), m_switched_off(switched_off) {}

void DesktopEventsLog::initialise(std::function<void(bool ready)> ready) {
    if (m_switched_off) {
        log_line("usage events: switched off by VINTARO_NO_USAGE_EVENTS");
    } else if (m_dir.empty()) {
        log_warning("usage events: not kept, no state folder (neither XDG_STATE_HOME nor HOME)");
    } else {
        std::error_code ec;
        std::filesystem::create_directories(m_dir, ec);
        ::chmod(m_dir.c_str(), 0700);
        m_ready = std::filesystem::is_directory(m_dir, ec);
        if (!m_ready) {
            log_warning("usage events: not kept, cannot make the state folder " + m_dir.string());
        }
    }
    if (ready) {
        ready(m_ready);
    }
}

void DesktopEventsLog::log_event(const std::string& name,
                                 const std::map<std::string, std::string>&) {
    if (!m_ready) {
        return;
    }
    const std::string line =
        "{\"time\":\"" + utc_now() + "\",\"event\":" + json_string(name) + "}\n";
    const std::filesystem::path path = file();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size + line.size() > m_limit) {
        std::filesystem::rename(path, path.string() + ".1", ec);
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    const bool written = fd >= 0 && append_line(fd, line);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    // One line for a log that cannot be written, not one per event.
    if (!written && !m_told_failure) {
        m_told_failure = true;
        log_warning("usage events: cannot write " + path.filename().string() + ": " +
                    std::strerror(error));
    }
}

} // namespace host
