#pragma once

// My palette: fifty slots the user fills with colours of their own through the colour picker.
// Each slot keeps its colour in the settings store under its own key ("myColor" + i) and shows
// one of three looks: empty, filled, or selected (filled and the chosen pen). A tap on an empty
// slot opens the colour picker for it, which holds sideways swipes back while it is open.

#include "host/color.h"

#include <optional>
#include <vector>

namespace host {
class Node;
class SettingsStore;
} // namespace host

namespace app {

class MyPalette {
public:
    static constexpr host::Color32 k_empty{242, 242, 242, 255};

    // The slots the scene built; every colour starts empty.
    void attach(std::vector<host::Node*> slots);

    // Reads every slot's colour from the settings store; a slot without one is empty. Each
    // slot shows its filled or empty look.
    void read(const host::SettingsStore& settings);
    // Tints every slot with its colour.
    void tint();
    // No slot selected: filled slots show their filled look, the others their empty look.
    void deselect();

    // What a tap on a slot found.
    enum class Tap { Missing, Empty, Filled, Selected };
    // Takes the slot as the last tapped one (when it exists) and says which look it shows.
    Tap tap(int slot);
    // Shows the slot selected.
    void select(int slot);
    // Gives the slot a colour: kept under its key, tinted and selected. False when there is
    // no such slot.
    bool fill(host::SettingsStore& settings, int slot, const host::Color& c);

    // The picker opened from an empty slot: remembers (once) whether sideways swipes were on,
    // to give it back when the picker closes.
    void hold_sideways(bool sideways_on);
    // The picker closed: whether sideways swipes are on again, when the palette held them.
    std::optional<bool> release_sideways();

    [[nodiscard]] std::vector<host::Color32>& colors() { return m_colors; }
    [[nodiscard]] std::vector<host::Node*>& slots() { return m_slots; }
    [[nodiscard]] int& last_tapped() { return m_last_tapped; }
    // The colour of an empty slot.
    [[nodiscard]] host::Color& empty_color() { return m_empty_color; }

private:
    [[nodiscard]] host::Node* slot(int i) const;

    std::vector<host::Color32> m_colors;
    std::vector<host::Node*> m_slots;
    int m_last_tapped = 0;
    host::Color m_empty_color{0.949f, 0.949f, 0.949f, 1};
    bool m_holds_sideways = false;
    bool m_sideways_before = true;
};

} // namespace app
