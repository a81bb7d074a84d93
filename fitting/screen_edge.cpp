/*
 * Maps a screen side to a pixel column and projects it; the right edge is the full width.
 */
#include "fitting/screen_edge.h"

#include "host/camera.h"
#include "host/world.h"

namespace app {

float screen_edge_x(const host::Camera& camera, ScreenSide side) {
    const float x =
        side == ScreenSide::Left ? 0.0f : static_cast<float>(camera.world().screen_width());
    return camera.screen_to_world({x, 0}).x;
}

} // namespace app
