#pragma once

// Orthographic cameras. A camera sits at its node's world position and looks along +z.
// Its orthographic size is half the visible height in world units; the viewport is a
// rectangle in screen fractions (bottom-left origin). Cameras draw in ascending depth.

#include "host/color.h"
#include "host/math.h"
#include "host/node.h"

#include <cstdint>
#include <memory>

namespace host {

class RenderTexture;

enum class ClearMode { Color, DepthOnly, Nothing };

class Camera : public Component {
public:
    float orthographic_size = 5;
    Rect viewport{0, 0, 1, 1};
    std::uint32_t layer_mask = 0xffffffffu;
    float depth = 0;
    float near_plane = 0.3f;
    float far_plane = 1000;
    ClearMode clear = ClearMode::Color;
    Color background{0, 0, 0, 1};
    // Draws into this target instead of the screen when set.
    std::shared_ptr<RenderTexture> target;

    // The pixel size of what the camera draws into: the target, or the screen.
    [[nodiscard]] Vec2 surface_size() const;
    // The viewport in pixels of that surface.
    [[nodiscard]] Rect pixel_rect() const;
    [[nodiscard]] float aspect() const;

    // Screen pixels (bottom-left origin) to world; z is the camera's near plane.
    [[nodiscard]] Vec3 screen_to_world(Vec2 screen) const;
    // World to screen pixels; z is the distance in front of the camera.
    [[nodiscard]] Vec3 world_to_screen(const Vec3& world) const;
    // World units per pixel of the surface, vertically.
    [[nodiscard]] float pixels_per_unit() const;

    [[nodiscard]] bool draws_layer(int layer) const {
        return layer >= 0 && layer < 32 && (layer_mask >> layer) & 1u;
    }
};

} // namespace host
