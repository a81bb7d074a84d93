/*
 * Moves a knob along its bar and reads the colour under the pointer from a captured copy of that
 * bar. A press stores the name of the node it hit, and later held frames act only if that was the
 * knob. Each such frame eases the knob, turns the screen point into a coordinate on the bar's
 * collider, then into a pixel of the capture. The capture is not live: it has to be taken again
 * whenever the bar's look changes.
 */
#include "paint_screen/gradient_knob.h"

#include "host/camera.h"
#include "host/input.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"

#include <algorithm>
#include <cmath>

namespace app {

// Covers a share of the remaining distance per call: from 0 towards 10 at speed 0.1 it goes to 1,
// then 1.9. The clamp keeps it from overshooting.
float knob_step(float position, float target, float speed) {
    const float s = std::clamp(speed, 0.0f, 1.0f);
    return position + s * (target - position);
}

TrackTarget track_target(float pointer_x, float min_x, float max_x) {
    if (pointer_x < min_x) {
        return {min_x, false};
    }
    if (pointer_x > max_x) {
        return {max_x, false};
    }
    return {pointer_x, true};
}

TexturePixel sample_pixel(host::Vec2 uv, int width, int height) {
    const auto index = [](float t, int size, bool& clamped) {
        const float f = std::floor(t * static_cast<float>(size));
        // Written as a negation so that a NaN, which fails every comparison, lands here too
        // instead of reaching the cast to int.
        if (!(f >= 0)) { // below the texture, or not a number
            clamped = true;
            return 0;
        }
        // Compared as floats before the cast, so a huge value cannot overflow the int. A u of 1 on
        // a width of 1024 gives 1024 and becomes 1023.
        if (f > static_cast<float>(size - 1)) {
            clamped = true;
            return size - 1;
        }
        return static_cast<int>(f);
    };
    TexturePixel p;
    p.x = index(uv.x, width, p.clamped);
    p.y = index(uv.y, height, p.clamped);
    return p;
}

// Treats the ray as running straight along +z and the box as aligned with the axes; a rotation of
// the surface is not taken into account.
std::optional<host::Vec2> surface_coordinate(const host::Camera& camera, host::Vec2 screen,
                                             const host::Node& surface, float reach) {
    const auto* box = surface.get_component<host::BoxCollider>();
    if (!box || !box->active()) {
        return std::nullopt;
    }
    const host::Vec3 origin = camera.screen_to_world(screen);
    const host::Vec3 s = surface.world_scale();
    const host::Vec3 centre = surface.world_position() + host::scale_by(s, box->center);
    const float hx = std::fabs(box->size.x * s.x) / 2;
    const float hy = std::fabs(box->size.y * s.y) / 2;
    const float hz = std::fabs(box->size.z * s.z) / 2;
    // A box with no width or height is refused here, which also keeps the divisions at the end
    // from dividing by zero.
    if (hx <= 0 || hy <= 0 || origin.x < centre.x - hx || origin.x > centre.x + hx ||
        origin.y < centre.y - hy || origin.y > centre.y + hy) {
        return std::nullopt;
    }
    // Behind the camera's near plane, or beyond the reach.
    if (centre.z + hz < origin.z || std::max(0.0f, centre.z - hz - origin.z) > reach) {
        return std::nullopt;
    }
    // With the centre at x 2 and a half width of 4, a ray at x 0 gives (0 - -2) / 8 = 0.25.
    return host::Vec2{(origin.x - (centre.x - hx)) / (2 * hx),
                      (origin.y - (centre.y - hy)) / (2 * hy)};
}

// ---------------------------------------------------------------- TrackKnob

void TrackKnob::warn_once(const std::string& what) {
    if (!m_warned) {
        m_warned = true;
        host::log_line(node().name() + ": " + what);
    }
}

std::string TrackKnob::hit_test(host::Vec2 screen) const {
    if (!mainCam) {
        return {};
    }
    auto hit = world().raycast(*mainCam, screen, k_knob_reach);
    return hit ? hit->node->name() : std::string();
}

std::optional<host::Color> TrackKnob::sample_at(host::Vec2 screen) {
    if (!mainCam || !bar || !hitTex) {
        warn_once("no camera, bar or capture to sample");
        return std::nullopt;
    }
    const auto uv = surface_coordinate(*mainCam, screen, *bar, k_sample_reach);
    if (!uv) {
        // Off the bar the capture shows nothing of it: no colour rather than a corner's.
        return std::nullopt;
    }
    const TexturePixel p = sample_pixel(*uv, hitTex->width(), hitTex->height());
    return hitTex->get_pixel(p.x, p.y);
}

void TrackKnob::on_started() {
    if (levo && desno) {
        minX = levo->world_position().x;
        maxX = desno->world_position().x;
    } else {
        warn_once("no track ends levo and desno");
    }
    hitTex = std::make_shared<host::Texture2D>(k_capture_side, k_capture_side,
                                               host::Color32{0, 0, 0, 255});
    CaptureSS();
}

void TrackKnob::CaptureSS() {
    if (!myRenderTexture) {
        warn_once("no render target to capture");
        return;
    }
    if (!hitTex) {
        hitTex = std::make_shared<host::Texture2D>(k_capture_side, k_capture_side,
                                                   host::Color32{0, 0, 0, 255});
    }
    host::World& w = world();
    // The target is made active only for the read and released below even when the read fails, so
    // drawing does not stay redirected.
    w.set_active_render_target(myRenderTexture);
    const auto read = w.read_pixels({0, 0, k_capture_side, k_capture_side}, *hitTex, 0, 0);
    if (read) {
        for (host::Color32& c : hitTex->pixels32()) {
            c.a = 255;
        }
    } else {
        warn_once("capture failed: " + read.error());
    }
    hitTex->apply();
    w.set_active_render_target(nullptr);
}

// ---------------------------------------------------------------- MoveSlider

void MoveSlider::on_frame() {
    update(world().input());
}

void MoveSlider::update(const host::InputState& in) {
    if (in.mouse_down) {
        rez2dKamera2 = hit_test(in.pointer);
    }
    // The name outlives the release, so the held check is what ends the drag.
    if (!in.mouse_held || rez2dKamera2 != "MoveSlider") {
        return;
    }
    if (!mainCam) {
        warn_once("no camera");
        return;
    }
    const host::Vec3 p = mainCam->screen_to_world(in.pointer);
    mousePosition = p;
    host::Node& knob = node();
    const TrackTarget target = track_target(p.x, minX, maxX);
    host::Vec3 at = knob.world_position();
    // Only x is eased; the pointer's height has no effect on the knob.
    at.x = knob_step(at.x, target.x, moveSpeed);
    knob.set_world_position(at);
    // Past an end the knob still eases to that end, but the last colour taken stays.
    if (target.inside) {
        // Samples at the pointer's x but the knob's height, so a finger drifting above or below
        // the bar still gets a colour.
        const float knob_y = mainCam->world_to_screen(knob.world_position()).y;
        if (const auto color = sample_at({in.pointer.x, knob_y})) {
            for (host::SpriteRenderer* s : {color_bg_active, color_bg_active_mid}) {
                if (s) {
                    s->tint = *color;
                }
            }
            PaintScreen::customColorPicked = *color;
        }
    }
    // Set after the world move, which would otherwise decide the depth.
    knob.local_position.z = k_knob_depth;
}

} // namespace app
