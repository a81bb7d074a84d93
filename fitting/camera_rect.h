#pragma once

// The picture band's viewport: when its node starts (after every camera fixer of the scene
// has woken up) it gives `camera` the band that suits the class of screen the fixers found.

#include "host/math.h"
#include "host/node.h"

namespace host {
class Camera;
}

namespace app {

struct BandFit {
    host::Rect viewport;
    const char* log_line;
};

// The band for a class of screen: the narrowest, a letterboxed one, or a regular one.
[[nodiscard]] BandFit picture_band(bool narrowest, bool letterboxed);

class CameraRect : public host::Component {
public:
    host::Camera* camera = nullptr;

    void on_started() override;
};

} // namespace app
