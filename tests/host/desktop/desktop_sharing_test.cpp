// Sharing and saving as a Linux desktop has them, in a temporary XDG set-up: numbered saves
// that never replace a file, the pictures folder from the user-dirs file, installed apps by
// their desktop files, a file opened with an application (no shell between), and the app told
// to show its own chooser when no portal runs.

#include "fixtures/private_bus.h"
#include "host/desktop/desktop_sharing.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string instead of throwing, so a missing file
// shows up as a mismatch in the comparison that uses it.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, so tests can write to deep paths in one call. The stream is a
// temporary that closes at the end of the statement, so the text is on file before the next line
// runs. An existing file is truncated in place, so its other hard links would see the new text
// too.
void write_text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Points the home, config, data and session bus variables into one scratch folder, so neither the
// desktop's real settings nor its installed apps can sway a result. The variables belong to the
// whole process, so each test must put them back when it ends.
class DesktopSharing : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process get the same path, which is why the folder is wiped before use as well as after.
        m_root = fs::temp_directory_path() / ("vintaro-sharing-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "home");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "DBUS_SESSION_BUS_ADDRESS"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may no longer hold
            // after the setenv calls below. An unset variable is kept as nullopt, distinct from
            // one set to an empty string.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (m_root / "system").c_str(), 1);
        // No session bus: no portal can answer.
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (m_root / "no-bus").string()).c_str(),
               1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that did not exist before the test is removed again, since code that
                // reads it may treat empty and unset differently.
                unsetenv(name.c_str());
            }
        }
        fs::remove_all(m_root);
    }
    fs::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DesktopSharing, SavesTakeNumberedNamesAndNeverReplaceAnEarlierOne) {
    const fs::path picture = m_root / "work.png";
    const fs::path album = m_root / "pictures" / "ColoringPagesGallery";
    // The first save has no number and counting starts at 2: round 0 gives ColoringPage.png, round
    // 1 gives ColoringPage-2.png.
    const char* expected[] = {"ColoringPage.png", "ColoringPage-2.png", "ColoringPage-3.png"};
    for (int i = 0; i < 3; ++i) {
        // The source changes every round, so the text of each saved file tells which round wrote
        // it.
        write_text(picture, "picture " + std::to_string(i));
        auto saved = host::save_numbered_copy(picture, album, "ColoringPage", ".png");
        ASSERT_TRUE(saved.ok()) << saved.error();
        EXPECT_EQ(*saved, album / expected[i]);
        EXPECT_EQ(read_text(*saved), "picture " + std::to_string(i));
    }
    EXPECT_EQ(read_text(album / "ColoringPage.png"), "picture 0") << "the first save is kept";
    std::size_t files = 0;
    // The iterator also returns names that start with a dot, so a hidden temporary would push the
    // count past 3.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(album)) {
        ++files;
    }
    EXPECT_EQ(files, 3u) << "no temporary file is left";
}

TEST_F(DesktopSharing, ASaveThatCannotBeWrittenFailsAndLeavesNothing) {
    const fs::path picture = m_root / "work.png";
    write_text(picture, "picture");
    // An album that cannot be made (a file stands where its parent folder would be).
    write_text(m_root / "not-a-folder", "x");
    auto saved = host::save_numbered_copy(picture, m_root / "not-a-folder" / "album",
                                          "ColoringPage", ".png");
    EXPECT_FALSE(saved.ok());
    // The file in the way must survive the failed attempt with its text unchanged.
    EXPECT_EQ(read_text(m_root / "not-a-folder"), "x");
    // Nothing to copy.
    const fs::path album = m_root / "album";
    EXPECT_FALSE(host::save_numbered_copy(m_root / "missing.png", album, "A", ".png").ok());
    // Either outcome is accepted: the album was not created, or it was created and holds nothing.
    EXPECT_TRUE(!fs::exists(album) || fs::is_empty(album));
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no set order. After sorting, a dash comes before a dot,
    // so ColoringPage-2.png stands ahead of ColoringPage.png in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DesktopSharing, AnUnfinishedSaveNeverLetsALaterSaveReplaceAPicture) {
    const fs::path picture = m_root / "work.png";
    const fs::path album = m_root / "pictures" / "ColoringPagesGallery";
    const fs::path outside = m_root / "outside.txt";
    // What a save killed between naming its copy and removing the temporary name leaves, in
    // the names earlier runs (with the same small pid, as in a sandbox) gave temporaries, and
    // a link planted under such a name.
    const std::string same_pid_part = ".ColoringPage-" + std::to_string(getpid()) + ".part";
    // Each case plants one leftover through its function, which runs between the first save and
    // the second.
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    // The functions capture by reference and run only after the first save, because the hard link
    // cases need ColoringPage.png to exist already.
    const Case cases[] = {
        {"a second name of the saved picture",
         [&] { fs::create_hard_link(album / "ColoringPage.png", album / same_pid_part); }},
        {"a link out of the folder", [&] { fs::create_symlink(outside, album / same_pid_part); }},
        {"a new-style temporary, second name of the saved picture",
         [&] {
             // A hard link shares its data with the saved picture. A save that opened this name
             // and wrote into it would change ColoringPage.png as well, without ever touching that
             // name.
             fs::create_hard_link(album / "ColoringPage.png",
                                  album / ".ColoringPage.vintaro-part-0123abcd");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from no album makes the first save take the plain name again, so the second
        // must be number 2 in every case.
        fs::remove_all(album);
        write_text(outside, "not the app's");
        write_text(picture, "first");
        ASSERT_TRUE(host::save_numbered_copy(picture, album, "ColoringPage", ".png").ok());
        c.leave();
        write_text(picture, "second");
        auto saved = host::save_numbered_copy(picture, album, "ColoringPage", ".png");
        ASSERT_TRUE(saved.ok()) << saved.error();
        EXPECT_EQ(*saved, album / "ColoringPage-2.png");
        EXPECT_EQ(read_text(album / "ColoringPage.png"), "first") << "the earlier save is kept";
        EXPECT_EQ(read_text(*saved), "second");
        // Had the save written through the planted symbolic link, the new picture would have
        // landed in this file.
        EXPECT_EQ(read_text(outside), "not the app's");
        EXPECT_EQ(names_in(album),
                  (std::vector<std::string>{"ColoringPage-2.png", "ColoringPage.png"}))
            << "the leftover is removed";
    }
}

TEST_F(DesktopSharing, ASaveStoppedAtEachStepLeavesWholePicturesAndNoLeftoverAfterTheNext) {
    const fs::path picture = m_root / "work.png";
    const fs::path album = m_root / "pictures" / "ColoringPagesGallery";
    using Step = host::GallerySaveStep;
    // A case pairs one way of writing the copy with an optional step at which the save is cut
    // short, nullopt meaning that it runs to its end.
    struct Case {
        const char* name;
        bool unnamed_file; // false: the file system is taken to have no unnamed files
        std::optional<Step> stop_at;
    };
    const Case cases[] = {
        {"unnamed file, whole save", true, std::nullopt},
        {"unnamed file, stopped once named", true, Step::Named},
        {"temporary name, whole save", false, std::nullopt},
        {"temporary name, stopped once named", false, Step::Named},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(album);
        // The hook answers two kinds of question. For UnnamedFile it says whether such files are
        // to be used; for other steps it says whether the save goes on. With stop_at set to Named
        // it returns false at that step alone, and with nullopt it never stops a save.
        auto hook = [&](Step step) {
            if (step == Step::UnnamedFile) {
                return c.unnamed_file;
            }
            return !c.stop_at || *c.stop_at != step;
        };
        write_text(picture, "first");
        auto first = host::save_numbered_copy(picture, album, "ColoringPage", ".png", hook);
        // A save stopped at Named still reports success, because the picture already stands under
        // its final name by then.
        ASSERT_TRUE(first.ok()) << first.error();
        EXPECT_EQ(read_text(album / "ColoringPage.png"), "first");
        write_text(picture, "second");
        // The same hook is used again, so in the stopped cases this save is cut short too, and
        // what it leaves is what the cleaning below counts.
        auto second = host::save_numbered_copy(picture, album, "ColoringPage", ".png", hook);
        ASSERT_TRUE(second.ok()) << second.error();
        EXPECT_EQ(read_text(album / "ColoringPage.png"), "first");
        EXPECT_EQ(read_text(album / "ColoringPage-2.png"), "second");
        // The second save may itself have been stopped; the next start of a save cleans up.
        EXPECT_EQ(host::remove_gallery_leftovers(album, "ColoringPage") > 0,
                  !c.unnamed_file && c.stop_at.has_value());
        EXPECT_EQ(names_in(album),
                  (std::vector<std::string>{"ColoringPage-2.png", "ColoringPage.png"}));
    }
}

TEST_F(DesktopSharing, TheTemporaryOfASaveStillRunningIsLeftAlone) {
    const fs::path album = m_root / "album";
    fs::create_directories(album);
    const fs::path running = album / ".ColoringPage.vintaro-part-feed";
    write_text(running, "being written");
    // Reading access is enough here, since flock does not need a descriptor open for writing.
    const int fd = open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The lock is what marks the temporary as in use. It belongs to this open file, so the test
    // can play the running save while the cleaner opens the same path for itself.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    // Another process cleans (a lock held through another open file is seen the same way).
    EXPECT_EQ(host::remove_gallery_leftovers(album, "ColoringPage"), 0);
    EXPECT_TRUE(fs::exists(running));
    // Closing the only descriptor drops the lock, as the end of a process would. The same file
    // then counts as a leftover and the next cleaning removes it.
    close(fd);
    EXPECT_EQ(host::remove_gallery_leftovers(album, "ColoringPage"), 1);
    EXPECT_FALSE(fs::exists(running));
}

// At start the app asks for its album to be cleaned: what stopped saves left there goes
// before any save is made, and nothing else does (a save still running, the user's files, the
// file a planted link leads to).
TEST_F(DesktopSharing, CleaningTheAlbumRemovesOnlyWhatStoppedSavesLeft) {
    // The album is given to clean_album by name alone, so this entry decides which folder the name
    // is looked up in.
    write_text(m_root / "config" / "user-dirs.dirs",
               "XDG_PICTURES_DIR=\"" + (m_root / "pics").string() + "\"\n");
    const fs::path album = m_root / "pics" / "ColoringPagesGallery";
    const fs::path outside = m_root / "outside.txt";
    write_text(outside, "not the app's");
    write_text(album / "ColoringPage.png", "saved");
    // This gives the saved picture a second name and a link count of 2. Cleaning has to bring it
    // back to 1 and leave the data alone.
    fs::create_hard_link(album / "ColoringPage.png", album / ".ColoringPage-42.part");
    write_text(album / ".ColoringPage.vintaro-part-0badc0de", "half written");
    // Both name styles are also tried as symbolic links. Removing them must take away the link
    // itself and not the file it points to.
    fs::create_symlink(outside, album / ".ColoringPage-7.part");
    fs::create_symlink(outside, album / ".ColoringPage.vintaro-part-link");
    // These names come close to a temporary's name but must stay, each for its own reason; the
    // last one lacks the leading dot.
    const std::vector<std::string> kept_names = {
        ".ColoringPage-notes.part",           // not a pid: not a name the app gives
        ".ColoringPage.vintaro-part-running", // a save still running, locked
        ".Holiday.vintaro-part-1",            // another stem
        "ColoringPage.png",
        "ColoringPage.part",
    };
    for (const std::string& name : kept_names) {
        // ColoringPage.png already exists with the text "saved". Writing it again would replace
        // that text and make the later check fail.
        if (!fs::exists(album / name)) {
            write_text(album / name, name);
        }
    }
    const int running =
        open((album / ".ColoringPage.vintaro-part-running").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    // The queue function runs each task at once on the calling thread, so the test needs no event
    // loop.
    host::DesktopSharing sharing([](std::function<void()> task) { task(); });
    sharing.clean_album("ColoringPagesGallery");
    // The lock is held until the cleaning is over; closing earlier would turn the running save
    // into a leftover.
    close(running);

    std::vector<std::string> expected = kept_names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(album), expected);
    EXPECT_EQ(read_text(album / "ColoringPage.png"), "saved");
    EXPECT_EQ(fs::hard_link_count(album / "ColoringPage.png"), 1u) << "only the second name went";
    EXPECT_EQ(read_text(outside), "not the app's");
    // An album that was never made is no fault.
    sharing.clean_album("NoSuchAlbum");
    // Cleaning an album that does not exist must not create it either.
    EXPECT_FALSE(fs::exists(m_root / "pics" / "NoSuchAlbum"));
}

TEST_F(DesktopSharing, ThePicturesFolderComesFromTheUserDirsFile) {
    const fs::path home = m_root / "home";
    struct Case {
        const char* file; // the user-dirs file, or null for none
        fs::path folder;
    };
    // $HOME at the start of a value is expanded and an absolute path is taken as it stands. The
    // other cases fall back to Pictures under the home folder: no file, the home folder itself as
    // the value, and a file that names only another folder.
    const Case cases[] = {
        {nullptr, home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"# a comment\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        // The user-dirs tools write the home folder itself when nothing is configured.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", home / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // The whole config folder goes before each case, so an earlier case's file cannot answer
        // for a later one. The result must follow the file on every call, so a value cached from
        // the first call would fail here.
        fs::remove_all(m_root / "config");
        if (c.file) {
            write_text(m_root / "config" / "user-dirs.dirs", c.file);
        }
        EXPECT_EQ(host::pictures_folder(), c.folder);
    }
}

TEST_F(DesktopSharing, AnAppIsInstalledWhenItsDesktopFileIsInAnApplicationFolder) {
    write_text(m_root / "system/applications/com.facebook.katana.desktop",
               "[Desktop Entry]\nType=Application\nName=Face\nExec=true %f\n");
    write_text(m_root / "system/applications/com.twitter.android.desktop",
               "[Desktop Entry]\nType=Application\nName=Chat\nExec=true %f\n");
    // The user's own folder comes first: a hidden entry there removes the system's.
    write_text(m_root / "data/applications/com.twitter.android.desktop",
               "[Desktop Entry]\nHidden=true\n");
    host::DesktopSharing sharing([](std::function<void()> task) { task(); });
    struct Case {
        const char* id;
        bool installed;
    };
    // An identifier is a plain name, not a path. Joined to the system folder,
    // "../applications/com.facebook.katana" would lead to a desktop file that does exist, and it
    // must still be refused. The empty identifier is refused too.
    const Case cases[] = {
        {"com.facebook.katana", true},
        {"com.twitter.android", false},
        {"com.instagram.android", false},
        {"../applications/com.facebook.katana", false},
        {"com.facebook.katana/../x", false},
        {"", false},
        {".hidden", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sharing.is_installed(c.id), c.installed) << c.id;
    }
}

TEST_F(DesktopSharing, AFileOpensInTheChosenAppAsOneArgument) {
    // An application whose program records the arguments it gets.
    const fs::path record = m_root / "arguments.txt";
    const fs::path program = m_root / "bin" / "record-arguments";
    // The script writes one argument per line to a side file, then renames it. The record
    // therefore appears complete, and the loops below can take its existence as the sign that the
    // program has finished writing.
    write_text(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                            record.string() + ".part\"\nmv \"" + record.string() + ".part\" \"" +
                            record.string() + "\"\n");
    // The program is started directly from the desktop file's Exec line, so it needs the execute
    // permission that a newly written file lacks.
    fs::permissions(program, fs::perms::owner_all);
    write_text(m_root / "data/applications/com.example.viewer.desktop",
               "[Desktop Entry]\nType=Application\nName=Viewer\nMimeType=image/png;\nExec=" +
                   program.string() + " %f\n");
    // A file name a shell would split and expand.
    const fs::path picture = m_root / "my work; $(touch pwned) & co.png";
    write_text(picture, "picture");
    host::DesktopSharing sharing([](std::function<void()> task) { task(); });
    ASSERT_TRUE(sharing.open_with("com.example.viewer", picture.string()));
    // The application runs as a separate process, so the test polls for its record, for at most
    // 200 × 25 ms = 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // One argument gives exactly one line. Had the name been split at its spaces, the record would
    // hold several lines.
    EXPECT_EQ(read_text(record), picture.string() + "\n");
    EXPECT_FALSE(fs::exists(m_root / "pwned"));
    EXPECT_FALSE(sharing.open_with("com.example.missing", picture.string()));

    // A share to that app by its identifier goes straight to it.
    fs::remove(record);
    // The callback stands for the app's own chooser, which must stay unused when the share names
    // an installed app.
    bool offered = false;
    sharing.share(picture.string(), "Made with Vintaro", "com.example.viewer",
                  [&] { offered = true; });
    for (int i = 0; i < 200 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(fs::exists(record));
    EXPECT_FALSE(offered);
}

// Where the session has a file manager service, it is asked to show the file in its folder.
TEST_F(DesktopSharing, AFileIsShownInTheFileManagerWhereOneServesTheSession) {
    test_fixtures::PrivateBus bus;
    if (!bus.running()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    test_fixtures::SessionAddress session(bus.address());
    // Declared before the service whose handler fills it, so it is destroyed after that service.
    std::vector<std::string> shown;
    test_fixtures::FakeBusService manager(
        bus.address(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        R"(<node><interface name="org.freedesktop.FileManager1">
             <method name="ShowItems">
               <arg type="as" direction="in"/><arg type="s" direction="in"/>
             </method></interface></node>)",
        [&](const std::string& method, GVariant* parameters) -> GVariant* {
            if (method == "ShowItems") {
                GVariantIter* uris = nullptr;
                const gchar* startup = nullptr;
                // The "as" part yields an iterator that has to be freed below, while "&s" only
                // borrows the string from the parameters.
                g_variant_get(parameters, "(as&s)", &uris, &startup);
                const gchar* uri = nullptr;
                while (g_variant_iter_next(uris, "&s", &uri)) {
                    shown.emplace_back(uri);
                }
                g_variant_iter_free(uris);
            }
            return nullptr;
        });
    ASSERT_TRUE(manager.owns_name());
    const fs::path picture = m_root / "saved pictures" / "5001.png";
    write_text(picture, "picture");
    {
        host::DesktopSharing sharing([](std::function<void()> task) { task(); });
        sharing.show_in_folder(picture.string());
        bool seen = false;
        for (int i = 0; i < 400 && !seen; ++i) {
            // The list is filled by the service's handler, so the test reads it through inspect
            // rather than directly.
            manager.inspect([&] { seen = !shown.empty(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    manager.inspect([&] {
        // Exactly one address is expected, with the space in the folder name written as %20.
        EXPECT_EQ(shown, std::vector<std::string>{
                             "file://" + (m_root / "saved%20pictures").string() + "/5001.png"});
    });
}

// Without a file manager service, the folder opens in the application that opens folders,
// started with the folder as its one argument.
TEST_F(DesktopSharing, WithoutAFileManagerServiceTheFolderOpensInTheAppForFolders) {
    const fs::path record = m_root / "opened";
    const fs::path opener = m_root / "bin" / "folders";
    // printf repeats its format for each value, so the count and every argument end in a bar: one
    // argument gives "1|folder|". The rename makes the record appear only when complete.
    write_text(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() +
                           ".tmp'\nmv '" + record.string() + ".tmp' '" + record.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    write_text(m_root / "data" / "applications" / "folders.desktop",
               "[Desktop Entry]\nType=Application\nName=Folders\nExec=" + opener.string() +
                   " %U\nMimeType=inode/directory;\n");
    // This makes the opener the default for folders, the type inode/directory that its desktop
    // file also declares.
    write_text(m_root / "config" / "mimeapps.list",
               "[Default Applications]\ninode/directory=folders.desktop\n");
    const fs::path picture = m_root / "pictures" / "5001.png";
    write_text(picture, "picture");
    {
        host::DesktopSharing sharing([](std::function<void()> task) { task(); });
        sharing.show_in_folder(picture.string());
        for (int i = 0; i < 400 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The leading 1 proves a single argument, and that argument is the folder, not the picture
    // inside it.
    EXPECT_EQ(read_text(record), "1|" + (m_root / "pictures").string() + "|");
}

TEST_F(DesktopSharing, WithoutAPortalTheAppIsToldToOfferItsOwnChooser) {
    // Both values are atomic because the answer may arrive on another thread while this one polls.
    std::atomic<bool> offered = false;
    std::atomic<int> posted = 0;
    {
        // Counts each task before running it, so an answer that bypassed the queue would set
        // offered but leave posted at 0.
        host::DesktopSharing sharing([&](std::function<void()> task) {
            ++posted;
            task();
        });
        const fs::path picture = m_root / "work.png";
        write_text(picture, "picture");
        // The empty identifier names no app, so the share cannot go straight to one as in the test
        // with a chosen viewer.
        sharing.share(picture.string(), "Made with Vintaro", "", [&] { offered = true; });
        for (int i = 0; i < 400 && !offered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_TRUE(offered);
    EXPECT_EQ(posted, 1) << "the answer comes through the main-thread queue";
}

} // namespace
