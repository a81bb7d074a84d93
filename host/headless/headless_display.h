#pragma once

// A screen in memory: an SDL software renderer on a surface, with the scene renderer and the
// text engine on top. Headless runs and tests see exactly the pixels a window would show.

#include "host/renderer.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace host {

class SceneRenderer;
class TextEngine;

class HeadlessDisplay {
public:
    [[nodiscard]] static Result<std::unique_ptr<HeadlessDisplay>> create(int width, int height);
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;
    ~HeadlessDisplay();

    [[nodiscard]] Renderer& renderer();
    [[nodiscard]] SceneRenderer& scene_renderer() { return *m_scene; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

private:
    HeadlessDisplay() = default;
    int m_width = 0;
    int m_height = 0;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<TextEngine> m_text;
    std::unique_ptr<SceneRenderer> m_scene;
};

} // namespace host
