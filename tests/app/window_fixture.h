#pragma once

// The real app in a real X window (Xvfb), driven with xdotool as a person would: stepping the
// window until something holds, where a node shows in the window, and real clicks there.

#include "fixtures/xdotool.h"
#include "host/camera.h"
#include "host/desktop/desktop_host.h"
#include "paint_fixture.h"
#include "screens/screens_control.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace app_test {

class WindowApp : public PaintApp {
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
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Lets a few frames pass (taps in the first moments of a screen are ignored).
    void settle(int frames = 20) {
        step_until([] { return false; }, frames);
    }
    // Window pixels (top-left origin) of an app screen point (bottom-left origin).
    host::Vec2 window_of_screen(host::Vec2 at) {
        const host::WindowRect place = m_desktop->screen_place();
        const float w = static_cast<float>(world_now().screen_width());
        const float h = static_cast<float>(world_now().screen_height());
        return {static_cast<float>(place.x) + at.x * static_cast<float>(place.width) / w,
                static_cast<float>(place.y) + (h - at.y) * static_cast<float>(place.height) / h};
    }
    // Where the interface camera shows the middle of an active node, in window pixels.
    std::optional<host::Vec2> window_point(const std::string& name) {
        host::Node* node = world_now().find(name);
        if (!node) {
            return std::nullopt;
        }
        auto* camera = world_now().find_any("HUDCamera")->get_component<host::Camera>();
        const host::Vec3 at = camera->world_to_screen(node->world_position());
        return window_of_screen({at.x, at.y});
    }
    // A real click at window pixels.
    void click(const host::Vec2& at) {
        ASSERT_EQ(
            host_test::xdotool({"mousemove", "--window", std::to_string(m_desktop->native_window()),
                                std::to_string(static_cast<int>(at.x)),
                                std::to_string(static_cast<int>(at.y)), "click", "1"}),
            0);
    }
    // A real click on the middle of an active node, as the interface camera shows it.
    void click_node(const std::string& name) {
        const auto at = window_point(name);
        ASSERT_TRUE(at) << "no active node " << name;
        click(*at);
    }
    void key(const std::string& name) {
        ASSERT_EQ(host_test::xdotool(
                      {"key", "--window", std::to_string(m_desktop->native_window()), name}),
                  0);
    }
};

} // namespace app_test
