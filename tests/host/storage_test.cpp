// Opening the stores of a data directory: one app at a time, stale temporaries, a store that
// starts anew.

#include "fixtures/log_capture.h"
#include "host/app_definition.h"
#include "host/data_folder.h"
#include "host/settings_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
    host_test::LogCapture log;
    auto opened = host::open_storage(m_dir);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    // Two files go but one line must report them, so matches are counted rather than merely looked
    // for.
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

} // namespace
