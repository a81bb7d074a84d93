// The app as a desktop program: its version and help, a log that stays off the terminal of a
// window unless asked for, with one calm line where there is no sound device, and one window
// for one data folder.

#include "fixtures/private_bus.h"
#include "fixtures/run_program.h"
#include "fixtures/x_close.h"
#include "fixtures/xvfb.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("vintaro-program-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    test_fixtures::Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), VINTARO_BINARY);
        return test_fixtures::run_program(m_dir, std::move(args));
    }

    std::filesystem::path m_dir;
};

TEST_F(DesktopProgram, VersionAndHelpNameEveryOption) {
    const test_fixtures::Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("vintaro ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find('.'), std::string::npos) << version.out;

    const test_fixtures::Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--data DIR", "--size WxH", "--open N", "--resources DIR",
                               "--headless", "--script FILE", "--intro", "--verbose", "VINTARO_LOG",
                               "--version", "--help", "F11", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " in\n" << help.out;
    }
}

// Starts the window with `args`, waits until it has built its first scene (its settings are
// on disk and a moment has passed), ends it with SIGINT and returns what it wrote to
// standard error.
std::string window_log(const std::filesystem::path& dir, const std::string& display,
                       std::vector<std::string> args, std::vector<std::string> env) {
    const auto err = dir / "stderr";
    const auto data = dir / "data";
    std::filesystem::remove_all(data);
    args.insert(args.begin(), {VINTARO_BINARY, "--data", data.string()});
    env.push_back("HOME=" + dir.string());
    env.push_back("DISPLAY=" + display);
    host_test::SpawnedProcess app(test_fixtures::spawn_logged(args, env, err));
    if (app.pid() <= 0 || host_test::wait_for_window(app.pid(), 60) == 0) {
        ADD_FAILURE() << "no window appeared";
        return {};
    }
    for (int i = 0; i < 1200 && !std::filesystem::exists(data / "settings.db"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    kill(app.pid(), SIGINT);
    const int code = app.wait_exit(30);
    std::string log = test_fixtures::slurp(err);
    EXPECT_EQ(code, 0) << log;
    return log;
}

TEST_F(DesktopProgram, WindowLogIsQuietUnlessAskedFor) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        bool shown;
    };
    const Case cases[] = {
        {"by default", {}, {}, false},
        {"VINTARO_LOG=0", {}, {"VINTARO_LOG=0"}, false},
        {"--verbose", {"--verbose"}, {}, true},
        {"VINTARO_LOG=1", {}, {"VINTARO_LOG=1"}, true},
    };
    for (const Case& c : cases) {
        const std::string log = window_log(m_dir, xvfb.display(), c.args, c.env);
        if (c.shown) {
            EXPECT_NE(log.find("windowaspect: 0.5625 width : 540 height : 960"), std::string::npos)
                << c.what << ":\n"
                << log;
        } else {
            // Nothing of the log; a sanitizer's own report may still come at the end.
            for (const char* line : {"windowaspect:", "resources:", "audio:", "letterbox"}) {
                EXPECT_EQ(log.find(line), std::string::npos) << c.what << ":\n" << log;
            }
        }
        // Without a sound device, the sound library's own complaints never reach the terminal.
        EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << c.what << ":\n" << log;
    }
}

// A second launch over the same data opens no window, not even for a moment: it asks the
// first app over the session bus to come forward and to open its picture, says so, and ends.
TEST_F(DesktopProgram, ASecondLaunchOpensNoWindowAndHandsItsPictureToTheFirst) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    test_fixtures::PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon could not be started";
    const auto data = m_dir / "data";
    const std::vector<std::string> env = {"HOME=" + m_dir.string(), "DISPLAY=" + xvfb.display(),
                                          "DBUS_SESSION_BUS_ADDRESS=" + bus.address(),
                                          "VINTARO_LOG=1", "SDL_AUDIODRIVER=dummy"};
    const auto first_log = m_dir / "first-stderr";
    host_test::SpawnedProcess first(test_fixtures::spawn_logged(
        {VINTARO_BINARY, "--data", data.string(), "--size", "270x480"}, env, first_log));
    ASSERT_GT(first.pid(), 0);
    ASSERT_NE(host_test::wait_for_window(first.pid(), 60), 0u) << "no first window";

    const auto second_log = m_dir / "second-stderr";
    const pid_t second = test_fixtures::spawn_logged(
        {VINTARO_BINARY, "--data", data.string(), "--open", "3"}, env, second_log);
    ASSERT_GT(second, 0);
    // Watched until it ends: any window of its own, even one never shown, is a fault.
    bool had_window = false;
    int status = 0;
    pid_t ended = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((ended = waitpid(second, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < give_up) {
        had_window = had_window || host_test::any_window_of_process(second) != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ended == 0) {
        kill(second, SIGKILL);
        waitpid(second, &status, 0);
    }
    const std::string said = test_fixtures::slurp(second_log);
    EXPECT_EQ(ended, second) << "the second launch ends by itself";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_FALSE(had_window) << "a second launch opens no window";
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_NE(said.find("brought forward with picture 3"), std::string::npos) << said;

    std::string heard;
    for (int i = 0; i < 200; ++i) {
        heard = test_fixtures::slurp(first_log);
        if (heard.find("a later launch opens picture 3") != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(heard.find("a later launch brought the window forward"), std::string::npos) << heard;
    EXPECT_NE(heard.find("a later launch opens picture 3"), std::string::npos) << heard;
    kill(first.pid(), SIGINT);
    EXPECT_EQ(first.wait_exit(30), 0);
}

} // namespace
