#pragma once

// The canvas fixer: each time its node is shown on a letterboxed screen, a canvas laid out for
// a 9:16 screen (reference height under twice its width) that scales with the screen gets a
// 9:16 reference resolution of the same height and follows the screen's width only, so that
// it fits the letterboxed cameras.

#include "host/node.h"

namespace app {

class FixIphoneXCanvas : public host::Copyable<FixIphoneXCanvas> {
public:
    void on_shown() override;
};

} // namespace app
