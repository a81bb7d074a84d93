#pragma once

// The effect textures. Texture i is laid over the coloured picture by effect item i + 1, in
// the blend mode the item names; each is drawn for that mode (mid grey is neutral for the
// light modes, white for multiply, black for screen).

#include "image.h"

#include <cstdint>

namespace effects {

inline constexpr int k_texture_size = 1024;
inline constexpr int k_texture_count = 13;

// Texture `index` (0 .. k_texture_count - 1), the same pixels on every run.
[[nodiscard]] Image make_texture(int index);

// Calls f(x, y, u, v) for every pixel, u and v running 0..1 across the texture, and stores the
// colour it returns.
template <typename F> Image shade(F f) {
    Image image(k_texture_size, k_texture_size);
    for (int y = 0; y < k_texture_size; ++y) {
        for (int x = 0; x < k_texture_size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / k_texture_size;
            float v = (static_cast<float>(y) + 0.5f) / k_texture_size;
            image.set(x, y, f(x, y, u, v));
        }
    }
    return image;
}

// Surfaces: grain and brushwork.
[[nodiscard]] Image paper_texture();
[[nodiscard]] Image canvas_texture();
[[nodiscard]] Image watercolor_texture();
[[nodiscard]] Image sketch_texture();
[[nodiscard]] Image vintage_texture();

// Light and colour.
[[nodiscard]] Image vignette_texture();
[[nodiscard]] Image warm_light_texture();
[[nodiscard]] Image cool_light_texture();
[[nodiscard]] Image sunburst_texture();
[[nodiscard]] Image bokeh_texture();
[[nodiscard]] Image pastel_texture();
[[nodiscard]] Image night_texture();
[[nodiscard]] Image sepia_texture();

} // namespace effects
