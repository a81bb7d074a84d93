// The paint screen's palettes and colour memories, and the choice of pen and palette mode.

#include "engine/paint_control_logic.h"
#include "engine/work_storage.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/palette_looks.h"
#include "paint_screen/palette_pages.h"

namespace app {

namespace ws = work_storage;

namespace {

constexpr host::Color32 k_empty_slot{242, 242, 242, 255};

// The first memory slot whose idle look shows the colour, or -1.
int find_in_memory(host::Node& slots, const host::Color& c) {
    for (int i = 0; i < 10 && i < slots.child_count(); ++i) {
        if (same_memory_colour(slot_tint(*slots.child(i)), c)) {
            return i;
        }
    }
    return -1;
}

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
            const std::string key = slot_key(i);
            if (auto c = ws::read_stored_color(settings, key)) {
                tint_slot(*slots->child(i), *c);
            }
        }
    }
    return index;
}

} // namespace

// ---- palettes and memories

void PaintScreen::ReadMyColors() {
    auto& settings = world().settings();
    for (std::size_t i = 0; i < myPaletteColor.size(); ++i) {
        host::Node* slot = i < myColors.size() ? myColors[i] : nullptr;
        const std::string key = ws::my_color_key(static_cast<int>(i));
        std::optional<host::Color> stored;
        if (settings.has(key)) {
            stored = ws::read_stored_color(settings, key);
        }
        if (stored) {
            myPaletteColor[i] = host::to_color32(*stored);
            if (slot) {
                show_my_slot(*slot, SlotLook::Filled);
            }
        } else {
            myPaletteColor[i] = k_empty_slot;
            if (slot) {
                show_my_slot(*slot, SlotLook::Empty);
            }
        }
    }
}

void PaintScreen::SetUpPenColor() {
    const std::size_t standard = cetke.size() >= 20 ? cetke.size() - 20 : 0;
    for (std::size_t i = 0; i < standard && i < penColors.size(); ++i) {
        if (cetke[i]) {
            tint_slot(*cetke[i], host::to_color(penColors[i]));
        }
    }
    for (std::size_t i = 0; i < cetkeShades.size() && i < shadesColors.size(); ++i) {
        if (cetkeShades[i]) {
            tint_slot(*cetkeShades[i], host::to_color(shadesColors[i]));
        }
    }
    SetUpMyColors();
}

void PaintScreen::SetUpMyColors() {
    for (std::size_t i = 0; i < myColors.size() && i < myPaletteColor.size(); ++i) {
        if (myColors[i]) {
            tint_my_slot(*myColors[i], host::to_color(myPaletteColor[i]));
        }
    }
}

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
        host::log_line("paint screen: no recent-colour slots");
        return;
    }
    if (find_in_memory(*recentPallete, c) >= 0) {
        return;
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
        host::log_line("paint screen: no picked-colour slots");
        return;
    }
    // The active-colour indicator shows the colour taken, which the engine now fills with.
    tint_indicators(c);
    if (const int i = find_in_memory(*pickedPallete, c); i >= 0) {
        tint_slot(*pickedPallete->child(i), c);
        SetActivePen(230 + i);
        return;
    }
    const int s = lastPickedColorIndex % 10;
    if (host::Node* slot = pickedPallete->child(s)) {
        tint_slot(*slot, c);
    }
    if (CetkaSlider) {
        CetkaSlider->local_position = {7, -3.53f, 0};
        // Bring the picked-colours page into the window at once, wherever earlier steps left
        // it on the ring.
        wrap_pages(palletCetke, 85, 177, 168);
    }
    SetUpNavigation(23);
    SetActivePen(230 + s);
    ws::write_color(world().settings(), ws::picked_color_key(s), c);
    world().settings().set_int(ws::k_last_picked_color, lastPickedColorIndex);
    ++lastPickedColorIndex;
}

void PaintScreen::ClickOnMyColor(int broj) {
    if (broj < 0 || broj >= static_cast<int>(myColors.size()) || !myColors[broj]) {
        host::log_line("paint screen: no own-palette slot " + std::to_string(broj));
        return;
    }
    myColorLastClickedIndex = broj;
    host::Node& slot = *myColors[broj];
    host::log_line(color_text(my_slot_tint(slot)));
    host::log_line(color_text(defaultBoja));
    if (my_slot_shows(slot, SlotLook::Empty)) {
        if (!m_picker_holds_sideways) {
            m_sideways_before_picker = allowSwipeLeftRight;
        }
        m_picker_holds_sideways = true;
        if (dialogCon) {
            dialogCon->show(Dialog::color_picker);
        }
        allowSwipeLeftRight = false;
    } else if (my_slot_shows(slot, SlotLook::Filled)) {
        SetAllPensToInActive();
        show_my_slot(slot, SlotLook::Selected);
        lastActiveColor = myPaletteColor[static_cast<std::size_t>(broj)];
        if (paintControl) {
            paintControl->SetColor(lastActiveColor);
        }
        tint_indicators(host::to_color(lastActiveColor));
    }
}

void PaintScreen::SetMyColor() {
    host::log_line("BOJIM GA U: " + color_text(customColorPicked));
    host::log_line("INDEX KLIKNUTE JE: " + std::to_string(myColorLastClickedIndex));
    const int i = myColorLastClickedIndex;
    if (i < 0 || i >= static_cast<int>(myPaletteColor.size())) {
        host::log_line("paint screen: no own-palette slot " + std::to_string(i));
        return;
    }
    ws::write_color(world().settings(), ws::my_color_key(i), customColorPicked);
    SetAllPensToInActive();
    host::Node* slot = i < static_cast<int>(myColors.size()) ? myColors[i] : nullptr;
    if (slot) {
        tint_my_slot(*slot, customColorPicked);
    }
    myPaletteColor[static_cast<std::size_t>(i)] = host::to_color32(customColorPicked);
    if (slot) {
        show_my_slot(*slot, SlotLook::Selected);
    }
    lastActiveColor = myPaletteColor[static_cast<std::size_t>(i)];
    if (paintControl) {
        paintControl->SetColor(lastActiveColor);
    }
    tint_indicators(customColorPicked);
}

void PaintScreen::colour_picker_closed() {
    if (!m_picker_holds_sideways) {
        return;
    }
    m_picker_holds_sideways = false;
    allowSwipeLeftRight = m_sideways_before_picker;
}

// ---- pens and palette modes

void PaintScreen::ClickOnPen(const std::string& name) {
    const int index = pen_index(name);
    if (index < 0) {
        host::log_line("paint screen: pen " + name + " has no number");
        return;
    }
    SetActivePen(index);
    std::optional<host::Color32> colour;
    if (ShadesModeBool && !MyPalleteModeBool) {
        if (index < static_cast<int>(shadesColors.size())) {
            colour = shadesColors[static_cast<std::size_t>(index)];
        }
    } else if (!MyPalleteModeBool) {
        if (paintControl) {
            paintControl->PipetaDeselected();
        }
        if (index >= 220 && index < 240) {
            host::Node* slots = index < 230 ? recentPallete : pickedPallete;
            host::Node* slot =
                slots ? slots->child(index < 230 ? index - 220 : index - 230) : nullptr;
            if (slot) {
                const host::Color tint = slot_tint(*slot);
                lastActiveColor = host::to_color32(tint);
                if (paintControl) {
                    paintControl->SetColor(lastActiveColor);
                }
                tint_indicators(tint);
            }
        } else if (index < static_cast<int>(penColors.size())) {
            colour = penColors[static_cast<std::size_t>(index)];
        }
    }
    if (colour) {
        if (paintControl) {
            paintControl->SetColor(*colour);
        }
        PenLastOpen = index;
        lastActiveColor = *colour;
        tint_indicators(host::to_color(*colour));
    }
    for (host::Node* n : {moveSlider2, krug}) {
        if (n) {
            n->local_position.x = 0;
        }
    }
}

void PaintScreen::SetActivePen(int index) {
    if (MyPalleteModeBool) {
        ClickOnMyColor(index);
    } else if (ShadesModeBool) {
        select_pen(cetkeShades, index);
    } else {
        select_pen(cetke, index);
    }
}

void PaintScreen::SetAllPensToInActive() {
    if (MyPalleteModeBool) {
        for (host::Node* slot : myColors) {
            if (!slot) {
                continue;
            }
            const bool filled =
                my_slot_shows(*slot, SlotLook::Filled) || my_slot_shows(*slot, SlotLook::Selected);
            show_my_slot(*slot, filled ? SlotLook::Filled : SlotLook::Empty);
        }
    } else if (ShadesModeBool) {
        select_pen(cetkeShades, -1);
    } else {
        select_pen(cetke, -1);
    }
}

void PaintScreen::BucketMode() {
    allowSwipeTopBottom = true;
    BucketModeBool = true;
    ShadesModeBool = false;
    MyPalleteModeBool = false;
    SetUpNavButtons(true);
    SetUpNavigation(arrowCount);
    for (auto [holder, shown] : {std::pair{HolderShades, false}, std::pair{HolderMyColors, false},
                                 std::pair{HolderCetke, true}, std::pair{pipetaGO, true}}) {
        if (holder) {
            holder->set_active(shown);
        }
    }
    SetActiveButton(2);
    if (paintControl) {
        paintControl->SetColor(lastActiveColor);
        paintControl->bucketFunction();
    }
    set_footer(86);
}

void PaintScreen::ShadesMode() {
    ShadesModeBool = true;
    BucketModeBool = false;
    MyPalleteModeBool = false;
    allowSwipeTopBottom = true;
    SetUpNavButtons(false);
    SetUpNavigation(arrowCountShades);
    for (auto [holder, shown] : {std::pair{HolderShades, true}, std::pair{HolderCetke, false},
                                 std::pair{HolderMyColors, false}, std::pair{pipetaGO, false}}) {
        if (holder) {
            holder->set_active(shown);
        }
    }
    const std::size_t pen = static_cast<std::size_t>(shade_pen());
    if (paintControl && pen < shadesColors.size()) {
        paintControl->SetColor(shadesColors[pen]);
        paintControl->bucketFunction();
    }
    set_footer(85);
}

int PaintScreen::shade_pen() const {
    if (PenLastOpen >= 0 && PenLastOpen < static_cast<int>(shadesColors.size())) {
        return PenLastOpen;
    }
    // The shades palette is shorter than the standard one: the shade nearest in colour to
    // the standard pen stands in for it.
    if (PenLastOpen < 0 || PenLastOpen >= static_cast<int>(penColors.size()) ||
        shadesColors.empty()) {
        return 0;
    }
    const host::Color32 c = penColors[static_cast<std::size_t>(PenLastOpen)];
    int best = 0;
    int best_distance = 1 << 30;
    for (std::size_t i = 0; i < shadesColors.size(); ++i) {
        const host::Color32 s = shadesColors[i];
        const int dr = s.r - c.r, dg = s.g - c.g, db = s.b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void PaintScreen::MyPalleteMode() {
    MyPalleteModeBool = true;
    BucketModeBool = false;
    ShadesModeBool = false;
    allowSwipeTopBottom = false;
    SetUpNavButtons(false);
    SetUpNavigation(arrowCountMyPallete);
    for (auto [holder, shown] : {std::pair{HolderMyColors, true}, std::pair{HolderCetke, false},
                                 std::pair{HolderShades, false}, std::pair{pipetaGO, false}}) {
        if (holder) {
            holder->set_active(shown);
        }
    }
    if (paintControl) {
        paintControl->SetColor(lastActiveColor);
        paintControl->bucketFunction();
    }
    set_footer(84);
    ReadMyColors();
}

void PaintScreen::SetActiveButton(int index) {
    select_own_look(buttons, index);
}

void PaintScreen::SetActiveColor(host::Color boja) {
    host::log_line("BOJA PRE MENJANJA JE " + color_text(host::to_color(lastActiveColor)));
    lastActiveColor = host::to_color32(boja);
    host::log_line("BOJA POSLE MENJANJA JE " + color_text(host::to_color(lastActiveColor)));
}

} // namespace app
