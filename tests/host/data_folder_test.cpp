/*
 * Tests the class that keeps an app's files under one root folder: path checks, reading and
 * listing, and changes that must either happen whole or leave the old file. Each test gets a fresh
 * temporary folder, acts through the class, and then looks at the disk with plain file system
 * calls, so a mistake in the class cannot hide itself. Failures are brought about with hooks, a
 * file size limit, links, missing permissions and killed child processes. Captured log lines are
 * checked too, since a refusal has to say what was wrong, and a faulty entry should be named just
 * once.
 */
#include "fixtures/log_capture.h"
#include "host/data_folder.h"
#include "host/log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Gives repeatable contents: seed 1 starts 1, 8, 15, and byte 36 is (252 + 1) % 251 = 2. Seeds 1
// and 2 differ at every index, so a mix of two such files equals neither. The period of 251 does
// not line up with power-of-two block sizes, so a shifted block shows as well.
Bytes pattern(std::size_t size, unsigned seed) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
    }
    return out;
}

// Reads without the class under test. A file that cannot be opened gives empty contents, not an
// error.
Bytes read_raw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts files in place behind the class's back, including names that it refuses to write itself.
void write_raw(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every temporary file under `dir`, found without the class under test.
std::vector<fs::path> temporaries_under(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // The leading dot, the marker and being a regular file are all required. A folder with
        // such a name, or a file with the marker but no dot, does not count as a temporary.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with('.') &&
            name.find(".vintaro-tmp-") != std::string::npos) {
            out.push_back(entry.path());
        }
    }
    return out;
}

using host_test::LogCapture;

// A temporary folder with the data folder rooted at <tmp>/data.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/vintaro-data-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
        m_folder = std::make_unique<host::DataFolder>(m_dir / "data");
    }
    // Removing a link takes away the link and not its target, so the tests may leave links behind.
    void TearDown() override { fs::remove_all(m_dir); }

    host::DataFolder& folder() { return *m_folder; }

    fs::path m_dir;
    std::unique_ptr<host::DataFolder> m_folder;
};

TEST_F(DataFolder, BasicFileOperations) {
    const fs::path root = m_dir / "data";
    EXPECT_EQ(folder().root(), root);
    EXPECT_TRUE(fs::is_directory(root));

    const Bytes first = pattern(10000, 1);
    ASSERT_TRUE(folder().write_file("/Progress/Photo3.png", first).ok());
    // One leading slash is optional: both spellings name the same entry under the root.
    EXPECT_TRUE(folder().exists("Progress/Photo3.png"));
    EXPECT_TRUE(folder().exists("/Progress/Photo3.png"));
    EXPECT_TRUE(folder().exists("Progress"));
    EXPECT_TRUE(folder().is_folder("Progress/"));
    EXPECT_FALSE(folder().is_folder("Progress/Photo3.png"));
    EXPECT_FALSE(folder().exists("Progress/Photo4.png"));
    EXPECT_EQ(folder().full_path("/Progress/Photo3.png"), root / "Progress" / "Photo3.png");
    EXPECT_EQ(read_raw(root / "Progress" / "Photo3.png"), first);

    auto read = folder().read_file("Progress/Photo3.png");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, first);

    // A shorter replacement leaves no tail of the old contents.
    const Bytes second = bytes_of("short");
    ASSERT_TRUE(folder().write_file("Progress/Photo3.png", second).ok());
    EXPECT_EQ(*folder().read_file("/Progress/Photo3.png"), second);
    // The second argument is the largest size accepted, and it is inclusive: the 5 bytes of
    // "short" pass with 5 and fail with 4.
    EXPECT_TRUE(folder().read_file("Progress/Photo3.png", second.size()).ok());
    EXPECT_FALSE(folder().read_file("Progress/Photo3.png", second.size() - 1).ok());
    EXPECT_FALSE(folder().read_file("Progress/Photo4.png").ok());
    EXPECT_FALSE(folder().read_file("Progress").ok());

    // An empty file is a successful read with no bytes, which callers must be able to tell from a
    // failed read.
    ASSERT_TRUE(folder().write_file("Progress/empty.png", {}).ok());
    EXPECT_TRUE(folder().read_file("Progress/empty.png")->empty());

    ASSERT_TRUE(folder().copy_file("/Progress/Photo3.png", "Finished/Deep/Copy.png").ok());
    EXPECT_EQ(*folder().read_file("Finished/Deep/Copy.png"), second);
    // A copy whose source is missing must not leave an empty target behind.
    EXPECT_FALSE(folder().copy_file("Progress/missing.png", "Finished/x.png").ok());
    EXPECT_FALSE(folder().exists("Finished/x.png"));

    ASSERT_TRUE(folder().create_folder("Empty/Nested").ok());
    EXPECT_TRUE(folder().is_folder("Empty/Nested"));
    // Making a folder that exists succeeds, but a file in its place is an error.
    EXPECT_TRUE(folder().create_folder("Empty/Nested").ok());
    EXPECT_FALSE(folder().create_folder("Progress/Photo3.png").ok());

    ASSERT_TRUE(folder().write_file("Progress/b.png", first).ok());
    ASSERT_TRUE(folder().write_file("Progress/a.png", first).ok());
    ASSERT_TRUE(folder().write_file("Progress/C.png", first).ok());
    ASSERT_TRUE(folder().create_folder("Progress/Sub").ok());
    // Names are sorted by byte value, so capitals come before small letters, and the folder Sub is
    // left out.
    EXPECT_EQ(folder().list_files("Progress"),
              (std::vector<std::string>{"C.png", "Photo3.png", "a.png", "b.png", "empty.png"}));
    EXPECT_TRUE(folder().list_files("Nowhere").empty());

    ASSERT_TRUE(folder().delete_file("Progress/a.png").ok());
    EXPECT_FALSE(folder().exists("Progress/a.png"));
    // Deleting what is already gone succeeds, for files here and for folders below, so a caller
    // can repeat a delete. Deleting the wrong kind of entry fails and leaves it in place.
    EXPECT_TRUE(folder().delete_file("Progress/a.png").ok());
    EXPECT_FALSE(folder().delete_file("Progress/Sub").ok());
    EXPECT_TRUE(folder().is_folder("Progress/Sub"));

    EXPECT_FALSE(folder().delete_folder("Progress/b.png").ok());
    EXPECT_TRUE(folder().exists("Progress/b.png"));
    ASSERT_TRUE(folder().delete_folder("/Progress").ok());
    EXPECT_FALSE(folder().exists("Progress"));
    EXPECT_TRUE(folder().delete_folder("Progress").ok());
    EXPECT_TRUE(folder().exists("Finished/Deep/Copy.png"));

    EXPECT_TRUE(temporaries_under(root).empty());
}

TEST_F(DataFolder, RejectsPathsOutsideRoot) {
    const fs::path outside = m_dir / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, m_dir / "data" / "link");
    // A second link: each faulty entry is named once, and both cases below want their line.
    fs::create_directory_symlink(outside, m_dir / "data" / "link2");
    write_raw(m_dir / "data" / "inside.png", "inside");

    struct Case {
        const char* name;
        std::string path;
    };
    // The paths are judged by their parts, not by where they would end up: "a/.." stays within the
    // root and is refused all the same. The string with the nul byte needs its length given, or it
    // would end after "a".
    const Case cases[] = {
        {"empty", ""},
        {"only the leading slash", "/"},
        {"parent", "../x"},
        {"parent after a folder", "a/../../x"},
        {"parent after the leading slash", "/../x"},
        {"parent at the end", "a/.."},
        {"absolute", "//" + (outside / "victim").string()},
        {"nul byte", std::string("a\0b", 3)},
        {"empty part", "a//b"},
        {"dot part", "a/./b"},
        {"through a link out of the root", "link/victim"},
        {"the link itself", "link2"},
        {"temporary name", "a/.b.png.vintaro-tmp-1-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so every case has to produce its own line and cannot pass on
        // one logged earlier.
        LogCapture log;
        EXPECT_TRUE(folder().full_path(c.path).empty());
        EXPECT_FALSE(folder().exists(c.path));
        EXPECT_FALSE(folder().is_folder(c.path));
        EXPECT_FALSE(folder().write_file(c.path, bytes_of("x")).ok());
        EXPECT_FALSE(folder().read_file(c.path).ok());
        // The copy is tried with the bad path on either side, as source and target are separate
        // ways out of the root. inside.png exists, so only the bad path can make the first copy
        // fail.
        EXPECT_FALSE(folder().copy_file("inside.png", c.path).ok());
        EXPECT_FALSE(folder().copy_file(c.path, "copied.png").ok());
        EXPECT_FALSE(folder().create_folder(c.path).ok());
        EXPECT_FALSE(folder().delete_file(c.path).ok());
        EXPECT_FALSE(folder().delete_folder(c.path).ok());
        EXPECT_TRUE(folder().list_files(c.path).empty());
        EXPECT_TRUE(log.mentions("rejected path") || log.mentions("is not used"));
    }
    EXPECT_TRUE(fs::is_empty(outside));
    // The empty path and "/" went through delete_folder as well, which must not take the root
    // itself away.
    EXPECT_TRUE(fs::is_directory(m_dir / "data"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "data" / "link"));
    EXPECT_FALSE(fs::exists(m_dir / "data" / "copied.png"));
    EXPECT_EQ(read_raw(m_dir / "data" / "inside.png"), bytes_of("inside"));
}

// Asks for every picture through `folder` the way the app's screens and saves do.
void use_every_picture(host::DataFolder& folder) {
    for (int n = 0; n < 30; ++n) {
        // The results are dropped since many of these calls are meant to fail; what counts is how
        // many lines they log. One run makes 8 calls for each of 30 pictures, 240 in all.
        const std::string path = "/Progress/Photo" + std::to_string(n) + ".png";
        (void)folder.exists(path);
        (void)folder.is_folder(path);
        (void)folder.full_path(path);
        (void)folder.read_file(path);
        (void)folder.write_file(path, bytes_of("painted"));
        (void)folder.copy_file(path, "/Finished/Photo" + std::to_string(n) + ".png");
        (void)folder.list_files("/Progress");
        (void)folder.holds_unusable_entry(path);
    }
}

// One faulty entry gives one warning, however many paths through it are asked for, and the
// warning names the entry and what is wrong with it.
TEST_F(DataFolder, AFaultyEntryIsNamedOnceWithWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& root, const fs::path& outside, host::DataFolder&)> make;
        std::string entry;
        std::vector<std::string> reason;
    };
    const Case cases[] = {
        {"a link to a folder outside in place of the progress folder",
         [](const fs::path& root, const fs::path& outside, host::DataFolder&) {
             for (int n = 0; n < 30; ++n) {
                 write_raw(outside / ("Photo" + std::to_string(n) + ".png"), "outside");
             }
             fs::create_directory_symlink(outside, root / "Progress");
         },
         "Progress",
         {"a link to", "outside the data folder"}},
        {"a link to a file outside in place of a picture",
         [](const fs::path& root, const fs::path& outside, host::DataFolder&) {
             write_raw(outside / "victim.png", "outside");
             fs::create_directories(root / "Progress");
             fs::create_symlink(outside / "victim.png", root / "Progress" / "Photo3.png");
         },
         "Progress/Photo3.png",
         {"a link to", "outside the data folder"}},
        // A folder without permissions, as its look-ups fail for a user who is not root.
        {"a folder that cannot be looked into",
         [](const fs::path& root, const fs::path&, host::DataFolder& folder) {
             fs::create_directories(root / "Progress");
             // The hook outlives this function's arguments, so it holds its own copy of the path.
             // It fails the look-up of anything directly inside Progress, and the warning must
             // still blame Progress and not the picture asked for.
             folder.set_look_up_hook([inside = root / "Progress"](const fs::path& entry) {
                 return entry.parent_path() == inside ? EACCES : 0;
             });
         },
         "Progress",
         {"cannot look into it", std::strerror(EACCES)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the root that the fixture made. The folder built below starts with no
        // entries named yet, so each case counts its warnings from zero.
        fs::remove_all(m_dir);
        const fs::path root = m_dir / "data";
        const fs::path outside = m_dir / "outside";
        fs::create_directories(outside);
        host::DataFolder folder(root);
        c.make(root, outside, folder);
        // Starts after the faulty entry is in place, so it catches only lines from the use that
        // follows.
        LogCapture log;
        use_every_picture(folder);
        // The second run shows that the entry stays known: 480 calls in all, and still one line.
        use_every_picture(folder);
        ASSERT_EQ(log.count(), 1u) << (log.count() ? log.lines().front() : "no line");
        const std::string& line = log.lines().front();
        // The spaces around the entry matter: without them "Progress" would also be found in a
        // line about "Progress/Photo3.png".
        EXPECT_NE(line.find(" " + c.entry + " "), std::string::npos) << line;
        for (const std::string& words : c.reason) {
            EXPECT_NE(line.find(words), std::string::npos) << line;
        }
        // A folder that merely cannot be read must not be reported as a link leading out of the
        // root.
        if (c.reason.front() == "cannot look into it") {
            EXPECT_EQ(line.find("outside"), std::string::npos) << line;
        }
        // The use above tried to write "painted" to each picture, so a write that followed a link
        // would show here as changed contents.
        for (const auto& file : fs::directory_iterator(outside)) {
            EXPECT_EQ(read_raw(file.path()), bytes_of("outside")) << "written through a link";
        }
    }
}

// The same with a real folder without permissions, which denies only a user who is not root.
TEST_F(DataFolder, AFolderWithoutPermissionsIsNamedOnceAsSuch) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root looks into every folder; the look-up hook case above stands in";
    }
    const fs::path root = m_dir / "data";
    fs::create_directories(root / "Progress");
    fs::permissions(root / "Progress", fs::perms::none);
    LogCapture log;
    use_every_picture(folder());
    // Given back before the checks, because a failed ASSERT leaves the test at once and the folder
    // could then not be looked into and cleared at the end.
    fs::permissions(root / "Progress", fs::perms::owner_all);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines().front().find("Progress is not used: cannot look into it"),
              std::string::npos)
        << log.lines().front();
}

// At start every entry no path may go through is moved aside with one line saying why; links
// that stay inside and plain files stay; a read-only folder names them and moves nothing.
TEST_F(DataFolder, FaultyEntriesAreMovedAsideAtStartEachWithOneLine) {
    const fs::path root = m_dir / "data";
    const fs::path outside = m_dir / "outside";
    // Both rounds start from the same entries, three faulty and one link that stays inside, and
    // differ only in whether the folder may be changed.
    for (bool read_only : {false, true}) {
        SCOPED_TRACE(read_only ? "read-only" : "writable");
        fs::remove_all(m_dir);
        fs::create_directories(outside);
        write_raw(outside / "victim.png", "outside");
        write_raw(root / "Progress" / "Photo1.png", "mine");
        fs::create_directory_symlink(outside, root / "Finished");
        fs::create_symlink(outside / "victim.png", root / "Progress" / "Photo2.png");
        fs::create_symlink(root / "Progress" / "Photo1.png", root / "Progress" / "Photo3.png");
        // A named pipe stands for an entry that is neither file nor folder. Opening one to read
        // can wait for a writer without end, so read_file has to refuse it beforehand.
        ASSERT_EQ(mkfifo((root / "Progress" / "Photo4.png").c_str(), 0600), 0);
        host::DataFolder data(root);
        data.set_read_only(read_only);
        LogCapture log;
        // The result counts entries moved, not entries found, so a read-only folder gives 0
        // although it names all three.
        EXPECT_EQ(data.set_aside_faulty_entries(), read_only ? 0 : 3);
        (void)data.exists("/Finished/Photo0.png");
        (void)data.read_file("/Progress/Photo4.png");
        // The two calls above add no line: in the writable round the entries are gone from their
        // places, and in the read-only round they were named already.
        EXPECT_EQ(log.count(), 3u);
        const std::string verb = read_only ? " is not used: " : " (";
        for (const auto& [entry, why] : std::vector<std::pair<std::string, std::string>>{
                 {"Finished", "a link to " + outside.string()},
                 {"Progress/Photo2.png", "a link to " + (outside / "victim.png").string()},
                 {"Progress/Photo4.png", "not a file or a folder"}}) {
            EXPECT_TRUE(log.mentions(entry + verb + why)) << entry;
            // symlink_status looks at the link itself. Following it would find the target outside,
            // which exists in both rounds.
            EXPECT_EQ(fs::exists(fs::symlink_status(root / entry)), read_only) << entry;
        }
        EXPECT_TRUE(fs::is_symlink(root / "Progress" / "Photo3.png")) << "a link inside stays";
        EXPECT_EQ(read_raw(root / "Progress" / "Photo1.png"), bytes_of("mine"));
        EXPECT_EQ(read_raw(outside / "victim.png"), bytes_of("outside"));
        if (!read_only) {
            // With the link out of the way the same path works again, and Finished is made as a
            // real folder inside the root.
            EXPECT_TRUE(data.write_file("/Finished/Photo0.png", bytes_of("new")).ok());
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(root / "Finished")));
        }
    }
}

TEST_F(DataFolder, FailedWriteLeavesOldFileByteForByte) {
    const Bytes old = pattern(1000, 5);
    ASSERT_TRUE(folder().write_file("Progress/page.png", old).ok());
    // Written before the fork, because under the child's limit this source of 65536 bytes could
    // not be made.
    ASSERT_TRUE(folder().write_file("big.bin", pattern(std::size_t{64} << 10, 6)).ok());

    // The child gets a file size limit below the new contents, as on a full disk. The
    // result comes back as bits of the exit code.
    const pid_t pid = fork();
    if (pid == 0) {
        LogCapture log;
        // Going over the limit raises a signal that ends the process by default. When it is
        // ignored the write returns an error instead, which is the path to be tested.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            // 64 lies outside the bits 1, 2 and 4 used below, so a limit that could not be set is
            // told apart from a failed check. _exit leaves the child without running the fixture's
            // clean-up, which would delete the folder the parent still needs.
            _exit(64);
        }
        int code = 0;
        if (m_folder->write_file("Progress/page.png", pattern(std::size_t{64} << 10, 7)).ok()) {
            code |= 1;
        }
        if (m_folder->copy_file("big.bin", "Progress/page.png").ok()) {
            code |= 2;
        }
        // A failed write must also name the file it was for.
        if (!log.mentions("page.png")) {
            code |= 4;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: write succeeded, 2: copy succeeded, 4: no log";
    EXPECT_EQ(*folder().read_file("Progress/page.png"), old);
    EXPECT_TRUE(temporaries_under(m_dir / "data").empty());
}

// A disk error at each call of a change: before the rename the change fails and leaves the
// old file; once the rename is done the change is on disk and is reported as made (a failed
// folder sync is only logged), so a caller never makes it a second time.
TEST_F(DataFolder, ADiskErrorAtEachCallIsReportedAsWhatIsOnDisk) {
    using Call = host::DataFolder::DiskCall;
    struct Case {
        Call call;
        int error;
        bool made;
    };
    const Case cases[] = {
        {Call::CreateTemporary, ENOSPC, false}, {Call::Write, ENOSPC, false},
        {Call::SyncFile, EIO, false},           {Call::Rename, EIO, false},
        {Call::SyncFolder, EIO, true},
    };
    const Bytes old = bytes_of("old");
    const Bytes fresh = bytes_of("new contents");
    for (const Case& c : cases) {
        SCOPED_TRACE("fault at call " + std::to_string(static_cast<int>(c.call)));
        // The folder object stays the same while its root is removed, so the first write below has
        // to make the root again.
        fs::remove_all(m_dir / "data");
        ASSERT_TRUE(folder().write_file("Finished/Photo0.png", old).ok());
        ASSERT_TRUE(folder().write_file("source.png", fresh).ok());
        ASSERT_TRUE(folder().write_file("moving.png", fresh).ok());
        // The hook is set only after the three starting files are written, so the error strikes
        // just the changes under test.
        folder().set_fault_hook([&](Call call) { return call == c.call ? c.error : 0; });
        LogCapture log;
        const auto written = folder().write_file("Finished/Photo0.png", fresh);
        const auto copied = folder().copy_file("source.png", "Finished/Photo1.png");
        const auto moved = folder().move_file("moving.png", "Moved/moving.png");
        // Taken off before the next round, whose starting files must be written without a fault;
        // it also refers to c, which ends with this round.
        folder().set_fault_hook({});
        EXPECT_EQ(written.ok(), c.made) << written.error();
        EXPECT_EQ(*folder().read_file("Finished/Photo0.png"), c.made ? fresh : old);
        EXPECT_EQ(copied.ok(), c.made) << copied.error();
        EXPECT_EQ(folder().exists("Finished/Photo1.png"), c.made);
        // A move has no temporary: only its rename and syncs can fail.
        const bool move_made = c.made || (c.call != Call::Rename && c.call != Call::SyncFolder);
        EXPECT_EQ(moved.ok(), move_made) << moved.error();
        EXPECT_EQ(folder().exists("Moved/moving.png"), move_made);
        EXPECT_EQ(folder().exists("moving.png"), !move_made);
        // A change that was made may log only that its folder was not synced, while one that
        // failed names the picture.
        EXPECT_TRUE(log.mentions(c.made ? "not synced" : "Photo"));
        EXPECT_TRUE(temporaries_under(m_dir / "data").empty());
    }
}

TEST_F(DataFolder, TargetUnderRegularFileFailsCleanly) {
    ASSERT_TRUE(folder().write_file("plain", bytes_of("plain file")).ok());
    LogCapture log;
    // A regular file stands where the path needs a folder. The file must neither be replaced by a
    // folder nor lose its contents.
    EXPECT_FALSE(folder().write_file("plain/child.png", bytes_of("x")).ok());
    EXPECT_FALSE(folder().copy_file("plain", "plain/copy.png").ok());
    EXPECT_FALSE(folder().create_folder("plain/sub").ok());
    EXPECT_TRUE(log.mentions("plain"));
    EXPECT_EQ(*folder().read_file("plain"), bytes_of("plain file"));
    EXPECT_TRUE(temporaries_under(m_dir / "data").empty());
}

TEST_F(DataFolder, KillDuringWriteLeavesOldOrNew) {
    const Bytes first = pattern(1 << 20, 1);
    // Both contents have the same length, so a partly replaced file cannot be told by its size,
    // only by comparing the bytes.
    const Bytes second = pattern(1 << 20, 2);
    const fs::path target = m_dir / "data" / "Pictures" / "page.png";
    // The fixed seed repeats the same delays of 0 to 20 ms in each run, but where in a write the
    // kill lands still depends on timing.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    bool seen = false;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t pid = fork();
        if (pid == 0) {
            host::DataFolder child_folder(m_dir / "data");
            // The child writes the two contents in turn without end. It leaves this loop only by
            // being killed, so it does not run on into the parent's code.
            for (bool use_first = true;; use_first = !use_first) {
                (void)child_folder.write_file("Pictures/page.png", use_first ? first : second);
            }
        }
        usleep(static_cast<useconds_t>(delay_us(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up and may leave a
        // temporary behind. This covers a process that dies, not a loss of power.
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing is still writing when the target is read.
        waitpid(pid, &status, 0);
        // In early rounds the child may die before its first write is complete. Once the file has
        // been seen it must stay, since a new version replaces it in one step.
        if (!fs::exists(target)) {
            EXPECT_FALSE(seen) << "file vanished after a complete write";
            continue;
        }
        seen = true;
        const Bytes now = read_raw(target);
        EXPECT_TRUE(now == first || now == second) << "mixed contents, " << now.size() << " bytes";
    }
    EXPECT_TRUE(seen);
    // Counted without the class first, so the number that the clean-up returns can be checked
    // against it.
    const auto left = temporaries_under(m_dir / "data");
    EXPECT_EQ(folder().clean_stale_temporaries(), static_cast<int>(left.size()));
    EXPECT_TRUE(temporaries_under(m_dir / "data").empty());
    EXPECT_EQ(folder().list_files("Pictures"), std::vector<std::string>{"page.png"});
}

TEST_F(DataFolder, CleanStaleTemporariesKeepsOtherFiles) {
    const fs::path root = m_dir / "data";
    write_raw(root / ".a.png.vintaro-tmp-123-0", "stale");
    write_raw(root / "sub" / "deeper" / ".b.png.vintaro-tmp-9-9", "stale");
    write_raw(root / "sub" / "deeper" / "keep.png", "keep");
    write_raw(root / ".hidden", "keep");
    write_raw(root / "notes.vintaro-tmp-1-1", "keep");
    // A folder whose name fits the pattern is kept, because only regular files are temporaries.
    fs::create_directories(root / ".folder.vintaro-tmp-1-1");

    // The stale temporary beside keep.png is hidden from the listing even before it is cleaned up.
    EXPECT_EQ(folder().list_files("sub/deeper"), std::vector<std::string>{"keep.png"});
    EXPECT_EQ(folder().clean_stale_temporaries(), 2);
    // A second pass finds nothing more, so the clean-up can be run again without effect.
    EXPECT_EQ(folder().clean_stale_temporaries(), 0);
    EXPECT_FALSE(fs::exists(root / ".a.png.vintaro-tmp-123-0"));
    EXPECT_FALSE(fs::exists(root / "sub" / "deeper" / ".b.png.vintaro-tmp-9-9"));
    EXPECT_TRUE(fs::exists(root / "sub" / "deeper" / "keep.png"));
    EXPECT_TRUE(fs::exists(root / ".hidden"));
    EXPECT_TRUE(fs::exists(root / "notes.vintaro-tmp-1-1"));
    EXPECT_TRUE(fs::is_directory(root / ".folder.vintaro-tmp-1-1"));
}

TEST_F(DataFolder, MoveFileRenamesIntoNewFoldersAndNeverOverAnotherFile) {
    const fs::path root = m_dir / "data";
    ASSERT_TRUE(folder().write_file("/Finished/3/Photo1.png", bytes_of("work")).ok());
    ASSERT_TRUE(folder().write_file("/Trash/taken.png", bytes_of("other")).ok());
    ASSERT_TRUE(folder().create_folder("/Finished/3/Folder.png").ok());

    ASSERT_TRUE(folder().move_file("/Finished/3/Photo1.png", "/Trash/0/finished.png").ok());
    EXPECT_FALSE(fs::exists(root / "Finished" / "3" / "Photo1.png"));
    EXPECT_EQ(read_raw(root / "Trash" / "0" / "finished.png"), bytes_of("work"));
    EXPECT_TRUE(temporaries_under(root).empty());

    struct Case {
        const char* from;
        const char* to;
        const char* why;
    };
    // Photo1.png was moved away above, so the second case has no source. The path outside the root
    // has no wording to check, only that it is refused.
    const Case refused[] = {
        {"/Trash/0/finished.png", "/Trash/taken.png", "something is already there"},
        {"/Finished/3/Photo1.png", "/Trash/1/finished.png", "No such file"},
        {"/Finished/3/Folder.png", "/Trash/1/folder.png", "not a file"},
        {"/Trash/0/finished.png", "/../outside.png", nullptr},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        LogCapture log;
        EXPECT_FALSE(folder().move_file(c.from, c.to).ok());
        if (c.why) {
            EXPECT_TRUE(log.mentions(c.why));
        }
    }
    EXPECT_EQ(read_raw(root / "Trash" / "taken.png"), bytes_of("other"));
    EXPECT_EQ(read_raw(root / "Trash" / "0" / "finished.png"), bytes_of("work"));
    EXPECT_FALSE(fs::exists(m_dir / "outside.png"));

    // Back to its place, whose folder is made again when it has gone meanwhile.
    fs::remove_all(root / "Finished");
    ASSERT_TRUE(folder().move_file("/Trash/0/finished.png", "/Finished/3/Photo1.png").ok());
    EXPECT_EQ(read_raw(root / "Finished" / "3" / "Photo1.png"), bytes_of("work"));
    // Folder 1 is missing here: the refused moves to /Trash/1 left no empty folder behind.
    EXPECT_EQ(folder().list_folders("/Trash"), std::vector<std::string>{"0"});
    EXPECT_TRUE(folder().list_files("/Trash/0").empty());

    folder().set_read_only(true);
    // The refusal comes from read-only mode alone, as the source exists and the target's place is
    // free.
    EXPECT_FALSE(folder().move_file("/Finished/3/Photo1.png", "/Trash/0/finished.png").ok());
    EXPECT_TRUE(fs::exists(root / "Finished" / "3" / "Photo1.png"));
}

TEST_F(DataFolder, ListFoldersGivesOnlyFoldersSorted) {
    const fs::path root = m_dir / "data";
    for (const char* name : {"10", "2", "a"}) {
        fs::create_directories(root / "Trash" / name);
    }
    write_raw(root / "Trash" / "file", "x");
    // This link stays inside the root and leads to a folder, yet it is not listed as one.
    fs::create_directory_symlink(root / "Trash" / "a", root / "Trash" / "link");
    // Sorted as text and not as numbers, so "10" comes before "2".
    EXPECT_EQ(folder().list_folders("/Trash"), (std::vector<std::string>{"10", "2", "a"}));
    EXPECT_TRUE(folder().list_folders("/Missing").empty());
}

// The hook stands for the app stopping: from the refused change on, nothing reaches the disk.
TEST_F(DataFolder, ChangeHookRefusesChangesWithoutTouchingTheDisk) {
    const fs::path root = m_dir / "data";
    ASSERT_TRUE(folder().write_file("/P/a.png", bytes_of("old")).ok());
    ASSERT_TRUE(folder().create_folder("/P/Old").ok());
    // Lets one change through: the test 1 > 0 holds for the first call, and from then on the value
    // is 0 or less and each change is refused.
    int allowed = 1;
    int asked = 0;
    folder().set_change_hook([&] {
        ++asked;
        return allowed-- > 0;
    });
    EXPECT_TRUE(folder().write_file("/P/b.png", bytes_of("b")).ok());
    struct Change {
        const char* what;
        // A plain function pointer is enough, because the lambdas below capture nothing and take
        // the folder as an argument.
        host::Result<void> (*run)(host::DataFolder&);
    };
    const Change changes[] = {
        {"write", [](host::DataFolder& f) { return f.write_file("/P/a.png", bytes_of("new")); }},
        {"copy", [](host::DataFolder& f) { return f.copy_file("/P/b.png", "/P/c.png"); }},
        {"move", [](host::DataFolder& f) { return f.move_file("/P/b.png", "/P/d.png"); }},
        {"delete", [](host::DataFolder& f) { return f.delete_file("/P/b.png"); }},
        {"delete folder", [](host::DataFolder& f) { return f.delete_folder("/P/Old"); }},
        {"new folder", [](host::DataFolder& f) { return f.create_folder("/P/New"); }},
        {"set aside", [](host::DataFolder& f) { return f.set_aside("/P/a.png"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Later entries use b.png again, which works only because the refused move and delete
        // leave it in place.
        EXPECT_FALSE(c.run(folder()).ok());
    }
    // One allowed write and seven refused changes make 8. Each change asks exactly once, so the
    // count of allowed changes matches whole operations and not their inner steps.
    EXPECT_EQ(asked, 1 + static_cast<int>(std::size(changes)));
    EXPECT_EQ(read_raw(root / "P" / "a.png"), bytes_of("old"));
    EXPECT_EQ(read_raw(root / "P" / "b.png"), bytes_of("b"));
    EXPECT_EQ(folder().list_files("/P"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(folder().list_folders("/P"), std::vector<std::string>{"Old"});
    EXPECT_TRUE(temporaries_under(root).empty());

    // Without the hook the write that was refused first goes through, so a refusal leaves no
    // lasting state in the folder.
    folder().set_change_hook({});
    EXPECT_TRUE(folder().write_file("/P/a.png", bytes_of("new")).ok());
}

} // namespace
