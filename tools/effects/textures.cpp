#include "textures.h"

#include "noise.h"

#include <array>

namespace effects {

Image make_texture(int index) {
    // In strip order: texture i belongs to effect item i + 1.
    using Maker = Image (*)();
    static constexpr std::array<Maker, k_texture_count> k_makers{
        paper_texture,      canvas_texture,     watercolor_texture, vignette_texture,
        warm_light_texture, cool_light_texture, sunburst_texture,   bokeh_texture,
        pastel_texture,     sketch_texture,     vintage_texture,    night_texture,
        sepia_texture,
    };
    return k_makers.at(static_cast<std::size_t>(index))();
}

} // namespace effects
