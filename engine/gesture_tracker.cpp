#include "engine/gesture_tracker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

GestureTracker::Frame GestureTracker::read(const host::InputState& in) {
    Frame f;
    f.wheel = in.wheel;
    for (const std::string& key : in.keys_released) {
        f.zoom_keys += key == "plus" ? 1 : key == "minus" ? -1 : 0;
    }
    f.fingers = in.touch_count();
    if (f.fingers == 0) {
        f.pointer = Pointer::Mouse;
        f.at = in.pointer;
        f.pressed = in.mouse_down;
        f.held = in.mouse_held;
        f.released = in.mouse_up;
        return f;
    }
    f.pointer = Pointer::Touch;
    const host::Touch& first = in.touches[0];
    f.at = first.position;
    if (f.fingers == 1) {
        f.pressed = first.phase == host::TouchPhase::Began;
        f.moved = first.phase == host::TouchPhase::Moved;
        f.released = first.phase == host::TouchPhase::Ended;
    }
    if (f.fingers == 2) {
        const host::Touch& second = in.touches[1];
        f.second_at = second.position;
        f.second_pressed = second.phase == host::TouchPhase::Began;
        f.second_released = second.phase == host::TouchPhase::Ended;
    } else if (f.fingers > 2) {
        f.second_at = in.touches[1].position;
    }
    return f;
}

bool GestureTracker::is_tap(Pointer pointer, float pressed_at, host::Vec3 pressed,
                            float released_at, host::Vec3 released, MouseTaps mouse) {
    const float dx = pressed.x - released.x;
    const float dy = pressed.y - released.y;
    const bool still = std::sqrt(dx * dx + dy * dy) < k_tap_movement;
    if (pointer == Pointer::Mouse && mouse == MouseTaps::AnyLength) {
        return still;
    }
    const float limit = pointer == Pointer::Touch ? k_tap_time_touch : k_tap_time_mouse;
    return released_at - pressed_at < limit && still;
}

host::Vec3 GestureTracker::pan_position(host::Vec3 plane_at_press, host::Vec3 pointer_at_press,
                                        host::Vec3 pointer, float zoom, float camera_y) {
    const float x = pointer.x + plane_at_press.x - pointer_at_press.x;
    const float y = pointer.y + plane_at_press.y - pointer_at_press.y;
    return within_pan_limits({x, y, 0}, zoom, camera_y);
}

host::Vec3 GestureTracker::within_pan_limits(host::Vec3 position, float zoom, float camera_y) {
    const float bx = 5.25f - 0.75f * zoom;
    const float by = 4.9f - 0.7f * zoom;
    const float c = std::fabs(camera_y);
    return {std::clamp(position.x, -bx, bx), std::clamp(position.y, -by - c, by), 0};
}

float GestureTracker::pinch_zoom(float current, float start_distance, float start_zoom,
                                 float distance, float frame_time, float rate) {
    if (distance <= 0) {
        return current;
    }
    return ease_zoom(current, start_distance * start_zoom / distance, frame_time, rate);
}

float GestureTracker::ease_zoom(float current, float target, float frame_time, float rate) {
    return current + (target - current) * std::clamp(frame_time * rate, 0.0f, 1.0f);
}

float GestureTracker::wheel_zoom(float from, float notches, float closest, float farthest) {
    return std::clamp(from * std::pow(k_wheel_step, -notches), closest, farthest);
}

host::Vec3 GestureTracker::zoom_about(host::Vec3 plane, host::Vec3 offset, float from, float to,
                                      float camera_y) {
    // A screen point sees the world at its offset from the camera's centre times the zoom, so
    // the picture moves by the change of that offset to keep the same point under it.
    const float grow = from > 0 ? to / from - 1 : 0;
    const host::Vec3 moved{plane.x + offset.x * grow, plane.y + offset.y * grow, 0};
    return within_pan_limits(moved, to, camera_y);
}

host::Vec3 GestureTracker::glide_to_centre(host::Vec3 position, float frame_time, float speed) {
    const float t = std::clamp(frame_time * speed, 0.0f, 1.0f);
    return position + (host::Vec3{0, 0, 0} - position) * t;
}

} // namespace app
