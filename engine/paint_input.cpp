// The per-frame handler: taps fill, one finger pans, two fingers pinch to zoom, the mouse
// wheel and the plus and minus keys zoom as a pinch does, and with the eyedropper on a drag
// moves the loupe.

#include "engine/gesture_tracker.h"
#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "session/app_statics.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr const char* k_picture = "PaintPlaneCol";
// Interface-camera world y below which a press belongs to the palette band.
constexpr float k_band_touch = -2.0f;
constexpr float k_band_mouse = -2.56f;
constexpr float k_pinch_rate = 5.0f;
// A wheel zoom this close to its target lands on it (a twentieth of a pixel of the picture
// band at most), and a glide this close to the centre rests there, so that the frames stop.
constexpr float k_zoom_rest = 1e-3f;
constexpr float k_glide_rest = 1e-4f;
constexpr float k_reach = 50.0f;

bool is_eyedropper_control(const std::string& name) {
    return name == "PipetaGO" || name == "CancelButton" || name == "DoneButton";
}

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

std::string PaintControlLogic::RaycastFunctCamera(host::Vec3 tach) {
    if (!rtCamera) {
        return "";
    }
    auto hit = world().raycast(*rtCamera, {tach.x, tach.y}, k_reach);
    return hit ? hit->node->name() : "";
}

std::string PaintControlLogic::RaycastFunctCameraHudCamera(host::Vec3 tach) {
    if (!HUDCamera) {
        return "";
    }
    auto hit = world().raycast(*HUDCamera, {tach.x, tach.y}, k_reach);
    return hit ? hit->node->name() : "";
}

void PaintControlLogic::Move(host::Vec3 Pozicija) {
    const float s = zoom();
    if (!pressAndhold || distance(PozicijaPrviTouch, Pozicija) <= 0.1f || s >= MinZoom || !plane) {
        return;
    }
    plane->local_position =
        GestureTracker::pan_position(PocetnaPozicijaAvatar, PozicijaPrviTouch, Pozicija, s,
                                     rtCamera ? rtCamera->node().local_position.y : 0.0f);
}

void PaintControlLogic::on_frame() {
    if (!canClick || DialogsControlStatics::dialogActive) {
        // Input is dropped, not queued; a wheel zoom on its way stops where it is.
        m_wheel.easing = false;
        return;
    }
    const GestureTracker::Frame input = GestureTracker::read(world().input());
    if (input.pointer == GestureTracker::Pointer::Touch) {
        // Fingers own the picture while they are down.
        m_wheel.easing = false;
        touch_handling(input);
    } else {
        mouse_handling(input);
        wheel_handling(input);
    }
}

void PaintControlLogic::touch_handling(const GestureTracker::Frame& in) {
    const float dt = world().time().frame_time;
    const float now = static_cast<float>(world().time().since_start);
    auto world_of = [&](host::Vec2 p) { return mainCam ? mainCam->screen_to_world(p) : at(p); };
    auto clear_holds = [&] {
        JedanDole = false;
        DvaDole = false;
        pressAndhold = false;
        pressAndhold2Touches = false;
    };

    // 1. One finger: press, drag start, release.
    if (in.fingers == 1) {
        if (in.pressed) {
            blokirajSveAkcije = HUDCamera && HUDCamera->screen_to_world(in.at).y < k_band_touch;
            if (blokirajSveAkcije) {
                host::log_line("Ulazi u return");
            }
            MouseUp = false;
            rez2dKamera = RaycastFunctCamera(at(in.at));
            if (rez2dKamera == k_picture && !blokirajSveAkcije) {
                MouseUp = true;
                vremeKlika = now;
                pozicijaKlika = at(in.at);
                PocetnaPozicijaAvatar = plane ? plane->local_position : host::Vec3{};
                PozicijaPrviTouch = world_of(in.at);
                JedanDole = true;
                DvaDole = false;
            }
        } else if (in.moved && MouseUp && !blokirajSveAkcije) {
            if (BucketMode) {
                pressAndhold = true;
                pressAndhold2Touches = false;
            }
        } else if (in.released) {
            clear_holds();
            pozicijaKlikanaPustanju = at(in.at);
            tap_decision(GestureTracker::Pointer::Touch);
            SetUpCameraBlockColiders();
        }
    }

    // 2. Two fingers: a pinch starts when the second lands while the first is on the picture.
    if (in.fingers == 2 && !blokirajSveAkcije) {
        if (in.second_pressed) {
            rez2dKamera = RaycastFunctCamera(at(in.at));
            if (rez2dKamera == k_picture && BucketMode) {
                pressAndhold = false;
                pressAndhold2Touches = true;
                PocetnaPozicijaAvatar = plane ? plane->local_position : host::Vec3{};
                PozicijaPrviTouch = world_of(in.at);
                PozicijaDrugiTouch = world_of(in.second_at);
                PocetnoRastojanje = distance(PozicijaPrviTouch, PozicijaDrugiTouch);
                PocetniScale = zoom();
                currnetScale = zoom();
                JedanDole = false;
                DvaDole = true;
            }
        } else if (in.second_released) {
            clear_holds();
            scaleImage = true;
            SetUpCameraBlockColiders();
        }
    }

    // 3.-4. One-finger drag: pan, or move the loupe.
    if (in.fingers == 1) {
        DvaDole = false;
    }
    const bool pinching = in.fingers >= 2 && DvaDole;
    if (!pinching && JedanDole && pressAndhold && !blokirajSveAkcije) {
        if (pipetaSeleceted && !is_eyedropper_control(RaycastFunctCameraHudCamera(at(in.at)))) {
            MovePipeta(at(in.at));
        } else {
            Move(world_of(in.at));
        }
    }

    // 5. Pinch zoom, smoothed.
    if (DvaDole && pressAndhold2Touches && !JedanDole && !blokirajSveAkcije && in.fingers >= 2) {
        const bool tutorial_step = complete_zoom_step();
        const float d = distance(world_of(in.at), world_of(in.second_at));
        currnetScale = GestureTracker::pinch_zoom(currnetScale, PocetnoRastojanje, PocetniScale, d,
                                                  dt, k_pinch_rate);
        set_zoom(std::clamp(currnetScale, MaxZoom, MinZoom));
        if (tutorial_step) {
            advance_after_zoom_step();
        }
        return;
    }

    // 6. After a pinch near full zoom-out, the picture glides back to the centre.
    if (scaleImage && zoom() > MinZoom - 0.1f && !blokirajSveAkcije && plane) {
        plane->local_position =
            GestureTracker::glide_to_centre(plane->local_position, dt, lerpSpeed);
    }
}

void PaintControlLogic::mouse_handling(const GestureTracker::Frame& in) {
    const float now = static_cast<float>(world().time().since_start);
    const host::Vec3 pointer = at(in.at);
    auto world_of = [&](host::Vec2 p) { return mainCam ? mainCam->screen_to_world(p) : at(p); };

    if (in.pressed) {
        blokirajSveAkcije = HUDCamera && HUDCamera->screen_to_world(in.at).y < k_band_mouse;
        if (blokirajSveAkcije) {
            host::log_line("Ulazi u return");
        }
        rez2dKamera = RaycastFunctCamera(pointer);
        vremeKlika = now;
        MouseUp = false;
        if (rez2dKamera == k_picture && !blokirajSveAkcije) {
            MouseUp = true;
            PozicijaPrviTouch = world_of(in.at);
            PocetnaPozicijaAvatar = plane ? plane->local_position : host::Vec3{};
            if (BucketMode) {
                pressAndhold = true;
                pressAndhold2Touches = false;
            }
        }
        pozicijaKlika = pointer;
    } else if (in.released && !blokirajSveAkcije) {
        pozicijaKlikanaPustanju = pointer;
        tap_decision(GestureTracker::Pointer::Mouse);
    }

    if (in.held && !blokirajSveAkcije && RaycastFunctCamera(pointer) == k_picture) {
        if (pipetaSeleceted && !is_eyedropper_control(RaycastFunctCameraHudCamera(pointer))) {
            MovePipeta(pointer);
            return;
        }
        if (BucketMode) {
            PozicijaDrugiTouch = world_of(in.at);
            Move(PozicijaDrugiTouch);
            SetUpCameraBlockColiders();
        }
    }
}

void PaintControlLogic::wheel_handling(const GestureTracker::Frame& in) {
    const float dt = world().time().frame_time;
    if (m_wheel.easing && zoom() != m_wheel.shown) {
        m_wheel.easing = false;
    }
    bool tutorial_step = false;
    if (in.held) {
        // A press or a drag owns the picture: the easing stops where it is, and the wheel does
        // nothing until the button is released.
        m_wheel.easing = false;
    } else if (BucketMode && rtCamera) {
        // The keys zoom about the middle of the picture band; the wheel zooms about the pointer,
        // only where a press would take hold of the picture.
        if (in.zoom_keys != 0) {
            const host::Rect band = rtCamera->pixel_rect();
            tutorial_step |= start_wheel_zoom(static_cast<float>(in.zoom_keys),
                                              {band.x + band.width / 2, band.y + band.height / 2});
        }
        const bool in_palette_band =
            HUDCamera && HUDCamera->screen_to_world(in.at).y < k_band_mouse;
        if (in.wheel != 0 && !in_palette_band && RaycastFunctCamera(at(in.at)) == k_picture) {
            tutorial_step |= start_wheel_zoom(in.wheel, in.at);
        }
    }
    if (m_wheel.easing) {
        ease_wheel_zoom(dt);
    }
    if (tutorial_step) {
        advance_after_zoom_step();
    }
    // Near full zoom-out the picture glides back to the centre, as after a pinch (and, as
    // while a pinch goes on, not while the zoom is on its way).
    if (m_wheel.glides && !m_wheel.easing && zoom() > MinZoom - 0.1f && !blokirajSveAkcije &&
        plane) {
        host::Vec3 p = GestureTracker::glide_to_centre(plane->local_position, dt, lerpSpeed);
        if (std::fabs(p.x) < k_glide_rest && std::fabs(p.y) < k_glide_rest) {
            p = {};
        }
        plane->local_position = p;
    }
}

bool PaintControlLogic::start_wheel_zoom(float notches, host::Vec2 about) {
    const bool tutorial_step = complete_zoom_step();
    if (!m_wheel.easing) {
        m_wheel.easing = true;
        m_wheel.target = zoom();
        currnetScale = zoom();
    }
    // Notches that come while the zoom is on its way add to where it is going.
    m_wheel.target = GestureTracker::wheel_zoom(m_wheel.target, notches, MaxZoom, MinZoom);
    m_wheel.about = about;
    m_wheel.glides = true;
    scaleImage = true;
    return tutorial_step;
}

void PaintControlLogic::ease_wheel_zoom(float frame_time) {
    const float from = zoom();
    currnetScale =
        GestureTracker::ease_zoom(currnetScale, m_wheel.target, frame_time, k_pinch_rate);
    if (std::fabs(m_wheel.target - currnetScale) < k_zoom_rest) {
        currnetScale = m_wheel.target;
        m_wheel.easing = false;
    }
    const float to = std::clamp(currnetScale, MaxZoom, MinZoom);
    if (plane && rtCamera) {
        const host::Vec3 offset =
            rtCamera->screen_to_world(m_wheel.about) - rtCamera->node().world_position();
        plane->local_position = GestureTracker::zoom_about(plane->local_position, offset, from, to,
                                                           rtCamera->node().local_position.y);
    }
    set_zoom(to);
    m_wheel.shown = zoom();
    SetUpCameraBlockColiders();
}

bool PaintControlLogic::complete_zoom_step() {
    if (!paintScreen || paintScreen->tutorial().korak2) {
        return false;
    }
    paintScreen->tutorial().korak2 = true;
    if (host::Node* text = paintScreen->TutorialText()) {
        text->set_active(false);
    }
    world().settings().set_int(work_storage::tutorial_step_key(2), 1);
    return true;
}

void PaintControlLogic::advance_after_zoom_step() {
    paintScreen->StopRoutineByName("TutorialSecondAnim");
    paintScreen->StartRoutineByName("TutorialThirdAnim");
}

void PaintControlLogic::tap_decision(GestureTracker::Pointer pointer) {
    const std::string str = RaycastFunctCamera(pozicijaKlikanaPustanju);
    if (!MouseUp || blokirajSveAkcije) {
        return;
    }
    MouseUp = false;
    if (!BucketMode || str != rez2dKamera ||
        is_eyedropper_control(RaycastFunctCameraHudCamera(pozicijaKlikanaPustanju))) {
        return;
    }
    TutorialFlags fallback;
    TutorialFlags& t = paintScreen ? paintScreen->tutorial() : fallback;
    if (t.korak1) {
        const float now = static_cast<float>(world().time().since_start);
        const bool tap =
            GestureTracker::is_tap(pointer, vremeKlika, pozicijaKlika, now, pozicijaKlikanaPustanju,
                                   GestureTracker::mouse_taps(world().platform()));
        if (tap && t.watchedTutorial && !doUndo) {
            if (pointer == GestureTracker::Pointer::Mouse) {
                host::log_line("Boji : " + str);
            }
            ClickOnPlaneFloodFill(pozicijaKlikanaPustanju);
        } else if (tap && !t.watchedTutorial && paintScreen) {
            // The restricted first run does not fill: the tutorial says what it waits for.
            paintScreen->remind_current_step();
        }
        return;
    }
    // The very first tap fills whatever its duration and movement, and completes step 1.
    ClickOnPlaneFloodFill(pozicijaKlikanaPustanju);
    t.korak1 = true;
    if (paintScreen) {
        if (host::Node* text = paintScreen->TutorialText()) {
            text->set_active(false);
        }
    }
    world().settings().set_int(work_storage::tutorial_step_key(1), 1);
    if (paintScreen) {
        paintScreen->StopRoutineByName("TutorialFirstAnim");
        paintScreen->StartRoutineByName("TutorialSecondAnim");
    }
}

} // namespace app
