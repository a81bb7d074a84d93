// The share screen in the app: the share copies and their numbers, the target buttons chosen
// by the installed apps and spread in equal cells, what each button asks of the platform, the
// app's own chooser where there is no share sheet, and the ways on (back, next).

#include "engine/work_storage.h"
#include "finishing/share_screen.h"
#include "host/renderers.h"
#include "paint_fixture.h"
#include "session/app_statics.h"
#include "shell/communication.h"
#include "shell/toast_notice.h"

#include <algorithm>
#include <cmath>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

// Fixture for the share screen tests. A test notes the length of the platform's call log, presses
// something, and then reads what was added with calls_from(), so calls made while launching or
// painting do not count.
class ShareScreenApp : public PaintApp {
protected:
    // Finishes picture 0 and goes on to the share screen through the photo effects.
    void finish_and_share() { finish_to_share(); }
    // Looks the node up on each call instead of keeping a pointer, so the reference stays right
    // after a new launch or a scene load. The main scene must be loaded, because the result of
    // find_any() is used unchecked.
    app::ShareScreen& screen() {
        return *world().find_any("ShareScreen")->get_component<app::ShareScreen>();
    }
    // The platform's calls from `from` on that start with `prefix`.
    std::vector<std::string> calls_from(std::size_t from, const std::string& prefix = "") {
        std::vector<std::string> out;
        for (std::size_t i = from; i < m_platform->calls.size(); ++i) {
            // rfind with position 0 tests for a prefix: it matches at the start of the call or not
            // at all. The empty default prefix matches every call.
            if (m_platform->calls[i].rfind(prefix, 0) == 0) {
                out.push_back(m_platform->calls[i]);
            }
        }
        return out;
    }
    // The screen's path fields hold full paths while work_storage gives paths relative to the data
    // folder, so expected values go through here before they are compared.
    std::string full(const std::string& rel) { return data().full_path(rel).string(); }
};

// Follows two showings in one launch: the first takes number 5001, the second 5002. The copy is
// compared byte for byte with the stored work, so a copy encoded anew with other bytes would fail
// too.
TEST_F(ShareScreenApp, EachShowingCopiesTheWorkUnderTheNextShareNumber) {
    launch();
    finish_and_share();
    const auto work = data().read_file(ws::finished_path(0, 0));
    ASSERT_TRUE(work.ok());
    EXPECT_EQ(screen().sharePath, full(ws::sharing_path(5001)));
    EXPECT_EQ(screen().slikaZaPrikazPath, full(ws::finished_path(0, 0)));
    auto copy = data().read_file(ws::sharing_path(5001));
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(*copy, *work);
    auto* plane = world().find("SharePlane")->get_component<host::SpriteRenderer>();
    ASSERT_NE(plane->texture, nullptr);
    EXPECT_EQ(plane->texture->width(), 1024);

    // Back from the share screen leads to screen 11, and pressing its share button there finishes
    // the picture a second time. That is why both the share number and the instance number go up
    // by one.
    input().key_released("back");
    frames(2);
    ASSERT_EQ(switcher().shown_screen(), 11);
    click("ShareButton");
    wait(0.6);
    EXPECT_EQ(settings().get_int("indexFinalShare"), 5002);
    EXPECT_EQ(screen().sharePath, full(ws::sharing_path(5002)));
    EXPECT_TRUE(data().exists(ws::sharing_path(5002)));
    EXPECT_EQ(settings().get_int("ImageNumForShare"), 1) << "a second finish is instance 1";
}

// The settings were reset but the files kept: the numbers the counter gives are taken by old
// copies (and one by a link out of the data folder), which are passed over and left as they
// are, so that the old picture is never what is shared.
TEST_F(ShareScreenApp, AShareNumberTakenOnDiskIsPassedOverAndTheOldCopyKept) {
    launch();
    // Four bytes that are no picture are enough, since this file is compared and never shown. If
    // number 5001 were used again, the comparison at the end would find a whole picture here
    // instead.
    const std::vector<std::uint8_t> old{1, 2, 3, 4};
    ASSERT_TRUE(data().write_file(ws::sharing_path(5001), old).ok());
    const auto outside = m_root / "outside.png";
    { std::ofstream(outside) << "outside"; }
    // A write to 5002.png would follow the link and change the file outside the data folder, so
    // the link has to count as a taken number just as a plain file does.
    std::filesystem::create_symlink(outside, data().full_path("/ImagesForSharing") / "5002.png");
    finish_and_share();
    // 5001 is a file and 5002 a link, so the first free number is 5003. The counter must be stored
    // as 5003 as well, not as the 5001 it would have given with an empty folder.
    EXPECT_EQ(screen().sharePath, full(ws::sharing_path(5003)));
    EXPECT_EQ(settings().get_int("indexFinalShare"), 5003);
    const auto work = data().read_file(ws::finished_path(0, 0));
    const auto copy = data().read_file(ws::sharing_path(5003));
    ASSERT_TRUE(work.ok() && copy.ok());
    EXPECT_EQ(*copy, *work);
    EXPECT_EQ(data().read_file(ws::sharing_path(5001)).value(), old);
    // Seven bytes is the length of the word "outside" written above, so nothing was written
    // through the link.
    EXPECT_EQ(std::filesystem::file_size(outside), 7u);
}

// After a damaged settings file is moved aside the counter starts again, and the next showing
// still copies the work just stored under a number of its own.
TEST_F(ShareScreenApp, AfterTheSettingsAreLostTheNextShareNumberIsPastTheCopiesOnDisk) {
    launch();
    finish_and_share();
    // The bytes are kept in memory because the test needs them twice at the end: to show that the
    // old copy is unchanged and that the new copy differs from it.
    const auto first = data().read_file(ws::sharing_path(5001)).value();
    // Ends the running app before its files are changed, so that it neither holds the database
    // open nor writes to it after the damage.
    m_launch.reset();
    {
        // The inner block closes the stream, which puts the text on disk before the next launch
        // reads it. Opening with trunc drops the old content, so no valid header is left.
        std::ofstream damage(m_root / "data" / "settings.db", std::ios::binary | std::ios::trunc);
        damage << "this is not a database at all, and it is long enough to be read as a header";
    }
    // SQLite keeps recent commits in the -wal file beside the database. It goes too, so that the
    // old settings cannot come back from it. remove() does not throw when there is no such file.
    std::filesystem::remove(m_root / "data" / "settings.db-wal");
    launch();
    // Checks the premise: if the counter had survived, 5002 would follow from counting on, and the
    // test would say nothing about the copies on disk.
    ASSERT_FALSE(settings().has("indexFinalShare"));
    open_ready(0);
    // Paints another spot, so the new work differs from the first one. The last check of this test
    // depends on that difference.
    tap_pixel(40, 10);
    frames(10);
    click("ShareButton");
    wait(1);
    ASSERT_EQ(switcher().shown_screen(), 11);
    click("ShareButton");
    wait(0.6);
    ASSERT_EQ(switcher().shown_screen(), 4);
    EXPECT_EQ(screen().sharePath, full(ws::sharing_path(5002)));
    EXPECT_EQ(data().read_file(ws::sharing_path(5001)).value(), first);
    // The path is read from the screen, so the test need not assume which instance number the work
    // got. Cutting off the root's length turns the full path into the relative one read_file()
    // takes: with root "/tmp/d", "/tmp/d/x.png" becomes "/x.png".
    const auto work =
        data().read_file(screen().slikaZaPrikazPath.substr(data().root().string().size()));
    const auto copy = data().read_file(ws::sharing_path(5002));
    ASSERT_TRUE(work.ok() && copy.ok());
    EXPECT_EQ(*copy, *work);
    EXPECT_NE(*copy, first) << "the new painting is shared, not the old one";
}

TEST_F(ShareScreenApp, TheInstalledAppsChooseTheButtonsWhichFillEqualCells) {
    struct Case {
        std::vector<std::string> installed;
        std::vector<std::string> shown; // in order along the row
    };
    // Save and the default share show in each case, even with nothing installed. The last case has
    // four apps but five buttons: the fourth app sets the HasVK marker checked below and gets no
    // button.
    const Case cases[] = {
        {{}, {"SaveShareButton", "DefaultShareButton"}},
        {{"com.facebook.katana", "com.instagram.android"},
         {"SaveShareButton", "FaceShareButton", "InstagramButton", "DefaultShareButton"}},
        {{"com.facebook.katana", "com.twitter.android", "com.instagram.android",
          "com.vkontakte.android"},
         {"SaveShareButton", "FaceShareButton", "TwitterShareButton", "InstagramButton",
          "DefaultShareButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.size());
        launch();
        m_platform->installed = {c.installed.begin(), c.installed.end()};
        // The hub checks the apps on start and again on each return to the app.
        m_launch->pause_notice(true);
        m_launch->pause_notice(false);
        frames(3);
        EXPECT_EQ(settings().has("HasVK"),
                  std::count(c.installed.begin(), c.installed.end(), "com.vkontakte.android") > 0);
        // Shows the screen directly, with no picture finished first, since only the choice and the
        // places of the buttons are checked here.
        switcher().EnableScreen(4);
        frames(2);
        std::vector<std::string> shown;
        std::vector<float> xs;
        // buttonsArray is read in its own order, so comparing the names also checks the order
        // along the row, and xs[i] belongs to the i-th button.
        for (host::Node* b : screen().buttonsArray) {
            shown.push_back(b->name());
            xs.push_back(b->world_position().x);
            EXPECT_FLOAT_EQ(b->world_position().y, app::ShareScreen::k_row_y) << b->name();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(screen().numberOfActiveButtons, static_cast<int>(c.shown.size()));
        // Centres of equal cells across the screen less 0.15 on each side.
        const app::ScreenEdges edges = app::screen_edges(world(), *screen().HudCamera);
        const float left = edges.left + 0.15f;
        // With edges at -3 and 3 and two buttons, left is -2.85 and a cell is 5.7 / 2 = 2.85 wide,
        // so the centres are at -1.425 and 1.425.
        const float cell = (edges.right - 0.15f - left) / static_cast<float>(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], left + cell / 2 + cell * static_cast<float>(i), 1e-4) << i;
        }
    }
}

TEST_F(ShareScreenApp, EachButtonAsksThePlatformForItsTargetWithTheShareCopy) {
    launch();
    m_platform->installed = {"com.facebook.katana", "com.twitter.android", "com.instagram.android"};
    m_launch->pause_notice(true);
    m_launch->pause_notice(false);
    frames(3);
    finish_and_share();
    // Taken after the picture is finished, because the share number is given when the screen
    // shows. The clicks below do not show it again, so one path serves all five cases.
    const std::string file = screen().sharePath;
    struct Case {
        const char* button;
        std::string call;
        std::string event;
    };
    // Calls are compared as whole strings. The default button's call therefore has to end right
    // after "target=", and a call that names an app does not pass for it.
    const Case cases[] = {
        {"FaceShareButton",
         "share file=" + file + " text=Made with Vintaro target=com.facebook.katana",
         "event SHARESLIKE__FACEBOOK"},
        {"TwitterShareButton",
         "share file=" + file + " text=Made with Vintaro target=com.twitter.android",
         "event SHARESLIKE__TWITTER"},
        {"InstagramButton",
         "share file=" + file + " text=Made with Vintaro target=com.instagram.android",
         "event SHARESLIKE_INSTAGRAM"},
        {"DefaultShareButton",
         "share file=" + file + " text=Made with Vintaro target=", "event SHARESLIKE_DEFAULT"},
        {"SaveShareButton", "gallery save file=" + file + " album=ColoringPagesGallery",
         "event Snimljena_Slika_u_Galeriju"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Marked anew for each button, so a call made by an earlier button cannot satisfy a later
        // case.
        const std::size_t from = m_platform->calls.size();
        click(c.button);
        frames(1);
        const auto asked = calls_from(from);
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.call), asked.end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.event), asked.end());
        EXPECT_EQ(switcher().shown_screen(), 4) << "the screen stays";
    }
}

TEST_F(ShareScreenApp, ASaveThatWorkedShowsTheNoticeAndOneThatFailedShowsNothing) {
    launch();
    finish_and_share();
    std::size_t from = m_platform->calls.size();
    click("SaveShareButton");
    frames(1);
    // Comparing the whole list means exactly one notice with this text; a second one would fail.
    EXPECT_EQ(calls_from(from, "toast"),
              std::vector<std::string>{"toast Picture saved to your gallery!"});

    m_platform->gallery_succeeds = false;
    from = m_platform->calls.size();
    click("SaveShareButton");
    frames(1);
    EXPECT_TRUE(calls_from(from, "toast").empty());
    EXPECT_TRUE(calls_from(from, "event").empty());
}

TEST_F(ShareScreenApp, AMissingWorkKeepsThePictureAndNothingIsSharedOrSaved) {
    launch();
    finish_and_share();
    auto* plane = world().find("SharePlane")->get_component<host::SpriteRenderer>();
    // Remembers the texture itself, so the later comparison asks whether the renderer still holds
    // the same one, not whether two pictures look alike.
    const auto shown = plane->texture;
    input().key_released("back");
    frames(2);
    // The work goes away behind the app's back, and the share screen shows again.
    ASSERT_TRUE(data().delete_file(ws::finished_path(0, 0)).ok());
    // Goes straight to the share screen. The share button of screen 11 would store a new work, and
    // then the file would not be missing.
    switcher().EnableScreen(4);
    frames(2);
    EXPECT_EQ(plane->texture, shown) << "the picture shown before stays";
    // The first showing took 5001, so 5002 is the number a second copy would have had.
    EXPECT_FALSE(data().exists(ws::sharing_path(5002))) << "no copy of a file that is not there";
    const std::size_t from = m_platform->calls.size();
    click("SaveShareButton");
    click("DefaultShareButton");
    frames(1);
    EXPECT_TRUE(calls_from(from, "gallery").empty());
    EXPECT_TRUE(calls_from(from, "share").empty());
}

TEST_F(ShareScreenApp, WithoutAShareSheetTheAppListsTheAppsAndOpensTheChosenOne) {
    launch();
    m_platform->share_sheet_available = false;
    // Given out of alphabetical order on purpose: Viewer comes first here but must be second in
    // the chooser.
    m_platform->share_targets = {{"viewer.desktop", "Viewer"}, {"editor.desktop", "Editor"}};
    finish_and_share();
    click("DefaultShareButton");
    frames(1);
    ASSERT_NE(world().find("ShareChooser"), nullptr) << "the chooser opens";
    // Reads the name on a row of the chooser. The row must be showing, because find() gives null
    // for a hidden one, as the check on ShareApp-2 relies on.
    auto name_of = [&](int i) {
        return world()
            .find("ShareApp-" + std::to_string(i))
            ->find_in_children("Name")
            ->get_component<host::TextLabel>()
            ->text;
    };
    EXPECT_EQ(name_of(0), "Editor") << "by name";
    EXPECT_EQ(name_of(1), "Viewer");
    EXPECT_EQ(world().find("ShareApp-2"), nullptr) << "unused rows hidden";

    // The back key closes the chooser, not the screen.
    input().key_released("back");
    frames(2);
    EXPECT_EQ(world().find("ShareChooser"), nullptr);
    EXPECT_EQ(switcher().shown_screen(), 4);

    click("DefaultShareButton");
    frames(1);
    const std::size_t from = m_platform->calls.size();
    // Row 1 is Viewer after sorting, while index 1 of the list as given is Editor. Expecting
    // viewer.desktop shows that a row opens the app it names.
    click("ShareApp-1");
    frames(1);
    EXPECT_EQ(calls_from(from, "open with"),
              std::vector<std::string>{"open with app=viewer.desktop file=" + screen().sharePath});
    EXPECT_EQ(world().find("ShareChooser"), nullptr) << "closed once an app is chosen";
}

// With no app for pictures the chooser says so in words and offers the picture in its folder.
TEST_F(ShareScreenApp, WithoutAnAppForPicturesTheChooserOffersTheFolder) {
    // No share targets are set in this test, so the chooser has nothing to list.
    launch();
    m_platform->share_sheet_available = false;
    finish_and_share();
    click("DefaultShareButton");
    frames(1);
    ASSERT_NE(world().find("NoApps"), nullptr);
    EXPECT_EQ(world().find("ShareApp-0"), nullptr);
    EXPECT_EQ(
        world().find("NoApps")->find_in_children("Text")->get_component<host::TextLabel>()->text,
        "No app that opens pictures\nwas found.");
    const std::size_t from = m_platform->calls.size();
    click("ShowInFolderButton");
    frames(1);
    EXPECT_EQ(calls_from(from, "show in folder"),
              std::vector<std::string>{"show in folder file=" + screen().sharePath});
    EXPECT_EQ(world().find("ShareChooser"), nullptr) << "closed once the folder is asked for";

    // With apps listed again, the notice and its button are gone.
    m_platform->share_targets = {{"viewer.desktop", "Viewer"}};
    // The targets changed without a new launch, so this passes only if the chooser asks for the
    // apps again when it opens.
    click("DefaultShareButton");
    frames(1);
    EXPECT_EQ(world().find("NoApps"), nullptr);
    EXPECT_NE(world().find("ShareApp-0"), nullptr);
}

TEST_F(ShareScreenApp, NextOnThePictureInTheLastSlotOpensPictureZero) {
    launch();
    finish_and_share();
    const auto& slots = app::KonstanteZaMenjanje::imagesArrangeArray;
    // Searches for the slot that holds 29 instead of fixing its position. If the value were
    // absent, the result would be the size of the array, one past its end.
    const int last = static_cast<int>(std::find(slots.begin(), slots.end(), 29) - slots.begin());
    // Sets the position by hand, which saves painting that picture: the finished one is picture 0,
    // and the next button goes on from textureNum.
    ScreensControlStatics::textureNum = last;
    click("NextButton");
    wait(1);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    // Picture 0 was started, so the main scene asks whether to continue it.
    EXPECT_EQ(m_app.state(world())["dialog"], "9");
}

} // namespace

namespace {

TEST_F(ShareScreenApp, TheAppsOwnNoticeShowsForAboutTwoSecondsAndANewOneStartsAgain) {
    launch();
    world().platform().in_app_toast = true;
    auto* hub = app::Communication::_instanca;
    ASSERT_NE(hub, nullptr);
    hub->show_toast("First");
    frames(1);
    auto* toast = world().find_any("ToastNotice")->get_component<app::ToastNotice>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->showing());
    EXPECT_EQ(toast->text(), "First");
    // Timeline: "First" at 0 s and "Second" at 1.5 s. At 3.0 s the first one's two seconds are
    // over but the second is only 1.5 s old, so the notice must still show. At 3.7 s the second is
    // 2.2 s old and must be gone.
    wait(1.5);
    hub->show_toast("Second");
    wait(1.5);
    EXPECT_TRUE(toast->showing()) << "the second notice has its own two seconds";
    EXPECT_EQ(toast->text(), "Second");
    wait(0.7);
    EXPECT_FALSE(toast->showing());
    // The count must be exactly one: drawing the notice in the app neither replaces the call to
    // the platform nor repeats it.
    EXPECT_EQ(std::count(m_platform->calls.begin(), m_platform->calls.end(), "toast Second"), 1)
        << "the platform hears of it too";
}

} // namespace
