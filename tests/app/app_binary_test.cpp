// End-to-end runs of the real binary: headless scripts and the window without a display.

#include "fixtures/run_program.h"
#include "fixtures/x_close.h"
#include "fixtures/xvfb.h"
#include "host/png_codec.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "paint_fixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The result of one finished program. The code stays -1 when the program could not be started or
// did not exit by itself, for example when a signal ended it.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Reads a whole file as raw bytes, so it serves PNG files as well as text. A file that cannot be
// opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

using test_fixtures::with_sanitizer_options;

// Gives each test its own folder, named by process id and test name, so that tests running at the
// same time do not share data, scripts or output files.
class AppBinary : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("vintaro-app-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Runs a program with the given arguments and environment (no shell).
    Outcome run_program(std::vector<std::string> args, std::vector<std::string> env) {
        // The pointers lead into the strings of args, which must therefore stay unchanged until
        // the program has been spawned.
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // The options have to be added before the pointers are collected, because this replaces
        // the strings that envp is about to point into.
        env = with_sanitizer_options(std::move(env));
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        auto out = m_dir / "stdout";
        auto err = m_dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to files and not to pipes, so a program that prints a lot cannot block while
        // the test waits for its end. Truncating matters because each run in a test reuses the
        // same two names.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Outcome o;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // WEXITSTATUS means something only after a normal exit; an end by a signal is reported
            // as -1, which no exit code can equal.
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Both files are read after waitpid has returned, when the program has written all it will
        // write.
        o.out = slurp(out);
        o.err = slurp(err);
        return o;
    }

    // Runs another program found on PATH with the given environment.
    Outcome run_tool(std::vector<std::string> args, const std::vector<std::string>& env) {
        // posix_spawn takes a path and does no search of its own, so the name is looked up in
        // these folders and the first match wins. A tool found in none of them gives the default
        // result: code -1 and no output.
        std::string found;
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
            if (std::filesystem::exists(std::filesystem::path(dir) / args[0])) {
                found = (std::filesystem::path(dir) / args[0]).string();
                break;
            }
        }
        if (found.empty()) {
            return {};
        }
        args[0] = found;
        return run_program(std::move(args), env);
    }

    // Runs the app itself; the caller gives only the arguments that follow the program's name.
    Outcome run(std::vector<std::string> args, std::vector<std::string> env) {
        args.insert(args.begin(), VINTARO_BINARY);
        return run_program(std::move(args), std::move(env));
    }

    Outcome run_script(const std::string& script) {
        auto file = m_dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the app starts to read it.
        std::ofstream(file) << script;
        // The data folder is the same for each call in a test, so a second script starts with
        // whatever the first one stored.
        return run({"--headless", "--data", (m_dir / "data").string(), "--script", file.string()},
                   {"HOME=" + m_dir.string()});
    }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(AppBinary, HeadlessScriptWritesAShotOfTheMainScene) {
    auto shot = m_dir / "main.png";
    Outcome o = run_script("frames 2\nshot " + shot.string() + "\nstate\nprefs\n");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find(R"({"screen":0,)"), std::string::npos) << o.out;
    std::string bytes = slurp(shot);
    auto image = host::decode_png(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        host::RowOrder::TopDown);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // The corner shows the paper colour; the library's heading is dark ink near the top.
    EXPECT_GT(image->rgba[0], 200);
    // Counts pixels whose red value is below 100 in a box 240 wide and 55 high, 13200 pixels in
    // all. Rows run from the top with four bytes a pixel, so the box's first pixel, x 150 and y
    // 50, is at byte (50 * 540 + 150) * 4 = 108600.
    int dark = 0;
    for (int y = 50; y < 105; ++y) {
        for (int x = 150; x < 390; ++x) {
            dark += image->rgba[(static_cast<std::size_t>(y) * 540 + x) * 4] < 100;
        }
    }
    EXPECT_GT(dark, 500) << "the library's heading should be drawn";
    EXPECT_TRUE(std::filesystem::exists(m_dir / "data" / "settings.db"));
}

TEST_F(AppBinary, ScriptErrorsNameTheLineAndFail) {
    Outcome o = run_script("frames 1\nfrobnicate\n");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("line 2: unknown command 'frobnicate'"), std::string::npos) << o.err;
    // 30 is the first number past the end of the allowed range, so this checks the limit itself.
    o = run_script("open 30\n");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("line 1: open: picture number must be 0 to 29"), std::string::npos)
        << o.err;
}

TEST_F(AppBinary, WindowWithoutADisplaySaysSoAndFails) {
    // The environment is passed whole, not added to the test's own, so a DISPLAY set where the
    // tests run does not reach the app.
    Outcome o = run({"--data", (m_dir / "data").string()}, {"HOME=" + m_dir.string()});
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
    // The journal reads it on standard error; the window's log keeps it too.
    EXPECT_NE(o.err.find("vintaro: no display"), std::string::npos) << o.err;
    // With no XDG_STATE_HOME in the environment, the log is expected at the default place under
    // the home folder.
    const std::string kept = slurp(m_dir / ".local" / "state" / "vintaro" / "vintaro.log");
    EXPECT_NE(kept.find("] error: no display"), std::string::npos) << kept;
}

TEST_F(AppBinary, BadCommandLineIsRefused) {
    EXPECT_EQ(run({"--size", "12"}, {}).code, 2);
    EXPECT_EQ(run({"--bogus"}, {}).code, 2);
    EXPECT_EQ(run({"--help"}, {}).code, 0);
}

TEST_F(AppBinary, ScriptThatCannotBeReadIsRefused) {
    std::filesystem::create_directories(m_dir / "folder");
    // A folder is a case apart from a missing file: on Linux, opening one for reading can succeed,
    // and only the read then fails.
    const std::filesystem::path cases[] = {m_dir / "missing.txt", m_dir / "folder"};
    for (const auto& script : cases) {
        Outcome o =
            run({"--headless", "--data", (m_dir / "data").string(), "--script", script.string()},
                {"HOME=" + m_dir.string()});
        EXPECT_EQ(o.code, 2) << script;
        EXPECT_NE(o.err.find("cannot read script " + script.string()), std::string::npos) << o.err;
    }
}

TEST_F(AppBinary, WindowOpensUnderXvfbAndClosesCleanlyOnRequest) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running()) << "Xvfb could not be started";
    // The same list goes to the app and to xdotool, so both use the virtual display. The dummy
    // audio driver lets SDL run without a sound device.
    std::vector<std::string> env{"HOME=" + m_dir.string(), "DISPLAY=" + xvfb.display(),
                                 "SDL_AUDIODRIVER=dummy"};
    // Kept in a separate list that lives as long as envp points into it; env stays as it is
    // because run_program adds the sanitizer options itself for the tools.
    std::vector<std::string> app_env = with_sanitizer_options(env);
    std::vector<char*> envp;
    for (auto& e : app_env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string binary = VINTARO_BINARY;
    std::string data_flag = "--data";
    std::string data = (m_dir / "data").string();
    char* argv[] = {binary.data(), data_flag.data(), data.data(), nullptr};
    pid_t app = 0;
    // Spawned directly and not through run(), which would wait for the app to end before the test
    // could touch its window.
    ASSERT_EQ(posix_spawn(&app, argv[0], nullptr, nullptr, argv, envp.data()), 0);

    // Find the window through xdotool, click it, then ask it to close.
    Outcome found;
    // Polls for the window, since its time of appearing varies: 100 tries with 50 ms before each
    // make at least 5 seconds. Each try that finds nothing leaves the output empty and the loop
    // goes on.
    for (int i = 0; i < 100 && found.out.empty(); ++i) {
        usleep(50 * 1000);
        found = run_tool({"xdotool", "search", "--name", "^Vintaro$"}, env);
    }
    ASSERT_FALSE(found.out.empty()) << "no window appeared";
    // stoull stops at the first character that is no digit, so the line end after the window's
    // number does no harm.
    std::uint64_t window = std::stoull(found.out);
    // Its class is the app's id, the name of its desktop entry (StartupWMClass).
    EXPECT_EQ(run_tool({"xdotool", "search", "--class", "^app\\.vintaro\\.coloring$"}, env).out,
              found.out);
    EXPECT_EQ(run_tool({"xdotool", "mousemove", "--window", std::to_string(window), "270", "480",
                        "click", "1"},
                       env)
                  .code,
              0);
    ASSERT_TRUE(host_test::request_close(window));
    int status = -1;
    // Waits up to about 5 seconds without blocking, so an app that ignores the request fails the
    // test instead of hanging it. In that case status keeps its -1, which WIFEXITED does not take
    // for a normal exit.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(app, &status, WNOHANG) == app) {
            break;
        }
        usleep(25 * 1000);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the app did not end after the close request";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "data" / "settings.db"));
}

// A user who has done the first tutorial steps opens a picture, fills three regions, takes
// one back, and leaves the app (a pause); the next launch continues exactly that picture.
TEST_F(AppBinary, PictureContinuesExactlyAsItWasSavedAfterARelaunch) {
    // A resources folder of the test's own, with one small picture whose regions are known, so
    // that the taps below hit known places.
    auto res = m_dir / "res";
    std::filesystem::create_directories(res / "Images");
    {
        auto png = app_test::fixture_png();
        std::ofstream(res / "Images" / "0.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    {
        // The inner block closes the settings store before the app is launched and opens the same
        // file.
        std::filesystem::create_directories(m_dir / "data");
        auto settings = host::SettingsStore::open(m_dir / "data" / "settings.db");
        ASSERT_TRUE(settings.ok());
        for (int i = 1; i <= 3; ++i) {
            settings.value()->set_int("korak" + std::to_string(i), 1);
        }
        settings.value()->set_string("showTutorial", "sss");
    }
    // Screenshot pixels (top-left origin) of picture pixel (px, py) at zoom 7 on 540 x 960:
    // the 10.5 unit picture spans the 540 pixel width; the band's centre is 542.4 pixels up.
    auto at = [](int px, int py) {
        // Half a pixel is added to aim at a pixel's centre, and py counts from the bottom, hence
        // the subtraction from 960. For (10, 20), x is 10.5 / 64 * 540 = 88.6 and y is 960 -
        // (542.4 - 97.0) = 514.6, which gives "88 514".
        const float unit = 540.0f / 10.5f;
        const float x = (static_cast<float>(px) + 0.5f) / 64 * 540;
        const float y =
            960 - (542.4f + ((static_cast<float>(py) + 0.5f) / 64 * 10.5f - 5.25f) * unit);
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    };
    // Both launches go through this with the same data folder, which is what carries the picture
    // from one to the other.
    auto script = [&](const std::string& body) {
        std::ofstream(m_dir / "script.txt") << body;
        return run({"--headless", "--data", (m_dir / "data").string(), "--resources", res.string(),
                    "--script", (m_dir / "script.txt").string()},
                   {"HOME=" + m_dir.string()});
    };
    // Fills three separate regions, the later two after choosing another pen, and then undoes the
    // last. The state is printed before the pause, and the shot is taken after it, as the picture
    // to compare with.
    const std::string first = "open 0\nwait 0.5\n"
                              "tap " +
                              at(10, 20) +
                              "\nframes 3\n"
                              "click Pen2\nframes 1\ntap " +
                              at(40, 10) +
                              "\nframes 3\n"
                              "click Pen8\nframes 1\ntap " +
                              at(40, 50) +
                              "\nframes 3\n"
                              "click UndoButton\nwait 0.5\nstate\npause\n"
                              "shot " +
                              (m_dir / "before.png").string() + "\nquit\n";
    Outcome one = script(first);
    ASSERT_EQ(one.code, 0) << one.err;
    // Three fills less one undo leave a count of 2.
    EXPECT_NE(one.out.find("\"korak\":2"), std::string::npos) << one.out;
    Outcome two = script("open 0\nwait 0.5\nstate\nshot " + (m_dir / "after.png").string() + "\n");
    ASSERT_EQ(two.code, 0) << two.err;
    // The count starts again at 0 in a new launch although the fills are still in the picture.
    EXPECT_NE(two.out.find("\"korak\":0"), std::string::npos) << two.out;
    auto decode = [&](const char* name) {
        std::string bytes = slurp(m_dir / name);
        return host::decode_png(
                   std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                   host::RowOrder::TopDown)
            .value();
    };
    auto before = decode("before.png");
    auto after = decode("after.png");
    // The picture band between the header and the palette tray; the tray's active colour is
    // the default pen again in a new launch, as it should be.
    auto band = [](const auto& image) {
        // A row is 540 * 4 = 2160 bytes, so the copy holds rows 150 to 639 in full.
        const std::size_t row = 540 * 4;
        return std::vector<std::uint8_t>(image.rgba.begin() + 150 * row,
                                         image.rgba.begin() + 640 * row);
    };
    EXPECT_EQ(band(before), band(after)) << "the continued picture is the one that was saved";
    // The saved picture holds the first two fills and not the undone third.
    host::Texture2D saved(1, 1);
    // Checks the file on disk as well, since two equal screenshots would not show which fills they
    // hold.
    std::string progress = slurp(m_dir / "data" / "files" / "Progress" / "Photo0.png");
    ASSERT_TRUE(saved
                    .load_png(std::span(reinterpret_cast<const std::uint8_t*>(progress.data()),
                                        progress.size()))
                    .ok());
    EXPECT_NE(saved.get_pixel32(10, 20), (host::Color32{255, 255, 255, 255}));
    EXPECT_NE(saved.get_pixel32(40, 10), (host::Color32{255, 255, 255, 255}));
    // White is the unfilled colour here. The coordinates are those given to the taps, so this is
    // the very pixel of the third, undone fill.
    EXPECT_EQ(saved.get_pixel32(40, 50), (host::Color32{255, 255, 255, 255}));
}

// A window keeps its warnings and errors in the user's state folder and shows only errors on
// standard error; a headless run prints every line as it always has and keeps no file; a
// state folder that cannot be written sends what would be kept to standard error.
TEST_F(AppBinary, AWindowKeepsItsWarningsInTheStateFolder) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running()) << "Xvfb could not be started";
    const std::filesystem::path outside = m_dir / "outside";
    std::filesystem::create_directories(outside);
    // A bad entry gives a warning at every start: the link is set aside, one line.
    auto link_progress = [&] {
        // The old folder goes first because creating a link fails where something already exists;
        // remove_all deletes a link itself and does not follow it into the outside folder. This is
        // repeated before each launch, as a start moves the link away and the next one would have
        // nothing to warn about.
        std::filesystem::remove_all(m_dir / "data" / "files");
        std::filesystem::create_directories(m_dir / "data" / "files");
        std::filesystem::create_directory_symlink(outside, m_dir / "data" / "files" / "Progress");
    };
    const std::string warning = "data folder: set aside Progress (a link to " + outside.string();
    // Runs the window until it shows, then asks it to close; its standard error.
    auto run_window = [&](const std::string& state_home) {
        std::vector<std::string> env{"HOME=" + m_dir.string(), "DISPLAY=" + xvfb.display(),
                                     "SDL_AUDIODRIVER=dummy", "XDG_STATE_HOME=" + state_home};
        const auto err = m_dir / "window-stderr";
        const pid_t app = test_fixtures::spawn_logged(
            {VINTARO_BINARY, "--data", (m_dir / "data").string()}, env, err);
        // EXPECT is used throughout this lambda because a failing ASSERT returns without a value,
        // which does not compile in a function that returns a string.
        EXPECT_GT(app, 0);
        Outcome found;
        for (int i = 0; i < 100 && found.out.empty(); ++i) {
            usleep(50 * 1000);
            found = run_tool({"xdotool", "search", "--name", "^Vintaro$"}, env);
        }
        EXPECT_FALSE(found.out.empty()) << "no window appeared";
        // Without this guard stoull would throw on empty output and hide the plain failure
        // reported above.
        if (!found.out.empty()) {
            EXPECT_TRUE(host_test::request_close(std::stoull(found.out)));
        }
        int status = -1;
        // The wait is part of the condition, so the loop ends as soon as the app has ended, or
        // after about 5 seconds with status still at -1, which fails the check below.
        for (int i = 0; i < 200 && waitpid(app, &status, WNOHANG) != app; ++i) {
            usleep(25 * 1000);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return slurp(err);
    };

    link_progress();
    const auto state = m_dir / "state";
    const std::string window_err = run_window(state.string());
    const std::string kept = slurp(state / "vintaro" / "vintaro.log");
    EXPECT_NE(kept.find("] warning: " + warning), std::string::npos) << kept;
    EXPECT_EQ(kept.find("Palim"), std::string::npos) << "information is not kept";
    EXPECT_EQ(window_err.find(warning), std::string::npos) << window_err;

    link_progress();
    const auto headless_state = m_dir / "headless-state";
    auto script = m_dir / "script.txt";
    std::ofstream(script) << "frames 2\n";
    Outcome headless =
        run({"--headless", "--data", (m_dir / "data").string(), "--script", script.string()},
            {"HOME=" + m_dir.string(), "XDG_STATE_HOME=" + headless_state.string()});
    EXPECT_EQ(headless.code, 0);
    // The line break directly before the text shows that a headless run prints the warning without
    // the "vintaro: " prefix that the window's fallback below puts in front.
    EXPECT_NE(headless.err.find("\n" + warning), std::string::npos) << headless.err;
    EXPECT_FALSE(std::filesystem::exists(headless_state / "vintaro" / "vintaro.log"));

    link_progress();
    const auto blocked = m_dir / "blocked";
    std::filesystem::create_directories(blocked);
    // A plain file with the folder's name makes creating the folder fail for every user, whereas a
    // write-protected folder would not stop root.
    std::ofstream(blocked / "vintaro") << "a file where the folder would be";
    const std::string fallback_err = run_window(blocked.string());
    EXPECT_NE(fallback_err.find("vintaro: " + warning), std::string::npos) << fallback_err;
}
