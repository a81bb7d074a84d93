// One whole journey in a real X window (Xvfb) with the app's own pictures, driven by xdotool as
// a person would, from the start scene the README's command opens: the library, a picture, a
// few fills, finishing, an effect, saving into the pictures folder, my works, reopening the
// work, and deleting it; the files and keys checked at each step.

#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "finishing/photo_filters_screen.h"
#include "fixtures/xvfb.h"
#include "host/settings_store.h"
#include "shell/toast_notice.h"
#include "window_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
namespace ws = app::work_storage;
using app::ScreensControlStatics;

std::vector<char> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Journey : public app_test::WindowApp {
protected:
    void SetUp() override {
        WindowApp::SetUp();
        // The user's folders are the test's own: the save lands in its pictures folder.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                 "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "home/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "home/.local/share").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "home/.local/state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "home/.cache").c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (m_root / "no-bus").string()).c_str(),
               1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        WindowApp::TearDown();
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    host::DataFolder& data_now() { return world_now().data(); }
    host::SettingsStore& settings_now() { return world_now().settings(); }
    app::PaintControlLogic* engine_now() {
        host::Node* screen = world_now().find("PaintScreen");
        return screen ? screen->get_component_in_children<app::PaintControlLogic>() : nullptr;
    }
    // A picture pixel still white paper and away from lines, searched outwards from a point,
    // so that a tap there fills a region.
    std::optional<std::pair<int, int>> white_pixel(int from_x, int from_y) {
        const host::Texture2D& tex = *m_engine->hitTex;
        for (int r = 0; r < 200; r += 4) {
            for (int dy : {-r, 0, r}) {
                for (int dx : {-r, 0, r}) {
                    const int x = from_x + dx;
                    const int y = from_y + dy;
                    bool white = true;
                    for (int oy = -3; oy <= 3 && white; ++oy) {
                        for (int ox = -3; ox <= 3 && white; ++ox) {
                            const int px = std::clamp(x + ox, 0, tex.width() - 1);
                            const int py = std::clamp(y + oy, 0, tex.height() - 1);
                            const host::Color32 c = tex.get_pixel32(px, py);
                            white = c.r == 255 && c.g == 255 && c.b == 255;
                        }
                    }
                    if (white) {
                        return std::pair{x, y};
                    }
                }
            }
        }
        return std::nullopt;
    }
    // A real mouse drag sideways by `dx` app pixels from a point of the app's screen (top-left
    // origin, as the screen is drawn).
    void drag(host::Vec2 from, float dx) {
        const auto at =
            window_of_screen({from.x, static_cast<float>(world_now().screen_height()) - from.y});
        const float scale = static_cast<float>(m_desktop->screen_place().width) /
                            static_cast<float>(world_now().screen_width());
        const std::string window = std::to_string(m_desktop->native_window());
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        ASSERT_EQ(host_test::xdotool({"mousemove", "--window", window, std::to_string(x),
                                      std::to_string(y), "mousedown", "1"}),
                  0);
        settle(3);
        for (int i = 1; i <= 6; ++i) {
            ASSERT_EQ(host_test::xdotool({"mousemove", "--window", window,
                                          std::to_string(x + static_cast<int>(dx * scale) * i / 6),
                                          std::to_string(y)}),
                      0);
            settle(2);
        }
        ASSERT_EQ(host_test::xdotool({"mouseup", "1"}), 0);
        settle(3);
    }
    // A real click on a picture pixel, as the picture's camera shows it.
    void click_pixel(int px, int py) { click(window_of_screen(screen_of(px, py))); }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(Journey, LibraryPictureFillsEffectSaveMyWorksReopenAndDelete) {
    host_test::Xvfb xvfb;
    ASSERT_TRUE(xvfb.running());
    host::DesktopOptions options;
    options.launch.data_dir = m_root / "data";
    options.launch.resources_dir = VINTARO_RESOURCES;
    options.launch.intro = true;
    options.software = true;
    auto made = host::DesktopHost::create(app::definition(), options);
    ASSERT_TRUE(made.ok()) << made.error();
    m_desktop = made.value().get();

    // The start scene, its bar, and the start button.
    ASSERT_TRUE(step_until([&] { return world_now().find("GoButton") != nullptr; }, 2000));
    click_node("GoButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 0; }, 2000)) << "the library";
    settle();

    // A picture from the library.
    click_node("PaintsBoxes0");
    ASSERT_TRUE(step_until(
        [&] { return shown_screen() == 3 && engine_now() && engine_now()->canClick; }, 2000))
        << "the picture opens";
    const int n = ScreensControlStatics::textureNum;
    m_engine = engine_now();
    settle(30);
    EXPECT_TRUE(data_now().exists(ws::original_path(n))) << "its line art is kept";

    // Two fills, each in a region still white.
    for (int i = 0; i < 2; ++i) {
        const auto at = white_pixel(m_engine->hitTex->width() / 2 + i * 150,
                                    m_engine->hitTex->height() / 2 - i * 150);
        ASSERT_TRUE(at) << "a white region to fill";
        const int before = m_engine->korak;
        if (i == 1) {
            // The first run's tutorial asks for a zoom after the first fill: the wheel over the
            // picture, then back out.
            const host::Vec2 middle = window_of_screen(screen_of(512, 512));
            for (const char* button : {"4", "4", "5", "5"}) {
                ASSERT_EQ(host_test::xdotool(
                              {"mousemove", "--window", std::to_string(m_desktop->native_window()),
                               std::to_string(static_cast<int>(middle.x)),
                               std::to_string(static_cast<int>(middle.y)), "click", button}),
                          0);
                settle(20);
            }
            settle(60);
            // Then it asks for a sideways drag over the colours, which turns their page.
            drag({400, 850}, -240);
            settle(60);
        }
        click_pixel(at->first, at->second);
        ASSERT_TRUE(step_until([&] { return m_engine->korak == before + 1; }, 600)) << "fill " << i;
        EXPECT_NE(m_engine->hitTex->get_pixel32(at->first, at->second),
                  (host::Color32{255, 255, 255, 255}))
            << "fill " << i;
        settle(10);
    }

    // Finish: the photo effects, an effect, and on to the share screen.
    click_node("ShareButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 11; }, 1200)) << "the photo effects";
    settle(30);
    click_node("Filter2");
    auto* effects =
        world_now().find("PhotoFiltersScreen")->get_component<app::PhotoFiltersScreen>();
    ASSERT_TRUE(step_until([&] { return effects->chosen == 2; }, 300)) << "the effect chosen";
    settle(30);
    click_node("ShareButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 4; }, 1200)) << "the share screen";
    EXPECT_TRUE(data_now().exists(ws::finished_path(n, 0))) << "the work is stored";
    EXPECT_EQ(settings_now().get_int("ImageNumForShare", -1), 0);
    EXPECT_EQ(settings_now().get_int("indexFinalShare"), 5001);
    EXPECT_TRUE(data_now().exists(ws::sharing_path(5001)));
    settle();

    // Saved into the pictures folder, with the notice.
    click_node("SaveShareButton");
    const fs::path saved = m_root / "home/Pictures/ColoringPagesGallery/ColoringPage.png";
    ASSERT_TRUE(step_until([&] { return fs::exists(saved); }, 300)) << saved;
    EXPECT_EQ(bytes_of(saved), bytes_of(data_now().full_path(ws::sharing_path(5001))));
    auto* toast = world_now().find_any("ToastNotice")->get_component<app::ToastNotice>();
    EXPECT_TRUE(toast && toast->showing()) << "the notice says it was saved";
    settle();

    // Home, then my works, where the work waits.
    click_node("HomeButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 0; }, 2000)) << "home is the library";
    settle();
    click_node("MyWorksButton");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 1; }, 600)) << "my works";
    const std::string tile = "PaintsBoxes-" + std::to_string(n) + "/0";
    ASSERT_TRUE(step_until([&] { return world_now().find(tile) != nullptr; }, 1200)) << tile;
    settle();

    // Reopened for painting, then back.
    click_node(tile);
    ASSERT_TRUE(step_until([&] { return shown_screen() == 3; }, 1200)) << "the work reopens";
    EXPECT_TRUE(ScreensControlStatics::fromMyWorks);
    EXPECT_EQ(ScreensControlStatics::textureNumFromMyWorks, 0);
    settle(30);
    key("Escape");
    ASSERT_TRUE(step_until([&] { return shown_screen() == 1; }, 2000))
        << "back to my works, where the work came from";
    settle();

    // Deleted: the last work of the picture takes its progress and keys with it.
    click_node("DeleteButton");
    const std::string cross = "DeleteFromMyWorks-" + std::to_string(n) + "/0";
    ASSERT_TRUE(step_until([&] { return world_now().find(cross) != nullptr; }, 300)) << cross;
    settle(10);
    click_node(cross);
    ASSERT_TRUE(step_until([&] { return !data_now().exists(ws::finished_path(n, 0)); }, 600))
        << "the work is deleted";
    EXPECT_FALSE(data_now().exists(ws::progress_path(n)));
    EXPECT_FALSE(settings_now().has(ws::progres_key(n)));
    EXPECT_TRUE(fs::exists(saved)) << "the copy in the pictures folder is the user's";
}

} // namespace
