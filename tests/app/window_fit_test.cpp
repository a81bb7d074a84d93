// The app in a real X window (Xvfb) resized from outside to shapes far from its own: the app
// keeps its screen, the window shows all of it scaled with its aspect kept, every button of
// the library stays inside the window, and a real click on a button still lands on it.

#include "fixtures/x_close.h"
#include "fixtures/xdotool.h"
#include "fixtures/xvfb.h"
#include "window_fixture.h"

namespace {

using host_test::xdotool;

using WindowFit = app_test::WindowApp;

TEST_F(WindowFit, AtEveryWindowShapeTheButtonsStayInsideAndClicksLandOnThem) {
    host_test::Xvfb xvfb("1700x1300x24");
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::DesktopOptions options;
    options.launch.data_dir = m_root / "data";
    options.launch.resources_dir = m_root / "res";
    options.software = true;
    auto made = host::DesktopHost::create(app::definition(), options);
    ASSERT_TRUE(made.ok()) << made.error();
    m_desktop = made.value().get();
    ASSERT_TRUE(step_until([&] { return shown_screen() == 0; }));
    EXPECT_GT(host_test::window_icon(m_desktop->native_window()).width, 0u)
        << "the window carries the app's icon";

    const std::string window = std::to_string(m_desktop->native_window());
    const char* buttons[] = {"SettingsButton", "MoreGamesButton", "LibraryButton", "MyWorksButton",
                             "PaintsBoxes0"};
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{400, 1000}, Shape{1000, 400}, Shape{1600, 1200}}) {
        const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        ASSERT_EQ(xdotool({"windowsize", window, std::to_string(shape.width),
                           std::to_string(shape.height)}),
                  0);
        ASSERT_TRUE(step_until([&] {
            const host::WindowRect size = m_desktop->window_pixels();
            return size.width == shape.width && size.height == shape.height;
        })) << what
            << ": the window took its new size";
        settle(5);

        EXPECT_EQ(world_now().screen_width(), 540) << what << ": the app keeps its screen";
        EXPECT_EQ(world_now().screen_height(), 960) << what;
        const host::WindowRect place = m_desktop->screen_place();
        EXPECT_GE(place.x, 0) << what;
        EXPECT_GE(place.y, 0) << what;
        EXPECT_LE(place.x + place.width, shape.width) << what;
        EXPECT_LE(place.y + place.height, shape.height) << what;
        EXPECT_NEAR(static_cast<double>(place.width) / place.height, 540.0 / 960, 0.01) << what;
        EXPECT_TRUE(place.width == shape.width || place.height == shape.height)
            << what << ": as large as fits";
        for (const char* name : buttons) {
            const auto at = window_point(name);
            ASSERT_TRUE(at) << what << ": " << name;
            EXPECT_TRUE(at->x > 0 && at->x < static_cast<float>(shape.width) && at->y > 0 &&
                        at->y < static_cast<float>(shape.height))
                << what << ": " << name << " at " << at->x << ", " << at->y;
        }

        // A real click on a tab changes the screen, and one on the other tab brings it back.
        settle();
        click(*window_point("MyWorksButton"));
        EXPECT_TRUE(step_until([&] { return shown_screen() == 1; }))
            << what << ": the click landed on the my-works tab";
        settle();
        const auto library = window_point("LibraryButton");
        ASSERT_TRUE(library) << what;
        click(*library);
        EXPECT_TRUE(step_until([&] { return shown_screen() == 0; }))
            << what << ": the click landed on the library tab";
    }

    // Destroyed from outside after all that, the run ends cleanly.
    ASSERT_TRUE(host_test::destroy_window(m_desktop->native_window()));
    EXPECT_TRUE(step_until([&] { return !m_desktop->step(); }, 600));
}

} // namespace
