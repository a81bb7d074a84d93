// The app over a data folder it cannot write: a read-only mount and a full disk. Both are
// made in a private mount namespace (unshare), so the test needs no privileges of its own;
// where user namespaces are not allowed, it is skipped.

#include "fixtures/run_program.h"
#include "host/data_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test_fixtures::run_program;

class ReadOnlyStart : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vintaro-ro-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "seed");
        fs::create_directories(m_dir / "mount");
        if (run_program(m_dir, {"/usr/bin/unshare", "-rm", "/bin/true"}).code != 0) {
            GTEST_SKIP() << "no private mount namespaces here";
        }
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path write_script(const std::string& name, const std::string& text) {
        const auto path = m_dir / name;
        std::ofstream(path) << text;
        return path;
    }

    // Runs the app headless with a script over `data`, inside a mount namespace after `setup`.
    // Every entry under `data` (name, type, size, time) is listed in tree-before and
    // tree-after beside the test's folders, as the run inside the namespace found and left it.
    test_fixtures::Outcome run_in_namespace(const std::string& setup, const fs::path& data,
                                            const fs::path& script) {
        const std::string list = "find " + data.string() +
                                 " -printf '%P %y %s %T@\\n' | LC_ALL=C sort > " + m_dir.string() +
                                 "/tree-";
        const std::string command = setup + " && " + list + "before && " +
                                    std::string(VINTARO_BINARY) + " --headless --data " +
                                    data.string() + " --script " + script.string() + "; code=$?; " +
                                    list + "after; exit $code";
        return run_program(m_dir, {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", command});
    }
    std::string read_text(const std::string& name) {
        std::ifstream in(m_dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

TEST_F(ReadOnlyStart, PicturesShowAndNothingIsWrittenWhenTheFolderCannotBeWritten) {
    // A picture with progress, saved by a normal run.
    const auto seed = m_dir / "seed";
    const auto first = write_script("seed.txt", "open 0\nframes 30\ntap 270 400\nframes 10\n"
                                                "pause\nquit\n");
    auto made = run_program(
        m_dir, {VINTARO_BINARY, "--headless", "--data", seed.string(), "--script", first.string()});
    ASSERT_EQ(made.code, 0) << made.err;
    host::DataFolder files(seed / "files");
    const auto progress = files.read_file("/Progress/Photo0.png");
    ASSERT_TRUE(progress.ok());
    // As a folder copied from elsewhere, or one whose lock file went: a run that cannot write
    // makes none.
    fs::remove(seed / "vintaro.lock");

    const auto mount = m_dir / "mount";
    struct Case {
        const char* name;
        std::string setup;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only mount",
         "mount --bind " + seed.string() + " " + mount.string() + " && mount -o remount,bind,ro " +
             mount.string(),
         "Read-only file system"},
        {"full disk",
         "mount -t tmpfs -o size=2m tmpfs " + mount.string() + " && cp -a " + seed.string() +
             "/. " + mount.string() + "/ && { dd if=/dev/zero of=" + mount.string() +
             "/filler bs=4k 2>/dev/null; true; }",
         "No space left on device"},
    };
    // Taps another region and pauses: a run that could write would save both.
    const auto script = write_script("paint.txt", "open 0\nframes 30\nstate\ntap 270 600\n"
                                                  "frames 10\npause\nprefs\ncalls\nquit\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = run_in_namespace(c.setup, mount, script);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing is saved"), std::string::npos);
        EXPECT_EQ(run.err.find("not saved"), std::string::npos) << "one message, not one per save";
        EXPECT_NE(run.out.find("\"screen\":3"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"progres0\":\"sss\""), std::string::npos)
            << "the saved settings are read: " << run.out;
        EXPECT_NE(run.err.find("Palim progres 0"), std::string::npos) << "the progress is shown";
        EXPECT_EQ(run.out.find("toast"), std::string::npos)
            << "the notice is the app's own; the runner's output is as in any run: " << run.out;
        const std::string before = read_text("tree-before");
        EXPECT_NE(before.find("settings.db f"), std::string::npos) << before;
        EXPECT_EQ(read_text("tree-after"), before) << "nothing under the data folder changed";
        // The mounts went with the namespace; the seed folder is exactly as it was.
        EXPECT_EQ(files.read_file("/Progress/Photo0.png").value(), progress.value());
        EXPECT_FALSE(fs::exists(mount / "files")) << "nothing reached the real folder";
    }
}

} // namespace
