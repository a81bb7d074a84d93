/*
 * Turns a press and a release in pixels into a swipe; set_screen() and press() must come first,
 * since release() and still() judge the way from the stored start point against the stored size.
 */
#include "paint_screen/palette_swipes.h"

#include "host/camera.h"
#include "host/node.h"
#include "host/renderers.h"

#include <cmath>

namespace app {

bool ray_meets(const host::Camera& camera, host::Vec2 screen, const host::Node& node,
               float max_distance) {
    auto* box = node.get_component<host::BoxCollider>();
    if (!box || !node.active_in_hierarchy()) {
        return false;
    }
    const host::Vec3 origin = camera.screen_to_world(screen);
    const host::Vec3 s = node.world_scale();
    const host::Vec3 p = node.world_position();
    const host::Vec3 centre{p.x + s.x * box->center.x, p.y + s.y * box->center.y,
                            p.z + s.z * box->center.z};
    // A mirrored node's negative scale would make these negative, and no point would lie inside.
    const float hx = std::fabs(box->size.x * s.x) / 2;
    const float hy = std::fabs(box->size.y * s.y) / 2;
    const float hz = std::fabs(box->size.z * s.z) / 2;
    if (std::fabs(origin.x - centre.x) > hx || std::fabs(origin.y - centre.y) > hy) {
        return false;
    }
    // The ray runs along +z: with the origin at z -10 and a box from z 44 to 46, the near face is
    // 54 away and a reach of 50 misses it.
    return centre.z + hz >= origin.z && centre.z - hz - origin.z <= max_distance;
}

void PaletteSwipes::set_screen(float width, float height) {
    m_width = width;
    m_height = height;
}

void PaletteSwipes::press(host::Vec2 pointer, const host::Camera* camera, bool can_swipe) {
    m_start = {pointer.x, pointer.y, 0};
    m_press_on_area =
        camera && m_area && can_swipe && ray_meets(*camera, pointer, *m_area, k_reach);
}

Swipe PaletteSwipes::release(host::Vec2 pointer) {
    m_end = {pointer.x, pointer.y, 0};
    return classify_swipe(m_start, m_end, m_width, m_height, m_sideways_on, m_vertical_on);
}

// Counts both directions whatever sideways_on() and vertical_on() say, so a sideways drag is no
// tap even while sideways swipes are off.
bool PaletteSwipes::still(host::Vec2 pointer) const {
    return classify_swipe(m_start, {pointer.x, pointer.y, 0}, m_width, m_height, true, true) ==
           Swipe::None;
}

} // namespace app
