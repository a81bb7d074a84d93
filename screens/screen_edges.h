#pragma once

// Where a screen's edge pieces go. On a tall screen the usable band is the whole width; on a
// wide one it is a centred square as tall as the screen, so the header buttons stay near the
// content. Corner pieces sit at the screen's own left edge and at the band's right edge.

namespace host {
class Camera;
class Node;
class World;
} // namespace host

namespace app {

// The four corner pieces of a screen; any may be null.
struct CornerPieces {
    host::Node* coska_goreLevo = nullptr;
    host::Node* coska_goreDesno = nullptr;
    host::Node* coska_doleLevo = nullptr;
    host::Node* coska_doleDesno = nullptr;
};

struct ScreenEdges {
    float screen_left = 0; // world x of the screen's left edge
    float left = 0;        // L: world x of the usable band's left edge
    float right = 0;       // R: world x of its right edge
    // One tenth of the usable width: how far in from an edge the header buttons sit.
    [[nodiscard]] float step() const { return (right - left) / 10; }
};

[[nodiscard]] ScreenEdges screen_edges(const host::World& world, const host::Camera& camera);

// Moves a node to world x `x`, keeping its world y and z; a null node is skipped.
void place_at_x(host::Node* node, float x);

// Places the corner pieces (left ones at the screen's left edge, right ones at R) and the
// settings button (at L + (R - L) / 10); returns (R - L) / 10.
float place_edge_decorations(const host::World& world, const host::Camera& camera,
                             const CornerPieces& corners, host::Node* settingsButton);

} // namespace app
