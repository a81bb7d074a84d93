/*
 * Keeps the ten remembered colours as a ring over the child nodes and mirrors each write in the
 * settings store. A lookup compares against the tints the nodes show, not the stored values, so
 * the nodes must be attached and restored first.
 */
#include "paint_screen/color_memory.h"

#include "engine/work_storage.h"
#include "host/node.h"
#include "host/settings_store.h"
#include "paint_screen/palette_looks.h"

namespace app {

namespace ws = work_storage;

bool same_memory_color(const host::Color& a, const host::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

host::Node* ColorMemory::slot(int i) const {
    return m_slots && i >= 0 && i < k_slots ? m_slots->child(i) : nullptr;
}

void ColorMemory::restore(const host::SettingsStore& settings) {
    m_count = 0;
    if (settings.has(m_last_key)) {
        // The key holds the number of the last write, not a total: a stored 12 gives count 13, so
        // the next colour goes to slot 3.
        m_count = settings.get_int(m_last_key, 0) + 1;
    }
    if (!m_slots) {
        return;
    }
    const int written = m_count < k_slots ? m_count : k_slots;
    for (int i = 0; i < written && i < m_slots->child_count(); ++i) {
        if (auto c = ws::read_stored_color(settings, m_slot_key(i))) {
            tint_slot(*m_slots->child(i), *c);
        }
    }
}

int ColorMemory::find(const host::Color& c) const {
    for (int i = 0; m_slots && i < k_slots && i < m_slots->child_count(); ++i) {
        if (same_memory_color(slot_tint(*m_slots->child(i)), c)) {
            return i;
        }
    }
    return -1;
}

int ColorMemory::store(host::SettingsStore& settings, const host::Color& c) {
    const int s = m_count % k_slots;
    if (host::Node* n = slot(s)) {
        tint_slot(*n, c);
    }
    ws::write_color(settings, m_slot_key(s), c);
    // Saved before the increment, because restoring adds the one back.
    settings.set_int(m_last_key, m_count);
    ++m_count;
    return s;
}

} // namespace app
