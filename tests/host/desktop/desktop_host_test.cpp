/*
 * Checks how the desktop host turns clicks, touches, keys, focus changes, fullscreen and closing
 * into what the app sees, and that it refuses to start where no window could be seen. The fixture
 * starts an X server of its own and opens the tap app in a small software-drawn window. Input then
 * comes either through the X server, from xdotool or a close request, or straight from SDL's event
 * queue, and takes effect when the test calls step(). The app's reactions are read from a journal
 * shared by the whole process, which the fixture clears before it creates the host.
 */
#include "fixtures/tap_scene.h"
#include "fixtures/x_close.h"
#include "fixtures/xvfb.h"
#include "host/desktop/desktop_host.h"
#include "host/instance_lock.h"
#include "host/launch.h"
#include "host/renderer.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. posix_spawnp needs the environment handed to it,
// and xdotool finds the X server by the DISPLAY in it.
extern char** environ;

namespace {

// Runs a program without a shell and waits for it; returns its exit status.
int run_program(std::vector<std::string> args) {
    // The pointers lead into the strings of `args`, which is taken by value so that they are
    // writable and live until the program has ended.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        // -1 stands both for a program that could not be started and, below, for one ended by a
        // signal; a real exit status lies between 0 and 255.
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server is a member, so it was started before SetUp runs and the host created below
        // finds its display.
        ASSERT_TRUE(m_xvfb.running())
            << "Xvfb could not be started (is the xvfb package installed?)";
        m_dir = std::filesystem::temp_directory_path() /
                ("vintaro-desktop-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        setenv("SDL_AUDIODRIVER", "dummy", 1); // no sound card is needed, nor its warnings
        // Entries of an earlier test would otherwise satisfy step_until at once.
        host_test::tap_journal().clear();
        host::DesktopOptions options;
        options.launch.data_dir = m_dir;
        options.launch.resources_dir = m_dir;
        options.launch.width = 100;
        options.launch.height = 200;
        options.software = true;
        auto made = host::DesktopHost::create(host_test::tap_app(), options);
        ASSERT_TRUE(made.ok()) << made.error();
        m_host = std::move(made.value());
    }
    void TearDown() override {
        // The host goes first, because it still uses the data folder when it closes. The X server,
        // a member declared before the host, stops last.
        m_host.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Steps until the journal holds `what` or the run ends; false if it never came.
    bool step_until(const std::string& what, int limit = 600) {
        // The journal is searched before each step, so an entry that is already there costs no
        // step. With the default limit the wait lasts at least 600 x 2 ms = 1.2 s.
        for (int i = 0; i < limit; ++i) {
            auto& j = host_test::tap_journal();
            if (std::find(j.begin(), j.end(), what) != j.end()) {
                return true;
            }
            // The step that ends the run may be the one that wrote the entry, as with "destroyed",
            // so the journal is searched once more before giving up.
            if (!m_host->step()) {
                return std::find(j.begin(), j.end(), what) != j.end();
            }
            SDL_Delay(2);
        }
        return false;
    }

    // Queues the event as SDL would report it, without the X server taking part; the host sees it
    // at its next step.
    static void push_window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    host_test::Xvfb m_xvfb;
    std::filesystem::path m_dir;
    std::unique_ptr<host::DesktopHost> m_host;
};

} // namespace

TEST_F(DesktopHostTest, ClickFromXdotoolReachesTheAppAndCloseSavesFirst) {
    // The click comes from another process through the X server, so the window has to be up before
    // xdotool is started.
    for (int i = 0; i < 10; ++i) {
        m_host->step();
    }
    std::string window = std::to_string(m_host->native_window());
    ASSERT_NE(window, "0");
    // The button covers window pixels 30..70 x 30..70.
    ASSERT_EQ(run_program({"xdotool", "mousemove", "--window", window, "50", "50", "click", "1"}),
              0);
    ASSERT_TRUE(step_until("tap"));
    // One more frame, so that the screenshot shows the button as it is drawn after the tap.
    m_host->step();
    auto shot = m_host->screenshot();
    ASSERT_TRUE(shot.ok()) << shot.error();
    // Pixels are four bytes each, row by row: in a picture 100 wide, (50, 150) starts at byte (150
    // x 100 + 50) x 4 = 60200. Alpha is set to 255 here, so the colours are compared without it.
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &shot->rgba[(static_cast<std::size_t>(y) * shot->width + x) * 4];
        return host::Color32{p[0], p[1], p[2], 255};
    };
    EXPECT_EQ(at(50, 50), (host::Color32{0, 255, 0, 255}));
    // A point well below the button, which must have kept the background's colour.
    EXPECT_EQ(at(50, 150), (host::Color32{255, 255, 255, 255}));
    EXPECT_EQ(std::count(host_test::tap_journal().begin(), host_test::tap_journal().end(), "down"),
              1);

    ASSERT_TRUE(host_test::request_close(m_host->native_window()));
    ASSERT_TRUE(step_until("destroyed"));
    auto& j = host_test::tap_journal();
    auto paused = std::find(j.begin(), j.end(), "paused");
    auto destroyed = std::find(j.begin(), j.end(), "destroyed");
    ASSERT_NE(paused, j.end()) << "closing must save through a pause notice";
    // Both iterators belong to the same journal, so the smaller one is the earlier entry.
    EXPECT_LT(paused, destroyed);
    // Once the app is destroyed the run stays ended, and a further step must say so.
    EXPECT_FALSE(m_host->step());
}

TEST_F(DesktopHostTest, FocusAndMinimiseArePauseNoticesWithoutRepeats) {
    m_host->step();
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // Both events are waiting when the next step runs, as when a window that is minimised also
    // loses the focus. Together they must give a single pause.
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    m_host->step();
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    m_host->step();
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    m_host->step();
    std::vector<std::string> notices;
    for (auto& s : host_test::tap_journal()) {
        if (s == "paused" || s == "resumed") {
            notices.push_back(s);
        }
    }
    // One "resumed" for the two events that bring the window back; the check leaves open which of
    // them causes it.
    EXPECT_EQ(notices, (std::vector<std::string>{"paused", "resumed"}));
}

TEST_F(DesktopHostTest, TouchArrivesOnceAndItsSyntheticMouseEventsAreDropped) {
    m_host->step();
    // Finger positions are fractions of the window: 0.5 x 100 and 0.25 x 200 both give pixel 50,
    // the middle of the button.
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;  // window centre column
    down.tfinger.y = 0.25f; // the button's row
    SDL_PushEvent(&down);
    // SDL can add such a mouse event to a touch and marks it with SDL_TOUCH_MOUSEID. It lies on
    // the same pixel, so if it were let through, the button would be pressed twice.
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    fake.button.x = 50;
    fake.button.y = 50;
    SDL_PushEvent(&fake);
    m_host->step();
    // Looked at while the finger is still down; a mouse event counted as a touch would make it 2.
    EXPECT_EQ(m_host->launch().world().input().touch_count(), 1);
    // Copied from the press, so the finger's id and place match and the release ends that same
    // touch.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    fake.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&fake);
    ASSERT_TRUE(step_until("tap"));
    auto& j = host_test::tap_journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "down"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "tap"), 1);
}

TEST_F(DesktopHostTest, EscapeIsTheBackKey) {
    m_host->step();
    SDL_Event key{};
    // The release alone is sent, because key_released is what is checked.
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    m_host->step();
    EXPECT_TRUE(m_host->launch().world().input().key_released("back"));
}

TEST_F(DesktopHostTest, F11SwitchesToTheWholeScreenAndBackKeepingTheAppsScreen) {
    m_host->step();
    const host::WindowRect before = m_host->window_pixels();
    auto press_f11 = [&] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
    };
    // The X server changes the window's size in its own time, so the test steps until the size
    // fits or 600 steps are over, then asks one last time for the result.
    auto step_until_size = [&](auto done) {
        for (int i = 0; i < 600 && !done(m_host->window_pixels()); ++i) {
            m_host->step();
            SDL_Delay(2);
        }
        return done(m_host->window_pixels());
    };
    press_f11();
    // Xvfb's screen is 800 x 1200.
    EXPECT_TRUE(step_until_size([](host::WindowRect s) { return s.width == 800; }))
        << "fullscreen covers the display";
    // The app still sees its own 100 x 200 while the window covers 800 pixels across.
    EXPECT_EQ(m_host->launch().world().screen_width(), 100);
    EXPECT_EQ(m_host->launch().world().screen_height(), 200);
    press_f11();
    EXPECT_TRUE(step_until_size([&](host::WindowRect s) { return s.width == before.width; }))
        << "a second F11 gives the window back";
}

TEST(DesktopHostDisplay, WindowOpensWithinASmallDisplayAndKeepsTheAppsScreen) {
    host_test::Xvfb xvfb("800x600x24");
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vintaro-small-display-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    host::DesktopOptions options;
    options.launch.data_dir = dir;
    options.launch.resources_dir = dir;
    options.software = true; // 540 x 960 by default: taller than the display
    {
        // The host lives inside this block, so it is closed before its data folder is removed.
        auto made = host::DesktopHost::create(host_test::tap_app(), options);
        ASSERT_TRUE(made.ok()) << made.error();
        auto& desktop = *made.value();
        desktop.step();
        const host::WindowRect window = desktop.window_pixels();
        EXPECT_LE(window.height, 600);
        EXPECT_GT(window.height, 400) << "as large as the display allows";
        // The app's shape is 540 / 960 = 0.5625. Whole pixels cannot always hit it, for instance
        // 337 / 600 = 0.5617, so a small difference is allowed.
        EXPECT_NEAR(static_cast<double>(window.width) / window.height, 540.0 / 960, 0.01);
        EXPECT_EQ(desktop.launch().world().screen_width(), 540);
        EXPECT_EQ(desktop.launch().world().screen_height(), 960);
        auto shot = desktop.screenshot();
        ASSERT_TRUE(shot.ok()) << shot.error();
        EXPECT_EQ(shot->width, 540) << "screenshots show the app's screen";
        EXPECT_EQ(shot->height, 960);
    }
    std::filesystem::remove_all(dir);
}

// A colouring app leaves the screen saver and the screen's locking to the user, even though
// the app asks to keep the screen awake (as a phone app does); SDL knows it by its name.
TEST_F(DesktopHostTest, TheScreenSaverStaysAllowedAndSdlKnowsTheAppByName) {
    m_host->launch().world().keep_screen_awake = true;
    // The wish set above is a field of the world, so the host gets some steps in which it could
    // act on it.
    for (int i = 0; i < 5; ++i) {
        m_host->step();
    }
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    ASSERT_NE(SDL_GetHint(SDL_HINT_APP_NAME), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_APP_NAME), "Vintaro");
}

// Where no display answers, SDL would fall back to a driver that shows nothing; the app would
// run unseen holding its data. Such a launch is refused as having no display, and leaves the
// data directory free.
TEST(DesktopHostDisplay, DriversThatShowNothingAreRefusedAsNoDisplay) {
    host_test::Xvfb xvfb; // restores nothing, but keeps the other tests' display apart
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir =
        std::filesystem::temp_directory_path() / ("vintaro-no-display-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    struct Case {
        const char* what;
        const char* display;
        const char* driver;
    };
    const Case cases[] = {
        {"a display that does not answer", ":987", nullptr},
        {"the offscreen driver", xvfb.display().c_str(), "offscreen"},
        {"the dummy driver", xvfb.display().c_str(), "dummy"},
    };
    for (const Case& c : cases) {
        setenv("DISPLAY", c.display, 1);
        // The first case needs SDL to choose a driver by itself, so the variable must be absent
        // there and not left over from another case.
        if (c.driver) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        host::DesktopOptions options;
        options.launch.data_dir = dir;
        options.launch.resources_dir = dir;
        options.launch.width = 100;
        options.launch.height = 200;
        options.software = true;
        auto made = host::DesktopHost::create(host_test::tap_app(), options);
        EXPECT_FALSE(made.ok()) << c.what;
        if (!made.ok()) {
            EXPECT_EQ(made.error().rfind("no display", 0), 0u) << c.what << ": " << made.error();
        }
        // Drops a host that was created against expectation; it would otherwise still hold the
        // data folder and the check below would fail for a second reason.
        made = host::fail("gone");
        host::InstanceLock::Outcome outcome{};
        // The lock is let go at the end of each pass, so the next case starts with a free folder.
        auto lock = host::InstanceLock::acquire(dir, outcome);
        EXPECT_EQ(outcome, host::InstanceLock::Outcome::Held) << c.what << ": the data is free";
    }
    // The environment belongs to the whole process, so the driver and the last case's display are
    // put back for what runs after this loop.
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    std::filesystem::remove_all(dir);
}
