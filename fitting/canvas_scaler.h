#pragma once

// An interface canvas and how it is scaled to the screen, as data on a node. The app's own
// interface is drawn by cameras and has no canvas; these exist for the canvas fixer, which
// fits any canvas a scene does carry.

#include "host/math.h"
#include "host/node.h"

namespace app {

class Canvas : public host::Copyable<Canvas> {};

class CanvasScaler : public host::Copyable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scale_mode = ScaleMode::ConstantPixelSize;
    host::Vec2 reference_resolution{800, 600};
    // 0 follows the screen's width only, 1 its height only.
    float match_width_or_height = 0;
};

} // namespace app
