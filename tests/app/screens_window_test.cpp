// The way through the screens in a real X window (Xvfb), driven by xdotool as a person would:
// the start button once the loading bar is full, a picture from the library, Escape back to
// the library, and the my-works tab.

#include "fixtures/xvfb.h"
#include "window_fixture.h"

namespace {

using ScreensWindow = app_test::WindowApp;

TEST_F(ScreensWindow, StartLibraryPictureBackAndMyWorksByMouseAndKeyboard) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::DesktopOptions options;
    options.launch.data_dir = m_root / "data";
    options.launch.resources_dir = m_root / "res";
    options.launch.intro = true;
    options.software = true;
    auto made = host::DesktopHost::create(app::definition(), options);
    ASSERT_TRUE(made.ok()) << made.error();
    m_desktop = made.value().get();

    ASSERT_EQ(world_now().scene_name(), "start_scene");
    ASSERT_TRUE(step_until([&] { return world_now().find("GoButton") != nullptr; }));
    click_node("GoButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 0; })) << "the library after the start";

    settle(); // taps in the first moments of a screen are ignored
    click_node("PaintsBoxes0");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 3; })) << "the picture opens";
    settle(30);

    key("Escape");
    ASSERT_TRUE(step_until([&] {
        return world_now().scene_name() == "main_scene" && shown_screen() == 0 &&
               world_now().find("PaintScreen") == nullptr;
    })) << "Escape saves and leads back to the library";

    settle();
    click_node("MyWorksButton");
    EXPECT_TRUE(step_until([&] { return shown_screen() == 1; })) << "the my-works tab";
    EXPECT_NE(world_now().find("NoWorks"), nullptr) << "no works yet";
}

} // namespace
