// The library in the app: its thirty boxes and their thumbnails, a tap that opens a picture or
// asks first, the scrolling list that keeps its place across a visit to the paint screen, and
// the continue-or-start-over and quit dialogs.

#include "engine/work_storage.h"
#include "paint_fixture.h"
#include "screens/library_screen.h"
#include "screens/scroll_view.h"

#include <algorithm>

namespace {

namespace ws = app::work_storage;
using app::ScreensControlStatics;
using app_test::PaintApp;

// Drives the running app with simulated mouse, wheel and key input, and reads the outcome from the
// shown screen, the open dialog, sprite textures, log lines and platform calls. A test launches
// first and then writes progress into the live data and settings: a tap sees it at once, the
// thumbnails when the screen is shown again. Loops over cases launch afresh, because the case
// before may have left the paint screen open. Screen 0 is the library and 3 the painting; dialog 7
// asks about quitting, 9 about saved progress.
class LibraryTest : public PaintApp {
protected:
    // Preview files a test needs must be written before this call. Progress may follow it, as long
    // as the screen is shown again before a thumbnail is checked.
    void start() {
        launch();
        wait(0.3);
        ASSERT_EQ(switcher().shown_screen(), 0);
    }
    app::LibraryScreen& library() {
        return *world().find_any("LibraryScreen")->get_component<app::LibraryScreen>();
    }
    // In interface units, not pixels: 0 is the top of the list, and the value grows as the list
    // moves up.
    float scroll_offset() { return library().rectScroll->offset(); }
    // A drag that comes to a stop before the release, so the list does not run on.
    void slow_drag(host::Vec2 from, host::Vec2 to) {
        // Press, four equal moves a frame apart, two frames at rest, then the release. The rest
        // takes the speed out of the gesture; without it the list would still be moving when a
        // test reads its offset.
        input().mouse_down(from);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4;
            input().mouse_move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        frames(2);
        input().mouse_up(to);
        frames(1);
    }
    // Picture 0 with saved progress: its marker and a progress picture with one red pixel.
    void save_progress_of_picture_0() {
        // White but for pixel 0, so that get_pixel32(0, 0) of a thumbnail tells this picture from
        // a preview. The file and the marker go together: with the marker gone, the library shows
        // the preview.
        host::Texture2D t(app_test::k_side, app_test::k_side, {255, 255, 255, 255});
        t.pixels32()[0] = app_test::k_red;
        ASSERT_TRUE(data().write_file(ws::progress_path(0), t.encode_png().value()).ok());
        ws::set_marker(settings(), ws::progres_key(0));
    }
    [[nodiscard]] std::shared_ptr<host::Texture2D> thumbnail(int n) {
        // The box's third child carries the thumbnail. The texture is null when there is neither
        // readable progress nor a preview.
        host::Node* box = world().find_any("PaintsBoxes" + std::to_string(n));
        return box->child(2)->get_component<host::SpriteRenderer>()->texture;
    }
    [[nodiscard]] long opening_sounds() const {
        // Counts over the whole list of recorded platform calls, so a test compares the total and
        // not what one click added.
        return std::count(m_platform->calls.begin(), m_platform->calls.end(),
                          "audio play Sounds/4");
    }
    [[nodiscard]] int dialog() {
        // The state has a "dialog" entry, a number as text, while a dialog is open; a missing
        // entry becomes -1.
        auto s = m_app.state(world());
        return s.count("dialog") ? std::stoi(s["dialog"]) : -1;
    }
};

TEST_F(LibraryTest, ThirtyBoxesInTheGridOrder) {
    start();
    for (int n = 0; n < 30; ++n) {
        host::Node* box = world().find("PaintsBoxes" + std::to_string(n));
        ASSERT_NE(box, nullptr) << n;
        const host::Vec3 at = box->local_position;
        // Even numbers stand left, odd ones right, and the integer division puts two in a row.
        // Picture 5 is in row 2, at x 1.36 and y -2.56 - 2 * 2.68 = -7.92; picture 29 ends the
        // list at -40.08.
        EXPECT_FLOAT_EQ(at.x, n % 2 == 0 ? -1.36f : 1.36f) << n;
        EXPECT_NEAR(at.y, -2.56f - 2.68f * static_cast<float>(n / 2), 1e-4f) << n;
    }
    EXPECT_EQ(world().find("PaintsBoxes30"), nullptr);
    EXPECT_TRUE(world().find("LibraryButton")->child(1)->active_self()) << "the library tab";
    EXPECT_FALSE(world().find("MyWorksButton")->child(1)->active_self());
}

// Four pictures take the four ways: 0 has good progress, 1 has unreadable progress and a preview,
// 2 has progress larger than a thumbnail may be, and 3 has nothing.
TEST_F(LibraryTest, ThumbnailsShowSavedProgressOrElseThePreview) {
    host::Texture2D preview(48, 48, {200, 200, 200, 255});
    std::filesystem::create_directories(m_root / "res" / "LibraryImages");
    write_builtin("LibraryImages/1.png", preview.encode_png().value());
    start();
    save_progress_of_picture_0();
    // Picture 1 has a marker and a file that is no picture.
    ASSERT_TRUE(data().write_file(ws::progress_path(1), std::vector<std::uint8_t>{1, 2, 3}).ok());
    ws::set_marker(settings(), ws::progres_key(1));
    // Picture 2 at the full painting size is kept only as a shrunk copy.
    host::Texture2D full(1024, 1024, app_test::k_red);
    ASSERT_TRUE(data().write_file(ws::progress_path(2), full.encode_png().value()).ok());
    ws::set_marker(settings(), ws::progres_key(2));
    // Opened after the files are in place and before the screen is shown again, so the single line
    // expected below comes from one reading of the damaged file.
    host_test::LogCapture log;
    switcher().EnableScreen(0); // shown again: the thumbnails are read again
    ASSERT_NE(thumbnail(0), nullptr);
    EXPECT_EQ(thumbnail(0)->width(), app_test::k_side);
    EXPECT_EQ(thumbnail(0)->get_pixel32(0, 0), app_test::k_red);
    ASSERT_NE(thumbnail(1), nullptr);
    EXPECT_EQ(thumbnail(1)->width(), 48) << "the preview of a progress file that does not read";
    std::vector<std::string> lines;
    for (const std::string& line : log.lines()) {
        if (line.find("Photo1.png") != std::string::npos) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    ASSERT_NE(thumbnail(2), nullptr);
    // 1024 is halved to 512. The far corner is checked as well, to show that the picture was
    // shrunk as a whole and the copy filled to its last pixel.
    EXPECT_EQ(thumbnail(2)->width(), 512);
    EXPECT_EQ(thumbnail(2)->get_pixel32(511, 511), app_test::k_red);
    EXPECT_EQ(thumbnail(3), nullptr) << "no preview in these resources";
    // Progress deleted: the preview again.
    settings().remove(ws::progres_key(1));
    // The damaged file is still on disk, but without its marker the picture counts as having no
    // progress.
    switcher().EnableScreen(0);
    EXPECT_EQ(thumbnail(1)->width(), 48);
}

TEST_F(LibraryTest, ATapOnAPictureWithoutProgressOpensIt) {
    start();
    // The log tells which picture was loaded: "original" is the untouched line art, "progres" the
    // saved work.
    host_test::LogCapture log;
    click("PaintsBoxes0");
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    EXPECT_TRUE(log.mentions("Palim original 0"));
    EXPECT_EQ(dialog(), -1);
    EXPECT_EQ(opening_sounds(), 1);
}

TEST_F(LibraryTest, ATapMayMoveALittleButADragIsNoTap) {
    struct Case {
        float pixels;
        bool opens;
    };
    // The interface camera shows 10 units over the screen's 960 pixels.
    const Case cases[] = {{3, true}, {20, false}, {60, false}};
    // At 96 pixels to the unit the cases move 0.03, 0.21 and 0.63 units, so the limit for a tap
    // lies between the first two. The drag goes down while the list stands at its top, so the
    // pointer's travel is what rules out the tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        start();
        const host::Vec2 at = ui_point("PaintsBoxes0");
        slow_drag(at, {at.x, at.y - c.pixels});
        EXPECT_EQ(switcher().shown_screen(), c.opens ? 3 : 0);
    }
}

TEST_F(LibraryTest, TheListKeepsItsPlaceAcrossAVisitToThePicture) {
    start();
    const host::Vec2 at = ui_point("PaintsBoxes4");
    // 96 pixels upwards are 96 * 10 / 960 = 1 unit, the offset expected below.
    slow_drag(at, {at.x, at.y + 96});
    const float offset = scroll_offset();
    EXPECT_NEAR(offset, 1.0f, 0.05f) << "the list follows the pointer";
    click("PaintsBoxes0");
    ASSERT_EQ(switcher().shown_screen(), 3);
    frames(20);
    input().key_released("back");
    // The way back loads the main scene anew, so the offset cannot survive in the list itself: it
    // is carried over in the static verScrollPoz, which is checked too.
    wait(2);
    ASSERT_EQ(switcher().shown_screen(), 0) << "back through the loading scene";
    EXPECT_FLOAT_EQ(scroll_offset(), offset);
    EXPECT_FLOAT_EQ(app::CommunicationStatics::verScrollPoz, offset);
    ASSERT_NE(thumbnail(0), nullptr) << "the picture's progress was saved";
    EXPECT_EQ(thumbnail(0)->width(), app_test::k_side);
}

TEST_F(LibraryTest, AFlickRunsOnAndTheListStopsAtItsEnds) {
    start();
    const host::Vec2 at = ui_point("PaintsBoxes4");
    // Released while still moving, unlike slow_drag, so the list keeps its speed. The 120 pixels
    // are 1.25 units, and the run after the release must add more than 0.5 to what the pointer
    // did.
    mouse_drag(at, {at.x, at.y + 120}, 3);
    const float released = scroll_offset();
    wait(0.5);
    EXPECT_GT(scroll_offset(), released + 0.5f) << "the flick runs on";
    wait(3);
    const float rest = scroll_offset();
    frames(5);
    // Exact equality on purpose: a list still creeping by a tiny step in a frame would fail here.
    EXPECT_EQ(scroll_offset(), rest) << "and comes to rest";
    // Dragged far past the top: the list stops at its first row.
    const host::Vec2 mid{270, 300};
    // 3000 pixels are 31.25 units, far more than the flick has scrolled, so the offset would go
    // below zero if it were not held at the first row.
    slow_drag(mid, {mid.x, mid.y - 3000});
    EXPECT_EQ(scroll_offset(), 0);
    // The wheel scrolls by steps, and not past the last row.
    input().mouse_wheel(-2);
    frames(1);
    // Two notches move one row of 2.68, so a notch is 1.34. A hundred notches would be 134 units,
    // well past the end, and must stop at the limit.
    EXPECT_NEAR(scroll_offset(), 2.68f, 1e-4f);
    input().mouse_wheel(-100);
    frames(1);
    EXPECT_FLOAT_EQ(scroll_offset(), library().rectScroll->limit);
    EXPECT_GT(library().rectScroll->limit, 30);
}

TEST_F(LibraryTest, AnOpenDialogHoldsTheListStill) {
    start();
    input().key_released("back");
    frames(1);
    ASSERT_EQ(dialog(), 7);
    // The same two notches move the list by one row when no dialog is open.
    input().mouse_wheel(-2);
    frames(1);
    EXPECT_EQ(scroll_offset(), 0);
}

TEST_F(LibraryTest, APictureWithProgressAsksFirst) {
    enum class Answer { Continue, StartOver, Close, BackKey };
    struct Case {
        Answer answer;
        int screen;
        const char* loaded; // the log line of what the picture opened with, or null
    };
    const Case cases[] = {
        {Answer::Continue, 3, "Palim progres 0"},
        {Answer::StartOver, 3, "Palim original 0"},
        {Answer::Close, 0, nullptr},
        {Answer::BackKey, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        start();
        save_progress_of_picture_0();
        click("PaintsBoxes0");
        ASSERT_EQ(dialog(), 9);
        EXPECT_EQ(switcher().shown_screen(), 0);
        EXPECT_EQ(opening_sounds(), 0) << "no opening sound before the answer";
        // Captured from here on, so the lines belong to the answer and not to the launch or the
        // tap before it.
        host_test::LogCapture log;
        switch (c.answer) {
        case Answer::Continue:
            click("ContinueProgress");
            break;
        case Answer::StartOver:
            click("StartOver");
            break;
        case Answer::Close:
            click("CloseButtonProgressDialog");
            break;
        case Answer::BackKey:
            input().key_released("back");
            frames(1);
            break;
        }
        EXPECT_EQ(dialog(), -1);
        EXPECT_EQ(switcher().shown_screen(), c.screen);
        if (c.loaded) {
            EXPECT_TRUE(log.mentions(c.loaded));
        } else {
            // A dismissed dialog must load nothing, neither the progress nor the line art.
            EXPECT_FALSE(log.mentions("Palim"));
        }
        // The flag is static and outlives the screens, so it has to be down again after any
        // answer, or a later opening would take it for its own.
        EXPECT_FALSE(ScreensControlStatics::fromProgressDialog);
    }
}

TEST_F(LibraryTest, AfterAStartOverALaterReopeningShowsTheSavedPicture) {
    start();
    save_progress_of_picture_0();
    click("PaintsBoxes0");
    click("StartOver");
    ASSERT_EQ(switcher().shown_screen(), 3);
    frames(20);
    // Starting over holds for that one opening. The capture begins after it, so the line below can
    // come only from the later loading.
    host_test::LogCapture log;
    // As the photo-effects screen's way back does.
    set_up("library");
    EXPECT_TRUE(log.mentions("Palim progres 0"));
}

TEST_F(LibraryTest, TheQuitDialog) {
    enum class Way { BackKey, Close, No, Yes };
    for (const Way way : {Way::BackKey, Way::Close, Way::No, Way::Yes}) {
        SCOPED_TRACE(static_cast<int>(way));
        start();
        input().key_released("back");
        frames(1);
        ASSERT_EQ(dialog(), 7);
        switch (way) {
        case Way::BackKey:
            input().key_released("back");
            frames(1);
            break;
        case Way::Close:
            click("CloseButtonExit");
            break;
        case Way::No:
            click("NoButtonExit");
            break;
        case Way::Yes:
            click("YesButtonExit");
            break;
        }
        EXPECT_EQ(dialog(), -1);
        EXPECT_EQ(switcher().shown_screen(), 0) << "the library stays";
        // A quit is a request the test can read; the world keeps running, which is why the screen
        // can still be checked after Yes.
        EXPECT_EQ(world().quit_requested(), way == Way::Yes);
        // One back key both opens and closes the dialog, so a release handled twice would show as
        // a dialog opened again a little later.
        wait(0.3);
        EXPECT_EQ(dialog(), -1) << "the back key did not reopen it";
    }
}

TEST_F(LibraryTest, TheBackButtonAndTheSettingsButton) {
    start();
    // The button on the screen leads to the same quit dialog as the back key.
    click("BackButton");
    EXPECT_EQ(dialog(), 7);
    click("CloseButtonExit");
    wait(0.3);
    click("SettingsButton");
    EXPECT_EQ(dialog(), 1);
}

} // namespace
