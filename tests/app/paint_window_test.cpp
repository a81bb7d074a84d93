// The paint screen in a real X window (Xvfb), driven by xdotool: a click fills a region, the
// undo button takes it back, the eyedropper takes a colour, a drag pans and the wheel zooms. And
// the real app left idle on the paint screen sleeps instead of drawing.

#include "fixtures/run_program.h"
#include "fixtures/x_close.h"
#include "fixtures/xdotool.h"
#include "fixtures/xvfb.h"
#include "host/desktop/desktop_host.h"
#include "host/renderer.h"
#include "paint_fixture.h"

#include <cmath>
#include <fstream>
#include <iostream>

using app_test::PaintApp;
using host_test::xdotool;

TEST_F(PaintApp, InTheWindowClicksFillUndoSampleAndDragsPan) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::filesystem::create_directories(m_root / "data");
        auto s = host::SettingsStore::open(m_root / "data" / "settings.db");
        ASSERT_TRUE(s.ok());
        for (int i = 1; i <= 3; ++i) {
            s.value()->set_int("korak" + std::to_string(i), 1);
        }
        s.value()->set_string("showTutorial", "sss");
    }
    host::DesktopOptions options;
    options.launch.data_dir = m_root / "data";
    options.launch.resources_dir = m_root / "res";
    options.launch.open_picture = 0;
    options.software = true;
    auto made = host::DesktopHost::create(app::definition(), options);
    ASSERT_TRUE(made.ok()) << made.error();
    auto& desktop = *made.value();
    auto* engine = desktop.launch()
                       .world()
                       .find_any("PaintScreen")
                       ->get_component_in_children<app::PaintControlLogic>();
    ASSERT_NE(engine, nullptr);
    for (int i = 0; i < 200 && !engine->canClick; ++i) {
        desktop.step();
    }
    ASSERT_TRUE(engine->canClick);
    const std::string window = std::to_string(desktop.native_window());
    // Picture pixel (10, 20) of the 64 pixel picture, in window pixels from the top-left.
    host::Vec3 p = engine->rtCamera->world_to_screen(
        {-5.25f + 10.5f * 10.5f / 64, -5.25f + 20.5f * 10.5f / 64, 0});
    const int height = desktop.launch().world().screen_height();
    ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(p.x)),
                       std::to_string(height - static_cast<int>(p.y)), "click", "1"}),
              0);
    for (int i = 0; i < 300 && engine->korak == 0; ++i) {
        desktop.step();
    }
    EXPECT_EQ(engine->korak, 1);
    EXPECT_EQ(engine->hitTex->get_pixel32(10, 20), app_test::k_red);
    {
        // The window shows the fill: only the rows it wrote were sent to the screen.
        auto shot = desktop.screenshot();
        ASSERT_TRUE(shot.ok()) << shot.error();
        const int sx = static_cast<int>(p.x);
        const int sy = height - static_cast<int>(p.y);
        const std::uint8_t* px = &shot->rgba[(static_cast<std::size_t>(sy) * shot->width + sx) * 4];
        EXPECT_EQ((host::Color32{px[0], px[1], px[2], 255}), app_test::k_red);
    }
    for (int i = 0; i < 30; ++i) {
        desktop.step();
    }
    host::Node* undo = desktop.launch().world().find("UndoButton");
    ASSERT_NE(undo, nullptr);
    host::Vec3 u = engine->HUDCamera->world_to_screen(undo->world_position());
    ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(u.x)),
                       std::to_string(height - static_cast<int>(u.y)), "click", "1"}),
              0);
    for (int i = 0; i < 300 && engine->korak == 1; ++i) {
        desktop.step();
    }
    EXPECT_EQ(engine->korak, 0);
    EXPECT_EQ(engine->hitTex->get_pixel32(10, 20), (host::Color32{255, 255, 255, 255}));
    for (int i = 0; i < 30; ++i) {
        desktop.step();
    }

    // The eyedropper: switch it on, take the colour of the line (black), confirm.
    auto click_node = [&](const char* name) {
        host::Node* n = desktop.launch().world().find(name);
        ASSERT_NE(n, nullptr) << name;
        host::Vec3 at = engine->HUDCamera->world_to_screen(n->world_position());
        ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(at.x)),
                           std::to_string(height - static_cast<int>(at.y)), "click", "1"}),
                  0);
        for (int i = 0; i < 10; ++i) {
            desktop.step();
        }
    };
    click_node("PipetaGO");
    EXPECT_TRUE(engine->pipetaSeleceted);
    host::Vec3 line = engine->rtCamera->world_to_screen({-5.25f + 32.5f * 10.5f / 64, 0, 0});
    ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(line.x)),
                       std::to_string(height - static_cast<int>(line.y)), "click", "1"}),
              0);
    for (int i = 0; i < 10; ++i) {
        desktop.step();
    }
    EXPECT_TRUE(engine->pipetaKrug->active_self());
    click_node("DoneButton");
    EXPECT_FALSE(engine->pipetaSeleceted);

    // The palette: the arrow shows the next page; a mouse drag to the right over the palette
    // swipes back to the first.
    auto* screen =
        desktop.launch().world().find_any("PaintScreen")->get_component<app::PaintScreen>();
    click_node("RightArrowButton");
    EXPECT_EQ(screen->arrowCount(), 1);
    {
        host::Node* band = desktop.launch().world().find("PalletBand");
        ASSERT_NE(band, nullptr);
        host::Vec3 b = engine->HUDCamera->world_to_screen(band->world_position());
        const int bx = static_cast<int>(b.x) - 60;
        const int by = height - static_cast<int>(b.y);
        ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(bx), std::to_string(by),
                           "mousedown", "1"}),
                  0);
        for (int i = 0; i < 3; ++i) {
            desktop.step();
        }
        ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(bx + 180),
                           std::to_string(by), "mouseup", "1"}),
                  0);
        for (int i = 0; i < 10; ++i) {
            desktop.step();
        }
    }
    EXPECT_EQ(screen->arrowCount(), 0);
    EXPECT_EQ(engine->fill_color, (host::Color32{0, 0, 0, 255}));

    // A mouse drag pans the picture once it is zoomed in.
    engine->set_zoom(2);
    host::Vec3 centre = engine->rtCamera->world_to_screen({0, 0, 0});
    const int x0 = static_cast<int>(centre.x);
    const int y0 = height - static_cast<int>(centre.y);
    auto step_some = [&] {
        for (int i = 0; i < 5; ++i) {
            desktop.step();
        }
    };
    ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(x0), std::to_string(y0),
                       "mousedown", "1"}),
              0);
    step_some();
    ASSERT_EQ(
        xdotool({"mousemove", "--window", window, std::to_string(x0 + 60), std::to_string(y0)}), 0);
    step_some();
    ASSERT_EQ(xdotool({"mouseup", "1"}), 0);
    for (int i = 0; i < 10; ++i) {
        desktop.step();
    }
    EXPECT_GT(engine->plane->local_position.x, 0.3f);

    // The wheel turned away from the user (button 4) zooms in by one notch about the pointer.
    const float before = engine->zoom();
    ASSERT_EQ(xdotool({"mousemove", "--window", window, std::to_string(x0), std::to_string(y0),
                       "click", "4"}),
              0);
    const float notch_in = before / app::GestureTracker::k_wheel_step;
    for (int i = 0; i < 600 && std::fabs(engine->zoom() - notch_in) > 1e-3f; ++i) {
        desktop.step();
    }
    EXPECT_NEAR(engine->zoom(), notch_in, 1e-3f);
}

TEST(PaintWindowIdle, AppOnThePaintScreenSleepsWhileNothingMoves) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir =
        std::filesystem::temp_directory_path() / ("vintaro-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A user past the first run, whose tutorial hints no longer start by themselves.
    {
        std::ofstream script(dir / "first-run.txt");
        script << "open 7\nwait 0.5\nquit\n";
    }
    const auto first = test_fixtures::run_program(dir, {VINTARO_BINARY, "--headless", "--data",
                                                        (dir / "data").string(), "--script",
                                                        (dir / "first-run.txt").string()});
    ASSERT_EQ(first.code, 0) << first.err;
    host_test::SpawnedProcess app(
        host_test::spawn({VINTARO_BINARY, "--data", (dir / "data").string(), "--open", "7"}));
    const pid_t pid = app.pid();
    ASSERT_GT(pid, 0);
    const std::uint64_t window = host_test::wait_for_window(pid, 20);
    ASSERT_NE(window, 0u);
    // The opening animations come to rest (a busy machine makes them take longer: wait for a
    // quiet second, at most fifteen), then five seconds with nothing happening.
    for (int i = 0; i < 15; ++i) {
        const double start = host_test::cpu_seconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (host_test::cpu_seconds(pid) - start < 0.05) {
            break;
        }
    }
    const double before = host_test::cpu_seconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double used = host_test::cpu_seconds(pid) - before;
    std::cout << "idle on the paint screen: " << used / 5 * 100 << " % of one core\n";
    // The goal is under 2 %; the bound leaves room for a busy test machine.
    EXPECT_LT(used / 5, 0.10);
    // The window as it is now, should a slow start have replaced the first one found.
    ASSERT_TRUE(host_test::request_close(host_test::wait_for_window(pid, 20)));
    EXPECT_EQ(app.wait_exit(20), 0);
    std::filesystem::remove_all(dir);
}
