// Surface textures: paper, canvas, watercolour, pencil sketch and aged print.

#include "noise.h"
#include "textures.h"

#include <cmath>
#include <numbers>

namespace effects {
namespace {

constexpr float k_pi = std::numbers::pi_v<float>;
constexpr float k_size = static_cast<float>(k_texture_size);

// Faint curved fibres, drawn in `colour` with the given alpha range.
void draw_fibres(cairo_t* cr, Rng& rng, int count, Rgba color, float alpha_lo, float alpha_hi) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(-20.0f, k_size + 20.0f);
        float y = rng.range(-20.0f, k_size + 20.0f);
        float angle = rng.range(0.0f, 2.0f * k_pi);
        float length = rng.range(12.0f, 46.0f);
        float bend = rng.range(-0.8f, 0.8f);
        cairo_move_to(cr, x, y);
        float mx = x + std::cos(angle) * length * 0.5f - std::sin(angle) * bend * length * 0.3f;
        float my = y + std::sin(angle) * length * 0.5f + std::cos(angle) * bend * length * 0.3f;
        cairo_curve_to(cr, mx, my, mx, my, x + std::cos(angle) * length,
                       y + std::sin(angle) * length);
        cairo_set_line_width(cr, rng.range(0.6f, 1.4f));
        cairo_set_source_rgba(cr, color.r, color.g, color.b, rng.range(alpha_lo, alpha_hi));
        cairo_stroke(cr);
    }
}

} // namespace

// Multiply: warm cream paper with a fine tooth, cloudy mottling and a few fibres. White is
// neutral, so the paper only ever darkens; its cream tone warms every colour a little and the
// mottling is broad enough to show on a small preview.
Image paper_texture() {
    Canvas fibres(k_texture_size, k_texture_size);
    Rng rng(0x9a9e11);
    draw_fibres(fibres.cr(), rng, 700, {0.5f, 0.42f, 0.32f, 1}, 0.04f, 0.1f);
    Image fibre_layer = fibres.to_image();
    return shade([&](int x, int y, float u, float v) {
        float tooth = fractal_noise(u * k_size / 2.2f, v * k_size / 2.2f, 11, 3);
        float speck = pixel_noise(x, y, 12);
        float mottle = fractal_noise(u * 6.0f, v * 6.0f, 13, 4);
        float dark = 0.025f + 0.05f * tooth + 0.02f * speck + 0.035f * mottle;
        Rgba f = fibre_layer.at(x, y);
        dark += f.a * 0.6f;
        float l = clamp01(1.0f - dark);
        // Cream: blue gives way first, green a little.
        Rgba c{l, l * 0.96f, l * 0.89f, 1.0f};
        return c;
    });
}

// Overlay: a woven canvas around mid grey. Threads run both ways and alternate over and under
// in a plain weave; their paths wander slightly so the weave does not look printed, and the
// priming lies unevenly in broad patches, which still show where the weave is too fine to see.
Image canvas_texture() {
    constexpr float k_period = 7.0f;
    return shade([&](int x, int y, float u, float v) {
        float px = static_cast<float>(x) + 2.2f * value_noise(u * 18.0f, v * 18.0f, 21);
        float py = static_cast<float>(y) + 2.2f * value_noise(u * 18.0f, v * 18.0f, 22);
        float cx = px / k_period;
        float cy = py / k_period;
        float fx = cx - std::floor(cx);
        float fy = cy - std::floor(cy);
        bool weft_on_top =
            (static_cast<int>(std::floor(cx)) + static_cast<int>(std::floor(cy))) % 2 == 0;
        // Across a thread the light falls off towards its edges; along it the fibres vary.
        float across = weft_on_top ? fy : fx;
        float along = weft_on_top ? px : py;
        float side = weft_on_top ? py : px;
        float profile = std::sin(across * k_pi);
        float fibre = value_noise(along / 3.0f, side / 1.5f, weft_on_top ? 23 : 24);
        // The thread underneath shows dimly in the gaps.
        float gap = 1.0f - profile;
        // Threads are not all equally thick or equally lit.
        float thread =
            0.5f + 0.5f * value_noise(std::floor(cx) * 0.37f, std::floor(cy) * 0.37f, 27);
        float h = 0.4f + (0.09f + 0.07f * thread) * profile - 0.16f * gap * gap + 0.06f * fibre;
        h += 0.12f * fractal_noise(u * 6.0f, v * 6.0f, 25, 4);
        h += 0.025f * pixel_noise(x, y, 26);
        Rgba c{h * 1.02f, h, h * 0.95f, 1.0f};
        return c;
    });
}

// Soft light: uneven washes of pigment around mid grey. The washes pool darker in broad
// patches and thin out lighter between them, darker blooms gather along their edges, and fine
// granulation settles everywhere; white paper stays white.
Image watercolor_texture() {
    return shade([&](int, int, float u, float v) {
        float wash = fractal_noise(u * 3.2f, v * 3.2f, 31, 5);
        float wash2 = fractal_noise(u * 6.5f + 3.0f, v * 6.5f, 32, 4);
        // Edges of the washes: where the wash crosses a few levels.
        float edge = 0.0f;
        for (float level : {-0.28f, -0.05f, 0.18f, 0.36f}) {
            // Sharp on the pooled side, soft on the other, like a dried bloom.
            float d = (wash - level) / (wash > level ? 0.014f : 0.045f);
            edge += std::exp(-d * d) * (0.5f + 0.5f * wash2);
        }
        float granulation = fractal_noise(u * k_size / 3.0f, v * k_size / 3.0f, 33, 3);
        // The value noise keeps near its middle; stretch it so the washes differ plainly.
        float pooled = std::tanh(2.6f * wash);
        float h = 0.5f + 0.36f * pooled + 0.14f * wash2 - 0.16f * edge + 0.08f * granulation;
        // Cooler where the pigment pools, warmer where it thins.
        float tint = 0.05f * wash2 - 0.03f * pooled;
        Rgba c{h + tint, h, h - tint, 1.0f};
        return c;
    });
}

// Luminosity: graphite hatching on white paper. The picture keeps its hues but takes the
// light and dark of the pencil strokes; the line art is drawn again on top by its item.
Image sketch_texture() {
    Canvas strokes(k_texture_size, k_texture_size);
    cairo_t* cr = strokes.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rng rng(0x5e7c4);
    // Patches of parallel strokes, denser where the shading noise is dark.
    for (int i = 0; i < 1500; ++i) {
        float x = rng.range(-40.0f, k_size + 40.0f);
        float y = rng.range(-40.0f, k_size + 40.0f);
        float shadow = 0.5f + 0.5f * fractal_noise(x / 260.0f, y / 260.0f, 41, 3);
        if (rng.uniform() > 0.25f + 0.75f * shadow) {
            continue;
        }
        bool cross = shadow > 0.62f && rng.uniform() < 0.5f;
        float angle = (cross ? 0.72f : -0.62f) + rng.range(-0.12f, 0.12f);
        float length = rng.range(40.0f, 120.0f);
        int lines = 5 + static_cast<int>(rng.uniform() * 9.0f);
        float spacing = rng.range(3.5f, 6.0f);
        float dx = std::cos(angle);
        float dy = std::sin(angle);
        float grey = rng.range(0.2f, 0.45f);
        float alpha = (0.16f + 0.32f * shadow) * rng.range(0.7f, 1.0f);
        for (int k = 0; k < lines; ++k) {
            float o = (static_cast<float>(k) - static_cast<float>(lines) / 2.0f) * spacing;
            float sx = x - dy * o + rng.range(-3.0f, 3.0f);
            float sy = y + dx * o + rng.range(-3.0f, 3.0f);
            float len = length * rng.range(0.75f, 1.0f);
            cairo_move_to(cr, sx - dx * len / 2, sy - dy * len / 2);
            cairo_line_to(cr, sx + dx * len / 2, sy + dy * len / 2);
            cairo_set_line_width(cr, rng.range(0.9f, 1.7f));
            cairo_set_source_rgba(cr, grey, grey, grey, alpha * rng.range(0.6f, 1.0f));
            cairo_stroke(cr);
        }
    }
    Image hatch = strokes.to_image();
    return shade([&](int x, int y, float u, float v) {
        Rgba h = hatch.at(x, y);
        float grain = 0.03f * fractal_noise(u * k_size / 2.0f, v * k_size / 2.0f, 42, 2);
        float l = clamp01(0.93f * h.r + grain - 0.02f);
        return Rgba{l, l, l, 1.0f};
    });
}

// Multiply: an aged print. Yellowed paper, brown stains, darker worn corners, dust and a few
// fine scratches.
Image vintage_texture() {
    Canvas marks(k_texture_size, k_texture_size);
    cairo_t* cr = marks.cr();
    Rng rng(0x01d9a7);
    for (int i = 0; i < 520; ++i) {
        float x = rng.range(0.0f, k_size);
        float y = rng.range(0.0f, k_size);
        float r = rng.range(0.5f, 2.2f);
        cairo_arc(cr, x, y, r, 0, 2 * k_pi);
        cairo_set_source_rgba(cr, 0.25, 0.18, 0.12, rng.range(0.15f, 0.5f));
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        float x = rng.range(40.0f, k_size - 40.0f);
        float y0 = rng.range(-50.0f, k_size * 0.5f);
        float y1 = y0 + rng.range(200.0f, 700.0f);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + rng.range(-8.0f, 8.0f), (y0 * 2 + y1) / 3,
                       x + rng.range(-8.0f, 8.0f), (y0 + y1 * 2) / 3, x + rng.range(-12.0f, 12.0f),
                       y1);
        cairo_set_line_width(cr, rng.range(0.6f, 1.2f));
        cairo_set_source_rgba(cr, 0.3, 0.22, 0.15, rng.range(0.12f, 0.25f));
        cairo_stroke(cr);
    }
    Image mark_layer = marks.to_image();
    return shade([&](int x, int y, float u, float v) {
        Rgba paper{0.98f, 0.91f, 0.77f, 1.0f};
        Rgba stain{0.86f, 0.72f, 0.52f, 1.0f};
        float blot = smoothstep(0.1f, 0.55f, fractal_noise(u * 4.0f, v * 4.0f, 51, 5));
        Rgba c = mix(paper, stain, blot * 0.55f);
        float dx = u - 0.5f;
        float dy = v - 0.5f;
        float d = std::sqrt(dx * dx + dy * dy) / 0.7071f;
        float wear = smoothstep(0.5f, 1.05f, d);
        c = mix(c, Rgba{0.55f, 0.40f, 0.27f, 1.0f}, wear * 0.75f);
        float grain = 0.025f * fractal_noise(u * k_size / 2.0f, v * k_size / 2.0f, 52, 2);
        c = {c.r - grain, c.g - grain, c.b - grain, 1.0f};
        Rgba m = mark_layer.at(x, y);
        c = mix(c, Rgba{m.r, m.g, m.b, 1.0f}, m.a);
        return c;
    });
}

} // namespace effects
