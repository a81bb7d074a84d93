#include "engine/gestures.h"

#include <algorithm>
#include <cmath>

namespace app::gestures {

bool is_tap(Pointer pointer, float pressed_at, host::Vec3 pressed, float released_at,
            host::Vec3 released) {
    const float limit = pointer == Pointer::Touch ? k_tap_time_touch : k_tap_time_mouse;
    const float dx = pressed.x - released.x;
    const float dy = pressed.y - released.y;
    return released_at - pressed_at < limit && std::sqrt(dx * dx + dy * dy) < k_tap_movement;
}

host::Vec3 pan_position(host::Vec3 plane_at_press, host::Vec3 pointer_at_press,
                        host::Vec3 pointer, float zoom, float camera_y) {
    const float x = pointer.x + plane_at_press.x - pointer_at_press.x;
    const float y = pointer.y + plane_at_press.y - pointer_at_press.y;
    const float bx = 5.25f - 0.75f * zoom;
    const float by = 4.9f - 0.7f * zoom;
    const float c = std::fabs(camera_y);
    return {std::clamp(x, -bx, bx), std::clamp(y, -by - c, by), 0};
}

float pinch_zoom(float current, float start_distance, float start_zoom, float distance,
                 float frame_time, float rate) {
    if (distance <= 0) {
        return current;
    }
    const float target = start_distance * start_zoom / distance;
    return current + (target - current) * std::clamp(frame_time * rate, 0.0f, 1.0f);
}

host::Vec3 glide_to_centre(host::Vec3 position, float frame_time, float speed) {
    const float t = std::clamp(frame_time * speed, 0.0f, 1.0f);
    return position + (host::Vec3{0, 0, 0} - position) * t;
}

} // namespace app::gestures
