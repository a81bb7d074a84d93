/*
 * Closes the picker by its button or the back key, both through one path that also resets the
 * render target. The paint screen is told from the hidden handler instead, so other ways of
 * closing reach it too.
 */
#include "paint_screen/color_picker_dialog.h"

#include "engine/paint_control_logic.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "session/app_statics.h"

namespace app {

void ColorPickerDialog::ClickOn(const std::string& boxName) {
    click_sound(boxName);
    if (contains(boxName, "closeDialog")) {
        close_picker();
    }
}

void ColorPickerDialog::back_action() {
    if (ScreensControlStatics::nextImage) {
        // Cleared before the reload, or the next back press would be taken as another move.
        ScreensControlStatics::nextImage = false;
        if (paintScreen && paintScreen->paintControl) {
            paintScreen->paintControl->save_progress_and_markers();
        }
        world().load_scene(world().scene_name());
        return;
    }
    close_picker();
}

void ColorPickerDialog::hidden() {
    DialogComponent::hidden();
    if (paintScreen) {
        paintScreen->color_picker_closed();
    }
}

void ColorPickerDialog::close_picker() {
    close_all();
    world().set_active_render_target(nullptr);
}

} // namespace app
