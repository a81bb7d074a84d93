/*
 * Turns a screen side into a world x and writes that to the node.
 */
#include "fitting/edge_pin.h"

#include "host/camera.h"
#include "host/log.h"
#include "host/node.h"

namespace app {

// Callers pass their stored x as `fallback`, so it survives a missing camera.
float pin_to_edge(host::Node& node, const host::Camera* camera, ScreenSide side, float fallback) {
    if (!camera) {
        host::log_line("edge pin: no camera for " + node.name());
        return fallback;
    }
    const float x = screen_edge_x(*camera, side);
    host::Vec3 at = node.world_position();
    at.x = x;
    node.set_world_position(at);
    return x;
}

} // namespace app
