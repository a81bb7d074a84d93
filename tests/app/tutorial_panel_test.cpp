// The tutorial panel of the settings: showing it arms the first-run tutorial again, and its
// start button opens a picture on which the six steps play, restricted, as on a first run:
// from the library the first picture not yet started, over the paint screen the picture there.

#include "host/world.h"
#include "paint_fixture.h"

namespace app_test {
namespace {

constexpr int k_tutorial_panel = 10;
const host::Color32 k_white{255, 255, 255, 255};

class TutorialPanelApp : public PaintApp {
protected:
    // The settings' TUTORIAL entry, from the screen shown now.
    void open_panel() {
        click("SettingsButton");
        ASSERT_EQ(shown_dialog(), 1);
        click("TutorialButton");
        ASSERT_EQ(switcher().shown_screen(), k_tutorial_panel);
    }
    bool any_tutorial_key() {
        for (int i = 1; i <= 6; ++i) {
            if (settings().has("korak" + std::to_string(i))) {
                return true;
            }
        }
        return settings().has("showTutorial");
    }
    // The picture shows the tutorial from its first step, restricted, and a first tap fills
    // and completes step 1 while a second does not fill.
    void expect_first_run_tutorial() {
        frames(20);
        const app::TutorialFlags& t = m_screen->flags;
        EXPECT_FALSE(t.korak1 || t.korak2 || t.korak3 || t.korak4 || t.korak5 || t.korak6);
        EXPECT_FALSE(t.watchedTutorial) << "restricted, as on a first run";
        wait(1.3);
        EXPECT_TRUE(m_screen->TutorialTap->active_in_hierarchy()) << "step 1's hint shows";
        tap_pixel(10, 20);
        EXPECT_NE(pixel(10, 20), k_white);
        EXPECT_TRUE(m_screen->flags.korak1);
        tap_pixel(50, 10);
        EXPECT_EQ(pixel(50, 10), k_white) << "taps wait for step 3";
    }
};

TEST_F(TutorialPanelApp, ShowingItArmsTheTutorialForTheNextPictureAndBackLeavesIt) {
    launch();
    wait(0.3);
    ASSERT_TRUE(settings().has("showTutorial"));
    open_panel();
    EXPECT_FALSE(any_tutorial_key());
    EXPECT_EQ(world().find("Heading")->get_component<host::TextLabel>()->text, "HOW TO COLOR");
    click("BackButton");
    EXPECT_EQ(switcher().shown_screen(), 0);
    // The next picture opened teaches the gestures.
    open(0);
    expect_first_run_tutorial();
}

TEST_F(TutorialPanelApp, StartNowFromTheLibraryOpensThePictureWithTheTutorial) {
    launch();
    wait(0.3);
    open_panel();
    click("StartTutorialButton");
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(app::ScreensControlStatics::textureNum, 0) << "the first picture not started";
    expect_first_run_tutorial();
}

TEST_F(TutorialPanelApp, StartNowOverThePaintScreenPlaysOnThePictureThere) {
    launch();
    open_ready(0);
    ASSERT_TRUE(m_screen->flags.watchedTutorial);
    tap_pixel(50, 50);
    const host::Color32 painted = pixel(50, 50);
    ASSERT_NE(painted, k_white);
    open_panel();
    click("StartTutorialButton");
    EXPECT_EQ(switcher().shown_screen(), 3);
    EXPECT_EQ(pixel(50, 50), painted) << "the picture stays as it was";
    expect_first_run_tutorial();
}

} // namespace
} // namespace app_test
