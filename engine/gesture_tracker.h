#pragma once

// Gesture tracking for the paint input: fingers, the mouse and its wheel in; presses, drags,
// releases, pinches and wheel notches out, with the rules that make a tap, move the picture,
// zoom it and glide it back. The input handler of the painting engine keeps the gesture's state in
// its own fields and asks this class what the input did and what follows from it; nothing here
// needs a screen, so a test drives it with plain values.

#include "host/input.h"
#include "host/math.h"
#include "host/platform.h"
#include "session/app_statics.h"

namespace app {

class GestureTracker {
public:
    enum class Pointer { Touch, Mouse };

    // Movement up to which a press and its release still tap, in screen pixels (exclusive).
    static constexpr float k_tap_movement = KonstanteZaMenjanje::StatickaGranicaPomeraja;
    // Longest press that taps: a finger, or the mouse button.
    static constexpr float k_tap_time_touch = 0.4f;
    static constexpr float k_tap_time_mouse = 0.15f;
    // One wheel notch (or one press of the plus or minus key) changes the zoom by this factor.
    static constexpr float k_wheel_step = 1.15f;

    // What one frame's input did. Fingers drive the picture whenever one is down; the mouse
    // otherwise.
    struct Frame {
        Pointer pointer = Pointer::Mouse;
        int fingers = 0;
        host::Vec2 at;                // the first finger, or the mouse pointer
        bool pressed = false;         // the only finger landed, or the button went down
        bool moved = false;           // the only finger moved
        bool held = false;            // the button is down
        bool released = false;        // the only finger lifted, or the button went up
        host::Vec2 second_at;         // the second finger, when two are down
        bool second_pressed = false;  // the second finger landed
        bool second_released = false; // the second finger lifted
        float wheel = 0;              // wheel notches, positive to zoom in
        int zoom_keys = 0;            // plus key releases less minus key releases
    };

    // How long a mouse press may be held and still tap. Where the mouse is a real one (a
    // desktop), a press released without moving is a click however slowly it was made; the
    // time limit keeps apart taps and pans on a touch screen and in scripts.
    enum class MouseTaps { Timed, AnyLength };
    [[nodiscard]] static MouseTaps mouse_taps(const host::PlatformServices& platform) {
        return platform.mouse_and_wheel ? MouseTaps::AnyLength : MouseTaps::Timed;
    }

    // Fingers in.
    [[nodiscard]] static Frame read(const host::InputState& in);

    // A press at `pressed` (seconds, screen position) released at `released` taps when it was
    // short and still; a press of a real mouse taps when it was still, however long.
    [[nodiscard]] static bool is_tap(Pointer pointer, float pressed_at, host::Vec3 pressed,
                                     float released_at, host::Vec3 released,
                                     MouseTaps mouse = MouseTaps::Timed);

    // Where a drag puts the picture: its position at the press moved by the pointer's travel
    // in world units, kept inside the limits for the zoom (camera_y lowers the bottom limit
    // by the camera's own offset).
    [[nodiscard]] static host::Vec3 pan_position(host::Vec3 plane_at_press,
                                                 host::Vec3 pointer_at_press, host::Vec3 pointer,
                                                 float zoom, float camera_y);

    // The pinch's smoothed zoom after one frame: it eases towards the zoom that keeps the
    // finger distance's ratio, at `rate` per second.
    [[nodiscard]] static float pinch_zoom(float current, float start_distance, float start_zoom,
                                          float distance, float frame_time, float rate);

    // One frame of easing towards a target zoom, at `rate` per second: the smoothing of the
    // pinch and of the wheel.
    [[nodiscard]] static float ease_zoom(float current, float target, float frame_time, float rate);

    // The zoom that `notches` of the wheel ask for from `from`: each notch towards the
    // picture divides the zoom (the camera's orthographic size) by k_wheel_step, each one
    // away multiplies it; the result stays between `closest` and `farthest`.
    [[nodiscard]] static float wheel_zoom(float from, float notches, float closest, float farthest);

    // Where the picture goes when the zoom changes from `from` to `to` so that the picture
    // point seen at a screen point stays there; `offset` is that point's world offset from
    // the camera's centre at zoom `from`. The place is kept inside the pan limits for `to`.
    [[nodiscard]] static host::Vec3 zoom_about(host::Vec3 plane, host::Vec3 offset, float from,
                                               float to, float camera_y);

    // A picture position kept inside the pan limits for a zoom.
    [[nodiscard]] static host::Vec3 within_pan_limits(host::Vec3 position, float zoom,
                                                      float camera_y);

    // One frame of the glide back to the centre after a pinch near full zoom-out.
    [[nodiscard]] static host::Vec3 glide_to_centre(host::Vec3 position, float frame_time,
                                                    float speed);
};

} // namespace app
