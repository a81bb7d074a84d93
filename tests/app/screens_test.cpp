// The screen switcher in the app: where the main scene's start lands the user, the next
// picture after sharing, the list screens freed under the paint screen, and the runner's view
// of the screen shown.

#include "engine/work_storage.h"
#include "paint_fixture.h"

namespace {

using app::ScreensControlStatics;
using app_test::PaintApp;

// The scene's start runs in the first frame, so one frame after launch is enough to land on screen
// 0. The paint screen already exists then but is inactive, which is why it is looked up with
// find_any.
TEST_F(PaintApp, TheLibraryShowsAtStart) {
    launch();
    frames(1);
    EXPECT_EQ(switcher().shown_screen(), 0);
    EXPECT_NE(world().find("LibraryScreen"), nullptr);
    EXPECT_FALSE(world().find_any("PaintScreen")->active_in_hierarchy());
    EXPECT_EQ(world().find_any("Title"), nullptr);
    EXPECT_EQ(m_app.state(world())["screen"], "0");
}

// The flag has to be set between launch and the first frame, because the start that reads it runs
// in that frame; screen 1 then shows instead of 0.
TEST_F(PaintApp, MyWorksShowsAtStartAfterAPictureFromMyWorks) {
    launch();
    ScreensControlStatics::fromMyWorks = true;
    frames(1);
    EXPECT_EQ(switcher().shown_screen(), 1);
}

// The start moves textureNum on by one and wraps at the end, so 29 becomes 0. With no progress
// marker for picture 0 it goes straight to screen 3 and clears nextImage.
TEST_F(PaintApp, NextImageWithoutProgressOpensTheNextPictureDirectly) {
    launch();
    ScreensControlStatics::nextImage = true;
    ScreensControlStatics::textureNum = 29; // the last picture: picture 0 comes next
    frames(1);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    EXPECT_FALSE(ScreensControlStatics::nextImage);
    EXPECT_EQ(world().find("ContinueProgressDialog"), nullptr);
    // Setting up the picture takes more frames than the switch of screens, so the engine's state
    // is checked only after these.
    frames(20);
    EXPECT_TRUE(m_engine->canClick) << "the picture was set up";
    EXPECT_TRUE(settings().has("SavedOriginal0"));
}

// The marker is stored before the first frame, since the start decides by it whether to ask. The
// picture number has already moved from 29 to 0 while the dialog waits.
TEST_F(PaintApp, NextImageWithProgressAsksFirstAndShowsNoScreen) {
    launch();
    app::work_storage::set_marker(settings(), app::work_storage::progres_key(0));
    ScreensControlStatics::nextImage = true;
    ScreensControlStatics::textureNum = 29;
    frames(1);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    EXPECT_NE(world().find("ContinueProgressDialog"), nullptr);
    EXPECT_EQ(switcher().shown_screen(), -1);
    EXPECT_EQ(m_app.state(world())["dialog"], "9");
    // With shown_screen at -1 the state has no "screen" entry at all, rather than one holding
    // "-1".
    EXPECT_EQ(m_app.state(world()).count("screen"), 0u);
    EXPECT_TRUE(ScreensControlStatics::nextImage) << "kept until the dialog is answered";
    frames(20);
    EXPECT_FALSE(settings().has("SavedOriginal0")) << "nothing was set up";
}

// With a count of 1 the only valid number is 0, so the picture after it does not exist. The flag
// is cleared before the scene reloads, and the new start therefore takes the ordinary way to the
// library.
TEST_F(PaintApp, ANextPictureBeyondTheCountReloadsToTheLibrary) {
    // Without the services hub, which would set the picture count back as it starts.
    m_with_hub = false;
    launch();
    app::CommunicationStatics::numOfImages = 1;
    ScreensControlStatics::nextImage = true;
    ScreensControlStatics::textureNum = 0;
    frames(1);
    EXPECT_FALSE(ScreensControlStatics::nextImage);
    EXPECT_EQ(ScreensControlStatics::textureNum, 0);
    frames(2); // the reloaded scene starts
    EXPECT_EQ(switcher().shown_screen(), 0);
}

// find_any also returns inactive objects, so null here means the list screens are destroyed, not
// merely hidden.
TEST_F(PaintApp, ThePaintScreenFreesTheListScreens) {
    launch();
    frames(1);
    open(0);
    frames(1);
    for (const char* gone : {"LibraryScreen", "MyWorksScreen", "InspirationScreen"}) {
        EXPECT_EQ(world().find_any(gone), nullptr) << gone;
    }
    EXPECT_NE(world().find_any("ShareScreen"), nullptr);
    EXPECT_EQ(switcher().shown_screen(), 3);
    switcher().EnableScreen(0);
    EXPECT_EQ(switcher().shown_screen(), -1) << "a freed screen shows nothing";
    EXPECT_EQ(m_app.state(world()).count("screen"), 0u);
}

// Here open comes before the start has run, and the start in the first frame must leave screen 3
// in place instead of switching to 0.
TEST_F(PaintApp, OpenBeforeTheFirstFrameIsNotUndoneByTheStart) {
    launch();
    open(0);
    frames(20);
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(m_app.state(world())["screen"], "3");
    EXPECT_TRUE(m_engine->canClick);
}

// The switch takes effect within the call, so no frame is run before the checks.
TEST_F(PaintApp, AFinishedPictureGoesToThePhotoEffectsScreen) {
    launch();
    open_ready(0);
    m_screen->ContinueToShareScren();
    EXPECT_EQ(switcher().shown_screen(), 11);
    EXPECT_EQ(switcher().ReturnLastOpenedScreen(), 11);
    EXPECT_EQ(m_app.state(world())["screen"], "11");
}

} // namespace
