/*
 * Holds the user's own colours in three places that must agree: the slot nodes, the colour list
 * and the settings store. Attaching sizes the list, reading fills it and picks the looks, and
 * tinting then paints the nodes from it. A tap only reports a slot's state; selecting, filling and
 * clearing the selection are separate calls.
 */
#include "paint_screen/my_palette.h"

#include "engine/work_storage.h"
#include "host/log.h"
#include "host/node.h"
#include "host/settings_store.h"
#include "paint_screen/palette_looks.h"

namespace app {

namespace ws = work_storage;

void MyPalette::attach(std::vector<host::Node*> slots) {
    m_slots = std::move(slots);
    // One entry per slot keeps both lists on the same index; earlier colours are dropped, so a
    // read has to follow.
    m_colors.assign(m_slots.size(), k_empty);
}

host::Node* MyPalette::slot(int i) const {
    return i >= 0 && i < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(i)]
                                                          : nullptr;
}

void MyPalette::read(const host::SettingsStore& settings) {
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        host::Node* s = slot(static_cast<int>(i));
        const std::string key = ws::my_color_key(static_cast<int>(i));
        std::optional<host::Color> stored;
        if (settings.has(key)) {
            stored = ws::read_stored_color(settings, key);
        }
        // A key whose colour cannot be read counts as empty, just like a missing key.
        m_colors[i] = stored ? host::to_color32(*stored) : k_empty;
        if (s) {
            show_my_slot(*s, stored ? SlotLook::Filled : SlotLook::Empty);
        }
    }
}

void MyPalette::tint() {
    for (std::size_t i = 0; i < m_slots.size() && i < m_colors.size(); ++i) {
        if (m_slots[i]) {
            tint_my_slot(*m_slots[i], host::to_color(m_colors[i]));
        }
    }
}

void MyPalette::deselect() {
    for (host::Node* s : m_slots) {
        if (!s) {
            continue;
        }
        // A selected slot holds a colour too, so it falls back to the filled look and not to the
        // empty one.
        const bool filled =
            my_slot_shows(*s, SlotLook::Filled) || my_slot_shows(*s, SlotLook::Selected);
        show_my_slot(*s, filled ? SlotLook::Filled : SlotLook::Empty);
    }
}

MyPalette::Tap MyPalette::tap(int i) {
    host::Node* s = slot(i);
    if (!s) {
        return Tap::Missing;
    }
    // Remembered for empty slots as well, but not for a missing one.
    m_last_tapped = i;
    host::log_line(color_text(my_slot_tint(*s)));
    host::log_line(color_text(m_empty_color));
    if (my_slot_shows(*s, SlotLook::Empty)) {
        return Tap::Empty;
    }
    return my_slot_shows(*s, SlotLook::Filled) ? Tap::Filled : Tap::Selected;
}

// Leaves the other slots alone, so an earlier selection stays visible unless it is cleared first.
void MyPalette::select(int i) {
    if (host::Node* s = slot(i)) {
        show_my_slot(*s, SlotLook::Selected);
    }
}

bool MyPalette::fill(host::SettingsStore& settings, int i, const host::Color& c) {
    // Tested against the colour list, so a slot whose node is null is still stored and counted as
    // filled.
    if (i < 0 || i >= static_cast<int>(m_colors.size())) {
        return false;
    }
    ws::write_color(settings, ws::my_color_key(i), c);
    if (host::Node* s = slot(i)) {
        tint_my_slot(*s, c);
    }
    m_colors[static_cast<std::size_t>(i)] = host::to_color32(c);
    select(i);
    return true;
}

void MyPalette::hold_sideways(bool sideways_on) {
    // Only the first hold records the setting. Holding with true and again with false before a
    // release still gives back true.
    if (!m_holds_sideways) {
        m_sideways_before = sideways_on;
    }
    m_holds_sideways = true;
}

std::optional<bool> MyPalette::release_sideways() {
    if (!m_holds_sideways) {
        // Without a hold there is nothing to put back, which differs from a remembered false.
        return std::nullopt;
    }
    m_holds_sideways = false;
    return m_sideways_before;
}

} // namespace app
