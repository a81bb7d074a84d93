#pragma once

// A colour memory: ten slots on a page of the standard palette that remember the last colours
// of one kind (the colours filled with, or the colours taken with the eyedropper). A running
// count says where the next colour goes (the count mod 10, so the oldest is written over);
// each slot's colour and the count are kept in the settings store under the memory's keys.
// The colour a slot holds is the tint of its idle look.

#include "host/color.h"

#include <string>
#include <string_view>

namespace host {
class Node;
class SettingsStore;
} // namespace host

namespace app {

class ColorMemory {
public:
    static constexpr int k_slots = 10;

    // `last_key` holds the running number of the last colour written; `slot_key` names the
    // key of slot i.
    ColorMemory(std::string_view last_key, std::string (*slot_key)(int))
        : m_last_key(last_key), m_slot_key(slot_key) {}

    // The node whose first ten children are the slots.
    void attach(host::Node* slots) { m_slots = slots; }
    [[nodiscard]] host::Node* slots() const { return m_slots; }
    // Slot i, or null.
    [[nodiscard]] host::Node* slot(int i) const;

    // Takes the count from the stored running number and tints the slots written so far.
    void restore(const host::SettingsStore& settings);
    // The first slot that shows the colour, or -1.
    [[nodiscard]] int find(const host::Color& c) const;
    // Writes the colour to the next slot, shown and stored, and counts it; returns the slot.
    int store(host::SettingsStore& settings, const host::Color& c);

    // The running count of colours written; the next goes to slot count mod 10.
    [[nodiscard]] int& count() { return m_count; }

private:
    std::string_view m_last_key;
    std::string (*m_slot_key)(int);
    host::Node* m_slots = nullptr;
    int m_count = 0;
};

// Colour equality of the colour memories: the squared differences of the four components
// sum to less than 1e-10.
bool same_memory_color(const host::Color& a, const host::Color& b);

} // namespace app
