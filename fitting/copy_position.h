#pragma once

// The collider switch: each frame the node's box collider is enabled only while no dialog is
// shown and the node is not above world y 4 (scrolled up under a screen's header), so that a
// list item hidden under the header, or covered by a dialog, cannot be hit. It is copied with
// its node, so that a list's template carries it to every item.

#include "host/node.h"

namespace app {

inline constexpr float k_highest_hittable_y = 4;

class copyPosition : public host::Copyable<copyPosition> {
public:
    void on_frame() override;
};

} // namespace app
