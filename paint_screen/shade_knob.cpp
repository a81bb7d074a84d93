/*
 * Runs the shade knob frame by frame: the press stores what was hit and at what height, held
 * frames move the knob and hand each sampled shade to the painting engine, and letting go copies
 * the last shade to the large circle.
 */
#include "paint_screen/shade_knob.h"

#include "engine/paint_control_logic.h"
#include "host/camera.h"
#include "host/input.h"
#include "host/renderers.h"
#include "host/world.h"

namespace app {
namespace {

constexpr const char* k_knob_name = "color-shade-thumb-drag";

} // namespace

void MoveSlider2::on_frame() {
    update(world().input());
}

void MoveSlider2::update(const host::InputState& in) {
    // 1. A press: what it hit, a fresh capture of the bar, and the height samples are taken at.
    if (in.mouse_down) {
        // Kept for the whole drag, so the pointer may leave the knob without losing it.
        rez2dKamera2 = hit_test(in.pointer);
        CaptureSS();
        if (rez2dKamera2 == k_knob_name) {
            fixniY = in.pointer.y;
        }
    }
    // 2. Let go: the magnifier goes and the large circle shows the shade taken.
    if (!in.mouse_held) {
        if (krug) {
            krug->set_active(false);
        }
        // setColor makes this happen once per drag, and not at all when no shade was taken.
        if (setColor) {
            if (zaBojuKrugVeci) {
                zaBojuKrugVeci->tint = tmp;
            }
            setColor = false;
        }
        return;
    }
    // 3. A drag of the knob.
    if (rez2dKamera2 != k_knob_name) {
        return;
    }
    if (!mainCam) {
        warn_once("no camera");
        return;
    }
    if (krug) {
        krug->set_active(true);
    }
    const host::Vec3 p = mainCam->screen_to_world(in.pointer);
    mousePosition = p;
    host::Node& knob = node();
    const TrackTarget target = track_target(p.x, minX, maxX);
    host::Vec3 at = knob.world_position();
    at.x = knob_step(at.x, target.x, moveSpeed);
    at.z = 0;
    knob.set_world_position(at);
    if (krug) {
        krug->set_world_position({knob_step(at.x, target.x, moveSpeed), at.y, 0});
    }
    // With the pointer outside the track the knob still moves by target.x, but the last shade
    // taken stays.
    if (target.inside) {
        // Sampled at the height of the press, so a pointer drifting up or down still reads the
        // same row.
        if (const auto shade = sample_at({in.pointer.x, fixniY})) {
            if (zaBojuKrugMali) {
                zaBojuKrugMali->tint = *shade;
            }
            for (host::SpriteRenderer* sprite : indicator) {
                if (sprite) {
                    sprite->tint = *shade;
                }
            }
            if (paintControll) {
                paintControll->SetColor(host::to_color32(*shade));
            } else {
                warn_once("no painting engine to hand the shade to");
            }
            tmp = *shade;
            setColor = true;
        }
    }
    // Set last, since the world position above was written with z 0 and would overwrite this
    // depth.
    knob.local_position.z = k_knob_depth;
}

} // namespace app
