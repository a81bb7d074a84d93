// My works in the app: the tiles of the stored works in their order, a tap that reopens a work,
// delete mode and what the last delete of a picture takes with it, the delete button only while
// there is a work to delete, stray and damaged files, the undo of a delete and the trash behind
// it, and a grid that stays still in delete mode.

#include "engine/work_storage.h"
#include "engine/work_trash.h"
#include "fixtures/log_capture.h"
#include "host/headless/headless_display.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "paint_fixture.h"
#include "screens/my_works_screen.h"
#include "screens/scroll_view.h"
#include "screens/undo_notice.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

class MyWorksTest : public PaintApp {
protected:
    void store_work(int a, int k) {
        // A work is two files, here with the same content. Deleting it must remove both, so a test
        // that stores one alone is testing something else.
        const auto png = app_test::fixture_png();
        ASSERT_TRUE(data().write_file(ws::finished_path(a, k), png).ok());
        ASSERT_TRUE(data().write_file(ws::finished_for_loading_path(a, k), png).ok());
    }
    void store_progress(int a) {
        // The progress file and two keys belong to the picture, not to one work, and stay until
        // its last work is deleted.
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
            // The list may hold null entries; they are passed over, so the names are those of
            // tiles that exist.
            if (t) {
                names.push_back(t->name());
            }
        }
        return names;
    }
    // The id is picture/instance, as in "4/0". The found node, or null, turns into the answer.
    bool cross_shown(const std::string& id) { return world().find("DeleteFromMyWorks-" + id); }

    // The last work of picture a with its progress and keys, each file with bytes of its own.
    void store_last_work(int a) {
        store_work(a, 0);
        const auto red = host::Texture2D(8, 8, app_test::k_red).encode_png();
        ASSERT_TRUE(red.ok());
        ASSERT_TRUE(data().write_file(ws::finished_for_loading_path(a, 0), *red).ok());
        store_progress(a);
        settings().set_int(ws::finished_tex_key(a), 12);
    }
    // Every file and key that belongs to the work (a, 0) and its picture, as stored now.
    using Kept = std::pair<std::map<std::string, std::vector<std::uint8_t>>,
                           std::map<std::string, std::optional<host::SettingValue>>>;
    Kept kept_of(int a) {
        Kept kept;
        for (const std::string& path :
             {ws::finished_path(a, 0), ws::finished_for_loading_path(a, 0), ws::progress_path(a)}) {
            auto bytes = data().read_file(path);
            kept.first[path] = bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
        }
        for (const std::string& key : {ws::progres_key(a), ws::finished_tex_key(a)}) {
            kept.second[key] = settings().get(key);
        }
        return kept;
    }
    bool none_kept(int a) {
        for (const auto& [path, bytes] : kept_of(a).first) {
            if (!bytes.empty() || data().exists(path)) {
                return false;
            }
        }
        for (const auto& [key, value] : kept_of(a).second) {
            if (value) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::string> trash_batches() {
        return data().list_folders(app::work_trash::k_trash_folder);
    }
    app::UndoNotice& notice() {
        return *world().find_any("UndoNotice")->get_component<app::UndoNotice>();
    }
    // The text of the label `child` of the active node `node`.
    std::string label_of(const std::string& node, const std::string& child) {
        host::Node* n = world().find(node);
        host::Node* c = n ? n->find_in_children(child) : nullptr;
        auto* label = c ? c->get_component<host::TextLabel>() : nullptr;
        return label ? label->text : std::string("(none)");
    }
    void delete_work(const std::string& id) {
        click("DeleteFromMyWorks-" + id);
        frames(2);
    }
};

TEST_F(MyWorksTest, TilesFollowPictureThenInstanceAndStrayNamesAreSkipped) {
    launch();
    // Stored out of order, and with instances 10 and 2, because sorting by text would put Photo10
    // before Photo2. The numbers must be compared as numbers.
    store_work(3, 10);
    store_work(3, 2);
    store_work(0, 0);
    for (const char* stray :
         {"/Finished/3/Photo.png", "/Finished/3/PhotoABC.png", "/Finished/3/notes.txt"}) {
        ASSERT_TRUE(data().write_file(stray, std::vector<std::uint8_t>{1, 2}).ok());
    }
    // The name is that of a proper work, instance 4, but it is a folder; a check of names alone
    // would make a tile of it.
    ASSERT_TRUE(data().create_folder("/Finished/3/Photo4.png").ok());
    show_my_works();
    EXPECT_EQ(tile_names(),
              (std::vector<std::string>{"PaintsBoxes-0/0", "PaintsBoxes-3/2", "PaintsBoxes-3/10"}));
    EXPECT_EQ(screen().numFinished, 3);
    EXPECT_FALSE(world().find("NoWorks"));
    for (host::Node* t : screen().tiles()) {
        // The tile's fourth child carries the picture of the work.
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
    // Twelve frames at 60 a second make the 0.2 s; the limit of 0.15 s is nine. The held press
    // comes first because the short one leaves the screen.
    click("PaintsBoxes-0/1", 12); // held for 0.2 s
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 1) << "a press held 0.15 s or longer is no tap";
    click("PaintsBoxes-0/1");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    // Both numbers come from the tile's name: "0/1" gives picture 0 and instance 1.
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
    // Two works of one picture, so that the first delete leaves one behind and the second is the
    // last.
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
    // The tile goes at once, without the screen being shown again, and delete mode stays on: the
    // next cross is clicked directly.
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-4/1"}));
    EXPECT_FALSE(data().exists(ws::finished_path(4, 0)));
    EXPECT_FALSE(data().exists(ws::finished_for_loading_path(4, 0)));
    EXPECT_TRUE(data().exists(ws::progress_path(4))) << "another work of the picture is left";
    EXPECT_TRUE(settings().has(ws::progres_key(4)));

    // No work of picture 4 is left after this, so its progress and both keys must go too. Were a
    // key to stay, the library would go on treating the picture as begun.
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
    // The mode, the crosses and the pair of buttons must agree: outside delete mode the button
    // that starts it is shown and the one that ends it is not.
    EXPECT_FALSE(screen().deleteModeActive);
    EXPECT_FALSE(cross_shown("2/0"));
    EXPECT_TRUE(world().find("DeleteButton"));
    EXPECT_FALSE(world().find("FinishDeletingButton"));
    input().key_released("back");
    frames(2);
    EXPECT_EQ(switcher().shown_screen(), 0) << "the back key leads to the library";
}

TEST_F(MyWorksTest, TheDeleteButtonShowsOnlyWhileThereIsAWorkToDelete) {
    auto delete_buttons = [&] {
        return std::pair{world().find("DeleteButton") != nullptr,
                         world().find("FinishDeletingButton") != nullptr};
    };
    launch();
    show_my_works();
    EXPECT_EQ(delete_buttons(), std::pair(false, false)) << "no works: nothing to delete";

    // A work whose file does not read leaves no tile, so nothing to delete either.
    ASSERT_TRUE(data().write_file(ws::finished_path(1, 0), std::vector<std::uint8_t>(64, 7)).ok());
    launch();
    show_my_works();
    frames(3);
    ASSERT_TRUE(tile_names().empty());
    EXPECT_EQ(delete_buttons(), std::pair(false, false)) << "only a damaged work";

    store_work(3, 0);
    store_work(3, 1);
    launch();
    show_my_works();
    frames(3);
    EXPECT_EQ(delete_buttons(), std::pair(true, false)) << "works: the delete button is back";
    click("DeleteButton");
    frames(1);
    EXPECT_EQ(delete_buttons(), std::pair(false, true));
    click("DeleteFromMyWorks-3/0");
    frames(2);
    EXPECT_TRUE(screen().deleteModeActive) << "a work is left to delete";
    EXPECT_EQ(delete_buttons(), std::pair(false, true));

    // With the last work gone, delete mode ends and there is no way back into it.
    click("DeleteFromMyWorks-3/1");
    frames(2);
    ASSERT_TRUE(tile_names().empty());
    EXPECT_FALSE(screen().deleteModeActive);
    EXPECT_EQ(delete_buttons(), std::pair(false, false));
    click("LibraryButton");
    frames(2);
    click("MyWorksButton");
    frames(2);
    EXPECT_EQ(delete_buttons(), std::pair(false, false)) << "also when shown again";
}

TEST_F(MyWorksTest, AWorkThatDoesNotDecodeIsSkippedWithOneLine) {
    launch();
    store_work(1, 0);
    // The name is right, so the file gets past the check of names and fails when decoded: 64 bytes
    // of 7 do not begin like a PNG.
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
    // In turn: a step out of the folder, a good start with more behind it, a picture number beyond
    // the thirty, and an instance left empty. The whole name has to read as a work.
    for (const char* name : {"DeleteFromMyWorks-../5/0", "DeleteFromMyWorks-5/0/../../0",
                             "DeleteFromMyWorks-99/0", "DeleteFromMyWorks-5/"}) {
        // Called directly, since no tile or cross bears such a name to be clicked.
        screen().DeletePaintBox(name);
        // 18 is the length of "DeleteFromMyWorks-", so "DeleteFromMyWorks-99/0" leaves "99/0" and
        // becomes "PaintsBoxes-99/0".
        screen().StartPaintBox(std::string("PaintsBoxes-") + (name + 18));
    }
    EXPECT_TRUE(data().exists(ws::finished_path(5, 0)));
    EXPECT_EQ(switcher().shown_screen(), 1);
}

TEST_F(MyWorksTest, TilePicturesAreKeptInTheCacheAndFollowTheirWorks) {
    // Must be set before the launch, which starts the app with this cache folder.
    m_cache_dir = m_root / "cache";
    launch();
    store_work(6, 0);
    store_work(6, 1);
    store_work(7, 0);
    show_my_works();
    frames(3);
    // Looks the tile up anew at each call, so it can be used again after the second launch, when
    // the earlier nodes are gone.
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
        // With the error code, a Tiles folder that is not there yet gives an empty list instead of
        // an exception. Names that begin with a dot are not counted as entries.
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
        // Real time, because stepping frames does not wait for the workers. At most 2000 * 5 ms =
        // 10 s, and the count is asserted afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(cached().size(), 3u);
    EXPECT_TRUE(cached()[0].starts_with("6-0-"));
    EXPECT_TRUE(data().exists(ws::finished_path(6, 0))) << "the user's files are left alone";
    EXPECT_FALSE(data().exists("/Tiles")) << "nothing of the cache beside the user's files";

    // One work changes, one goes, one entry is damaged: a later visit shows each as it is now.
    const auto red = host::Texture2D(64, 64, app_test::k_red).encode_png();
    ASSERT_TRUE(red.ok());
    // Only the finished picture is rewritten, in a plain red that the first picture does not have,
    // so an old tile would show in the pixel.
    ASSERT_TRUE(data().write_file(ws::finished_path(6, 0), *red).ok());
    ASSERT_TRUE(data().delete_file(ws::finished_path(7, 0)).ok());
    // The names were gathered into a vector beforehand, so overwriting a file does not disturb the
    // loop.
    for (const std::string& name : cached()) {
        if (name.starts_with("6-1-")) {
            std::ofstream(m_cache_dir / "Tiles" / name, std::ios::trunc) << "not a picture";
        }
    }
    // Data and cache folders survive the launch, so the second visit meets the entries of the
    // first.
    launch();
    show_my_works();
    frames(3);
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-6/0", "PaintsBoxes-6/1"}));
    EXPECT_EQ(picture_of("6/0")->get_pixel32(2, 2), app_test::k_red)
        << "the changed work, not its old tile";
    EXPECT_EQ(picture_of("6/1")->get_pixel32(2, 2), first) << "a damaged entry is made again";
    // Waits for the removals as well: three old entries, less those of the gone work and of the
    // old 6/0, plus one for the new 6/0, leave two.
    for (int i = 0; i < 2000 && cached().size() != 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(cached().size(), 2u) << "the entries of the gone and the old work are removed";
}

TEST_F(MyWorksTest, UndoPutsTheDeletedWorkBackWithEveryFileAndKeyAsItWas) {
    launch();
    store_last_work(4);
    store_work(5, 0);
    show_my_works();
    click("DeleteButton");
    frames(1);
    const Kept before = kept_of(4);
    const host::Vec2 cell = ui_point("PaintsBoxes-4/0");

    delete_work("4/0");
    EXPECT_FALSE(world().find("PaintsBoxes-4/0")) << "the deleted tile is gone at once";
    EXPECT_TRUE(none_kept(4)) << "files and keys are out of the app's places";
    EXPECT_EQ(trash_batches().size(), 1u);
    ASSERT_TRUE(notice().showing());
    EXPECT_EQ(label_of("DeletedNotice", "Text"), "Deleted");
    EXPECT_EQ(label_of("UndoDeleteButton", "Label"), "UNDO");

    click("UndoDeleteButton");
    frames(2);
    EXPECT_EQ(kept_of(4), before) << "byte for byte, keys with their values";
    EXPECT_FALSE(notice().showing());
    EXPECT_TRUE(trash_batches().empty());
    ASSERT_TRUE(world().find("PaintsBoxes-4/0"));
    EXPECT_EQ(ui_point("PaintsBoxes-4/0"), cell) << "back in its own cell";
    EXPECT_TRUE(cross_shown("4/0")) << "still in delete mode";
    auto* picture =
        world().find("PaintsBoxes-4/0")->child(3)->get_component<host::SpriteRenderer>();
    EXPECT_NE(picture->texture, nullptr) << "the tile shows its work again";

    // The work counts as before: deleted again, it goes with its progress as the last one.
    delete_work("4/0");
    EXPECT_TRUE(none_kept(4));
}

// Deleting the only work ends delete mode and hides the delete button; its undo brings both
// the work and the button back.
TEST_F(MyWorksTest, UndoingTheDeleteOfTheOnlyWorkBringsBackTheDeleteButton) {
    launch();
    store_last_work(8);
    show_my_works();
    click("DeleteButton");
    frames(1);
    delete_work("8/0");
    EXPECT_FALSE(screen().deleteModeActive);
    EXPECT_FALSE(world().find("DeleteButton"));
    ASSERT_TRUE(notice().showing());
    click("UndoDeleteButton");
    frames(2);
    EXPECT_EQ(tile_names(), std::vector<std::string>{"PaintsBoxes-8/0"});
    EXPECT_TRUE(world().find("DeleteButton"));
    EXPECT_FALSE(cross_shown("8/0"));
}

TEST_F(MyWorksTest, TheNoticeEndsAfterFiveSecondsAndTheTrashIsEmptied) {
    launch();
    store_last_work(6);
    show_my_works();
    click("DeleteButton");
    frames(1);
    delete_work("6/0");
    wait(app::UndoNotice::k_shown_seconds - 0.2);
    EXPECT_TRUE(notice().showing());
    EXPECT_EQ(trash_batches().size(), 1u);
    wait(0.3);
    EXPECT_FALSE(notice().showing());
    EXPECT_TRUE(trash_batches().empty());
    EXPECT_TRUE(none_kept(6));
    EXPECT_FALSE(world().find("UndoDeleteButton"));
}

TEST_F(MyWorksTest, LeavingTheScreenEmptiesTheTrash) {
    launch();
    store_last_work(7);
    show_my_works();
    click("DeleteButton");
    frames(1);
    delete_work("7/0");
    ASSERT_EQ(trash_batches().size(), 1u);
    click("LibraryButton");
    frames(2);
    EXPECT_TRUE(trash_batches().empty());
    EXPECT_TRUE(none_kept(7));
    click("MyWorksButton");
    frames(2);
    EXPECT_FALSE(notice().showing()) << "nothing is left to undo";
}

TEST_F(MyWorksTest, ASecondDeleteEmptiesTheFirstAndUndoBringsBackTheSecond) {
    launch();
    store_last_work(1);
    store_last_work(2);
    show_my_works();
    click("DeleteButton");
    frames(1);
    const Kept second = kept_of(2);
    delete_work("1/0");
    delete_work("2/0");
    EXPECT_EQ(trash_batches().size(), 1u);
    click("UndoDeleteButton");
    frames(2);
    EXPECT_EQ(kept_of(2), second);
    EXPECT_TRUE(none_kept(1)) << "the first delete is for good";
    EXPECT_TRUE(trash_batches().empty());
    EXPECT_EQ(tile_names(), std::vector<std::string>{"PaintsBoxes-2/0"});
}

// The app stops during a delete (the disk takes nothing more, as when it is killed there) and
// starts again: the work is wholly in place, or wholly gone once the delete had completed, and
// the trash is empty. The stops: before the first change, after the manifest only, after every
// rename but before the manifest that completes the delete, and after it (the notice still
// shown). Each restart is the launch of the next case; the trash's own tests stop at every
// change.
TEST_F(MyWorksTest, AStartAfterAStopDuringADeleteFindsTheWorkWholeOrGone) {
    constexpr int k_changes = 5; // its manifest, three renames, the manifest that completes it
    launch();
    for (int allowed : {0, 1, k_changes - 1, k_changes}) {
        SCOPED_TRACE(std::to_string(allowed) + " changes made");
        store_last_work(3);
        const Kept before = kept_of(3);
        show_my_works();
        click("DeleteButton");
        frames(1);
        int left = allowed;
        data().set_change_hook([&left] { return left-- > 0; });
        delete_work("3/0");
        EXPECT_EQ(world().find("PaintsBoxes-3/0") != nullptr, allowed < k_changes)
            << "a delete that did not complete keeps its tile";
        launch(); // the stopped app's end writes nothing either
        if (allowed < k_changes) {
            EXPECT_EQ(kept_of(3), before);
        } else {
            EXPECT_TRUE(none_kept(3));
        }
        EXPECT_TRUE(trash_batches().empty());
    }
}

// A work whose copy for loading is missing (lost, or left by a version that numbered the two
// folders apart) would reopen some other picture, and finishing that would be stored over it.
// The next start sets it aside, kept byte for byte under another name; whole works stay.
TEST_F(MyWorksTest, AWorkWithoutItsCopyForLoadingIsSetAsideAtTheNextStart) {
    launch();
    store_work(2, 0);
    store_work(2, 1);
    store_work(4, 0);
    ASSERT_TRUE(data().delete_file(ws::finished_for_loading_path(2, 1)).ok());
    ASSERT_TRUE(data().delete_file(ws::finished_for_loading_path(4, 0)).ok());
    const auto lone_bytes = data().read_file(ws::finished_path(2, 1));
    ASSERT_TRUE(lone_bytes.ok());

    host_test::LogCapture log;
    launch();
    EXPECT_TRUE(log.mentions("set aside 2 works whose copy for loading is missing"));
    EXPECT_FALSE(data().exists(ws::finished_path(2, 1)));
    EXPECT_FALSE(data().exists(ws::finished_path(4, 0)));
    EXPECT_TRUE(data().exists(ws::finished_path(2, 0)));
    EXPECT_TRUE(data().exists(ws::finished_for_loading_path(2, 0)));
    std::vector<std::vector<std::uint8_t>> kept;
    for (const auto& entry :
         std::filesystem::directory_iterator(data().full_path(ws::finished_folder(2)))) {
        if (entry.path().filename().string().starts_with("Photo1.png.bad-")) {
            std::ifstream in(entry.path(), std::ios::binary);
            kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    ASSERT_EQ(kept.size(), 1u) << "the lone work is kept, not deleted";
    EXPECT_EQ(kept[0], *lone_bytes);
    show_my_works();
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-2/0"}));
    // The next work of picture 2 takes the free number, beside the kept one.
    EXPECT_EQ(ws::next_work_instance(data(), 2), 1);
}

TEST_F(MyWorksTest, ATapWhereADeletedTileWasFindsNothingUntilDeleteModeEnds) {
    launch();
    for (int a = 0; a < 5; ++a) {
        store_work(a, 0);
    }
    show_my_works();
    click("DeleteButton");
    frames(1);
    const host::Vec2 third_cross = ui_point("DeleteFromMyWorks-2/0");
    const host::Vec2 third_cell = ui_point("PaintsBoxes-2/0");
    const host::Vec2 fourth_cell = ui_point("PaintsBoxes-3/0");
    mouse_tap(third_cross);
    frames(1);
    mouse_tap(third_cross);
    frames(1);
    EXPECT_TRUE(data().exists(ws::finished_path(3, 0))) << "the fourth work is not deleted";
    EXPECT_FALSE(data().exists(ws::finished_path(2, 0)));
    ASSERT_TRUE(world().find("PaintsBoxes-3/0"));
    EXPECT_EQ(ui_point("PaintsBoxes-3/0"), fourth_cell) << "no tile moves in delete mode";

    click("FinishDeletingButton");
    frames(1);
    EXPECT_EQ(ui_point("PaintsBoxes-3/0"), third_cell) << "the grid closes up after";
    EXPECT_EQ(tile_names(), (std::vector<std::string>{"PaintsBoxes-0/0", "PaintsBoxes-1/0",
                                                      "PaintsBoxes-3/0", "PaintsBoxes-4/0"}));
}

// A long list in a view two rows (six tiles) high: thirty works, each a tiny picture of its own
// colour, drawn on the headless display.
class MyWorksLongListTest : public MyWorksTest {
protected:
    static constexpr int k_works = 30;

    void start() {
        auto made = host::HeadlessDisplay::create(540, 960);
        ASSERT_TRUE(made.ok()) << made.error();
        m_display = std::move(made.value());
        launch();
        world().services().renderer = &m_display->renderer();
        for (int a = 0; a < k_works; ++a) {
            const auto png = host::Texture2D(8, 8, {static_cast<std::uint8_t>(8 * a), 90, 160, 255})
                                 .encode_png();
            ASSERT_TRUE(png.ok());
            ASSERT_TRUE(data().write_file(ws::finished_path(a, 0), *png).ok());
            ASSERT_TRUE(data().write_file(ws::finished_for_loading_path(a, 0), *png).ok());
        }
        // The list is built when the screen is first shown; the view is narrowed before.
        app::ScrollView& scroll = *screen().rectScroll;
        scroll.view_bottom = scroll.view_top - 2 * screen().cell_step_y + 0.05f;
        show_my_works();
    }
    host::Texture2D* picture(std::size_t i) {
        return screen().tiles()[i]->child(3)->get_component<host::SpriteRenderer>()->texture.get();
    }
    // Frames, in real time, until `done` (the pictures are made on worker threads).
    void until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Whether tiles first .. last - 1 show their pictures.
    bool shown(std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            if (!picture(i)) {
                return false;
            }
        }
        return true;
    }
    std::vector<std::uint8_t> draw() {
        m_display->renderer().render(world());
        auto shot = m_display->renderer().screenshot();
        EXPECT_TRUE(shot.ok());
        return shot.ok() ? std::move(shot.value().rgba) : std::vector<std::uint8_t>{};
    }

    std::unique_ptr<host::HeadlessDisplay> m_display;
};

TEST_F(MyWorksLongListTest, EveryTileIsThereWithItsNameAndPlaceButOnlyNearOnesHavePictures) {
    start();
    std::vector<std::string> names;
    for (int a = 0; a < k_works; ++a) {
        names.push_back("PaintsBoxes-" + std::to_string(a) + "/0");
    }
    EXPECT_EQ(tile_names(), names);
    for (std::size_t i = 0; i < screen().tiles().size(); ++i) {
        host::Node* tile = screen().tiles()[i];
        EXPECT_NE(tile->get_component<host::BoxCollider>(), nullptr) << tile->name();
        EXPECT_EQ(tile->child(4)->name(), "DeleteFromMyWorks-" + std::to_string(i) + "/0");
        if (i >= 3) {
            EXPECT_LT(tile->local_position.y, screen().tiles()[i - 3]->local_position.y)
                << tile->name() << " is a row below";
        }
    }
    EXPECT_TRUE(shown(0, 6)) << "the first frame shows the tiles in view";
    // The row below the view comes next; the rows beyond it are not made at all.
    until([&] { return shown(6, 9); });
    for (std::size_t i = 12; i < k_works; ++i) {
        EXPECT_EQ(picture(i), nullptr) << screen().tiles()[i]->name();
    }
}

TEST_F(MyWorksLongListTest, FarTilesLetTheirPicturesGoAndShowThemAgainAsBefore) {
    start();
    until([&] { return shown(0, 9); });
    const std::vector<std::uint8_t> before = draw();

    app::ScrollView& scroll = *screen().rectScroll;
    scroll.set_offset(scroll.limit);
    until([&] { return shown(k_works - 6, k_works); });
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(picture(i), nullptr) << screen().tiles()[i]->name() << " let its picture go";
        EXPECT_TRUE(screen().tiles()[i]->child(0)->active_self())
            << "and shows the paper, as while its picture was made";
    }

    scroll.set_offset(0);
    until([&] { return shown(0, 6); });
    EXPECT_EQ(picture(0)->get_pixel32(1, 1), (host::Color32{0, 90, 160, 255}));
    EXPECT_FALSE(screen().tiles()[0]->child(0)->active_self());
    EXPECT_TRUE(draw() == before) << "the view looks as it did before it scrolled away";
}

} // namespace
