// Taps that fill regions, and the eyedropper.

#include "engine/paint_control_logic.h"
#include "engine/picture_checks.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The tapped pixel of a texture coordinate. A coordinate of exactly 1 (the top or right
// edge) belongs to the last pixel, not to one past the picture.
int pixel_of(float t, int size) {
    // With a size of 1024, 0.5 gives pixel 512, while 1.0 gives 1024 and is clamped to 1023.
    int p = static_cast<int>(std::floor(t * static_cast<float>(size)));
    return std::clamp(p, 0, size - 1);
}

} // namespace

// Casts a ray through rtCamera at the touch position and returns the hit's texture coordinates,
// which callers scale to pixels with pixel_of.
host::Vec2 PaintControlLogic::RaycastFunctCameraCord(host::Vec3 tach) {
    if (!rtCamera) {
        return {0, 0};
    }
    auto hit = world().raycast(*rtCamera, {tach.x, tach.y}, 50);
    // Only the paint surface has texture coordinates; other colliders give (0, 0).
    if (!hit || !hit->node->get_component<host::TexturedQuad>()) {
        return {0, 0};
    }
    return {hit->u, hit->v};
}

void PaintControlLogic::ClickOnPlaneFloodFill(host::Vec3 arg) {
    host::Vec2 uv = RaycastFunctCameraCord(arg);
    if (!hitTex) {
        return;
    }
    const int x = pixel_of(uv.x, hitTex->width());
    const int y = pixel_of(uv.y, hitTex->height());
    // While the eyedropper is selected a tap only samples: it returns before the recent colours,
    // the picture and the undo state are touched.
    if (pipetaSeleceted) {
        sample_at(x, y, arg, 0.7f);
        return;
    }
    if (paintScreen) {
        paintScreen->AddColorToRecent(fill_color);
    }
    const host::Color c = hitTex->get_pixel(x, y);
    const host::Color f = host::to_color(fill_color);
    // When CheckColors matches the tapped pixel with the fill colour, the region is painted with
    // whiteColor instead, so a second tap with the same colour clears it. This branch returns
    // without the completion check.
    if (CheckColors(c, f)) {
        AddPixelsAreaToList(*hitTex, x, y, host::to_color(whiteColor));
        EndSeedFill();
        return;
    }
    AddPixelsAreaToList(*hitTex, x, y, f);
    EndSeedFill();
    // Counts the near-white pixels of hitTex, so it has to come after the fill has written them.
    CheckIfImageIsColored();
}

void PaintControlLogic::AddPixelsAreaToList(host::Texture2D& aTex, int aX, int aY,
                                            host::Color aFillColor) {
    m_history.canUndo = true;
    // The fill writes into the texture's pixels in place, so snapshots still reading them must
    // finish first.
    before_picture_change();
    if (BucketMode && soundCtrl) {
        soundCtrl->PustiZvuk(1);
    }
    if (originalColors.width() != aTex.width() || originalColors.height() != aTex.height()) {
        host::log_line("paint: line art does not match the picture; nothing filled");
        return;
    }
    // Fill colours are 8-bit colours, so the conversion back to bytes is exact.
    m_fill.fill(originalColors, aTex.pixels32(), aX, aY, host::to_color32(aFillColor));
}

// Applies only the rows and column blocks the last fill reported, so it must follow its
// AddPixelsAreaToList call before another fill replaces them.
void PaintControlLogic::EndSeedFill() {
    if (hitTex) {
        hitTex->apply_rows(m_fill.last_rows().first, m_fill.last_rows().count,
                           m_fill.last_column_blocks());
    }
    start_routine("EndSeedFillCor", EndSeedFillCor());
}

host::Routine PaintControlLogic::EndSeedFillCor() {
    co_await host::fixed_step();
    // AddPixelsAreaToList raises canUndo and the first routine to get here lowers it, so one
    // raised flag advances korak once. The step is raised before AddToUndoF starts, which
    // therefore runs with the new number.
    if (m_history.canUndo) {
        m_history.canUndo = false;
        ++korak;
        start_routine("AddToUndoF", AddToUndoF());
    }
}

// ---------------------------------------------------------------- eyedropper

void PaintControlLogic::PipetaClick() {
    // This flag turns taps from filling into sampling; the loupe itself appears with the first
    // sample.
    pipetaSeleceted = true;
    if (pipetaButton) {
        pipetaButton->set_active(false);
    }
    if (pipeta) {
        pipeta->set_active(true);
    }
}

// Stores the colour for DoneClick to take and places the loupe below the pointer, by offset in
// HUDCamera's world units: 0.7 for a tap, 0.55 from MovePipeta.
void PaintControlLogic::sample_at(int x, int y, host::Vec3 pointer, float offset) {
    if (!hitTex || !pipetaKrug || !HUDCamera) {
        return;
    }
    sampled_color = hitTex->get_pixel(x, y);
    pipetaKrug->set_active(true);
    host::Vec3 at = HUDCamera->screen_to_world({pointer.x, pointer.y});
    pipetaKrug->set_world_position({at.x, at.y - offset, 0});
    for (host::SpriteRenderer* swatch : loupe_swatches) {
        swatch->tint = sampled_color;
    }
}

void PaintControlLogic::MovePipeta(host::Vec3 Pozicija) {
    host::Vec2 uv = RaycastFunctCameraCord(Pozicija);
    if (!hitTex) {
        return;
    }
    sample_at(pixel_of(uv.x, hitTex->width()), pixel_of(uv.y, hitTex->height()), Pozicija, 0.55f);
}

void PaintControlLogic::DoneClick() {
    pipetaSeleceted = false;
    if (pipetaButton) {
        pipetaButton->set_active(true);
    }
    if (pipeta) {
        pipeta->set_active(false);
    }
    if (!pipetaKrug) {
        return;
    }
    // Sampling leaves fill_color alone; the sample becomes the painting colour only on this
    // confirmation.
    fill_color = host::to_color32(sampled_color);
    if (paintScreen) {
        paintScreen->AddColorToPicked(fill_color);
    }
    pipetaKrug->set_active(false);
}

// Leaves the eyedropper without copying sampled_color, so painting goes on with the previous
// fill_color.
void PaintControlLogic::CancelClick() {
    pipetaSeleceted = false;
    if (pipetaButton) {
        pipetaButton->set_active(true);
    }
    if (pipeta) {
        pipeta->set_active(false);
    }
    if (pipetaKrug) {
        pipetaKrug->set_active(false);
    }
}

// Restores the button and clears the mode as CancelClick does, but leaves the loupe node's active
// state as it is.
void PaintControlLogic::PipetaDeselected() {
    pipetaSeleceted = false;
    if (pipetaButton) {
        pipetaButton->set_active(true);
    }
    if (pipeta) {
        pipeta->set_active(false);
    }
}

} // namespace app
