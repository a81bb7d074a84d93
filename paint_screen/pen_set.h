#pragma once

// The pens of the standard and the shades palettes: each pen's node by its index and each
// pen's colour, the pen last chosen (one number for both palettes) and the pen the pattern
// tool chooses. The shades palette is shorter than the standard one, so a standard pen past
// its end is stood in for by the shade nearest in colour.

#include "host/color.h"

#include <vector>

namespace host {
class Node;
}

namespace app {

class PenSet {
public:
    // Tints every standard pen (not the twenty memory slots after them) and every shades
    // pen with its colour.
    void tint();
    // Shows pen `index` of one palette selected and the others idle; -1 selects none.
    void select(bool shades, int index);
    // The shades pen that stands for the last pen chosen.
    [[nodiscard]] int shade_pen() const;

    [[nodiscard]] std::vector<host::Color32>& standard_colors() { return m_standard_colors; }
    [[nodiscard]] std::vector<host::Color32>& shade_colors() { return m_shade_colors; }
    [[nodiscard]] std::vector<host::Node*>& standard_pens() { return m_standard_pens; }
    [[nodiscard]] std::vector<host::Node*>& shade_pens() { return m_shade_pens; }
    [[nodiscard]] int& last_open() { return m_last_open; }
    [[nodiscard]] int& pattern() { return m_pattern; }

private:
    std::vector<host::Color32> m_standard_colors; // the 220 standard pens
    std::vector<host::Color32> m_shade_colors;    // one per shades pen
    std::vector<host::Node*> m_standard_pens;     // the 240 standard-palette nodes
    std::vector<host::Node*> m_shade_pens;
    int m_last_open = 6;
    int m_pattern = 5;
};

} // namespace app
