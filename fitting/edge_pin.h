#pragma once

// What both edge pins do: find the edge's world x through a camera and move the node there.

#include "fitting/screen_edge.h"

namespace host {
class Camera;
class Node;
} // namespace host

namespace app {

// Moves `node` to the world x of the screen's `side` through `camera`, keeping y and z, and
// returns that x. Without a camera it logs one line naming the node and moves nothing.
float pin_to_edge(host::Node& node, const host::Camera* camera, ScreenSide side, float fallback);

} // namespace app
