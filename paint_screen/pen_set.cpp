/*
 * Colours the pens of both palettes, shows one as selected, and maps the last chosen pen to a
 * shades pen.
 */
#include "paint_screen/pen_set.h"

#include "host/node.h"
#include "paint_screen/palette_looks.h"

namespace app {

void PenSet::tint() {
    // The last twenty nodes are memory slots: 240 nodes give 220 pens to tint. The size test keeps
    // the unsigned subtraction from wrapping below 20 nodes.
    const std::size_t standard = m_standard_pens.size() >= 20 ? m_standard_pens.size() - 20 : 0;
    for (std::size_t i = 0; i < standard && i < m_standard_colors.size(); ++i) {
        if (m_standard_pens[i]) {
            tint_slot(*m_standard_pens[i], host::to_color(m_standard_colors[i]));
        }
    }
    for (std::size_t i = 0; i < m_shade_pens.size() && i < m_shade_colors.size(); ++i) {
        if (m_shade_pens[i]) {
            tint_slot(*m_shade_pens[i], host::to_color(m_shade_colors[i]));
        }
    }
}

void PenSet::select(bool shades, int index) {
    select_pen(shades ? m_shade_pens : m_standard_pens, index);
}

int PenSet::shade_pen() const {
    // An index that fits the shades palette is used unchanged, with no look at its colour.
    if (m_last_open >= 0 && m_last_open < static_cast<int>(m_shade_colors.size())) {
        return m_last_open;
    }
    if (m_last_open < 0 || m_last_open >= static_cast<int>(m_standard_colors.size()) ||
        m_shade_colors.empty()) {
        return 0;
    }
    const host::Color32 c = m_standard_colors[static_cast<std::size_t>(m_last_open)];
    int best = 0;
    int best_distance = 1 << 30;
    for (std::size_t i = 0; i < m_shade_colors.size(); ++i) {
        const host::Color32 s = m_shade_colors[i];
        const int dr = s.r - c.r, dg = s.g - c.g, db = s.b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        // The smallest squared RGB distance wins: differences of 10, 0 and 5 give 125. On a tie
        // the lower index stays.
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace app
