#include "host/sdl/scene_renderer.h"

#include "host/camera.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/sdl/label_layout.h"
#include "host/sdl/pixel_blend.h"
#include "host/sdl/text_engine.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// The AND of the alpha bytes of `count` RGBA pixels: 255 exactly when all are opaque. Works
// on eight bytes at a time (two pixels), as this runs over every uploaded row.
std::uint8_t least_alpha(const std::uint8_t* rgba, std::size_t count) {
    std::uint64_t all = ~std::uint64_t{0};
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        std::uint64_t two;
        std::memcpy(&two, rgba + i * 4, sizeof two);
        all &= two;
    }
    std::uint8_t alpha = static_cast<std::uint8_t>((all >> 24) & (all >> 56));
    if (i < count) {
        alpha &= rgba[i * 4 + 3];
    }
    return alpha;
}

// Sprites are kept scaled to their drawn size up to this side and this many pixels (a bar
// wider than the screen, 2304 x 211, is; a 2048-pixel square at most); larger ones scale as
// drawn.
constexpr int k_max_scaled_side = 4096;
constexpr long k_max_scaled_area = 2048L * 2048L;
// Opaque sprites are kept scaled up to this side (tiles, thumbnails); the picture being painted
// is larger and is scaled as drawn.
constexpr int k_max_scaled_opaque_side = 512;
// Rows and columns at the edge of a scaled copy's opaque inside that linear filtering may have
// mixed with translucent neighbours.
constexpr int k_filter_margin = 2;
// Translucent plain rectangles of at least this many pixels are drawn from a texture.
constexpr int k_min_plain_texture_area = 64 * 64;
// The fewest opaque rows worth drawing apart from a texture's blended edges.
constexpr int k_min_opaque_band = 32;

// Cached textures that no frame has drawn for this long are released.
constexpr std::uint64_t k_evict_after_frames = 120;

SDL_Color to_sdl(const Color& c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

// The rectangle SDL's software renderer draws a copy to: it cuts the fractions off.
SDL_Rect truncated(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

} // namespace

struct SceneRenderer::DrawItem {
    int sort_order;
    float z;
    std::size_t scene_index;
    DrawKind kind;
    Component* renderer;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextEngine* text)
    : m_renderer(renderer), m_text(text),
      m_labels(text ? std::make_unique<LabelLayout>(*text) : nullptr), m_pictures(renderer) {
    // A GPU scales as it draws; the software renderer would scale every pixel in every frame.
    SDL_RendererInfo info{};
    m_software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() {
    if (m_screen) {
        SDL_DestroyTexture(m_screen);
    }
    for (auto& [id, c] : m_textures) {
        SDL_DestroyTexture(c.texture);
    }
    for (auto& [id, c] : m_targets) {
        SDL_DestroyTexture(c.texture);
    }
    for (auto& [key, c] : m_texts) {
        SDL_DestroyTexture(c.texture);
    }
    for (auto& [key, c] : m_scaled) {
        SDL_DestroyTexture(c.texture);
    }
}

SceneRenderer::CachedTexture* SceneRenderer::texture_for(const Texture2D& texture) {
    CachedTexture& c = m_textures[texture.id()];
    c.last_used = m_frame;
    const bool same_size = c.width == texture.width() && c.height == texture.height();
    if (c.texture && c.version == texture.applied_version() && same_size) {
        return &c;
    }
    // Holding the version just before, only the rows changed by the last apply go up.
    if (c.texture && same_size && c.version + 1 == texture.applied_version()) {
        upload_rows(c, texture, texture.changed_first_row(), texture.changed_row_count());
        return &c;
    }
    if (c.texture && !same_size) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        // Streaming, so that an upload writes the rows straight into the renderer's copy.
        c.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              texture.width(), texture.height());
        if (!c.texture) {
            log_warning(std::string("renderer: texture not made: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = texture.width();
        c.height = texture.height();
    }
    SDL_SetTextureScaleMode(c.texture, texture.filter == Filter::Point ? SDL_ScaleModeNearest
                                                                       : SDL_ScaleModeLinear);
    c.opaque = true;
    upload_rows(c, texture, 0, texture.height());
    return &c;
}

void SceneRenderer::upload_rows(CachedTexture& c, const Texture2D& texture, int first_row,
                                int row_count) {
    c.version = texture.applied_version();
    ++m_uploads;
    if (row_count <= 0) {
        return;
    }
    // Textures keep their bottom row first; SDL wants the top row first. The rows go straight
    // into the locked texture where the renderer allows it, else through a scratch buffer.
    const int w = texture.width();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    SDL_Rect area{0, texture.height() - first_row - row_count, w, row_count};
    void* locked = nullptr;
    int pitch = 0;
    const bool direct = SDL_LockTexture(c.texture, &area, &locked, &pitch) == 0;
    if (!direct) {
        m_scratch.resize(row * static_cast<std::size_t>(row_count));
        locked = m_scratch.data();
        pitch = static_cast<int>(row);
    }
    auto* out = static_cast<std::uint8_t*>(locked);
    const std::uint8_t* src = texture.bytes();
    std::uint8_t alpha = 0xff;  // the AND of every uploaded pixel's alpha
    const int top_row = area.y; // SDL's index of the first row uploaded
    const SDL_Rect& o = c.opaque_rect;
    bool rect_broken = false;
    for (int i = 0; i < row_count; ++i) {
        const int y = first_row + row_count - 1 - i;
        const std::uint8_t* from = src + row * static_cast<std::size_t>(y);
        std::memcpy(out + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(i), from, row);
        const Color32* pixels = reinterpret_cast<const Color32*>(from);
        const std::uint8_t row_alpha = least_alpha(from, static_cast<std::size_t>(w));
        alpha &= row_alpha;
        const int sdl_row = top_row + i;
        if (o.w > 0 && row_alpha != 0xff && sdl_row >= o.y && sdl_row < o.y + o.h) {
            for (int x = o.x; x < o.x + o.w && !rect_broken; ++x) {
                rect_broken = pixels[x].a != 0xff;
            }
        }
    }
    if (direct) {
        SDL_UnlockTexture(c.texture);
    } else {
        SDL_UpdateTexture(c.texture, &area, m_scratch.data(), static_cast<int>(row));
    }
    if (first_row == 0 && row_count == texture.height()) {
        c.opaque_rect = alpha == 0xff ? SDL_Rect{0, 0, 0, 0} : find_inside_rect(texture, 0xff);
        c.clear_rect = alpha == 0xff ? SDL_Rect{0, 0, 0, 0} : find_inside_rect(texture, 0);
    } else {
        // Changed rows may have filled the empty middle; it is not looked for again.
        c.clear_rect = {0, 0, 0, 0};
        if (rect_broken) {
            c.opaque_rect = {0, 0, 0, 0};
        }
    }
    // Rows with a translucent pixel make the texture translucent; opaque rows alone cannot
    // tell whether the rest still is, so an opaque texture stays opaque only while it was.
    c.opaque = c.opaque && alpha == 0xff;
    m_uploaded_rows += static_cast<std::uint64_t>(row_count);
}

SDL_Rect SceneRenderer::find_inside_rect(const Texture2D& texture, std::uint8_t wanted) {
    // The span of the middle row with that alpha, grown up and down over the rows that have it
    // across all of it: enough for panels, whose edges are rounded or shaded all round, and
    // for frames, whose middle is empty.
    const int w = texture.width();
    const int h = texture.height();
    auto alpha = [&](int x, int y) {
        return texture.bytes()[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
    };
    const int mid = h / 2;
    int left = 0;
    while (left < w && alpha(left, mid) != wanted) {
        ++left;
    }
    int right = left;
    while (right < w && alpha(right, mid) == wanted) {
        ++right;
    }
    if (right - left < k_min_opaque_band) {
        return {0, 0, 0, 0};
    }
    auto row_opaque = [&](int y) {
        for (int x = left; x < right; ++x) {
            if (alpha(x, y) != wanted) {
                return false;
            }
        }
        return true;
    };
    int low = mid;
    while (low > 0 && row_opaque(low - 1)) {
        --low;
    }
    int high = mid + 1;
    while (high < h && row_opaque(high)) {
        ++high;
    }
    if (high - low < k_min_opaque_band) {
        return {0, 0, 0, 0};
    }
    // Texture rows are bottom first; SDL's are top first.
    return {left, h - high, right - left, high - low};
}

SceneRenderer::CachedTexture* SceneRenderer::scaled_for(const CachedTexture& source,
                                                        const Texture2D& texture, int w, int h,
                                                        SDL_Color tint) {
    const std::string key = std::to_string(texture.id()) + '|' + std::to_string(w) + '|' +
                            std::to_string(h) + '|' + std::to_string(tint.r) + ',' +
                            std::to_string(tint.g) + ',' + std::to_string(tint.b) + ',' +
                            std::to_string(tint.a);
    CachedTexture& c = m_scaled[key];
    c.last_used = m_frame;
    if (c.texture && c.version == texture.applied_version()) {
        return &c;
    }
    if (!c.texture) {
        // With the software renderer the copy is made in a target and kept streaming, so that
        // blended copies can read its pixels.
        c.texture = SDL_CreateTexture(
            m_renderer, SDL_PIXELFORMAT_RGBA32,
            m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.texture) {
            m_scaled.erase(key);
            return nullptr;
        }
        c.width = w;
        c.height = h;
    }
    SDL_Texture* made = c.texture;
    if (m_software) {
        made =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!made) {
            SDL_DestroyTexture(c.texture);
            m_scaled.erase(key);
            return nullptr;
        }
    }
    // The copy takes the tint as drawing would, and no blending: its alpha is the texture's
    // times the tint's.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_SetRenderTarget(m_renderer, made);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureColorMod(source.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source.texture, tint.a);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, source.texture, nullptr, nullptr);
    if (made != c.texture) {
        m_scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_scratch.data(),
                                 w * 4) == 0) {
            SDL_UpdateTexture(c.texture, nullptr, m_scratch.data(), w * 4);
        }
        SDL_SetRenderTarget(m_renderer, previous);
        SDL_DestroyTexture(made);
    }
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
    c.version = texture.applied_version();
    // The source's opaque inside, scaled and kept clear of the filtered edge, stays opaque in
    // the copy under an opaque tint.
    // A scaled copy of an opaque texture under an opaque tint is opaque all over.
    c.opaque = source.opaque && tint.a == 255;
    // A rectangle of the source, scaled and kept clear of the filtered edge.
    auto scaled_inside = [&](const SDL_Rect& o) {
        if (o.w <= 0 || o.h <= 0) {
            return SDL_Rect{0, 0, 0, 0};
        }
        const double sx = static_cast<double>(w) / texture.width();
        const double sy = static_cast<double>(h) / texture.height();
        const int x0 = static_cast<int>(std::ceil(o.x * sx)) + k_filter_margin;
        const int y0 = static_cast<int>(std::ceil(o.y * sy)) + k_filter_margin;
        const int x1 = static_cast<int>(std::floor((o.x + o.w) * sx)) - k_filter_margin;
        const int y1 = static_cast<int>(std::floor((o.y + o.h) * sy)) - k_filter_margin;
        if (x1 - x0 >= k_min_opaque_band && y1 - y0 >= k_min_opaque_band) {
            return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
        return SDL_Rect{0, 0, 0, 0};
    };
    // The opaque inside stays opaque under an opaque tint; the empty one stays empty always.
    c.opaque_rect = tint.a == 255 ? scaled_inside(source.opaque_rect) : SDL_Rect{0, 0, 0, 0};
    c.clear_rect = scaled_inside(source.clear_rect);
    return &c;
}

SDL_Texture* SceneRenderer::plain_for(SDL_Color color, int w, int h) {
    const std::string key = "plain|" + std::to_string(w) + '|' + std::to_string(h) + '|' +
                            std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                            std::to_string(color.b) + ',' + std::to_string(color.a);
    CachedTexture& c = m_scaled[key];
    c.last_used = m_frame;
    if (c.texture) {
        return c.texture;
    }
    c.texture = SDL_CreateTexture(
        m_renderer, SDL_PIXELFORMAT_RGBA32,
        m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!c.texture) {
        m_scaled.erase(key);
        return nullptr;
    }
    // RGBA32 keeps the bytes r, g, b, a in this order in memory.
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, 4);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                      pixel);
    SDL_UpdateTexture(c.texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.width = w;
    c.height = h;
    return c.texture;
}

SDL_Texture* SceneRenderer::target_for(const RenderTexture& target) {
    CachedTexture& c = m_targets[target.id()];
    c.last_used = m_frame;
    if (!c.texture) {
        c.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      target.width(), target.height());
        if (!c.texture) {
            log_warning(std::string("renderer: render target not made: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = target.width();
        c.height = target.height();
        m_target_signatures.erase(target.id()); // a new texture holds nothing drawn yet
    }
    return c.texture;
}

SceneRenderer::CachedTexture* SceneRenderer::text_for(const std::string& text, int face,
                                                      int pixel_size, int align) {
    std::string key = std::to_string(face) + '|' + std::to_string(pixel_size) + '|' +
                      std::to_string(align) + '|' + text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.last_used = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    CachedTexture& c = m_texts[key];
    c.last_used = m_frame;
    auto image = m_text->render(text, static_cast<FontFace>(face), pixel_size,
                                Color32{255, 255, 255, 255}, static_cast<TextAlign>(align));
    if (!image || image->width <= 0 || image->height <= 0) {
        return nullptr;
    }
    // Streaming with the software renderer, so that blended copies can read the pixels.
    c.texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                          m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          image->width, image->height);
    if (!c.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(c.texture, nullptr, image->rgba.data(), image->width * 4);
    c.width = image->width;
    c.height = image->height;
    return &c;
}

void SceneRenderer::evict_unused() {
    auto evict = [this](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (m_frame - it->second.last_used > k_evict_after_frames) {
                if (it->second.texture) {
                    SDL_DestroyTexture(it->second.texture);
                }
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    evict(m_textures);
    evict(m_targets);
    evict(m_texts);
    evict(m_scaled);
    evict(m_pictures.kept());
}

// What one camera draws into: its rectangle on the surface (top-left origin), which clips
// everything it draws.
struct SceneRenderer::CameraView {
    const Camera& camera;
    int surface_height;
    SDL_Rect clip;
    SDL_FRect view;

    CameraView(const Camera& c, int height) : camera(c), surface_height(height) {
        const Rect vp = camera.pixel_rect();
        clip = {static_cast<int>(std::lround(vp.x)),
                static_cast<int>(std::lround(surface_height - vp.y - vp.height)),
                static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))};
        view = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                static_cast<float>(clip.h)};
    }

    // Where a node's rectangle of `size` (centred on it, scaled with it) lands on the surface.
    [[nodiscard]] SDL_FRect screen_rect(const Node& node, Vec2 size) const {
        Vec3 p = node.world_position();
        Vec3 s = node.world_scale();
        float hw = std::fabs(size.x * s.x) / 2;
        float hh = std::fabs(size.y * s.y) / 2;
        Vec3 lo = camera.world_to_screen({p.x - hw, p.y - hh, p.z});
        Vec3 hi = camera.world_to_screen({p.x + hw, p.y + hh, p.z});
        return SDL_FRect{lo.x, surface_height - hi.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Whether a rectangle reaches into the camera's view at all: what lies wholly outside
    // (the rows of a long list scrolled away) costs nothing to skip.
    [[nodiscard]] bool in_view(const SDL_FRect& r) const {
        return r.x < view.x + view.w && r.x + r.w > view.x && r.y < view.y + view.h &&
               r.y + r.h > view.y;
    }
};

void SceneRenderer::render(World& world) {
    ++m_frame;
    SDL_SetRenderTarget(m_renderer, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // Cameras that draw into targets go first, so that the screen shows this frame's targets.
    auto cameras = world.cameras();
    auto screen_cameras = std::stable_partition(
        cameras.begin(), cameras.end(), [](const Camera* c) { return c->target != nullptr; });
    // The screen starts black, unless its first camera paints all of it in an opaque colour.
    const bool covered =
        screen_cameras != cameras.end() && (*screen_cameras)->clear == ClearMode::Color &&
        (*screen_cameras)->background.a >= 1 && (*screen_cameras)->viewport.x <= 0 &&
        (*screen_cameras)->viewport.y <= 0 && (*screen_cameras)->viewport.width >= 1 &&
        (*screen_cameras)->viewport.height >= 1;
    if (!covered) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    // The screen cameras' views and drawables, and which of their clears a drawable drawn
    // after them paints over entirely, so that the clear would show nowhere.
    std::vector<CameraView> views;
    std::vector<std::vector<DrawItem>> shown;
    for (auto it = screen_cameras; it != cameras.end(); ++it) {
        views.emplace_back(**it, world.screen_height());
        shown.push_back(items_for(world, **it));
    }
    std::vector<bool> clear_hidden(views.size(), false);
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].camera.clear != ClearMode::Color || !m_software) {
            continue;
        }
        const SDL_Rect& clip = views[i].clip;
        for (std::size_t j = i; j < views.size() && !clear_hidden[i]; ++j) {
            if (j > i && views[j].camera.clear == ClearMode::Color &&
                contains(views[j].clip, clip)) {
                clear_hidden[i] = true;
            }
            for (const DrawItem& item : shown[j]) {
                SDL_Rect cover{};
                const SDL_Rect painted = opaque_cover(views[j], item);
                if (SDL_IntersectRect(&painted, &views[j].clip, &cover) && contains(cover, clip)) {
                    clear_hidden[i] = true;
                    break;
                }
            }
        }
    }
    std::size_t screen_index = 0;
    for (Camera* camera : cameras) {
        int surface_height = world.screen_height();
        if (camera->target) {
            SDL_Texture* t = target_for(*camera->target);
            if (!t) {
                continue;
            }
            // A target keeps what was drawn into it: it is drawn again only when something
            // its camera draws has changed.
            const std::uint64_t signature = world.camera_signature(*camera);
            auto drawn = m_target_signatures.find(camera->target->id());
            if (drawn != m_target_signatures.end() && drawn->second == signature) {
                continue;
            }
            m_target_signatures[camera->target->id()] = signature;
            SDL_SetRenderTarget(m_renderer, t);
            surface_height = camera->target->height();
            m_drawing_screen = false;
        } else {
            SDL_SetRenderTarget(m_renderer, m_screen);
            m_drawing_screen = m_screen == nullptr;
            draw_camera(views[screen_index], shown[screen_index], !clear_hidden[screen_index]);
            ++screen_index;
            continue;
        }
        const CameraView view(*camera, surface_height);
        draw_camera(view, items_for(world, *camera), true);
    }
    SDL_SetRenderTarget(m_renderer, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_drawing_screen = false;
    evict_unused();
}

void SceneRenderer::draw_camera(const CameraView& view, const std::vector<DrawItem>& items,
                                bool clear) {
    SDL_RenderSetClipRect(m_renderer, &view.clip);
    m_clip = view.clip;
    if (clear && view.camera.clear == ClearMode::Color) {
        SDL_Color bg = to_sdl(view.camera.background);
        if (!fill_on_surface(view.clip, bg)) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderFillRect(m_renderer, &view.clip);
        }
    }
    for (const DrawItem& item : items) {
        switch (item.kind) {
        case DrawKind::Sprite:
            draw_sprite(view, *static_cast<SpriteRenderer*>(item.renderer));
            break;
        case DrawKind::Quad:
            draw_quad(view, *static_cast<TexturedQuad*>(item.renderer));
            break;
        case DrawKind::Label:
            draw_label(view, *static_cast<TextLabel*>(item.renderer));
            break;
        }
    }
}

SDL_Rect SceneRenderer::opaque_cover(const CameraView& view, const DrawItem& item) {
    // Only the software renderer's rectangles are known to the pixel; a GPU may cover the
    // edges otherwise.
    const SDL_Rect none{0, 0, 0, 0};
    if (!m_software) {
        return none;
    }
    if (item.kind == DrawKind::Quad) {
        const auto& q = *static_cast<const TexturedQuad*>(item.renderer);
        if (!q.material || !q.material->main_texture || to_sdl(q.material->color).a != 255) {
            return none;
        }
        const Texture2D& texture = *q.material->main_texture;
        const SDL_FRect dst = view.screen_rect(q.node(), q.size);
        const SDL_Rect drawn = truncated(dst);
        // A picture kept scaled may show only in part.
        if (ScaledPictures::keeps(texture, drawn)) {
            return none;
        }
        const CachedTexture* t = texture_for(texture);
        return t && t->opaque ? drawn : none;
    }
    if (item.kind != DrawKind::Sprite) {
        return none;
    }
    // The same choice of ways as draw_sprite makes, for an opaque texture under an opaque
    // tint drawn whole.
    const auto& s = *static_cast<const SpriteRenderer*>(item.renderer);
    const SDL_Color tint = to_sdl(s.tint);
    if (s.render_texture || tint.a != 255 ||
        (s.fill_method == FillMethod::Horizontal && s.fill_amount < 1)) {
        return none;
    }
    const SDL_FRect dst = view.screen_rect(s.node(), s.size);
    if (!s.texture) {
        // An opaque plain rectangle: a fill, at least a pixel on each side.
        const SDL_Rect r = truncated(dst);
        return {r.x, r.y, std::max(r.w, 1), std::max(r.h, 1)};
    }
    CachedTexture* t = texture_for(*s.texture);
    if (!t || !t->opaque) {
        return none;
    }
    const int w = static_cast<int>(std::lround(dst.w));
    const int h = static_cast<int>(std::lround(dst.h));
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    const bool small = w <= k_max_scaled_opaque_side && h <= k_max_scaled_opaque_side;
    if (small && w > 0 && h > 0 &&
        (tinted || w != s.texture->width() || h != s.texture->height())) {
        if (const CachedTexture* scaled = scaled_for(*t, *s.texture, w, h, tint)) {
            return scaled->opaque
                       ? truncated({dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)})
                       : none;
        }
    }
    const SDL_Rect drawn{
        static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
        static_cast<int>(std::lround(dst.x + dst.w)) - static_cast<int>(std::lround(dst.x)),
        static_cast<int>(std::lround(dst.y + dst.h)) - static_cast<int>(std::lround(dst.y))};
    if (ScaledPictures::keeps(*s.texture, drawn)) {
        return none;
    }
    return truncated(dst);
}

bool SceneRenderer::fill_on_surface(const SDL_Rect& rect, SDL_Color color) {
    if (!m_drawing_screen || !m_surface || m_surface->format->BytesPerPixel != 4) {
        return false;
    }
    SDL_RenderFlush(m_renderer);
    // The colour as SDL maps it, over the rectangle clipped as SDL clips a fill.
    const std::uint32_t pixel = SDL_MapRGBA(m_surface->format, color.r, color.g, color.b, color.a);
    SDL_Rect bounds{0, 0, m_surface->w, m_surface->h};
    SDL_Rect clip{};
    SDL_Rect shown{};
    if (SDL_IntersectRect(&m_clip, &bounds, &clip) && SDL_IntersectRect(&rect, &clip, &shown)) {
        auto* to = static_cast<std::uint8_t*>(m_surface->pixels);
        for (int row = 0; row < shown.h; ++row) {
            auto* d = reinterpret_cast<std::uint32_t*>(
                to + static_cast<std::ptrdiff_t>(shown.y + row) * m_surface->pitch +
                static_cast<std::ptrdiff_t>(shown.x) * 4);
            std::fill_n(d, shown.w, pixel);
        }
    }
    return true;
}

bool SceneRenderer::blend_onto_surface(SDL_Texture* tex, const SDL_Rect& src, int x, int y,
                                       bool blend, SDL_Color tint) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // RGBA bytes read as a little-endian word keep alpha in the top byte, as SDL's blitter
    // for equal layouts expects.
    if (!m_drawing_screen || !m_surface || m_surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        return false;
    }
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_RGBA32) {
        return false;
    }
    // An opaque copy under a tint is SDL's to make.
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (!blend && !plain) {
        return false;
    }
    const std::uint8_t modulation[4] = {tint.r, tint.g, tint.b, tint.a};
    // What SDL has queued draws first, as it would.
    SDL_RenderFlush(m_renderer);
    void* pixels = nullptr;
    int pitch = 0;
    // Only streaming textures can be read; the software renderer gives its own pixels.
    if (SDL_LockTexture(tex, &src, &pixels, &pitch) != 0) {
        return false;
    }
    // The copy clipped to the camera's rectangle and the surface, as SDL clips a blit.
    SDL_Rect bounds{0, 0, m_surface->w, m_surface->h};
    SDL_Rect clip{};
    SDL_Rect place{x, y, src.w, src.h};
    SDL_Rect shown{};
    if (SDL_IntersectRect(&m_clip, &bounds, &clip) && SDL_IntersectRect(&place, &clip, &shown)) {
        const auto* from = static_cast<const std::uint8_t*>(pixels);
        auto* to = static_cast<std::uint8_t*>(m_surface->pixels);
        for (int row = 0; row < shown.h; ++row) {
            const auto* s = reinterpret_cast<const std::uint32_t*>(
                from + static_cast<std::ptrdiff_t>(shown.y - y + row) * pitch +
                static_cast<std::ptrdiff_t>(shown.x - x) * 4);
            auto* d = reinterpret_cast<std::uint32_t*>(
                to + static_cast<std::ptrdiff_t>(shown.y + row) * m_surface->pitch +
                static_cast<std::ptrdiff_t>(shown.x) * 4);
            if (blend && plain) {
                blend_pixels(d, s, shown.w, 24);
            } else if (blend) {
                blend_pixels_tinted(d, s, shown.w, modulation);
            } else {
                std::memcpy(d, s, static_cast<std::size_t>(shown.w) * 4);
            }
        }
    }
    SDL_UnlockTexture(tex);
    return true;
#else
    (void)tex;
    (void)src;
    (void)x;
    (void)y;
    return false;
#endif
}

std::vector<SceneRenderer::DrawItem> SceneRenderer::items_for(World& world, const Camera& camera) {
    Vec3 cam = camera.node().world_position();
    std::vector<DrawItem> items;
    const std::vector<Drawable>& all = world.drawables();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i].component;
        if (!c->active() || !camera.draws_layer(c->node().layer)) {
            continue;
        }
        int order = 0;
        switch (all[i].kind) {
        case DrawKind::Sprite:
            order = static_cast<SpriteRenderer*>(c)->sort_order;
            break;
        case DrawKind::Quad:
            order = static_cast<TexturedQuad*>(c)->sort_order;
            break;
        case DrawKind::Label:
            order = static_cast<TextLabel*>(c)->sort_order;
            break;
        }
        float z = c->node().world_position().z;
        float distance = z - cam.z;
        if (distance < camera.near_plane || distance > camera.far_plane) {
            continue;
        }
        items.push_back({order, z, i, all[i].kind, c});
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sort_order != b.sort_order) {
            return a.sort_order < b.sort_order;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.scene_index < b.scene_index;
    });
    return items;
}

// An opaque texture under an opaque tint covers what is behind it: no blending needed.
void SceneRenderer::draw_texture(SDL_Texture* tex, SDL_FRect dst, Color tint, float fill, int tex_w,
                                 int tex_h, bool opaque, const CachedTexture* rows) {
    SDL_Color t = to_sdl(tint);
    SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(tex, t.a);
    SDL_SetTextureBlendMode(tex, opaque && t.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A translucent-edged texture drawn at its own size: its opaque inside is copied without
    // blending and only the edges around it are blended, which gives the same pixels.
    const bool one_to_one = std::fabs(dst.w - static_cast<float>(tex_w)) < 0.01f &&
                            std::fabs(dst.h - static_cast<float>(tex_h)) < 0.01f;
    const bool opaque_inside = t.a == 255 && rows && rows->opaque_rect.w > 0;
    const bool clear_inside = rows && rows->clear_rect.w > 0;
    if (fill >= 1 && !opaque && one_to_one && (opaque_inside || clear_inside)) {
        const SDL_Rect& o = opaque_inside ? rows->opaque_rect : rows->clear_rect;
        auto piece = [&](int x, int y, int pw, int ph, SDL_BlendMode mode) {
            if (pw <= 0 || ph <= 0) {
                return;
            }
            SDL_SetTextureBlendMode(tex, mode);
            SDL_Rect src{x, y, pw, ph};
            SDL_FRect part{dst.x + static_cast<float>(x), dst.y + static_cast<float>(y),
                           static_cast<float>(pw), static_cast<float>(ph)};
            if (blend_onto_surface(tex, src, static_cast<int>(part.x), static_cast<int>(part.y),
                                   mode == SDL_BLENDMODE_BLEND, t)) {
                return;
            }
            SDL_RenderCopyF(m_renderer, tex, &src, &part);
        };
        // An empty inside is left out: blending nothing changes nothing.
        if (opaque_inside) {
            piece(o.x, o.y, o.w, o.h, SDL_BLENDMODE_NONE);
        }
        piece(0, 0, tex_w, o.y, SDL_BLENDMODE_BLEND);
        piece(0, o.y + o.h, tex_w, tex_h - o.y - o.h, SDL_BLENDMODE_BLEND);
        piece(0, o.y, o.x, o.h, SDL_BLENDMODE_BLEND);
        piece(o.x + o.w, o.y, tex_w - o.x - o.w, o.h, SDL_BLENDMODE_BLEND);
        return;
    }
    if (fill >= 1) {
        const SDL_Rect at = truncated(dst);
        if (at.w == tex_w && at.h == tex_h &&
            blend_onto_surface(tex, {0, 0, tex_w, tex_h}, at.x, at.y, !(opaque && t.a == 255), t)) {
            return;
        }
        SDL_RenderCopyF(m_renderer, tex, nullptr, &dst);
        return;
    }
    fill = std::max(fill, 0.0f);
    SDL_Rect src{0, 0, static_cast<int>(std::lround(tex_w * fill)), tex_h};
    dst.w *= fill;
    if (src.w > 0) {
        SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    }
}

void SceneRenderer::draw_plain(SDL_FRect dst, Color tint, float fill) {
    SDL_Color t = to_sdl(tint);
    dst.w *= std::clamp(fill, 0.0f, 1.0f);
    // A large translucent rectangle (a dialog's backdrop) blends far faster as a copy of a
    // texture of its colour than as a blended fill.
    const int w = static_cast<int>(std::lround(dst.w));
    const int h = static_cast<int>(std::lround(dst.h));
    if (t.a > 0 && t.a < 255 && w * h >= k_min_plain_texture_area) {
        if (SDL_Texture* plain = plain_for(t, w, h)) {
            SDL_FRect at{std::round(dst.x), std::round(dst.y), static_cast<float>(w),
                         static_cast<float>(h)};
            if (!blend_onto_surface(plain, {0, 0, w, h}, static_cast<int>(at.x),
                                    static_cast<int>(at.y), true, {255, 255, 255, 255})) {
                SDL_RenderCopyF(m_renderer, plain, nullptr, &at);
            }
            return;
        }
    }
    // An opaque colour covers what is behind it: a plain fill, without blending.
    if (t.a == 255) {
        const SDL_Rect r = truncated(dst);
        if (fill_on_surface({r.x, r.y, std::max(r.w, 1), std::max(r.h, 1)}, t)) {
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(m_renderer, t.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, t.r, t.g, t.b, t.a);
    SDL_RenderFillRectF(m_renderer, &dst);
}

// A large picture drawn scaled, from its copy kept scaled as it shows (software renderer).
bool SceneRenderer::draw_kept_scaled(const CameraView& view, const Texture2D& texture,
                                     const SDL_FRect& dst, Color tint) {
    const int x = static_cast<int>(std::lround(dst.x));
    const int y = static_cast<int>(std::lround(dst.y));
    const SDL_Rect drawn{x, y, static_cast<int>(std::lround(dst.x + dst.w)) - x,
                         static_cast<int>(std::lround(dst.y + dst.h)) - y};
    if (!m_software || !ScaledPictures::keeps(texture, drawn)) {
        return false;
    }
    auto shown = m_pictures.show(texture, drawn, view.clip, m_frame);
    if (!shown) {
        return false;
    }
    if (shown->texture) {
        const SDL_FRect place{
            static_cast<float>(shown->place.x), static_cast<float>(shown->place.y),
            static_cast<float>(shown->place.w), static_cast<float>(shown->place.h)};
        draw_texture(shown->texture, place, tint, 1, shown->place.w, shown->place.h, shown->opaque);
    }
    return true;
}

void SceneRenderer::draw_sprite(const CameraView& view, const SpriteRenderer& s) {
    float fill = s.fill_method == FillMethod::Horizontal ? s.fill_amount : 1.0f;
    SDL_FRect dst = view.screen_rect(s.node(), s.size);
    if (!view.in_view(dst)) {
        return;
    }
    if (s.render_texture) {
        if (SDL_Texture* t = target_for(*s.render_texture)) {
            draw_texture(t, dst, s.tint, fill, s.render_texture->width(),
                         s.render_texture->height());
        }
        return;
    }
    if (!s.texture) {
        draw_plain(dst, s.tint, fill);
        return;
    }
    CachedTexture* t = texture_for(*s.texture);
    if (!t) {
        return;
    }
    // A sprite drawn at another size than its own, or tinted, is blended from a copy scaled
    // and tinted once, rather than in every frame.
    const int w = static_cast<int>(std::lround(dst.w));
    const int h = static_cast<int>(std::lround(dst.h));
    CachedTexture* scaled = nullptr;
    const SDL_Color tint = to_sdl(s.tint);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    // Opaque pictures are copied as they are unless small: a large one (the picture being
    // painted) changes too often to keep copies of.
    const bool small = w <= k_max_scaled_opaque_side && h <= k_max_scaled_opaque_side;
    if (fill >= 1 && (!t->opaque || small) && tint.a == 255 && w > 0 && h > 0 &&
        w <= k_max_scaled_side && h <= k_max_scaled_side &&
        static_cast<long>(w) * h <= k_max_scaled_area &&
        (tinted || w != s.texture->width() || h != s.texture->height())) {
        scaled = scaled_for(*t, *s.texture, w, h, tint);
    }
    if (!scaled && fill >= 1 && t->opaque && draw_kept_scaled(view, *s.texture, dst, s.tint)) {
        return;
    }
    if (scaled) {
        dst.w = static_cast<float>(w);
        dst.h = static_cast<float>(h);
        draw_texture(scaled->texture, dst, {1, 1, 1, 1}, 1, w, h, scaled->opaque, scaled);
    } else {
        draw_texture(t->texture, dst, s.tint, fill, s.texture->width(), s.texture->height(),
                     t->opaque, t);
    }
}

void SceneRenderer::draw_quad(const CameraView& view, const TexturedQuad& q) {
    if (!q.material || !q.material->main_texture) {
        return;
    }
    const SDL_FRect dst = view.screen_rect(q.node(), q.size);
    if (!view.in_view(dst)) {
        return;
    }
    const Texture2D& texture = *q.material->main_texture;
    if (draw_kept_scaled(view, texture, dst, q.material->color)) {
        return;
    }
    if (CachedTexture* t = texture_for(texture)) {
        draw_texture(t->texture, dst, q.material->color, 1, texture.width(), texture.height(),
                     t->opaque);
    }
}

void SceneRenderer::draw_label(const CameraView& view, const TextLabel& label) {
    if (!m_labels || label.text.empty()) {
        return;
    }
    // The text broken into lines and sized to stay within the label's limits.
    const std::optional<LabelPlacement> placed =
        m_labels->place(label, view.camera, view.surface_height);
    if (!placed) {
        return;
    }
    CachedTexture* text = text_for(placed->fitted.text, static_cast<int>(label.font),
                                   placed->fitted.pixel_size, static_cast<int>(label.align));
    if (!text) {
        return;
    }
    SDL_FRect dst{placed->left, placed->top, static_cast<float>(text->width),
                  static_cast<float>(text->height)};
    if (!view.in_view(dst)) {
        return;
    }
    draw_texture(text->texture, dst, label.color, 1, text->width, text->height);
}

Result<void> SceneRenderer::read_pixels(const RenderTexture* source, Rect rect, Texture2D& into,
                                        int dx, int dy) {
    int surface_w = 0;
    int surface_h = 0;
    if (source) {
        SDL_Texture* t = target_for(*source);
        if (!t) {
            return fail("render target unavailable");
        }
        SDL_SetRenderTarget(m_renderer, t);
        surface_w = source->width();
        surface_h = source->height();
    } else {
        SDL_SetRenderTarget(m_renderer, m_screen);
        SDL_GetRendererOutputSize(m_renderer, &surface_w, &surface_h);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    int x = static_cast<int>(rect.x);
    int y = static_cast<int>(rect.y);
    int w = static_cast<int>(rect.width);
    int h = static_cast<int>(rect.height);
    x = std::clamp(x, 0, surface_w);
    y = std::clamp(y, 0, surface_h);
    w = std::clamp(w, 0, surface_w - x);
    h = std::clamp(h, 0, surface_h - y);
    if (w == 0 || h == 0) {
        SDL_SetRenderTarget(m_renderer, m_screen);
        return fail("read rectangle outside the surface");
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    SDL_Rect area{x, surface_h - y - h, w, h};
    int rc = SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4);
    SDL_SetRenderTarget(m_renderer, m_screen);
    if (rc != 0) {
        return fail(std::string("read pixels failed: ") + SDL_GetError());
    }
    // The rows come top first; the texture keeps its bottom row first.
    auto pixels = into.pixels32();
    for (int row = 0; row < h; ++row) {
        int ty = dy + (h - 1 - row);
        if (ty < 0 || ty >= into.height()) {
            continue;
        }
        for (int col = 0; col < w; ++col) {
            int tx = dx + col;
            if (tx < 0 || tx >= into.width()) {
                continue;
            }
            const std::uint8_t* p = rows.data() + (static_cast<std::size_t>(row) * w + col) * 4;
            pixels[static_cast<std::size_t>(ty) * into.width() + tx] = {p[0], p[1], p[2], p[3]};
        }
    }
    return {};
}

Result<void> SceneRenderer::draw_screen_offscreen(int width, int height) {
    SDL_Texture* screen = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!screen) {
        return fail(std::string("no offscreen screen: ") + SDL_GetError());
    }
    if (m_screen) {
        SDL_DestroyTexture(m_screen);
    }
    m_screen = screen;
    SDL_SetTextureBlendMode(m_screen, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_screen, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(m_renderer, m_screen);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    return {};
}

void SceneRenderer::present_screen(const SDL_Rect& place, Color band) {
    if (!m_screen) {
        return;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Color c = to_sdl(band);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_screen, nullptr, &place);
    SDL_SetRenderTarget(m_renderer, m_screen);
}

Result<Screenshot> SceneRenderer::screenshot() {
    SDL_SetRenderTarget(m_renderer, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    Screenshot shot;
    if (SDL_GetRendererOutputSize(m_renderer, &shot.width, &shot.height) != 0) {
        return fail(std::string("no output size: ") + SDL_GetError());
    }
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(),
                             shot.width * 4) != 0) {
        return fail(std::string("read pixels failed: ") + SDL_GetError());
    }
    return shot;
}

} // namespace host
