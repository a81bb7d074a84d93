#pragma once

// The camera fixer: when its node wakes up it fits the node's camera to the screen. The
// interface is laid out for a 9:16 portrait screen; on a taller one the camera shows a 9:16
// area centred vertically, with empty bands above and below, so that nothing is cut off at
// the sides. The first size read is kept for the whole run, and so is what was found (the
// statics), so that every later scene is fitted the same way.

#include "host/math.h"
#include "host/node.h"
#include "session/app_statics.h"

#include <string>

namespace app {

// What the fixer decides for one aspect (width / height).
struct CameraFit {
    bool narrowest = false; // below 0.44: the narrowest class of screen
    bool letterbox = false; // at most 0.55: the camera is letterboxed
    host::Rect viewport{0, 0, 1, 1};
};

// The aspects of the classes, as the fixer compares them.
inline constexpr double k_narrowest_aspect = 0.44;
inline constexpr double k_letterbox_aspect = 0.55;
inline constexpr double k_layout_aspect = 0.5625; // 9:16

[[nodiscard]] CameraFit fit_camera(double aspect);

// The aspect as the log line shows it: the shortest decimal that reads back the same.
[[nodiscard]] std::string aspect_text(double aspect);

class FixIphoneXCamera : public host::Component, public FixIphoneXCameraStatics {
public:
    bool enableFix = true;

    void on_created() override;
};

} // namespace app
