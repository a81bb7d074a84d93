// Light and colour textures: vignette, warm and cool light, sunburst, bokeh, pastel haze,
// night and sepia.

#include "noise.h"
#include "textures.h"

#include <cmath>
#include <numbers>

namespace effects {
namespace {

constexpr float k_pi = std::numbers::pi_v<float>;
constexpr float k_size = static_cast<float>(k_texture_size);

float distance(float u, float v, float cx, float cy) {
    float dx = u - cx;
    float dy = v - cy;
    return std::sqrt(dx * dx + dy * dy);
}

// A glow that fades from `near` at the light to `far` away from it.
Image light_from(float cx, float cy, Rgba near, Rgba far, float reach, std::uint32_t seed) {
    return shade([&](int, int, float u, float v) {
        float d = distance(u, v, cx, cy) / reach;
        float t = smoothstep(0.0f, 1.0f, d);
        float wobble = 0.03f * fractal_noise(u * 2.5f, v * 2.5f, seed, 3);
        Rgba c = mix(near, far, clamp01(t + wobble));
        return c;
    });
}

} // namespace

// Multiply: white in the middle, darkening smoothly to a warm brown in the corners.
Image vignette_texture() {
    return shade([&](int, int, float u, float v) {
        float d = distance(u, v, 0.5f, 0.5f) / 0.7071f;
        float t = std::pow(smoothstep(0.42f, 1.05f, d), 1.4f);
        Rgba c = mix(Rgba{1, 1, 1, 1}, Rgba{0.3f, 0.22f, 0.19f, 1}, t * 0.78f);
        return c;
    });
}

// Soft light: late-afternoon sun from the upper left, golden near it and amber further off.
Image warm_light_texture() {
    return light_from(0.12f, 0.08f, {1.0f, 0.86f, 0.56f, 1}, {0.66f, 0.4f, 0.24f, 1}, 1.25f, 71);
}

// Overlay: clear morning light from the upper right, pale blue near it and deeper blue away.
Image cool_light_texture() {
    return light_from(0.88f, 0.1f, {0.6f, 0.72f, 0.84f, 1}, {0.36f, 0.45f, 0.6f, 1}, 1.25f, 81);
}

// Screen: rays of warm light fanning out from a sun above the top edge; black leaves the
// picture as it is.
Image sunburst_texture() {
    constexpr float k_cx = 0.5f;
    constexpr float k_cy = -0.08f;
    constexpr int k_rays = 16;
    return shade([&](int, int, float u, float v) {
        float dx = u - k_cx;
        float dy = v - k_cy;
        float d = std::sqrt(dx * dx + dy * dy);
        float angle = std::atan2(dx, dy);
        // Rays of uneven width: the phase wanders a little with the angle.
        float phase = angle * k_rays + 0.6f * std::sin(angle * 5.0f + 1.0f);
        float ray = 0.5f + 0.5f * std::cos(phase);
        ray = smoothstep(0.35f, 0.95f, ray);
        float falloff = std::exp(-d * 1.1f);
        float glow = std::exp(-(d * d) / 0.07f);
        float strength = 0.5f * ray * falloff + 0.56f * glow;
        Rgba c{strength, strength * 0.82f, strength * 0.45f, 1.0f};
        return c;
    });
}

// Screen: out-of-focus lights gathered near the edges, leaving the middle of the picture
// clear.
Image bokeh_texture() {
    Canvas lights(k_texture_size, k_texture_size);
    cairo_t* cr = lights.cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    const Rgba palette[] = {{1.0f, 0.78f, 0.38f, 1},
                            {1.0f, 0.55f, 0.66f, 1},
                            {0.45f, 0.85f, 0.9f, 1},
                            {0.72f, 0.6f, 1.0f, 1},
                            {1.0f, 0.92f, 0.7f, 1}};
    Rng rng(0xb0e4);
    int placed = 0;
    while (placed < 110) {
        float x = rng.range(0.0f, k_size);
        float y = rng.range(0.0f, k_size);
        float edge = distance(x / k_size, y / k_size, 0.5f, 0.5f) / 0.7071f;
        if (rng.uniform() > smoothstep(0.3f, 0.95f, edge)) {
            continue;
        }
        ++placed;
        float r = rng.range(18.0f, 70.0f);
        const Rgba& color = palette[rng.next() % 5];
        float strength = rng.range(0.14f, 0.36f);
        cairo_pattern_t* disc = cairo_pattern_create_radial(x, y, 0, x, y, r);
        auto stop = [&](float at, float k) {
            cairo_pattern_add_color_stop_rgba(disc, at, color.r * k, color.g * k, color.b * k, 1.0);
        };
        stop(0.0f, strength * 0.8f);
        stop(0.78f, strength);
        stop(0.9f, strength * 1.15f);
        stop(1.0f, 0.0f);
        cairo_set_source(cr, disc);
        cairo_arc(cr, x, y, r, 0, 2 * k_pi);
        cairo_fill(cr);
        cairo_pattern_destroy(disc);
    }
    Image disc_layer = lights.to_image();
    return shade([&](int x, int y, float u, float v) {
        Rgba c = disc_layer.at(x, y);
        float haze = 0.06f * smoothstep(0.4f, 1.0f, distance(u, v, 0.5f, 0.5f) / 0.7071f);
        c = {c.r + haze, c.g + haze * 0.8f, c.b + haze * 0.7f, 1.0f};
        return c;
    });
}

// Soft light: pale pink, lilac and mint that lift every colour towards pastel while the
// lines stay black and white paper stays white.
Image pastel_texture() {
    return shade([&](int, int, float u, float v) {
        Rgba pink{0.92f, 0.74f, 0.82f, 1};
        Rgba lilac{0.8f, 0.76f, 0.94f, 1};
        Rgba mint{0.72f, 0.9f, 0.84f, 1};
        float n = fractal_noise(u * 1.6f, v * 1.6f, 111, 3);
        float t = clamp01(0.5f * (u + v) + 0.35f * n);
        return t < 0.5f ? mix(pink, lilac, t * 2.0f) : mix(lilac, mint, (t - 0.5f) * 2.0f);
    });
}

// Hard light: a deep blue night, darkest at the top, with a moon and its halo in the upper
// right and scattered stars. Below mid grey the texture darkens and tints; the moon and stars
// lighten.
Image night_texture() {
    Canvas stars(k_texture_size, k_texture_size);
    cairo_t* cr = stars.cr();
    Rng rng(0x5ea7);
    for (int i = 0; i < 170; ++i) {
        float x = rng.range(0.0f, k_size);
        float y = k_size * 0.65f * std::pow(rng.uniform(), 1.6f);
        float r = rng.uniform() < 0.12f ? rng.range(1.8f, 2.8f) : rng.range(0.8f, 1.6f);
        float b = rng.range(0.75f, 1.0f);
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r * 3.0f);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, b, b, b * 0.92, 1.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.33, b, b, b * 0.92, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, b, b, b, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, x, y, r * 3.0f, 0, 2 * k_pi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    Image star_layer = stars.to_image();
    constexpr float k_moon_x = 0.8f;
    constexpr float k_moon_y = 0.17f;
    constexpr float k_moon_r = 0.055f;
    return shade([&](int x, int y, float u, float v) {
        Rgba top{0.12f, 0.15f, 0.36f, 1};
        Rgba bottom{0.22f, 0.26f, 0.48f, 1};
        Rgba c = mix(top, bottom, smoothstep(0.0f, 1.0f, v));
        float cloud = 0.04f * fractal_noise(u * 3.0f, v * 5.0f, 121, 4);
        c = {c.r + cloud, c.g + cloud, c.b + cloud, 1.0f};
        float d = distance(u, v, k_moon_x, k_moon_y);
        float halo = std::exp(-std::pow(d / 0.2f, 2.0f));
        c = mix(c, Rgba{0.56f, 0.58f, 0.66f, 1}, halo * 0.9f);
        Rgba s = star_layer.at(x, y);
        c = mix(c, Rgba{s.r, s.g, s.b, 1}, s.a);
        float disc = smoothstep(k_moon_r + 0.0025f, k_moon_r - 0.0025f, d);
        // A few darker patches on the moon's face.
        float face = 0.06f * fractal_noise(u * 40.0f, v * 40.0f, 122, 3);
        c = mix(c, Rgba{0.97f - face, 0.95f - face, 0.86f - face, 1}, disc);
        return c;
    });
}

// Color: one warm sepia tone, slightly uneven, laid over the picture's own light and dark.
Image sepia_texture() {
    return shade([&](int, int, float u, float v) {
        float n = fractal_noise(u * 3.0f, v * 3.0f, 131, 3);
        float warm = 0.5f + 0.5f * n;
        Rgba a{0.58f, 0.47f, 0.37f, 1};
        Rgba b{0.62f, 0.45f, 0.29f, 1};
        return mix(a, b, warm);
    });
}

} // namespace effects
