/*
 * Builds a drawing stack in memory from the bottom up: a surface, a software renderer on it, the
 * text engine, then the scene renderer over them. A failed surface or renderer ends creation with
 * SDL's message, while a missing text engine is only logged.
 */
#include "host/headless/headless_display.h"

#include "host/log.h"
#include "host/sdl/scene_renderer.h"
#include "host/sdl/text_engine.h"

#include <SDL.h>

namespace host {

Result<std::unique_ptr<HeadlessDisplay>> HeadlessDisplay::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        return fail("screen size out of range");
    }
    // From here on an early return runs the destructor, which frees whatever was made so far.
    std::unique_ptr<HeadlessDisplay> d(new HeadlessDisplay());
    d->m_width = width;
    d->m_height = height;
    d->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->m_surface) {
        return fail(std::string("no surface: ") + SDL_GetError());
    }
    d->m_sdl = SDL_CreateSoftwareRenderer(d->m_surface);
    if (!d->m_sdl) {
        return fail(std::string("no software renderer: ") + SDL_GetError());
    }
    auto text = TextEngine::create();
    if (text) {
        d->m_text = std::move(text.value());
    } else {
        log_line("text: labels will not be drawn: " + text.error());
    }
    d->m_scene = std::make_unique<SceneRenderer>(d->m_sdl, d->m_text.get());
    d->m_scene->draw_into_surface(d->m_surface);
    return d;
}

HeadlessDisplay::~HeadlessDisplay() {
    // Users go before what they use: the scene was given the text engine and the renderer, and the
    // renderer draws into the surface.
    m_scene.reset();
    m_text.reset();
    if (m_sdl) {
        SDL_DestroyRenderer(m_sdl);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

Renderer& HeadlessDisplay::renderer() {
    return *m_scene;
}

} // namespace host
