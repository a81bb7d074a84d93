#pragma once

// The looks of pens and slots, which are the palettes' model: a pen's first child holds its
// idle look (child 0) and its selected look (child 1), both tinted with the pen's colour; an
// own-palette slot's first child holds its empty, selected and filled looks. Whether a slot is
// empty, and which colour a memory slot holds, is read back from these looks.

#include "host/color.h"

#include <span>
#include <string>
#include <string_view>

namespace host {
class Node;
}

namespace app {

// Tints the idle and selected looks of a pen or memory slot.
void tint_slot(host::Node& slot, const host::Color& c);
// The tint of a pen's idle look.
[[nodiscard]] host::Color slot_tint(host::Node& slot);
// Shows a pen's selected look (and hides its idle look), or the other way round.
void show_pen(host::Node& pen, bool selected);
[[nodiscard]] bool pen_selected(host::Node& pen);
// Every pen idle, then pen `index` selected when it is one of them.
void select_pen(std::span<host::Node* const> pens, int index);

// Navigation dots and tool buttons hold their two looks as their own children 0 and 1.
void show_own_look(host::Node& node, bool second);
// Every node its first look, then node `index` its second look.
void select_own_look(std::span<host::Node* const> nodes, int index);

// The three looks of an own-palette slot.
enum class SlotLook { Empty = 0, Selected = 1, Filled = 2 };
void tint_my_slot(host::Node& slot, const host::Color& c);
void show_my_slot(host::Node& slot, SlotLook look);
[[nodiscard]] bool my_slot_shows(host::Node& slot, SlotLook look);
// The tint of a slot's empty look.
[[nodiscard]] host::Color my_slot_tint(host::Node& slot);

// A colour as text for log lines: "RGBA(0.949, 0.949, 0.949, 1.000)".
[[nodiscard]] std::string color_text(const host::Color& c);

// The decimal number after the first three characters of a pen's name ("Pen17" is 17); -1
// when there is none.
[[nodiscard]] int pen_index(std::string_view name);

} // namespace app
