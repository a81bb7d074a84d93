#pragma once

// The gesture over the palette: where the last press began, whether it lay on the palette
// area (a drag that starts there may be a swipe), where the release came, which swipes are
// acted on (sideways and vertical, each switched by the screen and its panels), and what a
// release did on this screen's size.

#include "host/math.h"
#include "paint_screen/palette_pages.h"

namespace host {
class Camera;
class Node;
} // namespace host

namespace app {

class PaletteSwipes {
public:
    // How far behind the camera's near side the palette area may lie to be pressed.
    static constexpr float k_reach = 50;

    // The palette area, a node with a box collider.
    void attach(host::Node* area) { m_area = area; }
    // The screen's size in pixels, taken when the screen first starts.
    void set_screen(float width, float height);

    // A press at a screen point: remembered, and tested against the palette area unless the
    // press cannot start a swipe (no camera, or a dialog is up).
    void press(host::Vec2 pointer, const host::Camera* camera, bool can_swipe);
    [[nodiscard]] bool press_on_area() const { return m_press_on_area; }
    // What a release at a screen point did, with the swipes that are on.
    Swipe release(host::Vec2 pointer);
    // Whether a release at a screen point would be no swipe of any kind (a tap).
    [[nodiscard]] bool still(host::Vec2 pointer) const;

    [[nodiscard]] host::Vec3 start() const { return m_start; }
    [[nodiscard]] host::Vec3 end() const { return m_end; }
    // Whether sideways and vertical swipes are acted on; both are at first.
    [[nodiscard]] bool& sideways_on() { return m_sideways_on; }
    [[nodiscard]] bool& vertical_on() { return m_vertical_on; }

private:
    host::Node* m_area = nullptr;
    host::Vec3 m_start{};
    host::Vec3 m_end{};
    float m_width = 0;
    float m_height = 0;
    bool m_press_on_area = false;
    bool m_sideways_on = true;
    bool m_vertical_on = true;
};

// Whether a ray from the camera through a screen point meets a node's box collider within a
// distance, whatever lies in front of it.
[[nodiscard]] bool ray_meets(const host::Camera& camera, host::Vec2 screen, const host::Node& node,
                             float max_distance);

} // namespace app
