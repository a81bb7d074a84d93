#pragma once

// The log a window keeps of its warnings and errors, in the user's state folder
// ($XDG_STATE_HOME/vintaro/vintaro.log). Each line carries its time, the process and its
// level. When a line would take the file past its limit the file becomes "vintaro.log.1"
// (replacing the older one) and a new file starts, so the log never takes much more than
// twice the limit.
//
// Several processes may write at once (a window, the reminder delivery its timer starts, a
// second launch): every line is appended under a lock on the file, and a writer that finds
// the file renamed under it by another's rotation writes to the new file, so no line is lost
// or lands in the older file after it was set aside. A writer waits at most half a second for
// the lock (one held by a stopped process must not stop the app); the line is then refused.
// A line is whole or absent: one that a kill tore off is ended before the next is appended,
// and a short write is taken back.

#include "host/log.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class LogFile {
public:
    static constexpr std::uintmax_t k_default_limit = std::uintmax_t{1} << 20;

    LogFile(std::filesystem::path file, std::uintmax_t limit_bytes = k_default_limit);

    // Makes the folder (private to the user) and checks that a line can be appended: false
    // when the folder or the file cannot be written.
    [[nodiscard]] bool open();

    // Appends one line with its time, process id and level; false when it was not written.
    bool append(LogLevel level, std::string_view line);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::uintmax_t m_limit;
};

// The text a kept line has in the file, without its line break:
// "<UTC time> [<pid>] <warning|error>: <line>".
[[nodiscard]] std::string log_file_line(LogLevel level, std::string_view line);

} // namespace host
