// `vintaro --deliver-reminders`, as the systemd timer runs it: with nothing due it does
// nothing, and with no notification service it keeps the due reminders for the next try.

#include "fixtures/run_program.h"
#include "host/desktop/reminder_schedule.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test_fixtures::run_program;

class DeliverRemindersBinary : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintaro-deliver-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "runtime");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A session with no bus and no systemd: the folders are the test's own.
    test_fixtures::Outcome deliver() {
        const std::vector<std::string> env = {"HOME=" + m_dir.string(),
                                              "XDG_RUNTIME_DIR=" + (m_dir / "runtime").string(),
                                              "PATH=/usr/bin:/bin"};
        return run_program(
            m_dir, {VINTARO_BINARY, "--deliver-reminders", "--data", data().string()}, &env);
    }
    fs::path data() const { return m_dir / "data"; }

    fs::path m_dir;
};

TEST_F(DeliverRemindersBinary, NothingScheduledIsNothingToDo) {
    const auto o = deliver();
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_FALSE(fs::exists(data() / "Reminders" / "schedule"));
}

TEST_F(DeliverRemindersBinary, WithoutANotificationServiceDueRemindersAreKept) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    host::ScheduleFile file(data());
    ASSERT_TRUE(file.update([&](host::ReminderSchedule& s) {
        s.replace({101, now - 60, "Vintaro", "due"});
        s.replace({103, now + 3600, "Vintaro", "later"});
    }));
    const auto o = deliver();
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("reminder 101 not shown"), std::string::npos) << o.err;
    EXPECT_EQ(file.read().value().pending.size(), 2u);
}

TEST_F(DeliverRemindersBinary, TheUsageTextNamesIt) {
    const auto o = run_program(m_dir, {VINTARO_BINARY, "--help"});
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.out.find("--deliver-reminders"), std::string::npos);
}

} // namespace
