// Opening a picture, saving, finishing, resetting and completion, on the real main scene.

#include "paint_fixture.h"

using app_test::PaintApp;
using host::Color32;

namespace {
// What an unpainted region of the test picture reads; black is what a line pixel becomes once the
// line art is binarised.
const Color32 k_white{255, 255, 255, 255};
const Color32 k_black{0, 0, 0, 255};
} // namespace

TEST_F(PaintApp, OpeningShowsTheWholePictureAndTakesInputAfterAFifthOfASecond) {
    launch();
    open(0);
    // Zoom 7 with the plane at the origin is the whole-picture view. Smaller values are closer, so
    // 3 is zoomed in.
    EXPECT_EQ(m_engine->zoom(), 7);
    EXPECT_EQ(m_engine->plane->local_position, (host::Vec3{0, 0, 0}));
    frames(6); // 0.1 s
    EXPECT_FALSE(m_engine->canClick);
    tap_pixel(10, 40);
    EXPECT_EQ(pixel(10, 40), k_white) << "a tap in the first 0.2 s does nothing";
    // 6 + 12 frames make 0.3 s, past the 0.2 s wait, so the very tap that was ignored above now
    // fills.
    frames(12);
    ASSERT_TRUE(m_engine->canClick);
    tap_pixel(10, 40);
    EXPECT_EQ(pixel(10, 40), app_test::k_red);
    EXPECT_EQ(pixel(40, 10), k_white) << "other regions stay";
    EXPECT_TRUE(file_appears("/Undo/Photo0.png"));
}

TEST_F(PaintApp, FirstOpeningBinarisesOnceAndLaterOpeningsReadTheFile) {
    struct Case {
        bool small;
        Color32 line, kept;
    };
    // Each pair sits on both sides of the black limit. On a normal screen 102 turns black and 103
    // is kept; on a small screen the limit lies between 216 and 217.
    const Case cases[] = {{false, {102, 102, 102, 255}, {103, 103, 103, 255}},
                          {true, {216, 216, 216, 255}, {217, 217, 217, 255}}};
    for (const Case& c : cases) {
        // Each case needs a true first opening. The running app is ended before its data folder is
        // removed, otherwise the second case would find the marker and line art saved by the
        // first.
        m_launch.reset();
        std::filesystem::remove_all(m_root / "data");
        launch();
        frames(1); // the services hub sets the screen class from the screen as it starts
        app::CommunicationStatics::smallScreen = c.small;
        host_test::LogCapture log;
        open_ready(0);
        // Pixel (5, 5) carries the line colour of the case and its neighbour (6, 5) the kept one.
        EXPECT_EQ(pixel(5, 5), k_black);
        EXPECT_EQ(pixel(6, 5), c.kept);
        EXPECT_TRUE(settings().has("SavedOriginal0"));
        EXPECT_TRUE(file_appears("/Original/Photo0.png")); // written by the worker
        EXPECT_TRUE(log.mentions("Prvi uslov u SetUpImage"));
        // A second opening reads the saved line art, even if the built-in picture changed.
        write_builtin(c.small ? "SmallImages/0.png" : "Images/0.png",
                      app_test::fixture_png(k_white, k_white));
        open_ready(0);
        EXPECT_TRUE(log.mentions("Drugi uslov u SetUpImage"));
        // Pixels are stored row by row, so (5, 5) of the 64 wide picture is at 5 * 64 + 5 = 325.
        // It would be white here if the replaced built-in picture had been read.
        EXPECT_EQ(m_engine->originalColors.pixels()[5 * 64 + 5], k_black);
        write_builtin(c.small ? "SmallImages/0.png" : "Images/0.png",
                      c.small ? app_test::fixture_png({216, 216, 216, 255}, {217, 217, 217, 255})
                              : app_test::fixture_png());
    }
}

TEST_F(PaintApp, ProgressIsShownUnlessTheUserStartsOver) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    world().pause_notice(true); // saves the progress and its markers
    EXPECT_TRUE(data().exists("/Progress/Photo0.png"));
    EXPECT_TRUE(settings().has("progres0"));
    EXPECT_TRUE(settings().has("finishedTex0"));

    open_ready(0);
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "continue shows the saved picture";
    // The two flags work as a pair: this one says the user came through the dialog, the next one
    // carries the answer.
    app::ScreensControlStatics::fromProgressDialog = true;
    app::ScreensControlStatics::continueProgress = false;
    set_up("library");
    frames(20);
    EXPECT_EQ(pixel(10, 40), k_white) << "start over shows the line art";
    // Starting over did not delete the saved progress, so changing the answer alone brings the red
    // region back.
    app::ScreensControlStatics::continueProgress = true;
    set_up("library");
    frames(20);
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "continue from the dialog shows the progress";
    // Without the dialog's answer, the last opening depends on the stored key and file alone.
    app::ScreensControlStatics::fromProgressDialog = false;
    ASSERT_TRUE(data().delete_file("/Progress/Photo0.png").ok());
    open_ready(0);
    EXPECT_EQ(pixel(10, 40), k_white) << "a key without its file shows the line art";
}

TEST_F(PaintApp, UnreadableProgressIsSetAsideAndTheLineArtShown) {
    launch();
    open_ready(0);
    // Nothing was painted, so the key is set by hand to make the opening try the progress file.
    settings().set_string("progres0", "sss");
    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'p', 'n', 'g'};
    ASSERT_TRUE(data().write_file("/Progress/Photo0.png", junk).ok());
    open_ready(0);
    EXPECT_EQ(pixel(10, 40), k_white);
    EXPECT_FALSE(data().exists("/Progress/Photo0.png"));
    bool aside = false;
    for (auto& name : data().list_files("/Progress")) {
        // rfind with position 0 is a starts-with test; whatever follows "bad-" in the name is left
        // open.
        aside = aside || name.rfind("Photo0.png.bad-", 0) == 0;
    }
    EXPECT_TRUE(aside) << "the bad file is kept aside, not deleted";
}

TEST_F(PaintApp, MissingLineArtFileIsMadeAgainFromTheBuiltInPicture) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    // Saves the red region as progress, so that a painted picture exists which must not be
    // mistaken for the line art.
    world().pause_notice(true);
    ASSERT_TRUE(data().delete_file("/Original/Photo0.png").ok());
    host_test::LogCapture log;
    open_ready(0);
    EXPECT_TRUE(file_appears("/Original/Photo0.png"));
    EXPECT_EQ(m_engine->originalColors.pixels()[5 * 64 + 5], k_black);
    EXPECT_EQ(m_engine->originalColors.pixels()[40 * 64 + 10], k_white)
        << "not the painted picture";
    EXPECT_EQ(pixel(10, 40), app_test::k_red) << "the progress still shows";
}

TEST_F(PaintApp, FinishingWritesTheWorkCopyAtTheLowestFreeInstance) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    m_engine->shareFunction();
    // The picture is captured when shareFunction is called and written later, so this fill must be
    // missing from both files.
    tap_pixel(40, 10); // painted during the wait: not in the files
    frames(15);
    ASSERT_TRUE(data().exists("/FinishedForLoading/0/Photo0.png"));
    host::Texture2D saved(1, 1);
    ASSERT_TRUE(saved.load_png(*data().read_file("/FinishedForLoading/0/Photo0.png")).ok());
    EXPECT_EQ(saved.get_pixel32(10, 40), app_test::k_red);
    EXPECT_EQ(saved.get_pixel32(40, 10), k_white);
    EXPECT_EQ(*data().read_file("/Progress/Photo0.png"),
              *data().read_file("/FinishedForLoading/0/Photo0.png"));
    EXPECT_TRUE(settings().has("progres0"));
    EXPECT_TRUE(settings().has("finishedTex0"));
    // Each finish leaves for the photo-effects screen; its back button returns to painting.
    EXPECT_EQ(switcher().shown_screen(), 11);
    set_up("library");
    frames(20);
    m_engine->shareFunction();
    frames(15);
    // Instance 0 is taken, so the second finish gets 1.
    EXPECT_TRUE(data().exists("/FinishedForLoading/0/Photo1.png"));
    // Frees 0 while 1 stays, so the next finish must fill the gap instead of counting on to 2.
    ASSERT_TRUE(data().delete_file("/FinishedForLoading/0/Photo0.png").ok());
    set_up("library");
    frames(20);
    m_engine->shareFunction();
    frames(15);
    EXPECT_TRUE(data().exists("/FinishedForLoading/0/Photo0.png"));
    // A work reopened from my works is written over its own instance.
    app::ScreensControlStatics::textureCat = 0;
    // Instances 0 and 1 both exist now. A finish treated as new would create Photo2, so its
    // absence below shows that the work was written over.
    app::ScreensControlStatics::textureNumFromMyWorks = 1;
    set_up("myworks");
    frames(20);
    EXPECT_TRUE(app::ScreensControlStatics::fromMyWorks);
    m_engine->shareFunction();
    frames(15);
    EXPECT_FALSE(data().exists("/FinishedForLoading/0/Photo2.png"));
}

TEST_F(PaintApp, CompletingThePictureZoomsOutOnceAndResetStartsAgain) {
    launch();
    open_ready(0);
    tap_pixel(10, 40);
    EXPECT_TRUE(settings().has("KljucDaJeSlikaPocetaDaSeBoji0"));
    tap_pixel(40, 10);
    // Zooming in first makes the jump back to 7 at completion visible.
    m_engine->set_zoom(3);
    tap_pixel(40, 36); // the last white region, in view at zoom 3
    EXPECT_EQ(m_engine->zoom(), 7);
    EXPECT_TRUE(settings().has("CheckFinish0"));
    // The started marker is set by the first fill, removed on completion, and set again when a
    // finished picture is painted further.
    EXPECT_FALSE(settings().has("KljucDaJeSlikaPocetaDaSeBoji0"));
    m_engine->set_zoom(3);
    // The region is already red, so another pen is chosen before it is filled again.
    m_screen->ClickOn("Pen25");
    frames(1);
    tap_pixel(10, 40);
    EXPECT_EQ(m_engine->zoom(), 3) << "only the first completion moves the view";
    EXPECT_TRUE(settings().has("KljucDaJeSlikaPocetaDaSeBoji0"));

    frames(2); // the last fill's snapshot is taken before the reset
    m_engine->resetFunction();
    EXPECT_FALSE(settings().has("CheckFinish0"));
    EXPECT_EQ(pixel(10, 40), k_white);
    EXPECT_EQ(m_engine->korak, 0);
    frames(20);
    host_test::LogCapture log;
    // The reset left korak at 0, so undo looks for step 0 - 1 = -1, finds none and leaves the
    // picture white. Finding an older step would bring back paint from before the reset.
    m_engine->undoFunction();
    frames(20);
    EXPECT_TRUE(log.mentions("Nije Nasao taj korak -1")) << "the reset picture is step 0";
    EXPECT_EQ(pixel(10, 40), k_white);
}

TEST_F(PaintApp, PausingBeforeAnyPictureSavesNothing) {
    launch();
    frames(2);
    // No picture has been opened, so the pause must leave neither the file nor its key behind.
    world().pause_notice(true);
    EXPECT_FALSE(data().exists("/Progress/Photo0.png"));
    EXPECT_FALSE(settings().has("progres0"));
}
