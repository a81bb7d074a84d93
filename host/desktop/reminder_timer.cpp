/*
 * Composes the service and timer units, writes those whose text changed and has systemctl load,
 * enable and restart the timer. arm walks that whole path; disarm takes the timer back, and remove
 * also deletes the service file. The unit files carry the state from one run to the next:
 * remove_if_program_gone reads the program's path back out of the service unit, undoing the
 * escaping of unit_word, so those two must change together. Within one run, m_started remembers
 * that systemd has already been told.
 */
#include "host/desktop/reminder_timer.h"

#include "host/data_folder.h"
#include "host/desktop/child_processes.h"
#include "host/log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <span>
#include <unistd.h>

namespace host {
namespace {

// 3600 gives "1970-01-01 01:00:00 UTC". The zone at the end keeps systemd from reading the time as
// local.
std::string utc_calendar(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

// Whether `name` is a temporary of one of our unit files, and which process wrote it: the
// data folder names temporaries ".<name>.vintaro-tmp-<pid>-<counter>".
std::optional<pid_t> unit_temporary_writer(std::string_view name) {
    // There are three answers: none for a file that is not ours, 0 for ours without a readable
    // writer, else the writer's process. remove_leftovers keeps the first kind and treats 0 as a
    // writer that no longer runs.
    for (std::string_view unit : {k_reminder_timer, k_reminder_service}) {
        std::string prefix = ".";
        prefix.append(unit);
        prefix.append(".vintaro-tmp-");
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string_view rest = name.substr(prefix.size());
        pid_t pid = 0;
        // Parsing stops at the dash before the counter: "812-3" gives 812.
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || end == rest.data() || pid <= 0) {
            return pid_t{0}; // ours, but with no writer to ask about
        }
        return pid;
    }
    return std::nullopt;
}

// Signal 0 sends nothing and only asks whether the process exists; EPERM means it does, under
// another user. Our own number counts as not running, because a leftover that bears it comes from
// an earlier process whose number was reused. That holds only until this process writes units
// itself.
bool running_elsewhere(pid_t pid) {
    return pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Writes the unit unless it already reads so; true when it was written.
Result<bool> write_if_changed(DataFolder& folder, const char* name, const std::string& text) {
    // An old file that cannot be read counts as different and is written again.
    if (folder.exists(name)) {
        if (auto old = folder.read_file(name, 1u << 16);
            old && std::string(old->begin(), old->end()) == text) {
            return false;
        }
    }
    if (auto written = folder.write_file(
            name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        !written) {
        return fail(written.error());
    }
    return true;
}

// The fire times as the timer has them: each on the next whole hour, none twice. Reminders
// come days apart, so an hour's delay is not felt; a schedule made again within the hour (the
// window losing and finding its focus) gives the same timer, and systemd is not called again.
std::vector<std::int64_t> timer_times(const std::vector<std::int64_t>& fire_times) {
    constexpr std::int64_t k_hour = 3600;
    std::vector<std::int64_t> times;
    for (std::int64_t t : fire_times) {
        // Rounds up, so a reminder is never delivered early: 3601 becomes 7200, while 3600 is a
        // whole hour already and stays. Duplicates are looked for after rounding, since 3601 and
        // 7200 end up as the same time.
        const std::int64_t rounded = (t + k_hour - 1) / k_hour * k_hour;
        if (std::find(times.begin(), times.end(), rounded) == times.end()) {
            times.push_back(rounded);
        }
    }
    std::sort(times.begin(), times.end());
    return times;
}

// The program the service unit runs, read back from its ExecStart line; empty when the unit
// has none the app wrote.
std::filesystem::path program_of_service(const std::string& unit) {
    // The line break ties the match to the start of a line, and the quote is the one unit_word
    // opens with.
    const std::string key = "\nExecStart=\"";
    const auto at = unit.find(key);
    if (at == std::string::npos) {
        return {};
    }
    std::string path;
    for (std::size_t i = at + key.size(); i < unit.size(); ++i) {
        const char c = unit[i];
        if (c == '"' || c == '\n') {
            return path;
        }
        // An escaped pair is taken in one step, so the quote in \" does not end the path, and "%%"
        // gives back a single "%".
        if (c == '\\' && i + 1 < unit.size()) {
            path += unit[++i];
        } else if ((c == '%' || c == '$') && i + 1 < unit.size() && unit[i + 1] == c) {
            path += unit[++i];
        } else {
            path += c;
        }
    }
    // The text ran out before the closing quote; the empty path makes remove_if_program_gone leave
    // the units alone.
    return {};
}

} // namespace

std::filesystem::path user_unit_dir() {
    // An empty or relative value is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "systemd" / "user";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".config" / "systemd" / "user";
    }
    return {};
}

std::optional<std::string> unit_word(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast every path with
        // non-ASCII letters would be refused as holding control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return std::nullopt;
        }
        switch (c) {
        case '\\':
        case '"':
            out += '\\';
            out += c;
            break;
        // systemd expands "%" and "$" in a command line, and doubling makes them literal: /opt/50%
        // becomes "/opt/50%%".
        case '%':
            out += "%%";
            break;
        case '$':
            out += "$$";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

std::optional<std::string> reminder_service_unit(const std::filesystem::path& program,
                                                 const std::filesystem::path& data_dir) {
    auto exe = unit_word(program.string());
    auto data = unit_word(data_dir.string());
    // The check on `exe` also covers the condition below, which takes the path unquoted: without
    // line breaks in it, it stays on one line.
    if (!exe || !data || !program.is_absolute() || !data_dir.is_absolute()) {
        return std::nullopt;
    }
    // A program uninstalled or moved (an AppImage) leaves the unit behind: the condition makes
    // systemd pass over it quietly rather than fail at every login.
    std::string condition = program.string();
    for (std::size_t at = condition.find('%'); at != std::string::npos;
         at = condition.find('%', at + 2)) {
        // The search goes on two places further, past both signs, or it would find the inserted
        // one again and never end. In "a%b" the sign at 1 is doubled and the search resumes at 3,
        // on the "b".
        condition.insert(at, 1, '%');
    }
    return "[Unit]\n"
           "Description=Vintaro reminders that are due\n"
           "ConditionPathExists=" +
           condition +
           "\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart=" +
           *exe + " --deliver-reminders --data " + *data + "\n";
}

std::string reminder_timer_unit(const std::vector<std::int64_t>& fire_times) {
    std::string text = "[Unit]\n"
                       "Description=Vintaro reminders\n"
                       "\n"
                       "[Timer]\n";
    // Each OnCalendar line adds one more time. With no fire times the timer still has its start
    // some minutes after login.
    for (std::int64_t t : timer_times(fire_times)) {
        text += "OnCalendar=" + utc_calendar(t) + "\n";
    }
    text += "OnStartupSec=2min\n"
            "Persistent=true\n"
            "AccuracySec=1min\n"
            "\n"
            "[Install]\n"
            "WantedBy=timers.target\n";
    return text;
}

ReminderTimer::ReminderTimer(std::filesystem::path unit_dir, std::filesystem::path program,
                             std::filesystem::path data_dir, std::string systemctl)
    : m_unit_dir(std::move(unit_dir)), m_program(std::move(program)),
      m_data_dir(std::move(data_dir)), m_systemctl(std::move(systemctl)) {}

// A program that cannot be run and one that exits with anything but 0 both come back as failures.
Result<void> ReminderTimer::systemctl(std::vector<std::string> arguments) {
    std::vector<std::string> argv{m_systemctl, "--user"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto code = run_program_and_wait(argv);
    if (!code) {
        return fail(code.error());
    }
    if (*code != 0) {
        std::string command = "systemctl --user";
        for (const std::string& a : arguments) {
            command += " " + a;
        }
        return fail(command + " failed (exit " + std::to_string(*code) + ")");
    }
    return {};
}

bool user_session_present() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime == '/' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

Result<void> ReminderTimer::arm(const std::vector<std::int64_t>& fire_times) {
    // Nothing is written into the user's systemd folder unless a user manager runs to read it.
    if (!user_session_present()) {
        return fail("no systemd user session");
    }
    if (m_unit_dir.empty()) {
        return fail("no user configuration folder (neither XDG_CONFIG_HOME nor HOME)");
    }
    const auto service = reminder_service_unit(m_program, m_data_dir);
    if (!service) {
        return fail("the data folder's path cannot be written into a systemd unit");
    }
    std::error_code ec;
    std::filesystem::create_directories(m_unit_dir, ec);
    DataFolder units(m_unit_dir);
    // The service is written first, so a new timer file does not appear before the service it
    // starts.
    auto service_written = write_if_changed(units, k_reminder_service, *service);
    if (!service_written) {
        return fail(service_written.error());
    }
    auto timer_written = write_if_changed(units, k_reminder_timer, reminder_timer_unit(fire_times));
    if (!timer_written) {
        return fail(timer_written.error());
    }
    // Units that read as they did when this timer last started need nothing of systemd.
    if (!*service_written && !*timer_written && m_started) {
        return {};
    }
    // The order matters: daemon-reload makes systemd read the new files, enable ties the timer to
    // later logins, and restart replaces the times of a timer already running, which a plain start
    // would leave as they were. The first failing step ends the run.
    for (auto step : {std::vector<std::string>{"daemon-reload"},
                      std::vector<std::string>{"enable", k_reminder_timer},
                      std::vector<std::string>{"restart", k_reminder_timer}}) {
        if (auto done = systemctl(step); !done) {
            return done;
        }
    }
    m_started = true;
    return {};
}

int ReminderTimer::remove_leftovers() {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(m_unit_dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto writer = unit_temporary_writer(it->path().filename().string());
        std::error_code type_ec;
        // is_regular_file follows links, so links are ruled out separately.
        if (!writer || running_elsewhere(*writer) || !it->is_regular_file(type_ec) ||
            it->is_symlink(type_ec)) {
            continue;
        }
        std::error_code remove_ec;
        if (std::filesystem::remove(it->path(), remove_ec)) {
            ++removed;
        }
    }
    return removed;
}

Result<void> ReminderTimer::disarm() {
    std::error_code ec;
    // Without a timer file this succeeds and systemctl is not called.
    if (m_unit_dir.empty() || !std::filesystem::exists(m_unit_dir / k_reminder_timer, ec)) {
        return {};
    }
    // systemctl runs while the unit file is still there to be found. The file is then deleted even
    // if the call failed, and the failure is still returned.
    auto stopped = systemctl({"disable", "--now", k_reminder_timer});
    // Without the timer's file the next return to the app has nothing to stop.
    std::filesystem::remove(m_unit_dir / k_reminder_timer, ec);
    m_started = false;
    return stopped;
}

// The service file goes even when the timer could not be stopped; the result is that of disarm.
Result<void> ReminderTimer::remove() {
    auto stopped = disarm();
    std::error_code ec;
    if (!m_unit_dir.empty()) {
        std::filesystem::remove(m_unit_dir / k_reminder_service, ec);
    }
    return stopped;
}

bool ReminderTimer::remove_if_program_gone() {
    if (m_unit_dir.empty()) {
        return false;
    }
    // A missing file reads as empty text, which names no program, so nothing is removed.
    std::ifstream in(m_unit_dir / k_reminder_service);
    const std::string unit{std::istreambuf_iterator<char>(in), {}};
    const std::filesystem::path program = program_of_service(unit);
    std::error_code ec;
    // Tests the program written in the unit, not m_program: the unit may come from a copy of the
    // app in another place.
    if (program.empty() || std::filesystem::exists(program, ec)) {
        return false;
    }
    if (auto removed = remove(); !removed) {
        log_warning("reminders: cannot stop the timer of " + program.string() + ": " +
                    removed.error());
    }
    return true;
}

} // namespace host
