// Saved work that a bad file, a link or a lost settings store must not destroy.

#include "fixtures/log_capture.h"
#include "paint_fixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using app_test::PaintApp;
using host::Color32;

const Color32 k_white{255, 255, 255, 255};

std::vector<std::uint8_t> png_of(int w, int h) {
    return host::Texture2D(w, h, {10, 200, 10, 255}).encode_png().value();
}

bool has_aside(host::DataFolder& data, const std::string& folder, const std::string& name) {
    for (auto& file : data.list_files(folder)) {
        if (file.rfind(name + ".bad-", 0) == 0) {
            return true;
        }
    }
    return false;
}

// A progress file that is a valid picture of another size (or shape) than the picture it
// belongs to is set aside like an unreadable one; the line art on disk stays as it was and
// the built-in picture shows, not a blank page.
TEST_F(PaintApp, SavedPictureOfTheWrongSizeIsSetAsideAndNeverReplacesTheLineArt) {
    struct Case {
        int w, h;
        const char* why;
    };
    // The picture is 64 x 64: larger files are refused by the decoder's limits before any
    // pixel is decoded, smaller or other shapes by the size check.
    const Case cases[] = {{32, 32, "is 32 x 32"},
                          {63, 63, "is 63 x 63"},
                          {64, 32, "is 64 x 32"},
                          {100, 100, "does not decode"},
                          {2048, 2048, "does not decode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        m_launch.reset();
        std::filesystem::remove_all(m_root / "data");
        launch();
        open_ready(0);
        tap_pixel(10, 40);
        m_launch.reset(); // the app ends, saving its progress
        host::DataFolder files(m_root / "data" / "files");
        const auto line_art = files.read_file("/Original/Photo0.png").value();
        ASSERT_TRUE(files.write_file("/Progress/Photo0.png", png_of(c.w, c.h)).ok());

        launch(); // a later start of the app
        host_test::LogCapture log;
        open_ready(0);
        EXPECT_EQ(m_engine->hitTex->width(), app_test::k_side);
        EXPECT_EQ(pixel(10, 40), k_white) << "the built-in picture shows";
        EXPECT_EQ(m_engine->originalColors.pixels()[5 * 64 + 5], (Color32{0, 0, 0, 255}));
        EXPECT_TRUE(log.mentions(c.why));
        EXPECT_FALSE(log.mentions("no built-in picture"));
        EXPECT_TRUE(has_aside(data(), "/Progress", "Photo0.png"));
        EXPECT_EQ(data().read_file("/Original/Photo0.png").value(), line_art);
        // Painting goes on normally and is saved over the set-aside place.
        tap_pixel(40, 10);
        world().pause_notice(true);
        EXPECT_TRUE(data().exists("/Progress/Photo0.png"));
        EXPECT_EQ(data().read_file("/Original/Photo0.png").value(), line_art);
        world().pause_notice(false);
    }
}

// A progress file that is a link out of the data folder cannot be read; the next save moves
// the link aside instead of failing on every save, and the outside file is untouched.
TEST_F(PaintApp, ProgressLinkOutOfTheDataFolderIsSetAsideAndTheWorkSaved) {
    launch();
    open_ready(0);
    const auto outside = m_root / "outside.png";
    {
        const auto bytes = png_of(app_test::k_side, app_test::k_side);
        std::ofstream(outside, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const auto before = std::filesystem::file_size(outside);
    ASSERT_TRUE(data().create_folder("/Progress").ok());
    std::filesystem::create_symlink(outside, m_root / "data" / "files" / "Progress" / "Photo0.png");
    settings().set_string("progres0", "sss");

    open_ready(0);
    EXPECT_EQ(pixel(10, 40), k_white);
    tap_pixel(10, 40);
    world().pause_notice(true);
    auto saved = data().read_file("/Progress/Photo0.png");
    ASSERT_TRUE(saved.ok()) << "the work is saved as a file of the data folder";
    host::Texture2D back(1, 1);
    ASSERT_TRUE(back.load_png(*saved).ok());
    EXPECT_EQ(back.get_pixel32(10, 40), app_test::k_red);
    EXPECT_TRUE(has_aside(data(), "/Progress", "Photo0.png"));
    EXPECT_EQ(std::filesystem::file_size(outside), before);
}

// One bad entry in the data folder gives one line, whose reason is what is true, however many
// times the library, the opening and the saves go through it. A link out is moved aside at
// start (its line says why), so the painting is saved in a folder of the data folder; a folder
// that cannot be looked into is named once, and the save it stops says that, not that a path
// is invalid.
TEST_F(PaintApp, OneBadEntryGivesOneLineWithWhatIsTrue) {
    const auto files = m_root / "data" / "files";
    const auto outside = m_root / "outside";
    struct Case {
        const char* name;
        std::function<void()> make;  // before the start
        std::function<void()> after; // after the start
        std::string entry;
        std::string reason;
        bool saved;
    };
    const Case cases[] = {
        {"the progress folder a link to a folder outside",
         [&] {
             std::filesystem::create_directories(outside);
             std::ofstream(outside / "Photo0.png") << "outside";
             std::filesystem::create_directory_symlink(outside, files / "Progress");
         },
         {},
         "Progress",
         "a link to " + outside.string() + ", outside the data folder",
         true},
        {"a progress file a link to a file outside",
         [&] {
             std::filesystem::create_directories(outside);
             std::ofstream(outside / "Photo0.png") << "outside";
             std::filesystem::create_directories(files / "Progress");
             std::filesystem::create_symlink(outside / "Photo0.png",
                                             files / "Progress" / "Photo0.png");
         },
         {},
         "Progress/Photo0.png",
         "a link to " + (outside / "Photo0.png").string(),
         true},
        // As a user who is not root finds a folder without permissions.
        {"the progress folder cannot be looked into",
         [&] { std::filesystem::create_directories(files / "Progress"); },
         [&] {
             const auto inside = files / "Progress";
             data().set_look_up_hook([inside](const std::filesystem::path& entry) {
                 return entry.parent_path() == inside ? EACCES : 0;
             });
         },
         "Progress", "cannot look into it: " + std::string(std::strerror(EACCES)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_launch.reset();
        app::reset_all_statics();
        std::filesystem::remove_all(m_root / "data");
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(files);
        c.make();
        host_test::LogCapture log;
        launch();
        settings().set_string("progres0", "sss");
        if (c.after) {
            c.after();
        }
        for (int round = 0; round < 2; ++round) {
            open_ready(0);
            tap_pixel(10, 40);
            world().pause_notice(true);
            world().pause_notice(false);
        }
        std::vector<std::string> about;
        for (const auto& line : log.lines()) {
            if (line.find("Progress") != std::string::npos) {
                about.push_back(line);
            }
        }
        ASSERT_FALSE(about.empty());
        EXPECT_NE(about.front().find(" " + c.entry + " "), std::string::npos) << about.front();
        EXPECT_NE(about.front().find(c.reason), std::string::npos) << about.front();
        if (c.saved) {
            EXPECT_EQ(about.size(), 1u) << about.back();
            EXPECT_TRUE(data().exists("/Progress/Photo0.png")) << "the painting is saved";
        } else {
            // The saves it stops are errors of their own (the painting is lost), each with the
            // true reason.
            for (std::size_t i = 1; i < about.size(); ++i) {
                EXPECT_NE(about[i].find("picture not saved"), std::string::npos) << about[i];
                EXPECT_NE(about[i].find(c.reason), std::string::npos) << about[i];
            }
        }
        if (std::filesystem::exists(outside / "Photo0.png")) {
            std::ifstream in(outside / "Photo0.png");
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "outside") << "nothing is written through a link";
        }
        data().set_look_up_hook({});
    }
}

// A saved picture that does not decode is set aside at the opening in one line that says
// why and where it went, not in one line of the painting engine and another of the data folder.
TEST_F(PaintApp, ADamagedSavedPictureGivesOneLineAtTheOpening) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"/Progress/Photo0.png", "(saved picture does not decode"},
        {"/Original/Photo0.png", "(line art does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_launch.reset();
        std::filesystem::remove_all(m_root / "data");
        launch();
        open_ready(0);
        tap_pixel(10, 40);
        world().pause_notice(true);
        world().pause_notice(false);
        const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'p', 'n', 'g'};
        ASSERT_TRUE(data().write_file(c.path, junk).ok());
        host_test::LogCapture log;
        open_ready(0);
        std::vector<std::string> about;
        for (const auto& line : log.lines()) {
            if (line.find(c.path) != std::string::npos) {
                about.push_back(line);
            }
        }
        ASSERT_EQ(about.size(), 1u) << about.back();
        EXPECT_NE(about.front().find(c.reason), std::string::npos) << about.front();
        EXPECT_NE(about.front().find("set aside"), std::string::npos) << about.front();
    }
}

// When the settings store is damaged and started anew, the markers come back from the files
// on disk: the next opening shows the progress, and saving keeps it.
TEST_F(PaintApp, MarkersAreRebuiltFromTheFilesWhenTheSettingsStoreStartsAnew) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    world().pause_notice(true);
    ASSERT_TRUE(file_appears("/Original/Photo0.png"));
    m_launch.reset();
    {
        std::ofstream damage(m_root / "data" / "settings.db", std::ios::binary | std::ios::trunc);
        damage << "this is not a database at all, and it is long enough to be read as a header";
    }
    std::filesystem::remove(m_root / "data" / "settings.db-wal");

    host_test::LogCapture log;
    launch();
    EXPECT_TRUE(settings().has("progres0"));
    EXPECT_TRUE(settings().has("SavedOriginal0"));
    EXPECT_FALSE(settings().has("progres1"));
    EXPECT_TRUE(log.mentions("markers of 1 pictures rebuilt"));
    open_ready(0);
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "the progress is shown, not the line art";
    EXPECT_FALSE(log.mentions("Prvi uslov")) << "the line art is not made from the progress";
    world().pause_notice(true);
    host::Texture2D back(1, 1);
    ASSERT_TRUE(back.load_png(data().read_file("/Progress/Photo0.png").value()).ok());
    EXPECT_EQ(back.get_pixel32(10, 40), app_test::k_red);
}

// A settings file that is a link out of the data directory is neither read nor written: the
// link is set aside, a new store is made in its place, and the markers come back from the
// files on disk as after damage.
TEST_F(PaintApp, SettingsFileLinkedOutOfTheDataFolderIsSetAsideAndTheMarkersRebuilt) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    world().pause_notice(true);
    ASSERT_TRUE(file_appears("/Original/Photo0.png"));
    m_launch.reset();
    const auto outside = m_root / "outside.db";
    std::filesystem::rename(m_root / "data" / "settings.db", outside);
    std::filesystem::remove(m_root / "data" / "settings.db-wal");
    std::filesystem::remove(m_root / "data" / "settings.db-shm");
    std::filesystem::create_symlink(outside, m_root / "data" / "settings.db");
    const auto before = std::filesystem::last_write_time(outside);
    const auto size = std::filesystem::file_size(outside);

    host_test::LogCapture log;
    launch();
    EXPECT_TRUE(log.mentions("is a link"));
    EXPECT_TRUE(log.mentions("markers of 1 pictures rebuilt"));
    EXPECT_TRUE(settings().has("progres0"));
    open_ready(0);
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "the progress is shown";
    world().pause_notice(true);
    m_launch.reset();
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(m_root / "data" / "settings.db")));
    EXPECT_EQ(std::filesystem::last_write_time(outside), before);
    EXPECT_EQ(std::filesystem::file_size(outside), size);
    EXPECT_FALSE(std::filesystem::exists(m_root / "outside.db-wal"));
}

// The line-art marker of a picture was never stored (its write failed at the first opening)
// while the progress is on disk: the opening shows the progress, and the line art comes from
// the built-in picture, so the painting neither becomes the regions nor is saved as line art.
TEST_F(PaintApp, WithoutTheLineArtMarkerTheLineArtComesFromTheBuiltInPicture) {
    for (const bool line_art_on_disk : {true, false}) {
        SCOPED_TRACE(line_art_on_disk ? "line art on disk" : "no line art on disk");
        fresh_launch();
        open_ready(0);
        tap_pixel(10, 40);
        world().pause_notice(true);
        ASSERT_TRUE(file_appears("/Original/Photo0.png"));
        const auto line_art = data().read_file("/Original/Photo0.png").value();
        settings().remove("SavedOriginal0");
        if (!line_art_on_disk) {
            ASSERT_TRUE(data().delete_file("/Original/Photo0.png").ok());
        }
        launch();

        host_test::LogCapture log;
        open_ready(0);
        EXPECT_EQ(pixel(10, 40), app_test::k_red) << "the progress is shown";
        EXPECT_EQ(m_engine->originalColors.pixels()[40 * 64 + 10], (Color32{255, 255, 255, 255}))
            << "the regions are the built-in picture's";
        world().pause_notice(true);
        ASSERT_TRUE(file_appears("/Original/Photo0.png"));
        EXPECT_EQ(data().read_file("/Original/Photo0.png").value(), line_art);
        EXPECT_TRUE(settings().has("SavedOriginal0"));
        host::Texture2D back(1, 1);
        ASSERT_TRUE(back.load_png(data().read_file("/Progress/Photo0.png").value()).ok());
        EXPECT_EQ(back.get_pixel32(10, 40), app_test::k_red) << "the painting is kept";
        world().pause_notice(false);
        // A fill still fills only its own region of the line art.
        tap_pixel(40, 10);
        EXPECT_EQ(pixel(10, 40), app_test::k_red);
    }
}

// The run stopped after a picture's first progress file was renamed into place and before
// its marker was stored: the next start puts the marker back from the file, the opening shows
// the painting, and its pause keeps it instead of saving the line art over it.
TEST_F(PaintApp, ProgressFileWithoutItsMarkerGetsTheMarkerBackAndIsKept) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    world().pause_notice(true);
    ASSERT_TRUE(file_appears("/Original/Photo0.png"));
    m_launch.reset();
    {
        // What the stopped run left: the file in place, the markers of that save not stored.
        auto stored = host::SettingsStore::open(m_root / "data" / "settings.db");
        ASSERT_TRUE(stored.ok());
        stored.value()->remove("progres0");
        stored.value()->remove("finishedTex0");
    }
    host_test::LogCapture log;
    launch();
    EXPECT_TRUE(settings().has("progres0"));
    EXPECT_TRUE(log.mentions("progress markers of 1 pictures put back"));
    open_ready(0);
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "the painting is shown, not the line art";
    world().pause_notice(true);
    host::Texture2D back(1, 1);
    ASSERT_TRUE(back.load_png(data().read_file("/Progress/Photo0.png").value()).ok());
    EXPECT_EQ(back.get_pixel32(10, 40), app_test::k_red) << "the painting is kept on disk";
    world().pause_notice(false);

    // The same within one run: the marker's write failed after the file was stored, and the
    // next opening still shows the painting and keeps it.
    settings().remove("progres0");
    tap_pixel(40, 10);
    world().pause_notice(true);
    world().pause_notice(false);
    settings().remove("progres0");
    open_ready(0);
    EXPECT_EQ(pixel(40, 10), app_test::k_red);
    EXPECT_TRUE(settings().has("progres0"));
    world().pause_notice(true);
    ASSERT_TRUE(back.load_png(data().read_file("/Progress/Photo0.png").value()).ok());
    EXPECT_EQ(back.get_pixel32(40, 10), app_test::k_red);
    world().pause_notice(false);

    // A progress file that does not read gets no marker; it is set aside at the opening.
    m_launch.reset();
    {
        auto stored = host::SettingsStore::open(m_root / "data" / "settings.db");
        ASSERT_TRUE(stored.ok());
        stored.value()->remove("progres0");
    }
    {
        std::ofstream junk(m_root / "data" / "files" / "Progress" / "Photo0.png",
                           std::ios::binary | std::ios::trunc);
        junk << "not a picture";
    }
    launch();
    EXPECT_FALSE(settings().has("progres0"));
}

// A second app over the same data directory does not start while the first one runs.
TEST_F(PaintApp, SecondLaunchOverTheSameDataIsRefusedWhileTheFirstRuns) {
    launch();
    host::LaunchOptions options;
    options.data_dir = m_root / "data";
    options.resources_dir = m_root / "res";
    host::RecordingPlatform platform;
    host::PlatformServices services;
    platform.install(services);
    auto second = host::Launch::create(m_app, options, nullptr, &platform, services);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), host::k_already_running);
    m_launch.reset();
    auto third = host::Launch::create(m_app, options, nullptr, &platform, services);
    EXPECT_TRUE(third.ok()) << "the lock goes with the first app";
}

} // namespace
