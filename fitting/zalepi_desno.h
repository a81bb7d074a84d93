#pragma once

// Pins its node to the screen's right edge at start: the node's world x becomes the world x
// that `GlavnaKameran` shows at screen pixel (screen width, 0); y and z are kept.

#include "host/node.h"

namespace host {
class Camera;
}

namespace app {

class zalepiDesno : public host::Component {
public:
    host::Camera* GlavnaKameran = nullptr;
    float xPoz = 0;

    void on_started() override;
};

} // namespace app
