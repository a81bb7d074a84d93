#pragma once

// A dialog body that stretches with its text: each frame in which `widthOfDialog` has
// changed, the two ends move out to ±w and the middle piece is stretched to match. The
// middle piece's art is 1/136.50014 of a world unit wide, so that scale makes it 2w wide.

#include "host/node.h"

namespace app {

inline constexpr float k_body_center_scale = 136.50014f;

class SetTextExpander : public host::Component {
public:
    host::Node* bodyLeft = nullptr;
    host::Node* bodyRight = nullptr;
    host::Node* bodyCenter = nullptr;
    float widthOfDialog = 1;
    float currentwidthOfDialog = 0;

    void on_frame() override;
};

} // namespace app
