/*
 * Converts between world units and the pixels of the surface a camera draws into. Both conversions
 * take pixel_rect, scaled from surface_size, and map it to -1..1 around the node's position.
 */
#include "host/camera.h"

#include "host/texture.h"
#include "host/world.h"

namespace host {

Vec2 Camera::surface_size() const {
    if (target) {
        return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    }
    return {static_cast<float>(world().screen_width()),
            static_cast<float>(world().screen_height())};
}

Rect Camera::pixel_rect() const {
    Vec2 s = surface_size();
    return {viewport.x * s.x, viewport.y * s.y, viewport.width * s.x, viewport.height * s.y};
}

float Camera::aspect() const {
    Rect r = pixel_rect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// A viewport 1080 pixels high with orthographic_size 5 shows 10 units, giving 108. A size of zero
// or less gives 1.
float Camera::pixels_per_unit() const {
    Rect r = pixel_rect();
    return orthographic_size > 0 ? r.height / (2 * orthographic_size) : 1.0f;
}

Vec3 Camera::screen_to_world(Vec2 screen) const {
    Rect r = pixel_rect();
    Vec3 c = node().world_position();
    float half_h = orthographic_size;
    float half_w = orthographic_size * aspect();
    // A pixel rect 800 wide starting at 0 maps x = 600 to 0.5, half way from the centre to the
    // right edge. An empty rect maps to the centre.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    return {c.x + nx * half_w, c.y + ny * half_h, c.z + near_plane};
}

Vec3 Camera::world_to_screen(const Vec3& world) const {
    Rect r = pixel_rect();
    Vec3 c = node().world_position();
    float half_h = orthographic_size;
    float half_w = orthographic_size * aspect();
    float nx = half_w > 0 ? (world.x - c.x) / half_w : 0;
    float ny = half_h > 0 ? (world.y - c.y) / half_h : 0;
    return {r.x + (nx + 1) / 2 * r.width, r.y + (ny + 1) / 2 * r.height, world.z - c.z};
}

} // namespace host
