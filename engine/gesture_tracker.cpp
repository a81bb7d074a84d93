#include "engine/gesture_tracker.h"

#include "host/log.h"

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
    // With two or more fingers down, pressed, moved and released stay false, so a pinch is not
    // taken for a drag or a tap.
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

// The limits narrow as the view widens: x may reach 3 either way at zoom 3, and 0 at zoom 7.
// Larger zooms must not come in, because std::clamp needs its low bound not above its high one.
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
    // Fingers moving from 200 to 400 apart with a start zoom of 4 give a target of 2.
    return ease_zoom(current, start_distance * start_zoom / distance, frame_time, rate);
}

float GestureTracker::ease_zoom(float current, float target, float frame_time, float rate) {
    // The step is capped at the whole way, so a long frame lands on the target instead of passing
    // it.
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
    // Going from zoom 4 to 2 with an offset of 2 gives a grow of -0.5 and moves the picture by -1.
    // The limits are applied afterwards, so near an edge the point under the pointer can shift.
    const host::Vec3 moved{plane.x + offset.x * grow, plane.y + offset.y * grow, 0};
    return within_pan_limits(moved, to, camera_y);
}

host::Vec3 GestureTracker::glide_to_centre(host::Vec3 position, float frame_time, float speed) {
    const float t = std::clamp(frame_time * speed, 0.0f, 1.0f);
    return position + (host::Vec3{0, 0, 0} - position) * t;
}

// ---------------------------------------------------------------- the gesture under way

namespace {

// Interface-camera world y below which a press belongs to the palette band.
constexpr float k_band_touch = -2.0f;
constexpr float k_band_mouse = -2.56f;
constexpr float k_pinch_rate = 5.0f;
// A pan starts once the pointer is this far from its press, in world units.
constexpr float k_pan_start = 0.1f;
// Near full zoom-out (within this of the farthest zoom) the picture glides back to the centre.
constexpr float k_glide_zone = 0.1f;
// A wheel zoom this close to its target lands on it (a twentieth of a pixel of the picture
// band at most), and a glide this close to the centre rests there, so that the frames stop.
constexpr float k_zoom_rest = 1e-3f;
constexpr float k_glide_rest = 1e-4f;

float distance(const host::Vec3& a, const host::Vec3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

host::Vec3 at(host::Vec2 p) {
    return {p.x, p.y, 0};
}

} // namespace

std::optional<host::Vec3> GestureTracker::pan_to(host::Vec3 to, float zoom, float farthest,
                                                 float camera_y) const {
    if (!pressAndhold || distance(PozicijaPrviTouch, to) <= k_pan_start || zoom >= farthest) {
        return std::nullopt;
    }
    return pan_position(PocetnaPozicijaAvatar, PozicijaPrviTouch, to, zoom, camera_y);
}

bool GestureTracker::update(const Frame& in, const Context& c, Picture& picture) {
    bool zoomed = false;
    if (in.pointer == Pointer::Touch) {
        // Fingers own the picture while they are down.
        m_wheel.easing = false;
        touch(in, c, picture, zoomed);
    } else {
        mouse(in, c, picture);
        zoomed = wheel(in, c, picture);
    }
    return zoomed;
}

void GestureTracker::clear_holds() {
    JedanDole = false;
    DvaDole = false;
    pressAndhold = false;
    pressAndhold2Touches = false;
}

void GestureTracker::touch_press(const Frame& in, const Context& c, Picture& picture) {
    blokirajSveAkcije = picture.in_palette_band(in.at, k_band_touch);
    if (blokirajSveAkcije) {
        host::log_line("Ulazi u return");
    }
    MouseUp = false;
    rez2dKamera = picture.hit(at(in.at));
    if (rez2dKamera == k_picture && !blokirajSveAkcije) {
        MouseUp = true;
        vremeKlika = c.now;
        pozicijaKlika = at(in.at);
        PocetnaPozicijaAvatar = picture.position();
        PozicijaPrviTouch = picture.world_of(in.at);
        JedanDole = true;
        DvaDole = false;
    }
}

void GestureTracker::touch_second_finger(const Frame& in, const Context& c, Picture& picture) {
    // A pinch starts when the second finger lands while the first is on the picture.
    if (in.second_pressed) {
        rez2dKamera = picture.hit(at(in.at));
        if (rez2dKamera == k_picture && c.bucket) {
            pressAndhold = false;
            pressAndhold2Touches = true;
            PocetnaPozicijaAvatar = picture.position();
            PozicijaPrviTouch = picture.world_of(in.at);
            PozicijaDrugiTouch = picture.world_of(in.second_at);
            PocetnoRastojanje = distance(PozicijaPrviTouch, PozicijaDrugiTouch);
            PocetniScale = picture.zoom();
            currnetScale = picture.zoom();
            JedanDole = false;
            DvaDole = true;
        }
    } else if (in.second_released) {
        clear_holds();
        scaleImage = true;
        picture.view_changed();
    }
}

void GestureTracker::touch(const Frame& in, const Context& c, Picture& picture, bool& zoomed) {
    // 1. One finger: press, drag start, release.
    if (in.fingers == 1) {
        if (in.pressed) {
            touch_press(in, c, picture);
        } else if (in.moved && MouseUp && !blokirajSveAkcije) {
            if (c.bucket) {
                pressAndhold = true;
                pressAndhold2Touches = false;
            }
        } else if (in.released) {
            clear_holds();
            pozicijaKlikanaPustanju = at(in.at);
            tap_decision(Pointer::Touch, c, picture);
            picture.view_changed();
        }
    }

    // 2. Two fingers.
    if (in.fingers == 2 && !blokirajSveAkcije) {
        touch_second_finger(in, c, picture);
    }

    // 3.-4. One-finger drag: pan, or move the loupe.
    if (in.fingers == 1) {
        DvaDole = false;
    }
    const bool pinching = in.fingers >= 2 && DvaDole;
    if (!pinching && JedanDole && pressAndhold && !blokirajSveAkcije) {
        if (c.eyedropper && !picture.over_eyedropper_controls(at(in.at))) {
            picture.move_loupe(at(in.at));
        } else {
            picture.pan(picture.world_of(in.at));
        }
    }

    // 5. Pinch zoom, smoothed.
    if (DvaDole && pressAndhold2Touches && !JedanDole && !blokirajSveAkcije && in.fingers >= 2) {
        zoomed = true;
        const float d = distance(picture.world_of(in.at), picture.world_of(in.second_at));
        currnetScale = pinch_zoom(currnetScale, PocetnoRastojanje, PocetniScale, d, c.frame_time,
                                  k_pinch_rate);
        picture.pinch(currnetScale);
        return;
    }

    // 6. After a pinch near full zoom-out, the picture glides back to the centre.
    if (scaleImage && picture.zoom() > c.farthest - k_glide_zone && !blokirajSveAkcije) {
        picture.set_position(glide_to_centre(picture.position(), c.frame_time, c.glide_rate));
    }
}

void GestureTracker::mouse(const Frame& in, const Context& c, Picture& picture) {
    const host::Vec3 pointer = at(in.at);
    if (in.pressed) {
        blokirajSveAkcije = picture.in_palette_band(in.at, k_band_mouse);
        if (blokirajSveAkcije) {
            host::log_line("Ulazi u return");
        }
        rez2dKamera = picture.hit(pointer);
        vremeKlika = c.now;
        MouseUp = false;
        if (rez2dKamera == k_picture && !blokirajSveAkcije) {
            MouseUp = true;
            PozicijaPrviTouch = picture.world_of(in.at);
            PocetnaPozicijaAvatar = picture.position();
            if (c.bucket) {
                pressAndhold = true;
                pressAndhold2Touches = false;
            }
        }
        pozicijaKlika = pointer;
    } else if (in.released && !blokirajSveAkcije) {
        pozicijaKlikanaPustanju = pointer;
        tap_decision(Pointer::Mouse, c, picture);
    }

    if (in.held && !blokirajSveAkcije && picture.hit(pointer) == k_picture) {
        if (c.eyedropper && !picture.over_eyedropper_controls(pointer)) {
            picture.move_loupe(pointer);
            return;
        }
        if (c.bucket) {
            PozicijaDrugiTouch = picture.world_of(in.at);
            picture.pan(PozicijaDrugiTouch);
            picture.view_changed();
        }
    }
}

void GestureTracker::tap_decision(Pointer pointer, const Context& c, Picture& picture) {
    const std::string str = picture.hit(pozicijaKlikanaPustanju);
    if (!MouseUp || blokirajSveAkcije) {
        return;
    }
    MouseUp = false;
    if (!c.bucket || str != rez2dKamera ||
        picture.over_eyedropper_controls(pozicijaKlikanaPustanju)) {
        return;
    }
    Tap tap;
    tap.pointer = pointer;
    tap.at = pozicijaKlikanaPustanju;
    tap.node = str;
    tap.quick = is_tap(pointer, vremeKlika, pozicijaKlika, c.now, pozicijaKlikanaPustanju, c.mouse);
    picture.tap(tap);
}

bool GestureTracker::wheel(const Frame& in, const Context& c, Picture& picture) {
    if (m_wheel.easing && picture.zoom() != m_wheel.shown) {
        m_wheel.easing = false;
    }
    bool zoomed = false;
    if (in.held) {
        // A press or a drag owns the picture: the easing stops where it is, and the wheel does
        // nothing until the button is released.
        m_wheel.easing = false;
    } else if (c.bucket) {
        // The keys zoom about the middle of the picture band; the wheel zooms about the pointer,
        // only where a press would take hold of the picture.
        if (const std::optional<host::Vec2> centre = picture.band_centre()) {
            if (in.zoom_keys != 0) {
                zoomed = true;
                start_wheel_zoom(static_cast<float>(in.zoom_keys), *centre, c, picture);
            }
            if (in.wheel != 0 && !picture.in_palette_band(in.at, k_band_mouse) &&
                picture.hit(at(in.at)) == k_picture) {
                zoomed = true;
                start_wheel_zoom(in.wheel, in.at, c, picture);
            }
        }
    }
    if (m_wheel.easing) {
        ease_wheel_zoom(c, picture);
    }
    // Near full zoom-out the picture glides back to the centre, as after a pinch (and, as
    // while a pinch goes on, not while the zoom is on its way).
    if (m_wheel.glides && !m_wheel.easing && picture.zoom() > c.farthest - k_glide_zone &&
        !blokirajSveAkcije) {
        host::Vec3 p = glide_to_centre(picture.position(), c.frame_time, c.glide_rate);
        if (std::fabs(p.x) < k_glide_rest && std::fabs(p.y) < k_glide_rest) {
            p = {};
        }
        picture.set_position(p);
    }
    return zoomed;
}

void GestureTracker::start_wheel_zoom(float notches, host::Vec2 about, const Context& c,
                                      Picture& picture) {
    if (!m_wheel.easing) {
        m_wheel.easing = true;
        m_wheel.target = picture.zoom();
        currnetScale = picture.zoom();
    }
    // Notches that come while the zoom is on its way add to where it is going.
    m_wheel.target = wheel_zoom(m_wheel.target, notches, c.closest, c.farthest);
    m_wheel.about = about;
    m_wheel.glides = true;
    scaleImage = true;
}

void GestureTracker::ease_wheel_zoom(const Context& c, Picture& picture) {
    const float from = picture.zoom();
    currnetScale = ease_zoom(currnetScale, m_wheel.target, c.frame_time, k_pinch_rate);
    if (std::fabs(m_wheel.target - currnetScale) < k_zoom_rest) {
        currnetScale = m_wheel.target;
        m_wheel.easing = false;
    }
    const float to = std::clamp(currnetScale, c.closest, c.farthest);
    if (const std::optional<host::Vec3> offset = picture.camera_offset_of(m_wheel.about)) {
        picture.set_position(zoom_about(picture.position(), *offset, from, to, picture.camera_y()));
    }
    picture.set_zoom(to);
    m_wheel.shown = picture.zoom();
    picture.view_changed();
}

} // namespace app
