#pragma once

// Gesture tracking for the paint input: fingers, the mouse and its wheel in; taps, pans and
// zooms out. The tracker keeps the state of the gesture under way (where and when it pressed,
// which fingers hold the picture, the pinch's start, the wheel's easing) and tells the picture
// it drives, through `Picture`, what the gesture did. The rules that make a tap, move the
// picture, zoom it and glide it back are plain functions beside it. Nothing here needs a
// screen, so a test drives it with plain values and a hand-made picture.

#include "host/input.h"
#include "host/math.h"
#include "host/platform.h"
#include "session/app_statics.h"

#include <optional>
#include <string>

namespace app {

class GestureTracker {
public:
    enum class Pointer { Touch, Mouse };

    // The name the picture camera's hit test gives the picture's collider.
    static constexpr const char* k_picture = "PaintPlaneCol";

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

    // A release that the gesture lets through as a tap: it pressed and lifted on the picture,
    // outside the palette band and off the eyedropper's controls, while taps fill. Whether it
    // fills is the picture's decision; `quick` says whether it was short and still enough.
    struct Tap {
        Pointer pointer = Pointer::Touch;
        host::Vec3 at;    // the release, screen pixels
        std::string node; // the node hit at the release (the picture's collider)
        bool quick = false;
    };

    // What the tracker reads of the picture it drives and what it tells it.
    class Picture {
    public:
        virtual ~Picture() = default;
        // The name of the node the picture camera hits at a screen point, or "".
        virtual std::string hit(host::Vec3 screen) = 0;
        // Whether one of the eyedropper's controls is under a screen point.
        virtual bool over_eyedropper_controls(host::Vec3 screen) = 0;
        // Whether a screen point lies in the palette band, below `line` in interface-camera
        // world y; never without an interface camera.
        virtual bool in_palette_band(host::Vec2 screen, float line) = 0;
        // The world position of a screen point, for pans and pinches.
        virtual host::Vec3 world_of(host::Vec2 screen) = 0;
        // The picture's place (its pan offset) and its zoom.
        virtual host::Vec3 position() = 0;
        virtual void set_position(host::Vec3 position) = 0;
        [[nodiscard]] virtual float zoom() const = 0;
        virtual void set_zoom(float zoom) = 0;
        // The world offset from the picture camera's centre of a screen point, and the
        // camera's own height, which lowers the bottom pan limit; none without the camera
        // or the picture. The zoom keys zoom about the middle of the picture band.
        virtual std::optional<host::Vec3> camera_offset_of(host::Vec2 screen) = 0;
        virtual float camera_y() = 0;
        virtual std::optional<host::Vec2> band_centre() = 0;
        // The gestures.
        virtual void tap(const Tap& tap) = 0;
        virtual void pan(host::Vec3 world) = 0;
        virtual void pinch(float smoothed_zoom) = 0;
        virtual void move_loupe(host::Vec3 screen) = 0;
        // The zoom or the place changed: the view blockers follow.
        virtual void view_changed() = 0;
    };

    // What one frame knows besides the input.
    struct Context {
        float now = 0;        // seconds since the start
        float frame_time = 0; // seconds
        bool bucket = false;  // taps fill and one finger pans
        bool eyedropper = false;
        float closest = 1; // the zoom limits
        float farthest = 7;
        float glide_rate = 4;
        MouseTaps mouse = MouseTaps::Timed;
    };

    // Runs one frame of input; returns whether a zoom gesture (a pinch's frame, or wheel
    // notches or zoom keys that took hold) ran in it.
    bool update(const Frame& in, const Context& c, Picture& picture);
    // Input is dropped, not queued: a wheel zoom on its way stops where it is.
    void drop_input() { m_wheel.easing = false; }

    // Where a pan to the world point `to` puts the picture, or nowhere when no drag holds it,
    // it has not yet moved far enough, or the zoom shows the whole picture.
    [[nodiscard]] std::optional<host::Vec3> pan_to(host::Vec3 to, float zoom, float farthest,
                                                   float camera_y) const;

    // ---- the gesture's state
    std::string rez2dKamera;            // the node hit at the last press
    bool MouseUp = false;               // a press on the picture waits for its release
    bool blokirajSveAkcije = false;     // the last press lay in the palette band
    float vremeKlika = 0;               // time of the last press
    host::Vec3 pozicijaKlika;           // screen position of the last press
    host::Vec3 pozicijaKlikanaPustanju; // screen position of the last release
    bool JedanDole = false;             // one finger is down on the picture
    bool DvaDole = false;               // a pinch is in progress
    bool pressAndhold = false;          // a one-finger drag may pan
    bool pressAndhold2Touches = false;  // a pinch may zoom
    host::Vec3 PozicijaPrviTouch;       // world position of the pointer at the press
    host::Vec3 PozicijaDrugiTouch;      // of the second finger at a pinch's start, or the drag
    host::Vec3 PocetnaPozicijaAvatar;   // the picture's place at the press
    float PocetnoRastojanje = 0;        // finger distance at a pinch's start
    float PocetniScale = 0;             // zoom at a pinch's start
    float currnetScale = 0;             // the smoothed zoom
    bool scaleImage = false;            // the glide back to the centre at full zoom-out is on

private:
    void touch(const Frame& in, const Context& c, Picture& picture, bool& zoomed);
    void touch_press(const Frame& in, const Context& c, Picture& picture);
    void touch_second_finger(const Frame& in, const Context& c, Picture& picture);
    void mouse(const Frame& in, const Context& c, Picture& picture);
    void tap_decision(Pointer pointer, const Context& c, Picture& picture);
    bool wheel(const Frame& in, const Context& c, Picture& picture);
    void start_wheel_zoom(float notches, host::Vec2 about, const Context& c, Picture& picture);
    void ease_wheel_zoom(const Context& c, Picture& picture);
    void clear_holds();

    // The zoom of the wheel and of the plus and minus keys. It eases towards its target as a
    // pinch does, about a screen point that keeps showing the same picture point. A zoom set
    // by anything else (a picture set up or reset) ends the easing.
    struct WheelZoom {
        bool easing = false;
        float target = 0;
        host::Vec2 about; // screen pixels
        float shown = 0;  // the zoom it set last
        // Set by the first wheel zoom: the frames without fingers glide the picture back to
        // the centre near full zoom-out as the frames with fingers do after a pinch.
        bool glides = false;
    };
    WheelZoom m_wheel;
};

} // namespace app
