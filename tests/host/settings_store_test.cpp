/*
 * Checks a key and value store for integers and strings that is kept in an SQLite file. Tests of
 * persistence write inside an inner block, let the store close at its end, and open the file
 * again, so what they read comes from disk; tests of plain lookups use a store in memory. Others
 * prepare a damaged file or a link first and check that opening sets it aside and starts anew. Two
 * tests fork a child, one to be killed just after a write and one to run into a file size limit.
 * The fixture gives each test a temporary folder of its own.
 */
#include "fixtures/log_capture.h"
#include "host/log.h"
#include "host/settings_store.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::pair<std::string, host::SettingValue>>;

using host_test::LogCapture;

// A file that does not exist reads as an empty string, so callers can take a copy of a companion
// file without checking for it first.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is closed on return, so the bytes are in the file
// before a store opens it.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The same seed gives the same bytes on every run, so a failure with damaged content can be
// repeated.
std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (auto& c : out) {
        c = static_cast<char>(rng() & 0xff);
    }
    return out;
}

// Runs `body` in a forked child and returns its exit code, or -1 when it did not exit.
template <typename Body> int exit_code_of_child(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Ends the child without running the exit handlers or flushing the output buffers it
        // inherited, which would otherwise happen in both processes.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status lies between 0 and 255, so -1 for a child ended by a signal cannot be
    // mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A temporary folder holding the database file.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp puts the name it picked
        // in place of the X characters.
        char name[] = "/tmp/vintaro-settings-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_dir = name;
        m_file = m_dir / "settings.db";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Returns null after recording the failure, so callers assert on the pointer before using it.
    // The host:: prefix is needed because the fixture has the same name as the class it tests.
    std::unique_ptr<host::SettingsStore> open_store(const fs::path& file) {
        auto store = host::SettingsStore::open(file);
        EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error());
        return store.ok() ? std::move(store).value() : nullptr;
    }
    std::unique_ptr<host::SettingsStore> open_store() { return open_store(m_file); }

    fs::path m_dir;
    fs::path m_file;
};

TEST_F(SettingsStore, ValuesSurviveReopen) {
    {
        auto store = open_store();
        ASSERT_TRUE(store);
        store->set_int("volume", 7);
        store->set_int("lowest", INT_MIN);
        store->set_int("highest", INT_MAX);
        store->set_string("name", "Ünïcødé 色 \xF0\x9F\x8E\xA8");
        store->set_string("empty", "");
        store->set_string("numeric text", "42");
        store->set_int("changed type", 1);
        // Setting a key again replaces the type along with the value; the integer 1 must be gone
        // after reopening.
        store->set_string("changed type", "now text");
        store->set_int("overwritten", 1);
        store->set_int("overwritten", 2);
    }
    auto store = open_store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get_int("volume"), 7);
    EXPECT_EQ(store->get_int("lowest"), INT_MIN);
    EXPECT_EQ(store->get_int("highest"), INT_MAX);
    EXPECT_EQ(store->get_string("name"), "Ünïcødé 色 \xF0\x9F\x8E\xA8");
    EXPECT_TRUE(store->has("empty"));
    // An empty string is a stored value, not an absence, so the fallback must not be used.
    EXPECT_EQ(store->get_string("empty", "fallback"), "");
    EXPECT_EQ(store->get_string("numeric text"), "42");
    // Text that looks like a number stays text: "42" is not converted, and get_int gives its
    // fallback.
    EXPECT_EQ(store->get_int("numeric text", -1), -1);
    EXPECT_EQ(store->get_string("changed type"), "now text");
    EXPECT_EQ(store->get_int("overwritten"), 2);
}

TEST_F(SettingsStore, QuotedKeysAndValuesRoundTrip) {
    // Each text serves as both key and value, so quotes, wildcards and parameter markers pass
    // through both places. The last one is 5000 quote characters.
    const std::vector<std::string> texts = {
        "'); DROP TABLE x; --",
        "'); DROP TABLE settings; --",
        "\"double\" and 'single'",
        "it's",
        "%_ LIKE *",
        "?1 ?2 :name @x $y",
        "line\nbreak\ttab\r",
        "\\backslash\\",
        std::string(5000, '\''),
    };
    Entries expected = {{"other", 1}};
    {
        auto store = open_store();
        ASSERT_TRUE(store);
        store->set_int("other", 1);
        for (const auto& text : texts) {
            store->set_string(text, text);
            // Stores the length as a second entry under a key derived from the text, so integers
            // are also tried with awkward keys.
            store->set_int(text + "#n", static_cast<int>(text.size()));
            expected.emplace_back(text, text);
            expected.emplace_back(text + "#n", static_cast<int>(text.size()));
        }
    }
    // std::string compares by byte value, which is the order all() promises, so the two lists can
    // be compared directly.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    auto store = open_store();
    ASSERT_TRUE(store);
    for (const auto& text : texts) {
        EXPECT_EQ(store->get_string(text), text);
        EXPECT_EQ(store->get_int(text + "#n"), static_cast<int>(text.size()));
    }
    // Comparing the whole list also shows that no entry was lost or added, including "other",
    // which was written before the awkward texts.
    EXPECT_EQ(store->all(), expected);
}

TEST_F(SettingsStore, TypeMismatchOrAbsenceGivesFallback) {
    auto store = host::SettingsStore::open_in_memory();
    store->set_int("number", 5);
    store->set_string("text", "5");
    EXPECT_EQ(store->get_string("number", "fallback"), "fallback");
    // The wrong type is treated like a missing key: both give the fallback, and has() is the way
    // to tell them apart.
    EXPECT_EQ(store->get_int("text", -3), -3);
    EXPECT_EQ(store->get_int("absent", 9), 9);
    EXPECT_EQ(store->get_string("absent", "x"), "x");
    EXPECT_FALSE(store->has("absent"));
    EXPECT_TRUE(store->has("number"));
    EXPECT_TRUE(store->has("text"));
}

TEST_F(SettingsStore, GetGivesTheValueWithItsType) {
    auto store = host::SettingsStore::open_in_memory();
    store->set_int("number", -7);
    // The length is given explicitly, since the text has a nul in the middle that would end a
    // plain literal after one character.
    store->set_string("text", std::string("s\0s", 3));
    store->set_string("empty", "");
    EXPECT_EQ(store->get("number"), host::SettingValue(-7));
    EXPECT_EQ(store->get("text"), host::SettingValue(std::string("s\0s", 3)));
    EXPECT_EQ(store->get("empty"), host::SettingValue(std::string()));
    // get() takes no fallback and reports absence as nullopt, so a stored empty string and a
    // missing key remain distinct.
    EXPECT_EQ(store->get("absent"), std::nullopt);
}

TEST_F(SettingsStore, RemoveDeletesOnlyThatKey) {
    {
        auto store = open_store();
        ASSERT_TRUE(store);
        store->set_int("keep", 1);
        store->set_string("drop", "gone");
        store->remove("drop");
        // Removing a key that does not exist must do nothing and must not disturb the others.
        store->remove("never there");
        EXPECT_FALSE(store->has("drop"));
        EXPECT_EQ(store->get_string("drop", "fallback"), "fallback");
    }
    auto store = open_store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->all(), (Entries{{"keep", 1}}));
}

TEST_F(SettingsStore, AllListsEveryKeySortedByBytes) {
    auto store = host::SettingsStore::open_in_memory();
    EXPECT_TRUE(store->all().empty());
    store->set_string("b", "bee");
    store->set_int("a.b", 3);
    store->set_int("\xC3\xA4", 4); // "ä" sorts after every ASCII key
    store->set_int("B", 2);
    store->set_int("a", 1);
    // Plain byte order, with no regard for case or locale: 'B' (0x42) comes before 'a' (0x61), and
    // "a" before "a.b" because a prefix sorts first. The keys were inserted in another order.
    const Entries expected = {
        {"B", 2}, {"a", 1}, {"a.b", 3}, {"b", std::string("bee")}, {"\xC3\xA4", 4}};
    EXPECT_EQ(store->all(), expected);
}

// Each case puts a file in place, opens a store over it, and checks three things: the new store is
// empty and keeps its data, the old file is still there byte for byte under another name, and the
// log names the path.
TEST_F(SettingsStore, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        // Makes the file (and maybe companion files) at the given path.
        void (*make)(const fs::path& file);
        // False for the empty file, which is simply used in place as a new store.
        bool moved_aside;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             write_bytes(file, random_bytes(8192, 1));
             write_bytes(file.string() + "-wal", random_bytes(4096, 2));
         },
         true},
        {"unrelated schema",
         [](const fs::path& file) {
             // A sound SQLite database that holds someone else's table. It must be kept like a
             // damaged one, not filled with settings.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db,
                                    "CREATE TABLE photos (id INTEGER, data BLOB);"
                                    "INSERT INTO photos VALUES (1, x'00ff');",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         true},
        {"store with a trashed page",
         [](const fs::path& file) {
             {
                 auto store = host::SettingsStore::open(file);
                 ASSERT_TRUE(store.ok());
                 for (int i = 0; i < 300; ++i) {
                     (*store)->set_string("key " + std::to_string(i), std::string(200, 'v'));
                 }
             }
             std::string bytes = read_bytes(file);
             // Makes sure there is enough beyond the first 4096 bytes to damage. Those bytes are
             // left alone, so the file still begins with a valid SQLite header and a check of the
             // header would not notice the junk behind it.
             ASSERT_GT(bytes.size(), 4u * 4096u);
             const std::string junk = random_bytes(bytes.size() - 4096, 3);
             bytes.replace(4096, junk.size(), junk);
             write_bytes(file, bytes);
         },
         true},
        {"empty file", [](const fs::path& file) { write_bytes(file, ""); }, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path file = folder / "settings.db";
        c.make(file);
        // The copies are taken before the store is opened, as opening moves the files.
        const std::string original = read_bytes(file);
        const bool had_wal = fs::exists(file.string() + "-wal");
        const std::string original_wal = read_bytes(file.string() + "-wal");

        LogCapture log;
        {
            auto store = open_store(file);
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->all().empty());
            store->set_int("fresh", 11);
        }
        // A second open shows that the replacement is a real file under the usual name and is not
        // itself taken for damaged.
        auto store = open_store(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->get_int("fresh"), 11);

        // The moved file is settings.db.corrupt-<seconds>, its companions carry their
        // usual suffixes after that name.
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Companion files are skipped here, so the list holds main files alone and its size
            // can be checked against one.
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                aside.push_back(entry.path());
            }
        }
        if (!c.moved_aside) {
            EXPECT_TRUE(aside.empty());
            continue;
        }
        EXPECT_TRUE(log.mentions(file.string()));
        ASSERT_EQ(aside.size(), 1u);
        // Compared as booleans: printing a mismatch would dump kilobytes of binary.
        EXPECT_TRUE(read_bytes(aside[0]) == original);
        if (had_wal) {
            EXPECT_TRUE(read_bytes(aside[0].string() + "-wal") == original_wal);
        }
    }
}

// A link in the place of the database or one of its companions is never followed: the link
// is moved aside, a new store is made in the folder, and what the link named is untouched.
TEST_F(SettingsStore, LinkInThePlaceOfTheDatabaseIsSetAsideNotFollowed) {
    const fs::path outside_dir = m_dir / "outside";
    fs::create_directories(outside_dir);
    // A working store with a key of its own, so if a link to it were followed, outsideKey would
    // turn up in the new store.
    const fs::path outside = outside_dir / "elsewhere.db";
    {
        auto store = open_store(outside);
        ASSERT_TRUE(store);
        store->set_int("outsideKey", 7);
    }
    const std::string before = read_bytes(outside);
    struct Case {
        const char* name;
        const char* linked; // which entry is the link
        // The link then names a file that does not exist. Following it would create that file,
        // which is checked for below.
        bool dangling;
    };
    const Case cases[] = {{"database", "settings.db", false},
                          {"database, dangling", "settings.db", true},
                          {"journal", "settings.db-wal", false},
                          {"shared memory", "settings.db-shm", false}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path link = folder / c.linked;
        fs::create_symlink(c.dangling ? outside_dir / "missing.db" : outside, link);
        LogCapture log;
        {
            auto store = open_store(folder / "settings.db");
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->created_fresh());
            EXPECT_FALSE(store->has("outsideKey"));
            store->set_int("fresh", 11);
            EXPECT_EQ(store->get_int("fresh"), 11);
        }
        EXPECT_TRUE(log.mentions(link.string() + " is a link"));
        // symlink_status looks at the entry itself, so a link still sitting in this place would be
        // reported as a link and fail.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.db")));
        EXPECT_FALSE(fs::exists(outside_dir / "missing.db"));
        EXPECT_TRUE(read_bytes(outside) == before) << "the file the link named is unchanged";
        int links_aside = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Matches a moved companion as well, since its suffix comes after the same name
            // prefix.
            if (name.starts_with("settings.db.corrupt-") && entry.is_symlink()) {
                ++links_aside;
            }
        }
        EXPECT_EQ(links_aside, 1) << "the link is kept aside";
        auto again = open_store(folder / "settings.db");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->get_int("fresh"), 11);
        // The first open made the store, the second finds it: created_fresh() tells the two apart.
        EXPECT_FALSE(again->created_fresh());
    }
    // A run that cannot write reads no link either.
    const fs::path read_only = m_dir / "read-only";
    fs::create_directories(read_only);
    fs::create_symlink(outside, read_only / "settings.db");
    LogCapture log;
    // Gives the store itself and no error to check. Here it must come back without the data behind
    // the link.
    auto copy = host::SettingsStore::open_copy_in_memory(read_only / "settings.db");
    EXPECT_FALSE(copy->has("outsideKey"));
    EXPECT_TRUE(log.mentions("is a link"));
}

TEST_F(SettingsStore, OpenFailsWhenNoStoreCanBeMade) {
    write_bytes(m_dir / "plain", "a file, not a folder");
    fs::create_directories(m_dir / "folder" / "inside");
    LogCapture log;
    // The parent of the wanted path is a file, so no folder can be made to hold the database.
    EXPECT_FALSE(host::SettingsStore::open(m_dir / "plain" / "settings.db").ok());
    // A folder where the file should be is not damage to be moved aside.
    EXPECT_FALSE(host::SettingsStore::open(m_dir / "folder").ok());
    // A failed open must leave what was in the way as it was.
    EXPECT_EQ(read_bytes(m_dir / "plain"), "a file, not a folder");
    EXPECT_TRUE(fs::is_directory(m_dir / "folder" / "inside"));
}

// Each round opens the file that the last killed child left behind, so recovery is tested as well
// as the write. The parent's store closes at the end of the round, before the next fork, because
// an SQLite connection must not be carried into a child.
TEST_F(SettingsStore, KeySurvivesKillRightAfterWrite) {
    for (int round = 1; round <= 3; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            auto store = host::SettingsStore::open(m_file);
            if (!store.ok()) {
                _exit(1);
            }
            (*store)->set_int("progress", round);
            // The process ends here with no destructor run, so the value must have left the
            // process by the time set_int returns. This shows survival of a kill, not of a power
            // cut.
            raise(SIGKILL);
            // Reached only if the signal did not end the process; the parent then sees a normal
            // exit and fails the round.
            _exit(2);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        auto store = open_store();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->get_int("progress"), round);
    }
}

TEST_F(SettingsStore, FailedWriteKeepsOldValue) {
    {
        auto store = open_store();
        ASSERT_TRUE(store);
        store->set_string("picture", "old");
        store->set_int("count", 1);
    }
    // The child makes writes past a small file size limit fail, as on a full disk.
    const int code = exit_code_of_child([this] {
        auto store = host::SettingsStore::open(m_file);
        if (!store.ok()) {
            return 10;
        }
        LogCapture log;
        // By default this signal ends the process. When it is ignored, the write returns an error
        // that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        // 256 << 10 is 262144 bytes, or 256 KiB. The value written next is 2 << 20 bytes, or 2
        // MiB, and cannot fit, while the small integer written later can.
        const rlimit limit{rlim_t{256} << 10, rlim_t{256} << 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 11;
        }
        (*store)->set_string("picture", std::string(2 << 20, 'x'));
        // The old value must be readable at once from the same store, not just after reopening.
        if ((*store)->get_string("picture") != "old") {
            return 12;
        }
        // The setter reports no failure to its caller here, so the log entry naming the key is
        // what the test checks.
        if (!log.mentions("picture")) {
            return 13;
        }
        // The store goes on working after the failure.
        (*store)->set_int("count", 2);
        if ((*store)->get_int("count") != 2) {
            return 14;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    // Reads the file again from the parent, so both the old picture and the later count must have
    // reached the file and not just the child's store.
    auto store = open_store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get_string("picture"), "old");
    EXPECT_EQ(store->get_int("count"), 2);
}

} // namespace
