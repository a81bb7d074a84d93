// The real app in a real X window, ended by every path that can end it (the closing of the
// terminal that started it and the loss of the X server among them): each must save the
// picture as a pause does, close the settings store (no journal files left) and exit 0.

#include "fixtures/x_close.h"
#include "fixtures/xvfb.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

struct ClosePath {
    const char* name;
    std::function<bool(pid_t pid, std::uint64_t window)> close;
};

std::filesystem::path data_dir(int n) {
    return std::filesystem::temp_directory_path() /
           ("vintaro-close-" + std::to_string(getpid()) + "-" + std::to_string(n));
}

// Waits until picture 7, opened at the start, takes input; then the window as it is now.
std::uint64_t wait_for_open_picture(pid_t pid, const std::filesystem::path& dir) {
    if (host_test::wait_for_window(pid, 20) == 0) {
        return 0;
    }
    // Its line art is written once it is set up (slow under the sanitizers and a busy
    // machine), and the paint screen takes input a fifth of a second later.
    const auto line_art = dir / "files" / "Original" / "Photo7.png";
    for (int i = 0; i < 400 && !std::filesystem::exists(line_art); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(std::filesystem::exists(line_art)) << "the picture opened";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // A slow start may have replaced the first window found.
    return host_test::wait_for_window(pid, 20);
}

void expect_saved_and_closed(const std::filesystem::path& dir, const char* name) {
    EXPECT_TRUE(std::filesystem::exists(dir / "files" / "Progress" / "Photo7.png"))
        << name << ": the picture is saved as on a pause";
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db")) << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.db-wal")) << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.db-shm")) << name;
}

} // namespace

TEST(DesktopClose, EveryPathSavesClosesTheStoreAndExitsZero) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<ClosePath> paths = {
        {"close request", [](pid_t, std::uint64_t w) { return host_test::request_close(w); }},
        {"window destroyed", [](pid_t, std::uint64_t w) { return host_test::destroy_window(w); }},
        {"SIGTERM", [](pid_t pid, std::uint64_t) { return kill(pid, SIGTERM) == 0; }},
        {"SIGINT", [](pid_t pid, std::uint64_t) { return kill(pid, SIGINT) == 0; }},
        {"SIGHUP", [](pid_t pid, std::uint64_t) { return kill(pid, SIGHUP) == 0; }},
    };
    for (const ClosePath& path : paths) {
        const auto dir = data_dir(static_cast<int>(&path - paths.data()));
        std::filesystem::remove_all(dir);
        host_test::SpawnedProcess app(
            host_test::spawn({VINTARO_BINARY, "--data", dir.string(), "--open", "7"}));
        const pid_t pid = app.pid();
        ASSERT_GT(pid, 0) << path.name;
        const std::uint64_t window = wait_for_open_picture(pid, dir);
        ASSERT_NE(window, 0u) << path.name;
        ASSERT_TRUE(path.close(pid, window)) << path.name;
        EXPECT_EQ(app.wait_exit(20), 0) << path.name;
        expect_saved_and_closed(dir, path.name);
        std::filesystem::remove_all(dir);
    }
}

TEST(DesktopClose, LosingTheXServerSavesClosesTheStoreAndExitsZero) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = data_dir(99);
    std::filesystem::remove_all(dir);
    host_test::SpawnedProcess app(
        host_test::spawn({VINTARO_BINARY, "--data", dir.string(), "--open", "7"}));
    ASSERT_GT(app.pid(), 0);
    ASSERT_NE(wait_for_open_picture(app.pid(), dir), 0u);
    xvfb.stop(SIGKILL); // the X server crashes
    EXPECT_EQ(app.wait_exit(20), 0);
    expect_saved_and_closed(dir, "X server lost");
    std::filesystem::remove_all(dir);
}
