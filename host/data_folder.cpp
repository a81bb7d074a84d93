/*
 * Keeps reads and changes under one root folder, so that a crash leaves a file with its old or its
 * new contents. A relative path goes through resolve, which checks its parts and that the real
 * location lies inside the root, links followed; set_aside and holds_unusable_entry look at the
 * entry itself instead. The methods that change a named entry first ask change_allowed. Writes and
 * copies share write_atomically, which fills a temporary file, syncs it and renames it over the
 * target. Disk failures come back as errno values and become a log line, a failed Result or both.
 */
#include "host/data_folder.h"

#include "host/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace host {
namespace fs = std::filesystem;

namespace {

// Temporary files are named ".<target name>.vintaro-tmp-<pid>-<counter>".
constexpr std::string_view k_temp_marker = ".vintaro-tmp-";
// Long target names are cut in the temporary name so it stays within the name length limit.
constexpr std::size_t k_max_name_in_temp = 200;
// 65536 bytes: the buffer size of copy_file and the largest step by which read_file grows its
// buffer.
constexpr std::size_t k_chunk = std::size_t{1} << 16;
// What the probe of a folder's writability writes.
constexpr std::size_t k_probe_bytes = 4096;

// Shared by the whole process, so two threads writing the same target get different temporary
// names. The process id in the name keeps separate processes apart.
std::atomic<unsigned> g_temp_counter{0};

constexpr const char* k_read_only_error = "the data folder is read-only this run";

// Takes the error as an argument because later library calls may overwrite errno; callers pass it
// on straight after the call that failed.
std::string errno_text(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The path as it can be shown in a log line.
std::string printable(std::string_view rel) {
    // A path refused for its nul byte is logged too, so the byte is written out as a backslash and
    // a zero; raw, it could cut the line short for whatever reads the log as a C string.
    std::string out;
    for (char c : rel) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

// Owns one descriptor and closes it when it goes out of scope, which covers the early returns of
// the callers. A negative value means that open failed, or that close_checked has already given
// the descriptor up.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would close the same number twice, and by then the number may belong to another open
    // file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }

    // Closes now and reports the result; a delayed write error can first show up here.
    [[nodiscard]] int close_checked() {
        const int rc = ::close(m_fd);
        // Cleared whatever close returned, so the destructor doesn't close the number again. The
        // assignment leaves errno as close set it, for the test below.
        m_fd = -1;
        // On Linux the descriptor is released even when close is interrupted.
        return rc == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes every byte, going on after short writes and interrupts. Returns 0 or an errno.
int write_all(int fd, const std::uint8_t* data, std::size_t size) {
    // With a size of 0 the loop is skipped and the result is success, so an empty span makes an
    // empty file.
    while (size > 0) {
        // A single call is capped at 1 GiB, well inside what ssize_t can count; a 3 GiB buffer
        // takes at least three rounds.
        const ssize_t n = ::write(fd, data, std::min(size, std::size_t{1} << 30));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            // No progress and no error would loop here for ever, so it is reported as a full disk.
            return ENOSPC;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads up to `size` bytes, going on after interrupts; returns the count or -1 (errno set).
ssize_t read_some(int fd, std::uint8_t* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        // Short reads go back to the caller as they are; 0 means the end of the file, provided
        // that `size` was not 0.
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

// Returns 0 or an errno, like write_all, so callers can chain the two through one `err` variable.
int sync_fd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Makes a rename or creation in the folder durable.
int sync_folder(const fs::path& folder) {
    // fsync on a folder's own descriptor is what stores its entries. O_DIRECTORY makes the open
    // fail if the path is something other than a folder.
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.valid()) {
        return errno;
    }
    return sync_fd(handle.get());
}

// The errno a test's fault hook gives the call, or 0.
int injected(const DataFolder::FaultHook& faults, DataFolder::DiskCall call) {
    // Callers ask the hook just before the real call and skip that call when the answer is not 0,
    // so an injected error takes the same path as a real one. An unset hook gives 0.
    return faults ? faults(call) : 0;
}

// Syncs the folder of a rename that is done: the change stands whatever the sync says, so a
// failure is logged, not returned.
void sync_after_rename(const fs::path& folder, const DataFolder::FaultHook& faults) {
    int err = injected(faults, DataFolder::DiskCall::SyncFolder);
    if (err == 0) {
        err = sync_folder(folder);
    }
    if (err != 0) {
        log_line("data folder: " + folder.string() + " not synced after a change: " +
                 errno_text(err) + "; the change is made but may not survive a power loss");
    }
}

// For "save.json", process 4321 and counter 7 the name is a dot, "save.json", the marker and
// "4321-7". It lies in the target's own folder because rename can't cross file systems. With the
// name cut to 200 bytes, the dot, the 13 byte marker and two numbers of up to ten digits with
// their dash give at most 235 bytes, below the usual limit of 255.
fs::path temp_path_for(const fs::path& target) {
    std::string name = target.filename().string();
    if (name.size() > k_max_name_in_temp) {
        name.resize(k_max_name_in_temp);
    }
    // Relaxed order is enough: the number only has to be unique and guards no other data.
    const unsigned counter = g_temp_counter.fetch_add(1, std::memory_order_relaxed);
    return target.parent_path() / ("." + name + std::string(k_temp_marker) +
                                   std::to_string(::getpid()) + "-" + std::to_string(counter));
}

// Fills the open temporary file; returns 0 or an errno.
using Filler = std::function<int(int fd)>;

// Writes a temporary file beside `target` with `fill`, syncs it, renames it over the target
// and syncs the folder. On failure before the rename the temporary is removed and the old
// target is untouched.
// Makes a file's folder where it is missing, with its parents; the folders made are synced
// into their parents, or a file written in them could vanish with them. What went wrong, or
// nothing.
std::optional<std::string> make_durable_folder(const fs::path& folder) {
    std::error_code ec;
    // Finds the deepest ancestor that is already there, before anything is created; afterwards the
    // new folders could not be told from the old ones.
    fs::path existing = folder;
    while (!fs::exists(existing, ec) && existing.has_relative_path()) {
        existing = existing.parent_path();
    }
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        return "cannot create its folder: " + (ec ? ec.message() : std::string("not a folder"));
    }
    // Walks from the new folder up to the old one and syncs the parent of each. If /data exists
    // and /data/a/b is wanted, it syncs /data/a, which holds the entry b, then /data, which holds
    // a. If the folder was there from the start, `existing` equals it and nothing is synced.
    for (fs::path made = folder; made != existing && made.has_relative_path();
         made = made.parent_path()) {
        if (const int err = sync_folder(made.parent_path())) {
            return "folder sync: " + errno_text(err);
        }
    }
    return std::nullopt;
}

// `fill` gets the open descriptor and must write the whole contents, returning 0 or an errno. It
// is called at most once, which copy_file relies on since its input can't be read twice.
Result<void> write_atomically(const fs::path& target, const Filler& fill,
                              const DataFolder::FaultHook& faults) {
    // The log line gets the full path, the returned message only the file name.
    auto failed = [&](const std::string& why) -> Result<void> {
        log_line("data folder: cannot write " + target.string() + ": " + why);
        return fail("cannot write " + target.filename().string() + ": " + why);
    };
    const fs::path folder = target.parent_path();
    if (auto problem = make_durable_folder(folder)) {
        return failed(*problem);
    }
    const fs::path temp = temp_path_for(target);
    if (const int err = injected(faults, DataFolder::DiskCall::CreateTemporary)) {
        return failed("cannot create temporary file: " + errno_text(err));
    }
    // O_EXCL refuses a name that already exists and O_NOFOLLOW a link in its place, so the bytes
    // go into a newly made file. The target ends up as this new file, with mode 0644 less the
    // umask, not the mode of the file it replaces.
    FileHandle handle(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!handle.valid()) {
        return failed("cannot create temporary file: " + errno_text(errno));
    }
    // From here `err` holds the first failure and each later step runs only while it is 0. The
    // order matters: the contents must be synced before the rename, or a power loss could leave
    // the target's name on a file whose data never reached the disk.
    int err = injected(faults, DataFolder::DiskCall::Write);
    if (err == 0) {
        err = fill(handle.get());
    }
    if (err == 0) {
        err = injected(faults, DataFolder::DiskCall::SyncFile);
    }
    if (err == 0) {
        err = sync_fd(handle.get());
    }
    if (err == 0) {
        // Closed by hand before the rename, so a write error that shows up only at close still
        // leaves the old target in place.
        err = handle.close_checked();
    }
    if (err == 0) {
        err = injected(faults, DataFolder::DiskCall::Rename);
    }
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return failed(errno_text(err));
    }
    // The new contents are in place from here on: they are what a reader finds, so the
    // write is reported as done even when the folder sync fails.
    sync_after_rename(folder, faults);
    return {};
}

} // namespace

// Brings the root into one fixed form before any path is built on it. A root that can't be created
// is logged, not thrown; later calls then fail on their own.
DataFolder::DataFolder(fs::path root, Access access)
    : m_root(std::move(root)), m_read_only(access == Access::ReadOnly) {
    std::error_code ec;
    // Made absolute so that a later change of the working directory doesn't move the data folder.
    // If that fails, the path stays as given.
    if (fs::path absolute = fs::absolute(m_root, ec); !ec) {
        m_root = std::move(absolute);
    }
    m_root = m_root.lexically_normal();
    // A trailing separator would make every full path carry an empty part.
    if (!m_root.has_filename() && m_root.has_parent_path() && m_root != m_root.root_path()) {
        m_root = m_root.parent_path();
    }
    if (!m_read_only) {
        fs::create_directories(m_root, ec);
        if (ec) {
            log_line("data folder: cannot create " + m_root.string() + ": " + ec.message());
        }
    }
    // canonical needs an existing path, hence after the creation above. inside_root compares
    // against this form because it sees paths with their links resolved. For a missing root, as
    // can happen in read-only mode, the plain path stands in.
    m_canonical_root = fs::canonical(m_root, ec);
    if (ec) {
        m_canonical_root = m_root;
    }
}

// Read-only mode is tested first, so the hook isn't asked then. A hook that returns false stops
// the change; without a hook, changes go ahead. Callers run this before they touch the disk.
Result<void> DataFolder::change_allowed() const {
    if (m_read_only) {
        return fail(k_read_only_error);
    }
    if (m_change_hook && !m_change_hook()) {
        return fail("the change was stopped");
    }
    return {};
}

// The marker may stand anywhere in the name, as the target's name comes before it. resolve refuses
// such names, list_files hides them and clean_stale_temporaries deletes them, so a change to the
// pattern must match temp_path_for.
bool DataFolder::is_temporary_name(std::string_view name) {
    return name.size() > k_temp_marker.size() && name.front() == '.' &&
           name.find(k_temp_marker) != std::string_view::npos;
}

bool DataFolder::inside_root(const fs::path& full) const {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest as
    // text, so a file yet to be created can be checked too.
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec) {
        return false;
    }
    auto it = real.begin();
    // Compares part by part, not as text: with the root /data, the path /data-old/x shares the
    // first five characters but fails on its first folder name. If the path can't be resolved at
    // all, it counts as outside.
    for (const auto& part : m_canonical_root) {
        if (it == real.end() || *it != part) {
            return false;
        }
        ++it;
    }
    // The root itself is not a valid target: nothing may replace or delete it.
    return it != real.end();
}

// Turns "/Progress/save.json" or "Progress/save.json" into the full path under the root, or logs
// the reason and returns nothing. The returned path still contains its links; they are resolved
// only for the check in inside_root.
std::optional<fs::path> DataFolder::resolve(std::string_view rel) const {
    auto reject = [&](const char* why) -> std::optional<fs::path> {
        log_line("data folder: rejected path \"" + printable(rel) + "\": " + why);
        return std::nullopt;
    };
    if (rel.find('\0') != std::string_view::npos) {
        return reject("nul byte");
    }
    std::string_view rest = rel;
    // One leading slash is dropped and means the root, so "/a" equals "a". A second one is
    // refused, and so is "/" alone, as nothing is left of it.
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '/') {
        return reject("absolute path");
    }
    // One trailing slash is allowed for folders ("Progress/").
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return reject("empty path");
    }
    fs::path full = m_root;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // An empty part comes from a doubled slash: "a//b" splits into "a", "" and "b". ".." is
        // refused even where it would stay inside, as in "a/../b".
        if (part.empty() || part == "." || part == "..") {
            return reject("empty, . or .. part");
        }
        if (is_temporary_name(part)) {
            return reject("name reserved for temporary files");
        }
        full /= fs::path(part);
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    // The text checks above can't see links; this one catches a link inside the root that leads
    // out of it.
    if (!inside_root(full)) {
        return reject("outside the data folder");
    }
    return full;
}

// A rejected path gives an empty path, which callers have to test for.
fs::path DataFolder::full_path(std::string_view rel) const {
    return resolve(rel).value_or(fs::path());
}

bool DataFolder::exists(std::string_view rel) const {
    const auto full = resolve(rel);
    if (!full) {
        return false;
    }
    std::error_code ec;
    // Follows links, so a link to a file inside the root counts. Sockets, devices and dangling
    // links don't, and holds_unusable_entry finds those.
    const auto status = fs::status(*full, ec);
    return fs::is_regular_file(status) || fs::is_directory(status);
}

bool DataFolder::is_folder(std::string_view rel) const {
    const auto full = resolve(rel);
    std::error_code ec;
    return full && fs::is_directory(*full, ec);
}

Result<void> DataFolder::create_folder(std::string_view rel) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto full = resolve(rel);
    if (!full) {
        return fail("invalid path");
    }
    std::error_code ec;
    fs::create_directories(*full, ec);
    // A folder that is already there counts as success; the second test catches a file that has
    // the wanted name.
    if (ec || !fs::is_directory(*full)) {
        const std::string why = ec ? ec.message() : "a file is in the way";
        log_line("data folder: cannot create folder " + full->string() + ": " + why);
        return fail("cannot create folder: " + why);
    }
    return {};
}

// Gives the whole file or an error, never a part of it. A file of exactly `max_bytes` is accepted.
// A missing file fails without a log line.
Result<std::vector<std::uint8_t>> DataFolder::read_file(std::string_view rel,
                                                        std::size_t max_bytes) const {
    const auto full = resolve(rel);
    if (!full) {
        return fail("invalid path");
    }
    auto failed = [&](const std::string& why) -> Result<std::vector<std::uint8_t>> {
        log_line("data folder: cannot read " + full->string() + ": " + why);
        return fail("cannot read " + full->filename().string() + ": " + why);
    };
    FileHandle handle(::open(full->c_str(), O_RDONLY | O_CLOEXEC));
    if (!handle.valid()) {
        if (errno == ENOENT) {
            // Asking for a file that is not there is a normal question, not a fault.
            return fail("no such file");
        }
        return failed(errno_text(errno));
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        return failed(errno_text(errno));
    }
    // Checked on the open descriptor, not the path, so the answer is about the very file that is
    // read below.
    if (!S_ISREG(info.st_mode)) {
        return failed("not a file");
    }
    // Refuses by the reported size before any memory is set aside for it.
    if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
        return failed("larger than " + std::to_string(max_bytes) + " bytes");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    while (true) {
        // A full buffer must grow before the next read, since a read of 0 bytes returns 0 and
        // would look like the end of the file. An empty file starts out in this state.
        if (used == bytes.size()) {
            // The file may have grown since fstat: read on until the end, and at most one
            // byte past the limit to notice a file that has become too large.
            const std::size_t room = max_bytes - used;
            // With a limit of 100 and 100 bytes read, room is 0 and the buffer grows to 101: a
            // read of 0 ends the file, a read of 1 makes `used` 101 and fails below. `used` never
            // passes the limit here, so the subtraction can't wrap, and 1 is added only to a room
            // below k_chunk.
            bytes.resize(used + (room >= k_chunk ? k_chunk : room + 1));
        }
        const ssize_t n = read_some(handle.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            return failed(errno_text(errno));
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
        if (used > max_bytes) {
            return failed("larger than " + std::to_string(max_bytes) + " bytes");
        }
    }
    // Cuts off the spare space that was added to look for the end.
    bytes.resize(used);
    return bytes;
}

Result<void> DataFolder::write_file(std::string_view rel, std::span<const std::uint8_t> bytes) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto full = resolve(rel);
    if (!full) {
        return fail("invalid path");
    }
    // The lambda holds `bytes` by reference, which is fine because write_atomically runs it before
    // it returns.
    return write_atomically(
        *full, [&](int fd) { return write_all(fd, bytes.data(), bytes.size()); }, m_fault_hook);
}

Result<void> DataFolder::copy_file(std::string_view from, std::string_view to) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto source = resolve(from);
    const auto target = resolve(to);
    if (!source || !target) {
        return fail("invalid path");
    }
    // The source is opened and checked before write_atomically starts, so a missing source leaves
    // no temporary file or new folder behind.
    FileHandle input(::open(source->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!input.valid() || ::fstat(input.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string why = input.valid() ? "not a file" : errno_text(errno);
        log_line("data folder: cannot copy " + source->string() + ": " + why);
        return fail("cannot copy " + source->filename().string() + ": " + why);
    }
    std::vector<std::uint8_t> buffer(k_chunk);
    return write_atomically(
        *target,
        [&](int fd) {
            // Copies in pieces of up to k_chunk bytes, so the size of the file doesn't decide the
            // memory used. An error on either side is returned as an errno and makes
            // write_atomically drop the temporary.
            while (true) {
                const ssize_t n = read_some(input.get(), buffer.data(), buffer.size());
                if (n < 0) {
                    return errno;
                }
                if (n == 0) {
                    return 0;
                }
                if (const int err = write_all(fd, buffer.data(), static_cast<std::size_t>(n))) {
                    return err;
                }
            }
        },
        m_fault_hook);
}

Result<void> DataFolder::delete_file(std::string_view rel) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto full = resolve(rel);
    if (!full) {
        return fail("invalid path");
    }
    // A file that is already gone counts as deleted. unlink doesn't follow a link in the last
    // part, so a link is removed and what it points to stays.
    if (::unlink(full->c_str()) != 0 && errno != ENOENT) {
        const std::string why = errno == EISDIR ? "is a folder" : errno_text(errno);
        log_line("data folder: cannot delete " + full->string() + ": " + why);
        return fail("cannot delete " + full->filename().string() + ": " + why);
    }
    return {};
}

Result<void> DataFolder::delete_folder(std::string_view rel) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto full = resolve(rel);
    if (!full) {
        return fail("invalid path");
    }
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link to a folder is refused as "not a folder"
    // and not emptied through the link. A missing folder is a success.
    const auto status = fs::symlink_status(*full, ec);
    if (!fs::exists(status)) {
        return {};
    }
    std::string why;
    if (!fs::is_directory(status)) {
        why = "not a folder";
    } else if (fs::remove_all(*full, ec); ec) {
        why = ec.message();
    }
    if (!why.empty()) {
        log_line("data folder: cannot delete folder " + full->string() + ": " + why);
        return fail("cannot delete folder: " + why);
    }
    return {};
}

// Renames the file, so both places must be on the same file system. Unlike write_file it refuses a
// target name that is taken.
Result<void> DataFolder::move_file(std::string_view from, std::string_view to) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    const auto source = resolve(from);
    const auto target = resolve(to);
    if (!source || !target) {
        return fail("invalid path");
    }
    auto failed = [&](const std::string& why) -> Result<void> {
        log_line("data folder: cannot move " + source->string() + " to " + target->string() + ": " +
                 why);
        return fail("cannot move " + source->filename().string() + ": " + why);
    };
    struct stat info {};
    // lstat, not stat: a link is refused as "not a file" even when it points to one.
    if (::lstat(source->c_str(), &info) != 0) {
        return failed(errno_text(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed("not a file");
    }
    // rename would replace an existing file without a word, so the target is looked up first;
    // lstat finds a dangling link there too.
    if (::lstat(target->c_str(), &info) == 0) {
        return failed("something is already there");
    }
    const fs::path folder = target->parent_path();
    if (auto problem = make_durable_folder(folder)) {
        return failed(*problem);
    }
    if (const int err = injected(m_fault_hook, DiskCall::Rename)) {
        return failed(errno_text(err));
    }
    if (::rename(source->c_str(), target->c_str()) != 0) {
        return failed(errno_text(errno));
    }
    // The file is at its new place, which is what the caller is told; the syncs make that
    // last through a power loss.
    sync_after_rename(folder, m_fault_hook);
    // A move between folders changes two of them, the entry added in one and removed from the
    // other, so both are synced. Within one folder a single sync covers it.
    if (source->parent_path() != folder) {
        sync_after_rename(source->parent_path(), m_fault_hook);
    }
    return {};
}

std::vector<std::string> DataFolder::list_folders(std::string_view rel_folder) const {
    std::vector<std::string> names;
    const auto full = resolve(rel_folder);
    if (!full) {
        return names;
    }
    std::error_code ec;
    // The error code forms don't throw: a missing folder gives an empty list, and an error on the
    // way ends the walk with the names found so far.
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        // Links to folders are left out, since is_directory alone would follow them.
        if (it->is_directory(type_ec) && !it->is_symlink(type_ec)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory order is unspecified; sorting gives callers the same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> DataFolder::list_files(std::string_view rel_folder) const {
    std::vector<std::string> names;
    const auto full = resolve(rel_folder);
    if (!full) {
        return names;
    }
    std::error_code ec;
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code type_ec;
        // is_regular_file follows links, so a link to a file is listed here, unlike a link to a
        // folder in list_folders.
        if (it->is_regular_file(type_ec) && !is_temporary_name(name)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Goes by the name alone, without looking at the process id in it, so it must not run while a
// write is under way: that write would lose its temporary and fail at the rename. Returns how many
// files were removed.
int DataFolder::clean_stale_temporaries() {
    std::vector<fs::path> stale;
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(m_root, options, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec) && !it->is_symlink(type_ec) &&
            is_temporary_name(it->path().filename().string())) {
            // Paths are collected first and deleted after the walk, so the folders don't change
            // under the iterator.
            stale.push_back(it->path());
        }
    }
    int removed = 0;
    if (m_read_only) {
        return removed;
    }
    for (const auto& path : stale) {
        if (::unlink(path.c_str()) == 0) {
            ++removed;
        } else {
            log_line("data folder: cannot remove temporary " + path.string() + ": " +
                     errno_text(errno));
        }
    }
    return removed;
}

// Renames a file, folder or link out of the way and keeps its contents. It can't pass the whole
// path to resolve, which would refuse a link that leads out of the root; so it resolves the parent
// and checks the last part here.
Result<void> DataFolder::set_aside(std::string_view rel) {
    if (auto allowed = change_allowed(); !allowed) {
        return allowed;
    }
    // Only the folder that holds the entry must lie inside the root; the entry itself is
    // renamed, never followed.
    std::string_view trimmed = rel;
    while (!trimmed.empty() && trimmed.back() == '/') {
        trimmed.remove_suffix(1);
    }
    const std::size_t slash = trimmed.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    const std::string_view parent =
        slash == std::string_view::npos ? std::string_view() : trimmed.substr(0, slash);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos ||
        is_temporary_name(name)) {
        log_line("data folder: rejected path \"" + printable(rel) + "\": not an entry");
        return fail("invalid path");
    }
    fs::path folder = m_root;
    // An entry directly in the root has no parent part, and resolve refuses an empty path, so the
    // root is used as it is.
    if (!parent.empty() && parent != "/") {
        const auto resolved = resolve(parent);
        if (!resolved) {
            return fail("invalid path");
        }
        folder = *resolved;
    }
    const fs::path entry = folder / std::string(name);
    struct stat info {};
    // Nothing there to set aside is a success, so callers needn't check first.
    if (::lstat(entry.c_str(), &info) != 0) {
        return {};
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string base = entry.string() + ".bad-" + std::to_string(seconds);
    fs::path aside = base;
    // At second 1000 "save.json" becomes "save.json.bad-1000"; if that is taken,
    // "save.json.bad-1000-1", then "-2". Without the search, rename could replace a file set aside
    // earlier in the same second.
    for (int n = 1; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(entry.c_str(), aside.c_str()) != 0) {
        const std::string why = errno_text(errno);
        log_line("data folder: cannot set aside " + entry.string() + ": " + why);
        return fail("cannot set aside " + std::string(name) + ": " + why);
    }
    (void)sync_folder(folder);
    log_line("data folder: set aside " + entry.string() + " as " + aside.filename().string());
    return {};
}

// True when something occupies the path but `exists` says no: a link that leads outside, a
// dangling link, or something that is neither file nor folder. These are entries set_aside can
// rename.
bool DataFolder::holds_unusable_entry(std::string_view rel) const {
    if (exists(rel)) {
        return false;
    }
    // `exists` refuses links out of the folder; look at the entry itself.
    std::string_view trimmed = rel;
    if (!trimmed.empty() && trimmed.front() == '/') {
        trimmed.remove_prefix(1);
    }
    if (trimmed.empty() || trimmed.find('\0') != std::string_view::npos) {
        return false;
    }
    struct stat info {};
    const fs::path entry = m_root / std::string(trimmed);
    // lstat doesn't follow a link in the last part, so the link itself is found wherever it
    // points.
    return ::lstat(entry.c_str(), &info) == 0;
}

// Asks only about read-only mode, not the change hook. An error in creating the root is not looked
// at here, because the probe then fails in the missing folder and gives the reason.
Result<void> DataFolder::check_writable() {
    if (m_read_only) {
        return fail(k_read_only_error);
    }
    std::error_code ec;
    fs::create_directories(m_root, ec);
    return check_writable_folder(m_root, m_fault_hook);
}

Result<void> check_writable_folder(const fs::path& folder, const DataFolder::FaultHook& faults) {
    // What the file system says first: a probe on a full disk could still make its (empty)
    // file, and a read-only mount needs no try.
    struct statvfs space {};
    // If statvfs itself fails, the probe below decides alone.
    if (::statvfs(folder.c_str(), &space) == 0) {
        if ((space.f_flag & ST_RDONLY) != 0) {
            return fail(errno_text(EROFS));
        }
        // The blocks kept for the superuser count only for the superuser.
        const auto blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
        // With blocks of 4096 bytes one free block is just enough and none is too few; the cast
        // keeps the product from overflowing where the block count is 32 bits wide. Some file
        // systems report 0 files in total because they have no fixed number, so a free count of 0
        // means full only when the total is above 0.
        if (static_cast<unsigned long long>(blocks) * space.f_frsize < k_probe_bytes ||
            (space.f_files > 0 && space.f_favail == 0)) {
            return fail(errno_text(ENOSPC));
        }
    }
    // A few kilobytes, synced, as a real save writes; the probe is removed at once.
    const fs::path probe = temp_path_for(folder / "write-check");
    if (const int err = injected(faults, DataFolder::DiskCall::CreateTemporary)) {
        return fail(errno_text(err));
    }
    FileHandle handle(
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!handle.valid()) {
        return fail(errno_text(errno));
    }
    const std::vector<std::uint8_t> bytes(k_probe_bytes, 0);
    // The same steps in the same order as write_atomically, without the rename, so a quota or a
    // disk that fails only at sync or close is noticed here too.
    int err = injected(faults, DataFolder::DiskCall::Write);
    if (err == 0) {
        err = write_all(handle.get(), bytes.data(), bytes.size());
    }
    if (err == 0) {
        err = injected(faults, DataFolder::DiskCall::SyncFile);
    }
    if (err == 0) {
        err = sync_fd(handle.get());
    }
    if (err == 0) {
        err = handle.close_checked();
    }
    ::unlink(probe.c_str());
    // Tested only after the probe is unlinked, so a failed check doesn't leave its file behind.
    if (err != 0) {
        return fail(errno_text(err));
    }
    return {};
}

} // namespace host
