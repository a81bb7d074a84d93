// The paint screen's palettes and colour memories, and the choice of pen and palette mode.

#include "engine/paint_control_logic.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/palette_looks.h"

namespace app {

// ---- palettes and memories

void PaintScreen::ReadMyColors() {
    m_my_palette.read(world().settings());
}

void PaintScreen::SetUpPenColor() {
    m_pens.tint();
    SetUpMyColors();
}

void PaintScreen::SetUpMyColors() {
    m_my_palette.tint();
}

void PaintScreen::SetUpRecentColors() {
    m_recent.restore(world().settings());
}

void PaintScreen::SetUpPickedColors() {
    m_picked.restore(world().settings());
}

// A colour already among the recent ones is left where it is and not stored twice; the current pen
// and colour are untouched either way.
void PaintScreen::AddColorToRecent(host::Color32 boja) {
    const host::Color c = host::to_color(boja);
    if (!m_recent.slots()) {
        host::log_line("paint screen: no recent-colour slots");
        return;
    }
    if (m_recent.find(c) < 0) {
        m_recent.store(world().settings(), c);
    }
}

// A colour already held keeps its slot, which is tinted again and selected without paging. A new
// one is stored, its page is shown and its slot selected.
void PaintScreen::AddColorToPicked(host::Color32 boja) {
    const host::Color c = host::to_color(boja);
    if (!m_picked.slots()) {
        host::log_line("paint screen: no picked-colour slots");
        return;
    }
    // The active-colour indicator shows the colour taken, which the engine now fills with.
    tint_indicators(c);
    if (const int i = m_picked.find(c); i >= 0) {
        tint_slot(*m_picked.slot(i), c);
        // Picked slots are pens from 230 on: slot 3 becomes pen 233, and ClickOnPen subtracts 230
        // to get back to it.
        SetActivePen(230 + i);
        return;
    }
    const int s = m_picked.store(world().settings(), c);
    // Bring the picked-colours page into the window at once, wherever earlier steps left it
    // on the ring.
    m_standard.jump_to({7, -3.53f, 0});
    SetUpNavigation(23);
    SetActivePen(230 + s);
}

void PaintScreen::ClickOnMyColor(int broj) {
    switch (m_my_palette.tap(broj)) {
    case MyPalette::Tap::Missing:
        host::log_line("paint screen: no own-palette slot " + std::to_string(broj));
        return;
    case MyPalette::Tap::Empty:
        // The current sideways permission is put away before it is cleared below, so
        // color_picker_closed can give it back. Clearing it first would save false.
        m_my_palette.hold_sideways(allowSwipeLeftRight());
        if (dialogCon) {
            dialogCon->show(Dialog::color_picker);
        }
        allowSwipeLeftRight() = false;
        return;
    case MyPalette::Tap::Filled:
        // Deselecting has to come before select, or it would undo the new choice.
        SetAllPensToInActive();
        m_my_palette.select(broj);
        lastActiveColor() = m_my_palette.colors()[static_cast<std::size_t>(broj)];
        if (paintControl) {
            paintControl->SetColor(lastActiveColor());
        }
        tint_indicators(host::to_color(lastActiveColor()));
        return;
    case MyPalette::Tap::Selected:
        return;
    }
}

void PaintScreen::SetMyColor() {
    const int i = m_my_palette.last_tapped();
    host::log_line("BOJIM GA U: " + color_text(customColorPicked));
    host::log_line("INDEX KLIKNUTE JE: " + std::to_string(i));
    if (i < 0 || i >= static_cast<int>(m_my_palette.colors().size())) {
        host::log_line("paint screen: no own-palette slot " + std::to_string(i));
        return;
    }
    SetAllPensToInActive();
    m_my_palette.fill(world().settings(), i, customColorPicked);
    // Read back after fill, so the engine gets the colour as the palette holds it, not
    // customColorPicked itself.
    lastActiveColor() = m_my_palette.colors()[static_cast<std::size_t>(i)];
    if (paintControl) {
        paintControl->SetColor(lastActiveColor());
    }
    tint_indicators(customColorPicked);
}

void PaintScreen::color_picker_closed() {
    // An empty result means no permission was put away, and the current one then stays as it is.
    if (const std::optional<bool> sideways = m_my_palette.release_sideways()) {
        allowSwipeLeftRight() = *sideways;
    }
}

// ---- pens and palette modes

void PaintScreen::ClickOnPen(const std::string& name) {
    const int index = pen_index(name);
    if (index < 0) {
        host::log_line("paint screen: pen " + name + " has no number");
        return;
    }
    // In own-palette mode this runs the whole tap through ClickOnMyColor, which sets the colour
    // itself, so both branches below are skipped.
    SetActivePen(index);
    std::optional<host::Color32> color;
    if (ShadesModeBool && !MyPalleteModeBool) {
        // A number past the end of the table leaves color empty: the pen is selected, but the
        // engine and lastActiveColor keep their colour.
        if (index < static_cast<int>(shadesColors().size())) {
            color = shadesColors()[static_cast<std::size_t>(index)];
        }
    } else if (!MyPalleteModeBool) {
        if (paintControl) {
            paintControl->PipetaDeselected();
        }
        // Pens 220 to 229 are recent slots and 230 to 239 picked ones, so 224 is recent slot 4.
        // Their colour comes from the slot's tint, and PenLastOpen keeps the last pen taken from a
        // colour table.
        if (index >= 220 && index < 240) {
            host::Node* slot =
                index < 230 ? m_recent.slot(index - 220) : m_picked.slot(index - 230);
            if (slot) {
                const host::Color tint = slot_tint(*slot);
                lastActiveColor() = host::to_color32(tint);
                if (paintControl) {
                    paintControl->SetColor(lastActiveColor());
                }
                tint_indicators(tint);
            }
        } else if (index < static_cast<int>(penColors().size())) {
            color = penColors()[static_cast<std::size_t>(index)];
        }
    }
    if (color) {
        if (paintControl) {
            paintControl->SetColor(*color);
        }
        PenLastOpen() = index;
        lastActiveColor() = *color;
        tint_indicators(host::to_color(*color));
    }
    m_shade_panel.centre_knob();
}

// In own-palette mode the index is a palette slot and counts as a tap, so an empty slot can open
// the colour picker.
void PaintScreen::SetActivePen(int index) {
    if (MyPalleteModeBool) {
        ClickOnMyColor(index);
    } else if (ShadesModeBool) {
        m_pens.select(true, index);
    } else {
        m_pens.select(false, index);
    }
}

void PaintScreen::SetAllPensToInActive() {
    if (MyPalleteModeBool) {
        m_my_palette.deselect();
    } else if (ShadesModeBool) {
        m_pens.select(true, -1);
    } else {
        m_pens.select(false, -1);
    }
}

// Like the other two mode methods, this sets one mode flag and clears the other two before the
// dots are set up, since SetUpNavButtons and SetActivePen choose by these flags.
void PaintScreen::BucketMode() {
    allowSwipeTopBottom() = true;
    BucketModeBool = true;
    ShadesModeBool = false;
    MyPalleteModeBool = false;
    SetUpNavButtons(true);
    SetUpNavigation(m_standard.counter());
    m_shades.show(false);
    m_mine.show(false);
    m_standard.show(true);
    if (pipetaGO) {
        pipetaGO->set_active(true);
    }
    SetActiveButton(2);
    if (paintControl) {
        paintControl->SetColor(lastActiveColor());
        paintControl->bucketFunction();
    }
    set_footer(86);
}

void PaintScreen::ShadesMode() {
    ShadesModeBool = true;
    BucketModeBool = false;
    MyPalleteModeBool = false;
    allowSwipeTopBottom() = true;
    SetUpNavButtons(false);
    SetUpNavigation(m_shades.counter());
    m_shades.show(true);
    m_standard.show(false);
    m_mine.show(false);
    if (pipetaGO) {
        pipetaGO->set_active(false);
    }
    const std::size_t pen = static_cast<std::size_t>(shade_pen());
    // A negative shade_pen() turns into a huge unsigned value, so this one size test refuses it as
    // well as a number past the end.
    if (paintControl && pen < shadesColors().size()) {
        paintControl->SetColor(shadesColors()[pen]);
        paintControl->bucketFunction();
    }
    // Comes after SetUpNavigation, which has already set a footer by page number; 85 replaces that
    // one.
    set_footer(85);
}

void PaintScreen::MyPalleteMode() {
    MyPalleteModeBool = true;
    BucketModeBool = false;
    ShadesModeBool = false;
    // The other two modes allow vertical swipes, which move the shade panel; this one does not.
    allowSwipeTopBottom() = false;
    SetUpNavButtons(false);
    SetUpNavigation(m_mine.counter());
    m_mine.show(true);
    m_standard.show(false);
    m_shades.show(false);
    if (pipetaGO) {
        pipetaGO->set_active(false);
    }
    if (paintControl) {
        paintControl->SetColor(lastActiveColor());
        paintControl->bucketFunction();
    }
    set_footer(84);
    ReadMyColors();
}

void PaintScreen::SetActiveButton(int index) {
    select_own_look(buttons, index);
}

// Only lastActiveColor changes; the engine gets it when a later call, such as BucketMode, passes
// it on. The second log shows the colour after its conversion to Color32.
void PaintScreen::SetActiveColor(host::Color boja) {
    host::log_line("BOJA PRE MENJANJA JE " + color_text(host::to_color(lastActiveColor())));
    lastActiveColor() = host::to_color32(boja);
    host::log_line("BOJA POSLE MENJANJA JE " + color_text(host::to_color(lastActiveColor())));
}

} // namespace app
