// The log's levels and where each goes, and the kept log file of a window: rotation, two
// writers, torn lines, and a state folder that cannot be written.

#include "host/log.h"
#include "host/log_file.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines_of(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/vintaro-log-test-XXXXXX";
        m_path = mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(m_path); }
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Standard error, caught in a file while alive; the log's set-up is put back afterwards.
class CaughtStderr {
public:
    explicit CaughtStderr(const fs::path& file) {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
        m_sink = host::set_log_sink({});
    }
    ~CaughtStderr() {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        host::set_log_keeper({});
        host::set_log_echo(host::LogEcho::Terminal);
        host::set_log_sink(std::move(m_sink));
    }
    CaughtStderr(const CaughtStderr&) = delete;
    CaughtStderr& operator=(const CaughtStderr&) = delete;

private:
    int m_saved = -1;
    host::LogSink m_sink;
};

// Where a line of each level goes, for a headless run (echo to the terminal) and a window
// (quiet), with a kept log that takes lines and one that cannot.
TEST(Log, EachLevelGoesWhereItsRunWantsIt) {
    struct Case {
        const char* name;
        host::LogEcho echo;
        bool keeper;
        bool keeper_takes;
        std::string stderr_text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        // A headless run writes every line as it is, as it always has.
        {"headless", host::LogEcho::Terminal, false, false, "fyi\nodd\nbroken\n", {}},
        {"window with --verbose",
         host::LogEcho::Terminal,
         true,
         true,
         "fyi\nodd\nbroken\n",
         {"warning odd", "error broken"}},
        // A window keeps its warnings and errors and tells the journal of its errors.
        {"window",
         host::LogEcho::Quiet,
         true,
         true,
         "vintaro: broken\n",
         {"warning odd", "error broken"}},
        // A state folder that cannot be written: what would be kept goes to standard error.
        {"window whose log cannot be written",
         host::LogEcho::Quiet,
         true,
         false,
         "vintaro: odd\nvintaro: broken\n",
         {}},
        {"window without a kept log",
         host::LogEcho::Quiet,
         false,
         false,
         "vintaro: odd\nvintaro: broken\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> kept;
        {
            CaughtStderr caught(dir.path() / "stderr");
            host::set_log_echo(c.echo);
            if (c.keeper) {
                host::set_log_keeper([&](host::LogLevel level, std::string_view line) {
                    if (c.keeper_takes) {
                        kept.push_back(
                            std::string(level == host::LogLevel::Error ? "error " : "warning ") +
                            std::string(line));
                    }
                    return c.keeper_takes;
                });
            }
            host::log_line("fyi");
            host::log_warning("odd");
            host::log_error("broken");
        }
        EXPECT_EQ(read_text(dir.path() / "stderr"), c.stderr_text);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(LogFile, LinesCarryTimeProcessAndLevel) {
    TempDir dir;
    host::LogFile log(dir.path() / "state" / "vintaro" / "vintaro.log");
    ASSERT_TRUE(log.open());
    EXPECT_EQ(fs::status(dir.path() / "state" / "vintaro").permissions() & fs::perms::all,
              fs::perms::owner_all)
        << "the folder is the user's alone";
    ASSERT_TRUE(log.append(host::LogLevel::Warning, "data folder: odd"));
    ASSERT_TRUE(log.append(host::LogLevel::Error, "paint: not saved"));
    const auto lines = lines_of(log.file());
    ASSERT_EQ(lines.size(), 2u);
    const std::string pid = "[" + std::to_string(getpid()) + "] ";
    EXPECT_NE(lines[0].find(pid + "warning: data folder: odd"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(pid + "error: paint: not saved"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[0][4], '-') << "starts with the date";
    EXPECT_EQ(fs::status(log.file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(LogFile, AFullFileBecomesTheOlderOneAndNoLineIsLost) {
    TempDir dir;
    const fs::path file = dir.path() / "vintaro.log";
    const std::string line_text(60, 'x');
    const std::size_t line_bytes =
        host::log_file_line(host::LogLevel::Warning, line_text).size() + 1;
    host::LogFile log(file, line_bytes * 10);
    ASSERT_TRUE(log.open());
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(log.append(host::LogLevel::Warning, line_text));
    }
    // 25 lines of which 10 fit a file: 10 were dropped with the oldest file, 10 are in the
    // older file, the last 5 in the new one.
    EXPECT_EQ(lines_of(file.string() + ".1").size(), 10u);
    EXPECT_EQ(lines_of(file).size(), 5u);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
}

// Another writer has the file locked, and our writer has opened it and waits; the other one
// then sets the file aside as the older one (its rotation) and lets go. Our line belongs in
// the new file, not in the one that was set aside.
TEST(LogFile, ALineWaitingWhileAnotherProcessRotatesGoesToTheNewFile) {
    TempDir dir;
    const fs::path file = dir.path() / "vintaro.log";
    host::LogFile log(file);
    ASSERT_TRUE(log.open());
    const int other = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        EXPECT_TRUE(log.append(host::LogLevel::Error, "the waiting line"));
        written = true;
    });
    // Wait until the writer holds the file open: its descriptor shows in /proc/self/fd.
    auto writer_has_it_open = [&] {
        int count = 0;
        for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            count += fs::read_symlink(fd.path(), ec) == file ? 1 : 0;
        }
        return count >= 2;
    };
    for (int i = 0; i < 2000 && !writer_has_it_open(); ++i) {
        usleep(1000);
    }
    ASSERT_TRUE(writer_has_it_open());
    EXPECT_FALSE(written.load()) << "the writer waits for the lock";
    ASSERT_EQ(::rename(file.c_str(), (file.string() + ".1").c_str()), 0);
    ::close(other);
    writer.join();
    const auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), 1u) << "the line went to the file set aside";
    EXPECT_NE(lines[0].find("error: the waiting line"), std::string::npos);
    EXPECT_TRUE(lines_of(file.string() + ".1").empty());
}

// Two processes writing at once, through many rotations: each process's lines that are kept
// are its last ones without a gap, whole, and in order (a process that finished first may
// have had all of its lines rotated away); the newest line is someone's last.
TEST(LogFile, TwoProcessesWritingAtOnceKeepWholeLinesWithoutGaps) {
    TempDir dir;
    const fs::path file = dir.path() / "vintaro.log";
    constexpr int k_lines = 400;
    const std::size_t limit = 4096;
    const pid_t child = fork();
    const char* who = child == 0 ? "child" : "parent";
    {
        host::LogFile log(file, limit);
        for (int i = 0; i < k_lines; ++i) {
            (void)log.append(host::LogLevel::Warning, std::string(who) + " " + std::to_string(i));
        }
    }
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::vector<std::string> lines = lines_of(file.string() + ".1");
    for (auto& line : lines_of(file)) {
        lines.push_back(line);
    }
    for (const std::string name : {"child", "parent"}) {
        SCOPED_TRACE(name);
        std::vector<int> numbers;
        for (const auto& line : lines) {
            const auto at = line.find("warning: " + name + " ");
            if (at != std::string::npos) {
                numbers.push_back(std::stoi(line.substr(at + 10 + name.size())));
            }
        }
        if (!numbers.empty()) {
            EXPECT_EQ(numbers.back(), k_lines - 1) << "the last line is kept";
        }
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << "a line is missing or out of order";
        }
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" " + std::to_string(k_lines - 1)), std::string::npos);
    for (const auto& line : lines) {
        EXPECT_NE(line.find("] warning: "), std::string::npos) << "a torn line: " << line;
    }
}

// A writer that keeps the lock (a process stopped mid-line) does not hold up the app: the line
// is refused, so the log sends it to standard error instead.
TEST(LogFile, ALockThatIsNeverLetGoRefusesTheLine) {
    TempDir dir;
    const fs::path file = dir.path() / "vintaro.log";
    host::LogFile log(file);
    ASSERT_TRUE(log.open());
    const int other = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(log.append(host::LogLevel::Error, "held up"));
    ::close(other);
    EXPECT_TRUE(log.append(host::LogLevel::Error, "let through"));
    EXPECT_EQ(lines_of(file).size(), 1u);
}

TEST(LogFile, ATornLastLineIsEndedBeforeTheNextOne) {
    TempDir dir;
    const fs::path file = dir.path() / "vintaro.log";
    std::ofstream(file) << "2027-01-01T00:00:00Z [1] warning: cut sh";
    host::LogFile log(file);
    ASSERT_TRUE(log.append(host::LogLevel::Error, "next"));
    const auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2027-01-01T00:00:00Z [1] warning: cut sh");
    EXPECT_NE(lines[1].find("error: next"), std::string::npos);
}

TEST(LogFile, AStateFolderThatCannotBeWrittenIsRefused) {
    TempDir dir;
    // A file where the folder should be stands for any folder that cannot be made.
    std::ofstream(dir.path() / "vintaro") << "not a folder";
    host::LogFile blocked(dir.path() / "vintaro" / "vintaro.log");
    EXPECT_FALSE(blocked.open());
    EXPECT_FALSE(blocked.append(host::LogLevel::Error, "lost"));
    EXPECT_FALSE(host::LogFile(fs::path()).open()) << "no state folder at all";
}

} // namespace
