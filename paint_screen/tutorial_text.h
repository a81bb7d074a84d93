#pragma once

// The tutorial caption's mover, on the caption box: each time the box is shown it slides up
// from its resting place into view.

#include "host/math.h"
#include "host/node.h"

namespace app {

class TutorialText : public host::Component {
public:
    bool animate = false;
    bool animateGore = false;

    static constexpr host::Vec3 k_shown_at{100, -3.3f, -5};
    static constexpr host::Vec3 k_rest_at{100, -4.5f, -5};
    static constexpr float k_arrived = 0.001f;

    void on_shown() override { animate = true; }
    void on_hidden() override { node().local_position = k_rest_at; }
    void on_frame() override;
};

} // namespace app
