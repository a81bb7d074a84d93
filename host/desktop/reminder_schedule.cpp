/*
 * Turns the schedule into lines of tab-separated text and back, and carries out each change as one
 * locked cycle of read, decode, change, compare, encode and write. Escaping keeps tabs and line
 * breaks out of the fields, so the decoder can split first and unescape afterwards. Decoded
 * entries go through the same replace and mark_shown that callers use, so an identifier found
 * twice keeps its later line. Reading is an update that changes nothing, and remove_leftovers
 * takes the same lock before it deletes.
 */
#include "host/desktop/reminder_schedule.h"

#include "host/data_folder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/file.h>
#include <unistd.h>

namespace host {
namespace {

// The first line must equal this exactly. With other words here, decode_schedule reads the files
// already written as empty schedules.
constexpr std::string_view k_header = "vintaro reminders 1";
constexpr const char* k_folder = "Reminders";
constexpr const char* k_file = "Reminders/schedule";
constexpr std::size_t k_max_file_bytes = 1u << 20;
// Counted before escaping: a text of 4096 tabs takes 8192 bytes in the file.
constexpr std::size_t k_max_text_bytes = 4096;

// Fields are separated by tabs; a tab, a line break or a backslash inside one is escaped.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, k_max_text_bytes)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Undoes escape. An unknown pair such as "\x", or a backslash with nothing after it, refuses the
// whole field, and decode_schedule then leaves out that line.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Gives one part more than there are separators, empty ones included: "a,,b" split at commas gives
// "a", "" and "b". The field counts in decode_schedule rely on this, as a reminder without text
// still has five fields. The parts are views into the line, so its text must outlive them.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = line.find(separator);
        parts.push_back(line.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        line = line.substr(at + 1);
    }
}

// The whole text must be a number that fits T: "", "12x" and " 5" give none, and so does "-1" for
// an unsigned type.
template <typename T> std::optional<T> number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Holds an exclusive lock on a file beside the schedule while alive.
class FileLock {
public:
    // Waits until the present holder is done; a signal can break the wait, hence the loop.
    // O_CLOEXEC keeps a started program from inheriting the descriptor, and with it the lock.
    explicit FileLock(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    // The lock file stays on disk: if it were deleted, one process could hold the old file while
    // another created and locked a new one.
    ~FileLock() {
        if (m_fd >= 0) {
            ::close(m_fd); // also releases the lock
        }
    }
    // A copy would close the same descriptor a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

void ReminderSchedule::replace(ScheduledReminder reminder) {
    // The reminder moves to the end of the list. Since schedules compare in order, replacing the
    // first of two reminders with an equal one still counts as a change and is written.
    std::erase_if(pending, [&](const ScheduledReminder& r) { return r.id == reminder.id; });
    pending.push_back(std::move(reminder));
}

// Leaves `pending` as it is; taking the reminder out of there is up to the caller.
void ReminderSchedule::mark_shown(ShownReminder shown_reminder) {
    std::erase_if(shown, [&](const ShownReminder& s) { return s.id == shown_reminder.id; });
    shown.push_back(std::move(shown_reminder));
}

std::vector<std::int64_t> ReminderSchedule::fire_times() const {
    std::vector<std::int64_t> times;
    for (const ScheduledReminder& r : pending) {
        times.push_back(r.fire_at);
    }
    // unique drops only equal neighbours, so the sort comes first: 30, 10, 30 becomes 10, 30.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

std::string encode_schedule(const ReminderSchedule& schedule) {
    std::string out(k_header);
    out += '\n';
    for (const ScheduledReminder& r : schedule.pending) {
        out += "pending\t" + std::to_string(r.id) + '\t' + std::to_string(r.fire_at) + '\t' +
               escape(r.title) + '\t' + escape(r.text) + '\n';
    }
    for (const ShownReminder& s : schedule.shown) {
        out += "shown\t" + std::to_string(s.id) + '\t' + std::to_string(s.service_id) + '\t' +
               escape(s.service) + '\n';
    }
    return out;
}

ReminderSchedule decode_schedule(std::string_view text) {
    ReminderSchedule schedule;
    // Encoded text ends with a line break, so the last part is empty; it has a single field and
    // matches neither kind of line.
    const auto lines = split(text, '\n');
    if (lines.empty() || lines.front() != k_header) {
        return schedule;
    }
    for (std::string_view line : std::span(lines).subspan(1)) {
        const auto f = split(line, '\t');
        if (f.size() == 5 && f[0] == "pending") {
            auto id = number<int>(f[1]);
            auto at = number<std::int64_t>(f[2]);
            auto title = unescape(f[3]);
            auto body = unescape(f[4]);
            if (id && at && title && body) {
                schedule.replace({*id, *at, std::move(*title), std::move(*body)});
            }
        } else if (f.size() == 4 && f[0] == "shown") {
            auto id = number<int>(f[1]);
            auto service_id = number<std::uint32_t>(f[2]);
            auto service = unescape(f[3]);
            if (id && service_id && service) {
                schedule.mark_shown({*id, *service_id, std::move(*service)});
            }
        }
    }
    return schedule;
}

ScheduleFile::ScheduleFile(std::filesystem::path data_dir) : m_data_dir(std::move(data_dir)) {}

int ScheduleFile::remove_leftovers() {
    const auto folder = m_data_dir / k_folder;
    std::error_code ec;
    bool any = false;
    // Looks without the lock first and stops at the first temporary, so a clean folder gets no
    // lock file. A missing folder sets `ec` and counts as nothing to remove.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end && !any;
         it.increment(ec)) {
        any = DataFolder::is_temporary_name(it->path().filename().string());
    }
    if (!any) {
        return 0;
    }
    FileLock lock(folder / "schedule.lock");
    if (!lock.held()) {
        return 0;
    }
    // Every write of the schedule holds the lock, so what is left now is stale.
    DataFolder reminders(folder);
    return reminders.clean_stale_temporaries();
}

bool ScheduleFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(m_data_dir / k_file, ec);
}

Result<ReminderSchedule>
ScheduleFile::update(const std::function<void(ReminderSchedule&)>& change) {
    DataFolder folder(m_data_dir);
    if (auto made = folder.create_folder(k_folder); !made) {
        return fail("reminders: " + made.error());
    }
    // Opening creates the lock file but not its folder, so the folder is made first.
    FileLock lock(m_data_dir / k_folder / "schedule.lock");
    if (!lock.held()) {
        return fail(std::string("reminders: cannot lock the schedule: ") + std::strerror(errno));
    }
    ReminderSchedule schedule;
    if (folder.exists(k_file)) {
        auto bytes = folder.read_file(k_file, k_max_file_bytes);
        // Stopping here keeps a file that could not be read from being overwritten with an empty
        // schedule.
        if (!bytes) {
            return fail("reminders: " + bytes.error());
        }
        schedule = decode_schedule(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    const ReminderSchedule before = schedule;
    // Runs with the lock held: calling update or read on the same data folder from inside `change`
    // would wait for itself forever.
    change(schedule);
    // A change that leaves the schedule equal, as in read, does not rewrite the file.
    if (schedule != before) {
        const std::string text = encode_schedule(schedule);
        auto written = folder.write_file(
            k_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (!written) {
            return fail("reminders: " + written.error());
        }
    }
    return schedule;
}

} // namespace host
