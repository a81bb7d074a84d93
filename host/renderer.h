#pragma once

// The drawing back end, implemented over SDL2 for the window and for headless runs.

#include "host/math.h"
#include "host/result.h"

#include <cstdint>
#include <vector>

namespace host {

class World;
class RenderTexture;
class Texture2D;

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws every active camera of the world, in ascending depth, into its target.
    virtual void render(World& world) = 0;
    // Copies a rectangle (pixels, bottom-left origin) of a render target, or of the screen
    // when source is null, into the texture at (dx, dy). The texture is not applied.
    virtual Result<void> read_pixels(const RenderTexture* source, Rect rect, Texture2D& into,
                                     int dx, int dy) = 0;
    // The last frame drawn on the screen.
    virtual Result<Screenshot> screenshot() = 0;
};

} // namespace host
