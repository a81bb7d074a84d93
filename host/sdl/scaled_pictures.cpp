/*
 * Keeps large pictures scaled to the size they are drawn at, with one streaming SDL texture per
 * source texture id, so that an unchanged picture need not be scaled again. Each request compares
 * the wanted geometry and the source's applied version with those of the last scaling, and then
 * reuses the result, rescales the affected rows or scales the whole visible part. Both kinds of
 * scaling go through scale_rows, which shares the rows out among worker threads. An entry whose
 * scale is unset counts as out of date, so every failure unsets it and the next request starts
 * over.
 */
#include "host/sdl/scaled_pictures.h"

#include "host/band_workers.h"
#include "host/log.h"
#include "host/texture.h"

#include <algorithm>
#include <string>

namespace host {

namespace {

// Textures larger than this on a side are kept scaled; smaller ones are cheap to scale as
// drawn, or are kept by the renderer's own copies.
constexpr int k_min_side = 512;
// The fewest output rows worth a band of their own on another thread.
constexpr int k_rows_per_band = 48;
// At most this many bands: more threads than this gain little on a frame's rows.
constexpr int k_max_bands = 8;

} // namespace

// An entry can lack a texture, when creation failed or its picture was never visible. The renderer
// must still exist here, since destroying it frees its textures too.
ScaledPictures::~ScaledPictures() {
    for (auto& [id, kept] : m_kept) {
        if (kept.texture) {
            SDL_DestroyTexture(kept.texture);
        }
    }
}

// A picture drawn at its own size needs no scaling and is left out. The limit is exclusive: a 512
// by 512 texture is not kept, a 513 by 100 one is.
bool ScaledPictures::keeps(const Texture2D& texture, const SDL_Rect& drawn) {
    return texture.filter == Filter::Bilinear &&
           std::max(texture.width(), texture.height()) > k_min_side && drawn.w > 0 && drawn.h > 0 &&
           (drawn.w != texture.width() || drawn.h != texture.height());
}

std::optional<ScaledPictures::Shown> ScaledPictures::show(const Texture2D& texture,
                                                          const SDL_Rect& drawn,
                                                          const SDL_Rect& clip,
                                                          std::uint64_t frame) {
    Kept& kept = m_kept[texture.id()];
    kept.last_used = frame;
    const PixelRect want_drawn{drawn.x, drawn.y, drawn.w, drawn.h};
    const PixelRect want_visible{clip.x, clip.y, clip.w, clip.h};
    // Clips are compared after cutting them to the drawn area, so a clip that changes only outside
    // the picture costs nothing.
    const bool same_geometry = kept.scale && kept.scale->source_width() == texture.width() &&
                               kept.scale->source_height() == texture.height() &&
                               kept.scale->drawn() == want_drawn &&
                               intersect(want_visible, want_drawn) == kept.scale->visible();
    if (!same_geometry) {
        kept.scale.emplace(texture.width(), texture.height(), want_drawn, want_visible);
        const PixelRect v = kept.scale->visible();
        if (v.w == 0 || v.h == 0) {
            kept.scale.reset();
            // Nothing visible is a success with a null texture, unlike the nullopt of a failure.
            return Shown{nullptr, {}, true};
        }
        int tw = 0;
        int th = 0;
        if (kept.texture) {
            SDL_QueryTexture(kept.texture, nullptr, nullptr, &tw, &th);
        }
        // A picture that only moves keeps its texture if the visible size stays the same, though
        // its rows are all scaled again.
        if (!kept.texture || tw != v.w || th != v.h) {
            if (kept.texture) {
                SDL_DestroyTexture(kept.texture);
            }
            // On failure this stores null over the destroyed pointer, so it cannot be destroyed
            // twice.
            kept.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, v.w, v.h);
            if (!kept.texture) {
                log_warning(std::string("renderer: scaled picture not made: ") + SDL_GetError());
                kept.scale.reset();
                return std::nullopt;
            }
        }
        // scale_rows can only clear this flag, so it must be set before a whole scaling.
        kept.opaque = true;
        if (!scale_rows(kept, texture, 0, v.h)) {
            kept.scale.reset();
            return std::nullopt;
        }
    } else if (kept.version + 1 == texture.applied_version()) {
        // Only the rows that read the source rows changed by the last apply.
        const auto [first, count] =
            kept.scale->rows_reading(texture.changed_first_row(), texture.changed_row_count());
        const ColumnChanges columns{texture.changed_first_row(), texture.changed_column_blocks()};
        if (!scale_rows(kept, texture, first, count, columns.blocks.empty() ? nullptr : &columns)) {
            kept.scale.reset();
            return std::nullopt;
        }
    } else if (kept.version != texture.applied_version()) {
        kept.opaque = true;
        if (!scale_rows(kept, texture, 0, kept.scale->visible().h)) {
            kept.scale.reset();
            return std::nullopt;
        }
    }
    // Reached only after success, so a version is never recorded for rows that were not scaled.
    kept.version = texture.applied_version();
    const PixelRect v = kept.scale->visible();
    return Shown{kept.texture, SDL_Rect{v.x, v.y, v.w, v.h}, kept.opaque};
}

bool ScaledPictures::scale_rows(Kept& kept, const Texture2D& texture, int first, int count,
                                const ColumnChanges* columns) {
    if (count <= 0) {
        return true;
    }
    const PixelRect v = kept.scale->visible();
    // Rows count from the top of the visible part, not of the drawn picture.
    SDL_Rect area{0, first, v.w, count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(kept.texture, &area, &pixels, &pitch) != 0) {
        log_warning(std::string("renderer: scaled picture not locked: ") + SDL_GetError());
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(pixels);
    BandWorkers& workers = BandWorkers::shared();
    const int bands =
        std::clamp(count / k_rows_per_band, 1, std::min(k_max_bands, workers.threads()));
    // Rounded up so the bands cover every row: 160 rows with three or more threads make 3 bands of
    // 54, 54 and 52.
    const int per_band = (count + bands - 1) / bands;
    std::uint8_t band_alpha[k_max_bands];
    std::fill(std::begin(band_alpha), std::end(band_alpha), std::uint8_t{0xff});
    const PictureScale& scale = *kept.scale;
    // Bands write separate rows and separate bytes of band_alpha, so they need no lock. All must
    // be done when run returns, because the texture is unlocked next.
    workers.run(bands, [&](int band) {
        const int from = band * per_band;
        const int rows = std::min(per_band, count - from);
        if (rows > 0) {
            band_alpha[band] = scale.scale_rows(texture.bytes(),
                                                out + static_cast<std::size_t>(pitch) *
                                                          static_cast<std::size_t>(from),
                                                pitch, first + from, rows, columns);
        }
    });
    SDL_UnlockTexture(kept.texture);
    std::uint8_t alpha = 0xff;
    for (int b = 0; b < bands; ++b) {
        alpha &= band_alpha[b];
    }
    // Rows with a translucent pixel make the kept picture translucent until it is scaled
    // whole again; opaque rows alone cannot tell whether the rest still is.
    kept.opaque = kept.opaque && alpha == 0xff;
    m_scaled_rows += static_cast<std::uint64_t>(count);
    return true;
}

} // namespace host
