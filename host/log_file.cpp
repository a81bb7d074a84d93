#include "host/log_file.h"

#include "host/fd_writes.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace host {
namespace {

// How many times, a millisecond apart, a writer asks for the file's lock.
constexpr int k_lock_attempts = 500;

// The file open for appending, locked; closed (and unlocked) when it goes.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        // A writer holds the lock for one line; one that does not let go (a stopped process)
        // must not hold up the app, whose line then goes to standard error instead.
        for (int attempt = 0; m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; ++attempt) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || attempt == k_lock_attempts) {
                close();
                break;
            }
            ::usleep(1000);
        }
    }
    ~LockedFile() { close(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }

    // Whether this open file is still the one at `path` (another writer's rotation renames it).
    [[nodiscard]] bool still_at(const std::filesystem::path& path) const {
        struct stat open_info {};
        struct stat path_info {};
        return ::fstat(m_fd, &open_info) == 0 && ::lstat(path.c_str(), &path_info) == 0 &&
               open_info.st_dev == path_info.st_dev && open_info.st_ino == path_info.st_ino;
    }

private:
    void close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    int m_fd;
};

} // namespace

std::string log_file_line(LogLevel level, std::string_view line) {
    const char* name = level == LogLevel::Error     ? "error"
                       : level == LogLevel::Warning ? "warning"
                                                    : "info";
    std::string text = utc_now() + " [" + std::to_string(::getpid()) + "] " + name + ": ";
    text += line;
    return text;
}

LogFile::LogFile(std::filesystem::path file, std::uintmax_t limit_bytes)
    : m_file(std::move(file)), m_limit(limit_bytes) {}

bool LogFile::open() {
    if (m_file.empty()) {
        return false;
    }
    std::error_code ec;
    const std::filesystem::path folder = m_file.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        ::chmod(folder.c_str(), 0700);
    }
    // The lines are appended later; here only whether that can work is asked.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 && LockedFile(m_file).valid();
}

bool LogFile::append(LogLevel level, std::string_view line) {
    std::string text = log_file_line(level, line);
    text += '\n';
    // A few tries: each time another process rotated the file between the open and the lock,
    // the line goes to the file that is at the name now.
    for (int attempt = 0; attempt < 8; ++attempt) {
        LockedFile out(m_file);
        if (!out.valid()) {
            return false;
        }
        if (!out.still_at(m_file)) {
            continue;
        }
        struct stat info {};
        if (::fstat(out.fd(), &info) != 0) {
            return false;
        }
        if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) + text.size() > m_limit) {
            // The lock is held: no other writer appends to the old file from here on, and
            // each finds it gone from the name once it has the lock.
            const std::string older = m_file.string() + ".1";
            if (::rename(m_file.c_str(), older.c_str()) != 0) {
                return false;
            }
            continue;
        }
        off_t size = info.st_size;
        if (size > 0) {
            // A line torn off by a kill is ended, so the new one starts on a line of its own.
            char last = '\n';
            if (::pread(out.fd(), &last, 1, size - 1) == 1 && last != '\n') {
                text.insert(text.begin(), '\n');
            }
        }
        if (write_all(out.fd(), text)) {
            return true;
        }
        (void)::ftruncate(out.fd(), size);
        return false;
    }
    return false;
}

} // namespace host
