#include "paint_screen/paint_screen.h"

#include "engine/app_statics.h"
#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"

#include <cstdlib>

namespace app {

namespace ws = work_storage;

bool same_memory_colour(const host::Color& a, const host::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

void tint_slot(host::Node& slot, const host::Color& c) {
    if (host::Node* looks = slot.child(0)) {
        for (int i : {0, 1}) {
            if (host::Node* look = looks->child(i)) {
                if (auto* s = look->get_component<host::SpriteRenderer>()) {
                    s->tint = c;
                }
            }
        }
    }
}

host::Color slot_tint(host::Node& slot) {
    if (host::Node* looks = slot.child(0)) {
        if (host::Node* idle = looks->child(0)) {
            if (auto* s = idle->get_component<host::SpriteRenderer>()) {
                return s->tint;
            }
        }
    }
    return {};
}

void PaintScreen::on_shown() {
    if (paintControl) {
        paintControl->bucketFunction();
        paintControl->SetColor(lastActiveColor);
    }
    soundCtrl = nullptr;
    if (host::Node* sounds = world().find("Sounds")) {
        soundCtrl = sounds->get_component<SoundLink>();
    }
}

void PaintScreen::on_started() {
    read_tutorial_flags();
    if (penColors.size() > static_cast<std::size_t>(PenLastOpen)) {
        lastActiveColor = penColors[static_cast<std::size_t>(PenLastOpen)];
        if (paintControl) {
            paintControl->SetColor(lastActiveColor);
        }
    }
    SetUpRecentColors();
    SetUpPickedColors();
}

void PaintScreen::on_frame() {
    const auto& in = world().input();
    if (in.key_released("back") && !DialogsControlStatics::dialogActive) {
        if (paintControl) {
            paintControl->SaveCurrentProgress();
        }
        return;
    }
    // FIXME: the press looks, the long press on undo, swipes and the tutorial's restrictions
    // come with the rest of the screen; this dispatches releases over the buttons built so far.
    if (!in.mouse_up || !HudCamera || DialogsControlStatics::dialogActive) {
        return;
    }
    if (auto hit = world().raycast(*HudCamera, in.pointer, 30)) {
        ClickOn(hit->node->name());
    }
}

void PaintScreen::ClickOn(const std::string& boxName) {
    if (!paintControl) {
        return;
    }
    if (boxName == "UndoButton") {
        paintControl->undoFunction();
    } else if (boxName == "PipetaGO") {
        paintControl->PipetaClick();
    } else if (boxName == "DoneButton") {
        paintControl->DoneClick();
    } else if (boxName == "CancelButton") {
        paintControl->CancelClick();
    } else if (boxName.rfind("Pen", 0) == 0) {
        const std::size_t pen = std::strtoul(boxName.c_str() + 3, nullptr, 10);
        if (pen < penColors.size()) {
            if (paintControl->pipetaSeleceted) {
                paintControl->PipetaDeselected();
            }
            lastActiveColor = penColors[pen];
            paintControl->SetColor(lastActiveColor);
        }
    }
}

void PaintScreen::read_tutorial_flags() {
    auto& settings = world().settings();
    bool* steps[] = {&flags.korak1, &flags.korak2, &flags.korak3,
                     &flags.korak4, &flags.korak5, &flags.korak6};
    for (int i = 1; i <= 6; ++i) {
        if (settings.has(ws::tutorial_step_key(i))) {
            *steps[i - 1] = true;
        }
    }
    if (settings.has(ws::tutorial_step_key(3))) {
        flags.watchedTutorial = true;
    }
    if (settings.has(ws::k_show_tutorial)) {
        flags.watchedTutorial = true;
    } else {
        ws::set_marker(settings, ws::k_show_tutorial);
        flags.watchedTutorial = false;
        StartRoutineByName("TutorialFirstAnim");
    }
}

namespace {

// Restores one colour memory: its counter from the stored running number, then the tints
// of the slots that have been written.
int restore_memory(host::World& world, host::Node* slots, std::string_view last_key,
                   std::string (*slot_key)(int)) {
    auto& settings = world.settings();
    int index = 0;
    if (settings.has(last_key)) {
        index = settings.get_int(last_key, 0) + 1;
    }
    if (slots) {
        const int count = index < 10 ? index : 10;
        for (int i = 0; i < count && i < slots->child_count(); ++i) {
            tint_slot(*slots->child(i), ws::read_color(settings, slot_key(i)));
        }
    }
    return index;
}

} // namespace

void PaintScreen::SetUpRecentColors() {
    lastRecentColorIndex =
        restore_memory(world(), recentPallete, ws::k_last_recent_color, ws::recent_color_key);
}

void PaintScreen::SetUpPickedColors() {
    lastPickedColorIndex =
        restore_memory(world(), pickedPallete, ws::k_last_picked_color, ws::picked_color_key);
}

void PaintScreen::AddColorToRecent(host::Color32 boja) {
    const host::Color c = host::to_color(boja);
    if (!recentPallete) {
        return;
    }
    for (int i = 0; i < 10 && i < recentPallete->child_count(); ++i) {
        if (same_memory_colour(slot_tint(*recentPallete->child(i)), c)) {
            return;
        }
    }
    const int s = lastRecentColorIndex % 10;
    if (host::Node* slot = recentPallete->child(s)) {
        tint_slot(*slot, c);
    }
    ws::write_color(world().settings(), ws::recent_color_key(s), c);
    world().settings().set_int(ws::k_last_recent_color, lastRecentColorIndex);
    ++lastRecentColorIndex;
}

void PaintScreen::AddColorToPicked(host::Color32 boja) {
    const host::Color c = host::to_color(boja);
    if (!pickedPallete) {
        return;
    }
    for (int i = 0; i < 10 && i < pickedPallete->child_count(); ++i) {
        if (same_memory_colour(slot_tint(*pickedPallete->child(i)), c)) {
            tint_slot(*pickedPallete->child(i), c);
            // FIXME: select standard pen 230 + i once the pens are built.
            return;
        }
    }
    const int s = lastPickedColorIndex % 10;
    if (host::Node* slot = pickedPallete->child(s)) {
        tint_slot(*slot, c);
    }
    // FIXME: move the palette to the picked-colours page and select pen 230 + s once the
    // palette navigation is built.
    ws::write_color(world().settings(), ws::picked_color_key(s), c);
    world().settings().set_int(ws::k_last_picked_color, lastPickedColorIndex);
    ++lastPickedColorIndex;
}

void PaintScreen::ContinueToLibraryScren() {
    const int n = ScreensControlStatics::textureNum;
    ws::set_marker(world().settings(), ws::progres_key(n));
    ws::set_marker(world().settings(), ws::finished_tex_key(n));
    world().load_scene("loading_scene");
}

void PaintScreen::ContinueToShareScren() {
    // FIXME: show the photo-effects screen (screen 11) once the screen switcher exists.
    host::log_line("paint screen: the photo-effects screen is not built yet");
}

void PaintScreen::StartRoutineByName(const std::string& name) {
    // The tutorial's hint routines arrive with the tutorial; until then a name is noted.
    host::log_line("paint screen: no routine named " + name);
}

void PaintScreen::StopRoutineByName(const std::string& name) {
    stop_routines(name);
}

} // namespace app
