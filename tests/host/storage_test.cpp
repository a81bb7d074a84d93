// Opening the stores of a data directory: one app at a time, stale temporaries, a store that
// starts anew.

#include "fixtures/folder_tree.h"
#include "fixtures/log_capture.h"
#include "host/app_definition.h"
#include "host/data_folder.h"
#include "host/settings_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test gets a directory named after the process id and the test, so runs side by side do not
// share stores. Nothing exists at that path until the test or open_storage makes it.
class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vintaro-storage-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so whatever a run left behind without reaching TearDown is
        // cleared first.
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Leaves a dot-file under files/ like one from an interrupted write. The parent directories
    // are made here because a test may call this before any store has been opened.
    fs::path stale(const std::string& name) {
        const fs::path p = m_dir / "files" / ("." + name + ".vintaro-tmp-4242-0");
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "half written";
        return p;
    }

    fs::path m_dir;
};

TEST_F(Storage, StaleTemporariesGoAtOpenWithOneLine) {
    const fs::path a = stale("a.png");
    const fs::path b = stale("b.png");
    // A probe of the write check in the directory itself, and a file that only looks alike.
    const fs::path probe = m_dir / ".write-check.vintaro-tmp-4242-0";
    const fs::path other = m_dir / ".write-check";
    std::ofstream(probe) << "probe";
    std::ofstream(other) << "not ours";
    host_test::LogCapture log;
    auto opened = host::open_storage(m_dir);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_FALSE(fs::exists(probe));
    EXPECT_TRUE(fs::exists(other));
    int lines = 0;
    for (const auto& line : log.lines()) {
        lines += line.find("stale temporary") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// While one app holds the directory a second is refused, and it leaves alone the temporary
// file that the first is still writing.
TEST_F(Storage, SecondOpenIsRefusedAndLeavesTheFirstOnesWritesAlone) {
    auto first = host::open_storage(m_dir);
    ASSERT_TRUE(first.ok()) << first.error();
    // Made after the first open, which would have removed it as stale; only the refused open could
    // touch it now.
    const fs::path writing = stale("Photo3.png");
    auto second = host::open_storage(m_dir);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), host::k_already_running);
    EXPECT_TRUE(fs::exists(writing));
    // Assigning an empty Storage drops what the first one held, and with it the claim on the
    // directory.
    first = host::Storage{};
    EXPECT_TRUE(host::open_storage(m_dir).ok()) << "free again once the first has closed";
}

TEST_F(Storage, AStoreKnowsWhenItStartedEmpty) {
    {
        // The block closes this store before the next open, which would otherwise be refused.
        auto fresh = host::open_storage(m_dir);
        ASSERT_TRUE(fresh.ok());
        EXPECT_TRUE(fresh->settings->created_fresh());
        fresh->settings->set_int("k", 1);
    }
    {
        auto again = host::open_storage(m_dir);
        ASSERT_TRUE(again.ok());
        EXPECT_FALSE(again->settings->created_fresh());
    }
    // Truncation replaces the whole database with text; opening must still succeed, with "k" gone.
    std::ofstream(m_dir / "settings.db", std::ios::trunc) << "damaged beyond reading, quite long";
    host_test::LogCapture log;
    auto damaged = host::open_storage(m_dir);
    ASSERT_TRUE(damaged.ok());
    EXPECT_TRUE(damaged->settings->created_fresh());
    EXPECT_FALSE(damaged->settings->has("k"));
}

// A folder that cannot be written (a full disk, made here by failing the write checks, or a
// read-only file system) opens read-only and is left exactly as it was: no lock file, no
// files folder, nothing beside the settings file, not even a changed time; the settings are
// read, also those that a killed run left in the journal.
TEST_F(Storage, AFolderThatCannotBeWrittenIsLeftAsItWas) {
    const fs::path seed = m_dir / "seed";
    {
        auto first = host::open_storage(seed);
        ASSERT_TRUE(first.ok()) << first.error();
        first->settings->set_int("k", 7);
        ASSERT_TRUE(
            first->data->write_file("/Progress/Photo0.png", std::vector<std::uint8_t>(9, 1)));
    }
    // A run killed with a commit in the journal: the files as they were while it ran.
    const fs::path killed = m_dir / "killed";
    {
        auto running = host::open_storage(seed);
        ASSERT_TRUE(running.ok()) << running.error();
        running->settings->set_int("late", 8);
        fs::create_directories(killed);
        for (const char* name : {"settings.db", "settings.db-wal"}) {
            ASSERT_TRUE(fs::exists(seed / name)) << name;
            fs::copy_file(seed / name, killed / name);
        }
    }
    const fs::path empty = m_dir / "empty";
    fs::create_directories(empty);

    struct Case {
        const char* what;
        fs::path dir;
        // Which step of the write checks fails with "no room"; the others pass.
        host::DataFolder::DiskCall failing;
        int late;
    };
    const Case cases[] = {
        {"an earlier run's folder, the disk full", seed,
         host::DataFolder::DiskCall::CreateTemporary, 8},
        {"an empty folder, the disk full", empty, host::DataFolder::DiskCall::CreateTemporary, 0},
        {"a killed run's journal, the disk full", killed,
         host::DataFolder::DiskCall::CreateTemporary, 8},
        // Where the file system claims room, the check's own small file is made and removed
        // again: that leaves the folder's time changed, and nothing else.
        {"an earlier run's folder, no room to sync", seed, host::DataFolder::DiskCall::SyncFile, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(c.dir / "vintaro.lock");
        auto before = test_fixtures::folder_tree(c.dir);
        host_test::LogCapture log;
        {
            auto opened = host::open_storage(c.dir, false, [&](host::DataFolder::DiskCall call) {
                return call == c.failing ? ENOSPC : 0;
            });
            ASSERT_TRUE(opened.ok()) << opened.error();
            EXPECT_NE(opened->read_only_reason.find("No space left on device"), std::string::npos)
                << opened->read_only_reason;
            EXPECT_TRUE(opened->data->read_only());
            EXPECT_EQ(opened->settings->get_int("k", 0), c.late == 0 ? 0 : 7);
            EXPECT_EQ(opened->settings->get_int("late", 0), c.late);
            EXPECT_EQ(opened->data->exists("/Progress/Photo0.png"), c.dir == seed);
            // What the run does: it changes settings and tries to write, which stay in memory.
            opened->settings->set_int("k", 9);
            EXPECT_FALSE(
                opened->data->write_file("/Progress/Photo1.png", std::vector<std::uint8_t>(3, 2)));
            EXPECT_FALSE(opened->data->create_folder("/Finished"));
        }
        auto after = test_fixtures::folder_tree(c.dir);
        if (c.failing != host::DataFolder::DiskCall::CreateTemporary) {
            before.erase(".");
            after.erase(".");
        }
        EXPECT_EQ(test_fixtures::tree_changes(before, after), "");
        ASSERT_EQ(log.count(), 1u) << "one line says so";
        EXPECT_EQ(log.lines()[0].rfind("storage: ", 0), 0u) << log.lines()[0];
    }
}

// With room again, the same folder opens as usual and its lock file is made.
TEST_F(Storage, AFolderWithRoomAgainOpensWritable) {
    fs::create_directories(m_dir);
    {
        auto full =
            host::open_storage(m_dir, false, [](host::DataFolder::DiskCall) { return ENOSPC; });
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(full->read_only_reason.empty());
    }
    auto opened = host::open_storage(m_dir);
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(opened->read_only_reason.empty()) << opened->read_only_reason;
    EXPECT_TRUE(fs::exists(m_dir / "vintaro.lock"));
    EXPECT_TRUE(fs::is_directory(m_dir / "files"));
}

} // namespace
