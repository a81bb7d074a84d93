/*
 * Feeds short text scripts to the headless runner and checks the exit code, the output, the error
 * text and the PNG shots that come back. Each test works in its own folder, and scripts run within
 * one test share the data folder below it, so stored settings carry over from one run to the next.
 * Clicks and touches go in through the script, and their effect is read from pixels, from the JSON
 * printed by state, prefs and calls, or from the message for a refused line. The window is fixed
 * at 100 by 200 pixels, which the coordinates in the tests rely on.
 */
#include "fixtures/tap_scene.h"
#include "host/headless/runner.h"
#include "host/png_codec.h"
#include "host/settings_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sstream>

namespace {

// The code is 0 when the script ran to its end or to quit, and 2 when a line was refused, with the
// reason in err.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart, even when several processes
        // run them at the same time.
        m_dir = std::filesystem::temp_directory_path() /
                ("vintaro-runner-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    RunResult run(const std::string& script) {
        host::LaunchOptions options;
        // The folder is not cleared between calls, so a second run in the same test starts with
        // the settings the first one stored.
        options.data_dir = m_dir / "data";
        options.resources_dir = m_dir;
        options.width = 100;
        options.height = 200;
        std::istringstream in(script);
        std::ostringstream out, err;
        int code = host::run_script(host_test::tap_app(), options, in, out, err);
        return {code, out.str(), err.str()};
    }

    // A shot that cannot be decoded marks the test as failed and gives an empty image, so the
    // caller goes on and should check the size before reading pixels.
    host::DecodedImage read_png(const std::string& name) {
        std::ifstream f(m_dir / name, std::ios::binary);
        // The empty braces stand for the end-of-stream iterator, so the whole file is read.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        auto image = host::decode_png(bytes, host::RowOrder::TopDown);
        EXPECT_TRUE(image.ok()) << name;
        return image.ok() ? std::move(image.value()) : host::DecodedImage{};
    }

    // Four bytes per pixel, rows from the top: (50, 50) in an image 100 wide starts at byte (50 ×
    // 100 + 50) × 4 = 20200. Nothing checks the range, so x and y must lie inside the image.
    static host::Color32 pixel(const host::DecodedImage& image, int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::string path(const std::string& name) { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(RunnerTest, ClickTurnsTheButtonGreenInTheShot) {
    // The frame after the click lets the new colour be drawn before the second shot.
    RunResult r = run("frames 2\nlocate Button\nlocate Nothing\nshot " + path("before.png") +
                      "\nclick Button\nframes 1\nshot " + path("after.png") + "\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The button's centre is world (0, 5): screen pixel (50, 50) from the top-left.
    EXPECT_NE(r.out.find("Button 50 50\n"), std::string::npos) << r.out;
    // Locating an unknown node is an answer, not an error; clicking one stops the script.
    EXPECT_NE(r.out.find("Nothing none\n"), std::string::npos);
    auto before = read_png("before.png");
    auto after = read_png("after.png");
    // The size is asserted first because the pixel reads below index straight into the data.
    ASSERT_EQ(after.width, 100);
    ASSERT_EQ(after.height, 200);
    EXPECT_EQ(pixel(before, 50, 50), (host::Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixel(after, 50, 50), (host::Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixel(after, 50, 150), (host::Color32{255, 255, 255, 255})); // background
    // The left edge of the button lies near x = 30, so 29 and 31 fall on either side of it.
    EXPECT_EQ(pixel(after, 29, 50), (host::Color32{255, 255, 255, 255}));  // just outside
    EXPECT_EQ(pixel(after, 31, 50), (host::Color32{0, 255, 0, 255}));      // just inside
    // The state line has every field, null where the app gives none.
    EXPECT_NE(r.out.find(R"({"screen":1,"dialog":null,"textureNum":null,)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(R"("watchedTutorial":null})"), std::string::npos);
}

TEST_F(RunnerTest, TapOutsideAndTouchesAreScreenPixelsFromTheTop) {
    // The tap at (50, 150) hits only background and adds nothing. The touch goes down and up on
    // the button, with a frame between, and is the one tap counted.
    RunResult r = run("frames 1\ntap 50 150\ntouch down 0 50 50\nframes 1\ntouch up 0 50 50\n"
                      "frames 1\nprefs\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"({"taps":1})"), std::string::npos) << r.out;
}

TEST_F(RunnerTest, SameScriptGivesTheSamePixels) {
    const std::string script = "frames 3\nclick Button\nwait 0.5\nshot ";
    ASSERT_EQ(run(script + path("a.png")).code, 0);
    ASSERT_EQ(run(script + path("b.png")).code, 0);
    // Compares the decoded pixels of the whole picture, not the bytes of the two files.
    EXPECT_EQ(read_png("a.png").rgba, read_png("b.png").rgba);
}

TEST_F(RunnerTest, RestartKeepsTheDataAndQuitPausesFirst) {
    // The first click stores 1, and the restart keeps it, so the next click makes 2. The unknown
    // command after quit is never reached; if it were, the exit code would be 2.
    RunResult r = run("frames 1\nclick Button\nrestart\nprefs\nclick Button\nresume\nprefs\nquit\n"
                      "unknown-after-quit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The first launch's quit sent a pause notice; the second launch starts unpaused.
    EXPECT_NE(r.out.find(R"({"last_notice":"paused","taps":1})"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"last_notice":"paused","taps":2})"), std::string::npos) << r.out;
    // `resume` without a pause is not passed on.
    EXPECT_EQ(r.out.find("resumed"), std::string::npos);
}

// `calls` prints what the app asked of the platform since the last `calls`, including what
// the launch before a restart asked and no `calls` printed.
TEST_F(RunnerTest, CallsPrintsEachPlatformCallOnceAsJson) {
    // The first and third calls have nothing new to print and give no output at all. The last one
    // prints the second open and the pause toast, both from the launch before the restart.
    RunResult r = run("frames 1\ncalls\nclick Button\ncalls\ncalls\nclick Button\nrestart\n"
                      "calls\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"call\":\"open\",\"address\":\"https://example.org/tap?n=1\"}\n"
                     "{\"call\":\"open\",\"address\":\"https://example.org/tap?n=2\"}\n"
                     "{\"call\":\"toast\",\"text\":\"\\\"paused\\\"\"}\n");
}

TEST_F(RunnerTest, BadLinesStopWithTheirLineNumber) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\n# comment\n\nfly away\n", "line 4: unknown command 'fly'"},
        {"frames x\n", "line 1: bad arguments"},
        {"frames -1\n", "line 1: bad arguments"},
        {"tap 10\n", "line 1: bad arguments"},
        {"mouse sideways 1 2\n", "line 1: bad arguments"},
        {"touch down a 1 2\n", "line 1: bad arguments"},
        {"key return\n", "line 1: bad arguments"},
        {"wait 1 2\n", "line 1: bad arguments"},
        // Counts and seconds past the caps, or not finite, are refused rather than wrapped.
        {"frames 1\nwait 1e9\n", "line 2: bad arguments"},
        {"wait 86401\n", "line 1: bad arguments"},
        {"wait nan\n", "line 1: bad arguments"},
        {"wait inf\n", "line 1: bad arguments"},
        {"wait -0.5\n", "line 1: bad arguments"},
        {"frames 1e9\n", "line 1: bad arguments"},
        {"frames 10000001\n", "line 1: bad arguments"},
        {"frames 99999999999\n", "line 1: bad arguments"},
        {"frames 1\nclick Nothing\n", "line 2: click: no active node Nothing"},
        {"open 3\n", "line 1: open:"},
        {"shot /nonexistent-dir/x.png\n", "line 1: shot: cannot write"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    }
}

// Whatever the database holds, `prefs` prints valid JSON: text with invalid UTF-8 gets
// U+FFFD, quotes and control characters are escaped, and bytes stored as a BLOB appear as
// {"blob":"<base64>"}.
TEST_F(RunnerTest, PrefsIsValidJsonForAnyStoredValue) {
    // The runner uses this same data folder, so it opens the database prepared here.
    std::filesystem::create_directories(m_dir / "data");
    const auto file = m_dir / "data" / "settings.db";
    {
        auto store = host::SettingsStore::open(file);
        ASSERT_TRUE(store.ok()) << store.error();
        // C3 needs a continuation byte but is followed by a bracket, and FF is never valid, so
        // each becomes one U+FFFD while the bracket stays.
        store.value()->set_string("bad", "a\xC3(\xFF\"\n");
        // E2 82 is a three-byte character cut short; the two bytes together give a single U+FFFD,
        // here in a key.
        store.value()->set_string("k\xE2\x82", "ok");
        store.value()->set_int("n", -3);
    }
    {
        // The app never writes a BLOB; another program may.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Lengths 0 to 3 cover each padding case of base64: one byte ends in two equals signs, two
        // bytes in one, and three bytes in none.
        const char* sql = "INSERT INTO settings (key, value) VALUES "
                          "('blob0', x''), ('blob1', x'FF'), ('blob2', x'0001'), "
                          "('blob3', x'4D616E')";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    RunResult r = run("prefs\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Keys are printed in sorted order, not in the order of writing: n was stored before the blobs
    // but comes last.
    EXPECT_EQ(r.out, "{\"bad\":\"a\xEF\xBF\xBD(\xEF\xBF\xBD\\\"\\n\","
                     "\"blob0\":{\"blob\":\"\"},\"blob1\":{\"blob\":\"/w==\"},"
                     "\"blob2\":{\"blob\":\"AAE=\"},\"blob3\":{\"blob\":\"TWFu\"},"
                     "\"k\xEF\xBF\xBD\":\"ok\",\"n\":-3}\n");
}
