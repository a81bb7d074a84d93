/*
 * Turns a drag on the wheel into a hue. The node hit at the press is remembered and decides what
 * the held and release steps do, so the steps depend on each other across frames. While held, the
 * knob moves first and the wheel image is sampled after it; on release the gradient knob is asked
 * for a fresh capture.
 */
#include "paint_screen/color_picker.h"

#include "host/camera.h"
#include "host/input.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"
#include "paint_screen/gradient_knob.h"

#include <cmath>

namespace app {

// The shift is taken off the pointer because the centre is kept without it. With the centre at (0,
// 0.72), a pointer at (103, 4.72) gives differences of -3 and -4, a distance of 5.
float wheel_distance(host::Vec3 pocetak, host::Vec3 pointer) {
    const float dx = pocetak.x - (pointer.x - k_wheel_shift_x);
    const float dy = pocetak.y - pointer.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A wheel 5 units wide reaches 3 units, a little past its rim at 2.5.
bool within_wheel(float rastojanje, float wheel_width) {
    return static_cast<double>(rastojanje) < static_cast<double>(wheel_width) * 1.2 * 0.5;
}

void ColorPicker::warn_once(const std::string& what) {
    if (!m_warned) {
        m_warned = true;
        host::log_line(node().name() + ": " + what);
    }
}

void ColorPicker::on_started() {
    pocetak = {0, 0.7238425f, 0};
    const auto* quad = plane ? plane->get_component<host::TexturedQuad>() : nullptr;
    if (quad && quad->material && quad->material->main_texture) {
        hitTex = quad->material->main_texture;
    } else {
        warn_once("no wheel texture on the plane");
    }
}

void ColorPicker::on_frame() {
    update(world().input());
}

void ColorPicker::update(const host::InputState& in) {
    if (!mainCam) {
        warn_once("no camera");
        return;
    }
    // 1. A press: what it hit.
    if (in.mouse_down) {
        auto hit = world().raycast(*mainCam, in.pointer, k_knob_reach);
        // A miss clears the name, so a press that starts elsewhere and slides onto the wheel moves
        // nothing.
        rez2dKamera2 = hit ? hit->node->name() : std::string();
    }
    // 2. Held: the knob follows the pointer within reach of the centre and takes the hue.
    if (in.mouse_held) {
        const host::Vec3 p = mainCam->screen_to_world(in.pointer);
        mousePosition = p;
        rastojanje = wheel_distance(pocetak, p);
        // Without the wheel sprite the width is 0, and no distance is below that, so the knob
        // stays put.
        const float width =
            colorPaleta ? colorPaleta->size.x * std::fabs(colorPaleta->node().world_scale().x) : 0;
        if (rez2dKamera2 == "Plane" && within_wheel(rastojanje, width)) {
            host::Node& knob = node();
            const host::Vec3 at = knob.world_position();
            knob.set_world_position(
                {knob_step(at.x, p.x, moveSpeed), knob_step(at.y, p.y, moveSpeed), 0});
            if (!plane || !hitTex) {
                return;
            }
            // A point off the wheel's quad reads as its corner, which is transparent.
            const auto uv = surface_coordinate(*mainCam, in.pointer, *plane, k_sample_reach);
            const TexturePixel px =
                sample_pixel(uv.value_or(host::Vec2{}), hitTex->width(), hitTex->height());
            const host::Color hue = hitTex->get_pixel(px.x, px.y);
            // Keeps the last good hue when the pointer leaves the painted disc; the knob has
            // already moved by then.
            if (!on_painted_wheel(hue)) {
                return;
            }
            for (host::SpriteRenderer* s :
                 {color_bg_active, color_bg_active_mid, gradient, zaBojuKrugMali, zaBojuKrugVeci}) {
                if (s) {
                    s->tint = hue;
                }
            }
        }
        return;
    }
    // 3. Let go of the wheel: the gradient bar's capture follows the new hue.
    if (in.mouse_up && rez2dKamera2 == "Plane") {
        // The capture is a copy of pixels and still shows the old hue until it is read again.
        if (moveSlider) {
            moveSlider->CaptureSS();
        } else {
            warn_once("no gradient knob to capture again");
        }
    }
}

} // namespace app
