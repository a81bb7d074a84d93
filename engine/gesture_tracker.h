#pragma once

// The decisions of the paint input, apart from the component that keeps their state: when a
// press and its release make a tap, where a drag puts the picture, how a pinch changes the
// zoom, and where the picture glides after a pinch. Each is a pure function of the values the
// input handler keeps, so a test can drive it without a screen.

#include "engine/app_statics.h"
#include "host/math.h"

namespace app::gestures {

// Movement up to which a press and its release still tap, in screen pixels (exclusive).
inline constexpr float k_tap_movement = KonstanteZaMenjanje::StatickaGranicaPomeraja;
// Longest press that taps: a finger, or the mouse button.
inline constexpr float k_tap_time_touch = 0.4f;
inline constexpr float k_tap_time_mouse = 0.15f;

enum class Pointer { Touch, Mouse };

// A press at `pressed` (seconds, screen position) released at `released` taps when it was
// short and still.
[[nodiscard]] bool is_tap(Pointer pointer, float pressed_at, host::Vec3 pressed,
                          float released_at, host::Vec3 released);

// Where a drag puts the picture: its position at the press moved by the pointer's travel in
// world units, kept inside the limits for the zoom (camera_y lowers the bottom limit by the
// camera's own offset). No pan at full zoom-out.
[[nodiscard]] host::Vec3 pan_position(host::Vec3 plane_at_press, host::Vec3 pointer_at_press,
                                      host::Vec3 pointer, float zoom, float camera_y);

// The pinch's smoothed zoom after one frame: it eases towards the zoom that keeps the finger
// distance's ratio, at `rate` per second.
[[nodiscard]] float pinch_zoom(float current, float start_distance, float start_zoom,
                               float distance, float frame_time, float rate);

// One frame of the glide back to the centre after a pinch near full zoom-out.
[[nodiscard]] host::Vec3 glide_to_centre(host::Vec3 position, float frame_time, float speed);

} // namespace app::gestures
