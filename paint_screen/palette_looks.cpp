/*
 * Reads and changes the child nodes that carry the state of pens, slots, dots and buttons. Pens
 * and slots keep their looks two levels down, under the first child, and reach them through one
 * shared lookup; dots and buttons keep theirs directly below the node. Colour lives in a sprite's
 * tint and selection in a node's active flag, so no second copy is kept here. Missing nodes or
 * sprites are skipped, not reported.
 */
#include "paint_screen/palette_looks.h"

#include "host/node.h"
#include "host/renderers.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {

host::Node* look(host::Node& slot, int i) {
    host::Node* looks = slot.child(0);
    return looks ? looks->child(i) : nullptr;
}

void tint_look(host::Node& slot, int i, const host::Color& c) {
    if (host::Node* l = look(slot, i)) {
        if (auto* s = l->get_component<host::SpriteRenderer>()) {
            s->tint = c;
        }
    }
}

void show_look(host::Node& slot, int i, bool shown) {
    if (host::Node* l = look(slot, i)) {
        l->set_active(shown);
    }
}

} // namespace

void tint_slot(host::Node& slot, const host::Color& c) {
    tint_look(slot, 0, c);
    tint_look(slot, 1, c);
}

// With no idle look or sprite the result is a default colour, which a caller cannot tell from a
// real tint.
host::Color slot_tint(host::Node& slot) {
    if (host::Node* idle = look(slot, 0)) {
        if (auto* s = idle->get_component<host::SpriteRenderer>()) {
            return s->tint;
        }
    }
    return {};
}

void show_pen(host::Node& pen, bool selected) {
    show_look(pen, 0, !selected);
    show_look(pen, 1, selected);
}

bool pen_selected(host::Node& pen) {
    host::Node* l = look(pen, 1);
    return l && l->active_self();
}

// Clearing all pens before selecting one leaves at most one selected, whatever was shown before.
// An index outside the list, such as -1, selects none.
void select_pen(std::span<host::Node* const> pens, int index) {
    for (host::Node* pen : pens) {
        if (pen) {
            show_pen(*pen, false);
        }
    }
    if (index >= 0 && index < static_cast<int>(pens.size()) && pens[index]) {
        show_pen(*pens[index], true);
    }
}

void show_own_look(host::Node& node, bool second) {
    if (host::Node* first = node.child(0)) {
        first->set_active(!second);
    }
    if (host::Node* other = node.child(1)) {
        other->set_active(second);
    }
}

void select_own_look(std::span<host::Node* const> nodes, int index) {
    for (host::Node* n : nodes) {
        if (n) {
            show_own_look(*n, false);
        }
    }
    if (index >= 0 && index < static_cast<int>(nodes.size()) && nodes[index]) {
        show_own_look(*nodes[index], true);
    }
}

void tint_my_slot(host::Node& slot, const host::Color& c) {
    for (int i = 0; i < 3; ++i) {
        tint_look(slot, i, c);
    }
}

void show_my_slot(host::Node& slot, SlotLook shown) {
    // The loop counter is compared with the enum value, so the SlotLook numbers must match the
    // order of the child nodes.
    for (int i = 0; i < 3; ++i) {
        show_look(slot, i, i == static_cast<int>(shown));
    }
}

bool my_slot_shows(host::Node& slot, SlotLook shown) {
    host::Node* l = look(slot, static_cast<int>(shown));
    return l && l->active_self();
}

host::Color my_slot_tint(host::Node& slot) {
    // Reads child 0, the empty look; tint_my_slot gives all three looks the same colour.
    return slot_tint(slot);
}

std::string color_text(const host::Color& c) {
    char text[80];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return text;
}

int pen_index(std::string_view name) {
    if (name.size() <= 3) {
        return -1;
    }
    int value = -1;
    const char* first = name.data() + 3;
    // Parsing stops at the first character that is not a digit, so "Pen17b" also gives 17. A
    // number too large for an int is an error and gives -1.
    auto [end, error] = std::from_chars(first, name.data() + name.size(), value);
    if (error != std::errc() || end == first) {
        return -1;
    }
    return value;
}

} // namespace app
