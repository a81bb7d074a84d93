#pragma once

#include "host/math.h"
#include "host/node.h"

#include <string>
#include <vector>

namespace host {

// Where a label may be drawn, for the checks that every label fits in every language (the
// drawing ignores it). Boxes are in the local space of the label's holder: the node
// `holder_up` levels above the label's own node (1: its parent), such as its button or plate.
struct LocalBox {
    Vec2 center;
    Vec2 size;
};
class LabelRoom : public Copyable<LabelRoom> {
public:
    int holder_up = 1;
    // The box the text stays inside.
    LocalBox room;
    // Pictures beside the text that it must leave clear: boxes drawn into the holder's own art
    // (an icon at a pill's end), and children of the holder, by name, whose sprites do.
    std::vector<LocalBox> icons;
    std::vector<std::string> icon_children;
};

} // namespace host
