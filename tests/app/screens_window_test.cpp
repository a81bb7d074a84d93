// The way through the screens in a real X window (Xvfb), driven by xdotool as a person would:
// the start button once the loading bar is full, a picture from the library, Escape back to
// the library, and the my-works tab.

#include "fixtures/xdotool.h"
#include "fixtures/xvfb.h"
#include "host/camera.h"
#include "host/desktop/desktop_host.h"
#include "paint_fixture.h"
#include "screens/screens_control.h"


namespace {

using host_test::xdotool;

class ScreensWindow : public app_test::PaintApp {
protected:
    host::DesktopHost* m_desktop = nullptr;

    host::World& world_now() { return m_desktop->launch().world(); }
    int shown_screen() {
        host::Node* screens = world_now().find_any("Screens");
        auto* control = screens ? screens->get_component<app::ScreensControl>() : nullptr;
        return control ? control->shown_screen() : -1;
    }
    // Steps the window until `done` holds, at most `limit` frames.
    template <typename Done> bool step_until(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            m_desktop->step();
        }
        return done();
    }
    // A real click on the middle of an active node, as the interface camera shows it.
    void click_node(const std::string& name) {
        host::Node* node = world_now().find(name);
        ASSERT_NE(node, nullptr) << name;
        auto* camera = world_now().find_any("HUDCamera")->get_component<host::Camera>();
        const host::Vec3 at = camera->world_to_screen(node->world_position());
        const int height = world_now().screen_height();
        ASSERT_EQ(xdotool({"mousemove", "--window", std::to_string(m_desktop->native_window()),
                           std::to_string(static_cast<int>(at.x)),
                           std::to_string(height - static_cast<int>(at.y)), "click", "1"}),
                  0);
    }
};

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

    step_until([] { return false; }, 20); // taps in the first moments of a screen are ignored
    click_node("PaintsBoxes0");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 3; })) << "the picture opens";
    step_until([] { return false; }, 30);

    const std::string window = std::to_string(m_desktop->native_window());
    ASSERT_EQ(xdotool({"key", "--window", window, "Escape"}), 0);
    ASSERT_TRUE(step_until([&] {
        return world_now().scene_name() == "main_scene" && shown_screen() == 0 &&
               world_now().find("PaintScreen") == nullptr;
    })) << "Escape saves and leads back to the library";

    step_until([] { return false; }, 20);
    click_node("MyWorksButton");
    EXPECT_TRUE(step_until([&] { return shown_screen() == 1; })) << "the my-works tab";
    EXPECT_NE(world_now().find("NoWorks"), nullptr) << "no works yet";
}

} // namespace
