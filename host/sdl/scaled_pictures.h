#pragma once

// Large pictures drawn at another size than their own (the picture being painted, the colour
// wheel) kept scaled as they show, for the software renderer: a frame then copies the kept
// part without scaling, a change to some rows of the picture scales only the rows of the
// kept part that read them, and a new geometry (a zoom, a pan) scales the part that shows,
// split over a few threads. SDL's own scaling of the whole picture in every frame cost more
// than half of a frame. Pixels are read from the texture itself when it is scaled, so a new
// geometry also shows writes not yet applied (the app applies its writes in the frame it makes
// them).

#include "host/picture_scale.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace host {

class Texture2D;

class ScaledPictures {
public:
    explicit ScaledPictures(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;
    ~ScaledPictures();

    // Whether a texture drawn over `drawn` is one this keeps: large, filtered and drawn at
    // another size than its own.
    [[nodiscard]] static bool keeps(const Texture2D& texture, const SDL_Rect& drawn);

    struct Shown {
        SDL_Texture* texture; // null when none of the picture shows
        SDL_Rect place;       // where it goes on the surface, at its own size
        bool opaque;          // every pixel of it has alpha 255
    };
    // The texture's part inside `clip` as drawn over `drawn`, brought up to date; nothing when
    // SDL could not make or fill the kept texture (the caller then draws it as usual).
    std::optional<Shown> show(const Texture2D& texture, const SDL_Rect& drawn, const SDL_Rect& clip,
                              std::uint64_t frame);

    // How many output rows were scaled in all (for tests of what a change costs).
    [[nodiscard]] std::uint64_t scaled_rows() const { return m_scaled_rows; }

    struct Kept {
        SDL_Texture* texture = nullptr;
        std::optional<PictureScale> scale;
        std::uint64_t version = 0;
        std::uint64_t last_used = 0;
        bool opaque = false;
    };
    // The pictures kept, by texture id; the renderer forgets those long unused.
    std::unordered_map<std::uint64_t, Kept>& kept() { return m_kept; }

private:
    // Scales output rows first .. first + count - 1 into the kept texture; with `columns`, only
    // the pixels that read the changed columns (the software renderer's locked rows are the
    // texture's own pixels, so the rest keep what they show).
    bool scale_rows(Kept& kept, const Texture2D& texture, int first, int count,
                    const ColumnChanges* columns = nullptr);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Kept> m_kept;
    std::uint64_t m_scaled_rows = 0;
};

} // namespace host
