// My works in the app: the tiles of the stored works in their order, a tap that reopens a work,
// delete mode and what the last delete of a picture takes with it, stray and damaged files.

#include "engine/work_storage.h"
#include "fixtures/log_capture.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "paint_fixture.h"
#include "screens/my_works_screen.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

class MyWorksTest : public PaintApp {
protected:
    void store_work(int a, int k) {
        const auto png = app_test::fixture_png();
        ASSERT_TRUE(data().write_file(ws::finished_path(a, k), png).ok());
        ASSERT_TRUE(data().write_file(ws::finished_for_loading_path(a, k), png).ok());
    }
    void store_progress(int a) {
        ASSERT_TRUE(data().write_file(ws::progress_path(a), app_test::fixture_png()).ok());
        ws::set_marker(settings(), ws::progres_key(a));
        ws::set_marker(settings(), ws::finished_tex_key(a));
    }
    void show_my_works() {
        wait(0.3);
        click("MyWorksButton");
        frames(2);
        ASSERT_EQ(switcher().shown_screen(), 1);
    }
    app::MyWorksScreen& screen() {
        return *world().find_any("MyWorksScreen")->get_component<app::MyWorksScreen>();
    }
    std::vector<std::string> tile_names() {
        std::vector<std::string> names;
        for (host::Node* t : screen().tiles()) {
            if (t) {
                names.push_back(t->name());
            }
        }
        return names;
    }
    bool cross_shown(const std::string& id) { return world().find("DeleteFromMyWorks-" + id); }
};

TEST_F(MyWorksTest, TilesFollowPictureThenInstanceAndStrayNamesAreSkipped) {
    launch();
    store_work(3, 10);
    store_work(3, 2);
    store_work(0, 0);
    for (const char* stray :
         {"/Finished/3/Photo.png", "/Finished/3/PhotoABC.png", "/Finished/3/notes.txt"}) {
        ASSERT_TRUE(data().write_file(stray, std::vector<std::uint8_t>{1, 2}).ok());
    }
    ASSERT_TRUE(data().create_folder("/Finished/3/Photo4.png").ok());
    show_my_works();
    EXPECT_EQ(tile_names(),
              (std::vector<std::string>{"PaintsBoxes-0/0", "PaintsBoxes-3/2", "PaintsBoxes-3/10"}));
    EXPECT_EQ(screen().numFinished, 3);
    EXPECT_FALSE(world().find("NoWorks"));
    for (host::Node* t : screen().tiles()) {
        auto* picture = t->child(3)->get_component<host::SpriteRenderer>();
        EXPECT_NE(picture->texture, nullptr) << t->name() << " shows its work";
    }
}

TEST_F(MyWorksTest, WithoutWorksTheLabelAndTheFirstPictureAreOffered) {
    launch();
    show_my_works();
    EXPECT_TRUE(world().find("NoWorks"));
    EXPECT_TRUE(tile_names().empty());
    click("StartColoringButton");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
}

TEST_F(MyWorksTest, ATapReopensTheWorkForPaintingButAHeldPressDoesNot) {
    launch();
    store_work(0, 1);
    show_my_works();
    click("PaintsBoxes-0/1", 12); // held for 0.2 s
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 1) << "a press held 0.15 s or longer is no tap";
    click("PaintsBoxes-0/1");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    EXPECT_EQ(ScreensControlStatics::textureNumFromMyWorks, 1);
    EXPECT_TRUE(ScreensControlStatics::fromMyWorks);
}

// With a real mouse (a desktop) a slow click on a tile still reopens the work; a finger's slow
// press on the same desktop keeps the time limit that tells taps from scrolls.
TEST_F(MyWorksTest, ADesktopMousesSlowClickReopensTheWork) {
    m_desktop = true;
    launch();
    store_work(0, 1);
    show_my_works();
    const host::Vec2 at = ui_point("PaintsBoxes-0/1");
    input().finger_down(0, at);
    frames(12);
    input().finger_up(0, at);
    frames(3);
    EXPECT_EQ(switcher().shown_screen(), 1) << "a finger held 0.2 s is no tap";
    click("PaintsBoxes-0/1", 30); // the mouse held for half a second
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 3);
}

TEST_F(MyWorksTest, DeleteModeRemovesWorksAndTheLastTakesTheProgressAlong) {
    launch();
    store_work(4, 0);
    store_work(4, 1);
    store_progress(4);
    show_my_works();
    EXPECT_FALSE(cross_shown("4/0")) << "crosses only in delete mode";
    click("DeleteButton");
    frames(1);
    ASSERT_TRUE(cross_shown("4/0"));
    click("PaintsBoxes-4/1");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 1) << "in delete mode a tile tap does nothing";

    click("DeleteFromMyWorks-4/0");
    frames(2);
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-4/1"}));
    EXPECT_FALSE(data().exists(ws::finished_path(4, 0)));
    EXPECT_FALSE(data().exists(ws::finished_for_loading_path(4, 0)));
    EXPECT_TRUE(data().exists(ws::progress_path(4))) << "another work of the picture is left";
    EXPECT_TRUE(settings().has(ws::progres_key(4)));

    click("DeleteFromMyWorks-4/1");
    frames(2);
    EXPECT_TRUE(tile_names().empty());
    EXPECT_FALSE(data().exists(ws::progress_path(4)));
    EXPECT_FALSE(settings().has(ws::progres_key(4)));
    EXPECT_FALSE(settings().has(ws::finished_tex_key(4)));
}

TEST_F(MyWorksTest, LeavingInDeleteModeComesBackInTheNormalMode) {
    launch();
    store_work(2, 0);
    show_my_works();
    click("DeleteButton");
    frames(1);
    click("LibraryButton");
    frames(2);
    ASSERT_EQ(switcher().shown_screen(), 0);
    click("MyWorksButton");
    frames(2);
    EXPECT_FALSE(screen().deleteModeActive);
    EXPECT_FALSE(cross_shown("2/0"));
    EXPECT_TRUE(world().find("DeleteButton"));
    EXPECT_FALSE(world().find("FinishDeletingButton"));
    input().key_released("back");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0) << "the back key leads to the library";
}

TEST_F(MyWorksTest, AWorkThatDoesNotDecodeIsSkippedWithOneLine) {
    launch();
    store_work(1, 0);
    ASSERT_TRUE(data().write_file(ws::finished_path(1, 1), std::vector<std::uint8_t>(64, 7)).ok());
    host_test::LogCapture log;
    show_my_works();
    frames(3);
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-1/0"}));
    EXPECT_EQ(world().find("PaintsBoxes-1/1"), nullptr) << "the damaged work is left out";
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) {
                                return line.find("/Finished/1/Photo1.png") != std::string::npos;
                            }),
              1);
}

TEST_F(MyWorksTest, NamesThatDoNotReadAsAWorkNeverReachTheDisk) {
    launch();
    store_work(5, 0);
    show_my_works();
    click("DeleteButton");
    frames(1);
    for (const char* name : {"DeleteFromMyWorks-../5/0", "DeleteFromMyWorks-5/0/../../0",
                             "DeleteFromMyWorks-99/0", "DeleteFromMyWorks-5/"}) {
        screen().DeletePaintBox(name);
        screen().StartPaintBox(std::string("PaintsBoxes-") + (name + 18));
    }
    EXPECT_TRUE(data().exists(ws::finished_path(5, 0)));
    EXPECT_EQ(switcher().shown_screen(), 1);
}

TEST_F(MyWorksTest, TilePicturesAreKeptInTheCacheAndFollowTheirWorks) {
    m_cache_dir = m_root / "cache";
    launch();
    store_work(6, 0);
    store_work(6, 1);
    store_work(7, 0);
    show_my_works();
    frames(3);
    auto picture_of = [&](const std::string& id) {
        return world()
            .find("PaintsBoxes-" + id)
            ->child(3)
            ->get_component<host::SpriteRenderer>()
            ->texture;
    };
    const host::Color32 first = picture_of("6/0")->get_pixel32(2, 2);
    auto cached = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(m_cache_dir / "Tiles", ec)) {
            if (e.path().filename().string()[0] != '.') {
                names.push_back(e.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // The workers write the entries after handing the tiles over.
    for (int i = 0; i < 2000 && cached().size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(cached().size(), 3u);
    EXPECT_TRUE(cached()[0].starts_with("6-0-"));
    EXPECT_TRUE(data().exists(ws::finished_path(6, 0))) << "the user's files are left alone";
    EXPECT_FALSE(data().exists("/Tiles")) << "nothing of the cache beside the user's files";

    // One work changes, one goes, one entry is damaged: a later visit shows each as it is now.
    const auto red = host::Texture2D(64, 64, app_test::k_red).encode_png();
    ASSERT_TRUE(red.ok());
    ASSERT_TRUE(data().write_file(ws::finished_path(6, 0), *red).ok());
    ASSERT_TRUE(data().delete_file(ws::finished_path(7, 0)).ok());
    for (const std::string& name : cached()) {
        if (name.starts_with("6-1-")) {
            std::ofstream(m_cache_dir / "Tiles" / name, std::ios::trunc) << "not a picture";
        }
    }
    launch();
    show_my_works();
    frames(3);
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-6/0", "PaintsBoxes-6/1"}));
    EXPECT_EQ(picture_of("6/0")->get_pixel32(2, 2), app_test::k_red)
        << "the changed work, not its old tile";
    EXPECT_EQ(picture_of("6/1")->get_pixel32(2, 2), first) << "a damaged entry is made again";
    for (int i = 0; i < 2000 && cached().size() != 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(cached().size(), 2u) << "the entries of the gone and the old work are removed";
}

} // namespace
