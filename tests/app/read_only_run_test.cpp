// A run whose data folder cannot be written (made here by failing the launch's write checks
// with "no room", as a full disk does): the user is told once, a finished picture still reaches
// the share screen and the pictures folder, and nothing under the data folder changes.

#include "finishing/share_screen.h"
#include "fixtures/folder_tree.h"
#include "localisation/xml_parser.h"
#include "paint_fixture.h"
#include "shell/communication.h"
#include "shell/toast_notice.h"

#include <algorithm>
#include <cerrno>

namespace {

using app_test::PaintApp;
namespace fs = std::filesystem;

class ReadOnlyRun : public PaintApp {
protected:
    void full_disk() {
        m_storage_faults = [](host::DataFolder::DiskCall) { return ENOSPC; };
    }
    // The app's own notice, when it has been made.
    app::ToastNotice* notice() {
        host::Node* node = world().kept_root().find_in_children("ToastNotice");
        return node ? node->get_component<app::ToastNotice>() : nullptr;
    }
    bool notice_shows() { return notice() && notice()->showing(); }
    std::string nothing_saved_text() {
        return app::xmlParser::instance->VratiMiTekst(app::Communication::k_nothing_saved_text);
    }
    long platform_toasts() {
        return std::count_if(m_platform->calls.begin(), m_platform->calls.end(),
                             [](const std::string& call) { return call.rfind("toast", 0) == 0; });
    }
    std::vector<std::string> calls_starting(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& call : m_platform->calls) {
            if (call.rfind(prefix, 0) == 0) {
                out.push_back(call);
            }
        }
        return out;
    }
};

TEST_F(ReadOnlyRun, TheUserIsToldOnceThatNothingIsSavedAndOnlyWhenSo) {
    struct Case {
        const char* what;
        bool full;
        bool in_app;
        bool told;
    };
    const Case cases[] = {
        {"writable, the app's own notices", false, true, false},
        {"writable, the platform's notices", false, false, false},
        {"full disk, the app's own notices", true, true, true},
        {"full disk, the platform's notices", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_storage_faults = nullptr;
        if (c.full) {
            full_disk();
        }
        m_in_app_toast = c.in_app;
        fresh_launch();
        frames(2);
        if (!c.told) {
            EXPECT_FALSE(notice_shows());
            EXPECT_EQ(platform_toasts(), 0);
            continue;
        }
        ASSERT_TRUE(app::xmlParser::instance);
        if (c.in_app) {
            ASSERT_TRUE(notice_shows());
            EXPECT_EQ(notice()->text(), nothing_saved_text());
            EXPECT_EQ(platform_toasts(), 0) << "one notice, not two";
            wait(4.5);
            EXPECT_TRUE(notice_shows()) << "two lines take longer to read than a short notice";
            wait(1);
            EXPECT_FALSE(notice_shows());
        } else {
            EXPECT_EQ(calls_starting("toast"),
                      std::vector<std::string>{"toast " + nothing_saved_text()});
        }
        // Not again for the same run: leaving to a picture, coming back, going to the
        // background.
        open_ready(0);
        world().load_scene("main_scene");
        frames(5);
        m_launch->pause_notice(true);
        m_launch->pause_notice(false);
        frames(5);
        EXPECT_FALSE(notice_shows());
        EXPECT_EQ(platform_toasts(), c.in_app ? 0 : 1);
    }
}

TEST_F(ReadOnlyRun, TheNoticeIsInTheUsersLanguage) {
    // The language an earlier run stored, read from the settings as they are on disk.
    fs::create_directories(m_root / "data");
    {
        auto store = host::SettingsStore::open(m_root / "data" / "settings.db");
        ASSERT_TRUE(store.ok());
        store.value()->set_string("jezik", "Nemacki");
    }
    full_disk();
    m_in_app_toast = true;
    launch();
    frames(2);
    ASSERT_TRUE(notice_shows());
    EXPECT_EQ(notice()->text(),
              "Speichern ist nicht möglich:\nSpeicher voll oder schreibgeschützt.");
}

// A whole session over a folder that cannot be written: the painting shows, a fill is made,
// the picture is finished and reaches the share screen from memory, is saved to the pictures
// folder and shared, the app goes to the background and comes back and ends. Every entry under
// the data folder is as it was, to its time.
TEST_F(ReadOnlyRun, ASessionChangesNothingInTheDataFolderAndStillSavesToThePictures) {
    // The folder of an earlier, writable run with a picture in progress.
    fresh_launch();
    open_ready(0);
    tap_pixel(10, 20);
    frames(10);
    m_launch->pause_notice(true);
    ASSERT_TRUE(file_appears("/Progress/Photo0.png"));
    m_launch->quit();
    m_launch.reset();
    const auto before = test_fixtures::folder_tree(m_root / "data");

    full_disk();
    m_in_app_toast = true;
    host_test::LogCapture log;
    launch();
    finish_to_effects();
    click("ShareButton");
    wait(0.6);
    ASSERT_EQ(switcher().shown_screen(), 4) << "the share screen, from the work in memory";
    auto& share = *world().find_any("ShareScreen")->get_component<app::ShareScreen>();
    ASSERT_FALSE(share.sharePath.empty());
    EXPECT_TRUE(fs::is_regular_file(share.sharePath));
    EXPECT_EQ(fs::path(share.sharePath).string().rfind((m_root / "data").string(), 0),
              std::string::npos)
        << "the copy lies outside the data folder: " << share.sharePath;
    ASSERT_NE(share.sharePlaneMat, nullptr);
    ASSERT_TRUE(share.sharePlaneMat->texture);
    EXPECT_EQ(share.sharePlaneMat->texture->width(), app::ShareScreen::k_work_side);
    click("SaveShareButton");
    frames(2);
    EXPECT_EQ(calls_starting("gallery save"),
              std::vector<std::string>{"gallery save file=" + share.sharePath +
                                       " album=ColoringPagesGallery"});
    click("DefaultShareButton");
    frames(2);
    EXPECT_EQ(calls_starting("share file=").size(), 1u);
    // Back to the effects and on to the share screen again: a copy of its own.
    const std::string first_copy = share.sharePath;
    click("BackButton");
    wait(0.6);
    click("ShareButton");
    wait(0.6);
    ASSERT_EQ(switcher().shown_screen(), 4);
    EXPECT_NE(share.sharePath, first_copy);
    m_launch->pause_notice(true);
    m_launch->pause_notice(false);
    click("HomeButton");
    wait(1);
    m_launch->quit();
    m_launch.reset();

    EXPECT_EQ(test_fixtures::tree_changes(before, test_fixtures::folder_tree(m_root / "data")), "");
    std::vector<std::string> storage_lines;
    for (const auto& line : log.lines()) {
        if (line.find("storage") != std::string::npos ||
            line.find("not saved") != std::string::npos ||
            line.find("not written") != std::string::npos ||
            line.find("not made") != std::string::npos ||
            line.find("read-only") != std::string::npos) {
            storage_lines.push_back(line);
        }
    }
    ASSERT_EQ(storage_lines.size(), 1u) << "one line says that nothing is saved:\n"
                                        << ::testing::PrintToString(storage_lines);
    EXPECT_EQ(storage_lines[0].rfind("storage: ", 0), 0u) << storage_lines[0];
}

} // namespace
