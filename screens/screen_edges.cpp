/*
 * Turns pixel positions on the screen into world x values and moves edge pieces there.
 * place_edge_decorations returns its step so that a caller can set further buttons at the same
 * distance, as MyWorksScreen does on the right.
 */
#include "screens/screen_edges.h"

#include "host/camera.h"
#include "host/world.h"

namespace app {

ScreenEdges screen_edges(const host::World& world, const host::Camera& camera) {
    const int w = world.screen_width();
    const int h = world.screen_height();
    float left_x = 0;
    float right_x = static_cast<float>(w);
    if (h < w) {
        // The band is h pixels wide around the middle. On a 1600 by 900 screen it runs from 800 -
        // 450 = 350 to 450 + 800 = 1250.
        left_x = static_cast<float>(w / 2 - h / 2);
        right_x = static_cast<float>(h / 2 + w / 2);
    }
    ScreenEdges edges;
    edges.screen_left = camera.screen_to_world({0, 0}).x;
    edges.left = camera.screen_to_world({left_x, 0}).x;
    edges.right = camera.screen_to_world({right_x, 0}).x;
    return edges;
}

void place_at_x(host::Node* node, float x) {
    if (!node) {
        return;
    }
    host::Vec3 at = node->world_position();
    at.x = x;
    node->set_world_position(at);
}

float place_edge_decorations(const host::World& world, const host::Camera& camera,
                             const CornerPieces& corners, host::Node* settingsButton) {
    const ScreenEdges edges = screen_edges(world, camera);
    place_at_x(corners.coska_goreLevo, edges.screen_left);
    place_at_x(corners.coska_doleLevo, edges.screen_left);
    place_at_x(corners.coska_goreDesno, edges.right);
    place_at_x(corners.coska_doleDesno, edges.right);
    place_at_x(settingsButton, edges.left + edges.step());
    return edges.step();
}

} // namespace app
