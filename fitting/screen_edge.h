#pragma once

// The world x at which a camera shows the left or right edge of the screen, shared by the
// edge pins and the column spreader.

namespace host {
class Camera;
}

namespace app {

enum class ScreenSide { Left, Right };

// The world x of screen pixel (0, 0) (left) or (screen width, 0) (right) through `camera`.
[[nodiscard]] float screen_edge_x(const host::Camera& camera, ScreenSide side);

} // namespace app
