#pragma once

// The finished look of a picture: the coloured picture with an effect texture laid over it in a
// layer blend mode, and for one effect the line art drawn on top (its dark lines darken what
// lies under them, its white paper changes nothing). Everything is composed on the CPU at the
// size asked for: the large picture, the strip's previews and the 1024 x 1024 work that is
// stored all come from here, so what is stored is what was shown.
//
// Most effects lie over the whole picture, lines and all, as a paper grain or a light would.
// An effect of separate motifs (stars, a moon, out-of-focus lights) sits behind the drawing
// instead: where the line art is dark it never makes the picture lighter, so no motif lands on
// a line, while its darkening and tinting still reach the lines.

#include "host/blend_modes.h"
#include "host/color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host {
class Texture2D;
}

namespace app {

// A picture resampled to side x side, bottom row first as textures keep them: bilinear, and a
// plain copy when the size is already right.
[[nodiscard]] std::vector<host::Color32> resampled(const host::Texture2D& picture, int side);

// How an effect meets the picture's line art.
enum class OverLines : std::uint8_t {
    Covers,    // the effect lies over the lines as over everything else
    KeepsDark, // under the line art's dark pixels the effect darkens but never lightens
};

struct EffectLayers {
    std::vector<host::Color32> colored; // side x side
    std::vector<host::Color32> effect;  // side x side, or empty for no effect
    std::vector<host::Color32> outline; // side x side, or empty: the line art
};

// The layers of a picture at one size; `effect` and `line_art` may be null.
[[nodiscard]] EffectLayers effect_layers(const host::Texture2D& colored,
                                         const host::Texture2D* effect,
                                         const host::Texture2D* line_art, int side);

// The composed picture, side x side, opaque. `with_outline` draws the line art on top; `lines`
// says whether the effect may lighten the lines (it needs the line art in `layers.outline`).
[[nodiscard]] std::shared_ptr<host::Texture2D>
compose_photo_effect(const EffectLayers& layers, int side, host::BlendMode mode, bool with_outline,
                     OverLines lines = OverLines::Covers);

} // namespace app
