#pragma once

// The palette chooser: a toggle at the right edge that fans the three palette-mode buttons
// (mine, shades, standard) out over the pens one after the other, each label showing a
// moment after its button, and folds them away again in the other order. Each step is a
// named routine that starts the next; a fan-out stops a folding that still runs, and the
// other way round. While it is open the mode buttons take taps and the navigation dots hide.

#include "host/routine.h"

#include <array>

namespace host {
class Animator;
class Component;
class Node;
} // namespace host

namespace app {

// The nodes of the chooser, as the scene builds them.
struct ChooserNodes {
    host::Node* toggle = nullptr;     // the toggle at the screen's right edge
    host::Node* navigation = nullptr; // the navigation dots, hidden while the fan is out
    host::Node* mine_button = nullptr;
    host::Node* shades_button = nullptr;
    host::Node* standard_button = nullptr;
    host::Node* mine_text = nullptr;
    host::Node* shades_text = nullptr;
    host::Node* standard_text = nullptr;
    // The animated parts, driven by boolean parameters: the panel behind the buttons (1), the
    // backdrop (2), the mine button (3), the shades button (4), the closing part (5) and the
    // standard button (6).
    std::array<host::Animator*, 6> animations{};
};

class PaletteChooser {
public:
    void attach(const ChooserNodes& nodes) { m_nodes = nodes; }
    [[nodiscard]] const ChooserNodes& nodes() const { return m_nodes; }

    // The fan is out (or on its way out).
    [[nodiscard]] bool& open() { return m_open; }

    // Starts the fan-out, its steps run as routines on `runner`.
    void fan_out(host::Component& runner);
    // Starts the folding away.
    void fold(host::Component& runner);
    // Lets the three mode buttons take taps, or not.
    void enable_buttons(bool enabled);
    void show_navigation(bool shown);

private:
    host::Routine second(host::Component& runner);
    host::Routine third(host::Component& runner);
    host::Routine fourth(host::Component& runner);
    host::Routine fifth();
    host::Routine fold_standard(host::Component& runner);
    host::Routine fold_shades(host::Component& runner);
    host::Routine fold_mine(host::Component& runner);
    host::Routine fold_last();

    ChooserNodes m_nodes;
    bool m_open = false;
};

} // namespace app
