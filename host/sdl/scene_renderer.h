#pragma once

// Draws a world's cameras through an SDL_Renderer: the window's (accelerated where there is
// a GPU) or a software renderer on a surface for headless runs, so both show the same
// pixels. Textures are uploaded when their applied version changes (only the changed rows
// when the renderer holds the version just before); text is drawn by the text engine and kept
// as textures until unused. Textures whose every pixel is opaque are drawn without blending.

#include "host/color.h"
#include "host/renderer.h"
#include "host/sdl/scaled_pictures.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class Camera;
class LabelLayout;
class SpriteRenderer;
class TextEngine;
class TextLabel;
class Texture2D;
class TexturedQuad;

class SceneRenderer : public Renderer {
public:
    // `text` may be null: labels are then not drawn.
    SceneRenderer(SDL_Renderer* renderer, TextEngine* text);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer() override;

    void render(World& world) override;
    Result<void> read_pixels(const RenderTexture* source, Rect rect, Texture2D& into, int dx,
                             int dy) override;
    Result<Screenshot> screenshot() override;

    // Draws what the cameras put on the screen into a texture of this size instead of the
    // window, so that the app keeps one screen size however the window is shaped; screenshots
    // and pixel reads then come from that texture.
    [[nodiscard]] Result<void> draw_screen_offscreen(int width, int height);
    // Shows the offscreen screen in the window at `place` (window pixels, top-left origin),
    // scaled, with the rest of the window in `band`. The caller presents.
    void present_screen(const SDL_Rect& place, Color band);

    // The surface a software renderer draws the screen into, when the caller made it: blended
    // copies at their own size onto it then run on this renderer's vector path, which gives
    // the same bytes as SDL's blitter.
    void draw_into_surface(SDL_Surface* surface) { m_surface = surface; }

    // How many uploads of texture pixels the renderer has made, and how many rows they
    // carried (for tests of caching).
    [[nodiscard]] std::uint64_t uploads() const { return m_uploads; }
    [[nodiscard]] std::uint64_t uploaded_rows() const { return m_uploaded_rows; }
    // How many rows of large pictures kept scaled have been scaled.
    [[nodiscard]] std::uint64_t scaled_rows() const { return m_pictures.scaled_rows(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t last_used = 0;
        bool opaque = false; // every pixel has alpha 255
        // A rectangle whose every pixel has alpha 255 (top row first, as SDL keeps them;
        // empty when there is none worth it): a panel with rounded or shaded edges is drawn
        // there without blending.
        SDL_Rect opaque_rect{0, 0, 0, 0};
        // A rectangle whose every pixel has alpha 0 (a frame's empty middle): skipped when the
        // texture is drawn at its own size.
        SDL_Rect clear_rect{0, 0, 0, 0};
    };
    struct DrawItem;

    CachedTexture* texture_for(const Texture2D& texture);
    // Copies rows of a texture, top row first, into the scratch buffer and uploads them.
    void upload_rows(CachedTexture& cached, const Texture2D& texture, int first_row, int row_count);
    // The middle rectangle whose pixels all have alpha `alpha` (255 or 0); empty when there is
    // none worth it.
    static SDL_Rect find_inside_rect(const Texture2D& texture, std::uint8_t alpha);
    // The texture scaled to w x h pixels and multiplied by a tint, made again when its pixels
    // change.
    CachedTexture* scaled_for(const CachedTexture& source, const Texture2D& texture, int w, int h,
                              SDL_Color tint);
    SDL_Texture* target_for(const RenderTexture& target);
    // A texture of one colour, drawn 1:1 in place of a large translucent rectangle.
    SDL_Texture* plain_for(SDL_Color color, int w, int h);
    CachedTexture* text_for(const std::string& text, int face, int pixel_size, int align);
    struct CameraView;
    // Clears a camera's rectangle as it asks (unless `clear` is false: what is drawn after
    // paints over all of it) and draws its drawables there, each by its kind.
    void draw_camera(const CameraView& view, const std::vector<DrawItem>& items, bool clear);
    // The drawables the camera shows, in the order they are drawn: by sort order, then from
    // far to near, then in scene order.
    static std::vector<DrawItem> items_for(World& world, const Camera& camera);
    void draw_sprite(const CameraView& view, const SpriteRenderer& sprite);
    void draw_quad(const CameraView& view, const TexturedQuad& quad);
    void draw_label(const CameraView& view, const TextLabel& label);
    // Draws a texture (tex_w x tex_h) at dst with a tint, only the left `fill` of it when that
    // is below 1. `rows`, when given, tells its opaque or clear inside.
    void draw_texture(SDL_Texture* tex, SDL_FRect dst, Color tint, float fill, int tex_w, int tex_h,
                      bool opaque = false, const CachedTexture* rows = nullptr);
    // A rectangle of one colour (a sprite without a texture).
    void draw_plain(SDL_FRect dst, Color tint, float fill);
    // A copy of `src` of a texture onto the screen surface at (x, y), blended or not, under
    // `tint` (its colour and alpha modulation), clipped to the camera's rectangle, on the
    // vector path; false when that path cannot take it (the texture not readable, another
    // target, an opaque copy under a tint), and nothing is drawn.
    bool blend_onto_surface(SDL_Texture* tex, const SDL_Rect& src, int x, int y, bool blend,
                            SDL_Color tint);
    // A rectangle filled with one colour on the screen surface, clipped as SDL clips a fill;
    // false when the screen surface is not the target, and nothing is drawn.
    bool fill_on_surface(const SDL_Rect& rect, SDL_Color color);
    // The screen rectangle an item is sure to paint in opaque pixels, as SDL rounds it; empty
    // when that is not certain.
    SDL_Rect opaque_cover(const CameraView& view, const DrawItem& item);
    // Draws a large picture from its copy kept scaled, when it is one; whether it did.
    bool draw_kept_scaled(const CameraView& view, const Texture2D& texture, const SDL_FRect& dst,
                          Color tint);
    void evict_unused();

    SDL_Renderer* m_renderer;
    TextEngine* m_text;
    std::unique_ptr<LabelLayout> m_labels; // over m_text, when there is one
    // Where the screen's cameras draw: the window (null), or a texture of the app's screen
    // size that is presented scaled.
    SDL_Texture* m_screen = nullptr;
    std::uint64_t m_frame = 0;
    std::uint64_t m_uploads = 0;
    std::uint64_t m_uploaded_rows = 0;
    std::unordered_map<std::uint64_t, CachedTexture> m_textures;
    std::unordered_map<std::uint64_t, CachedTexture> m_targets;
    // What each render target last had drawn into it, by target id.
    std::unordered_map<std::uint64_t, std::uint64_t> m_target_signatures;
    std::unordered_map<std::string, CachedTexture> m_texts;
    // Textures drawn at another size than their own or tinted, kept scaled and tinted as they
    // are drawn (key: texture id, width, height and tint), so a frame only blends them.
    std::unordered_map<std::string, CachedTexture> m_scaled;
    std::vector<std::uint8_t> m_scratch;
    // With the software renderer, large pictures drawn scaled are kept scaled as they show.
    bool m_software = false;
    // With the software renderer: the surface the screen is drawn into (null when unknown),
    // whether the screen is the target being drawn, and the clip of the camera drawing.
    SDL_Surface* m_surface = nullptr;
    bool m_drawing_screen = false;
    SDL_Rect m_clip{0, 0, 0, 0};
    ScaledPictures m_pictures;
};

} // namespace host
