/*
 * Builds the finished picture on the CPU in two stages. First effect_layers brings the coloured
 * picture, and the effect and line art when given, to one square size; then compose_photo_effect
 * stacks them pixel by pixel. An absent layer travels as an empty vector, and the composer
 * recognises it by its size. The order in the composer matters: effect, then the correction that
 * keeps lines dark, then the drawn line art, then full opacity.
 */
#include "finishing/photo_effect_composer.h"

#include "host/log.h"
#include "host/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace app {
namespace {

// Both overloads give a view of the pixels without copying, so the pixels must outlive the span.
// The factor 4 relies on Color32 being exactly four 8-bit channels.
std::span<const std::uint8_t> bytes_of(const std::vector<host::Color32>& px) {
    return {reinterpret_cast<const std::uint8_t*>(px.data()), px.size() * 4};
}

std::span<std::uint8_t> bytes_of(std::span<host::Color32> px) {
    return {reinterpret_cast<std::uint8_t*>(px.data()), px.size() * 4};
}

// How dark a line-art pixel is, 0 (paper or nothing) to 255 (an opaque black line).
int line_darkness(host::Color32 line) {
    // The weights add up to 256, so the shift by 8 divides them out and opaque white gives exactly
    // 255, hence darkness 0. Black at alpha 128 gives (255 * 128 + 127) / 255 = 128.
    const int light = (77 * line.r + 150 * line.g + 29 * line.b + 128) >> 8;
    return ((255 - light) * line.a + 127) / 255;
}

// Takes back, in proportion to the line art's darkness, whatever the effect made lighter than
// the picture under it; what the effect darkened stays.
void keep_lines_dark(std::span<host::Color32> composed, const std::vector<host::Color32>& picture,
                     const std::vector<host::Color32>& line_art) {
    auto keep = [](std::uint8_t& value, std::uint8_t under, int darkness) {
        if (value > under) {
            // With value 200, under 100 and darkness 128, 50 is taken off, leaving 150; at
            // darkness 255 the value falls back to exactly 100.
            value = static_cast<std::uint8_t>(value - ((value - under) * darkness + 127) / 255);
        }
    };
    // All three buffers are read with the same index, so the caller must have checked that they
    // are equally long.
    for (std::size_t i = 0; i < composed.size(); ++i) {
        const int darkness = line_darkness(line_art[i]);
        if (darkness == 0) {
            continue;
        }
        host::Color32& c = composed[i];
        keep(c.r, picture[i].r, darkness);
        keep(c.g, picture[i].g, darkness);
        keep(c.b, picture[i].b, darkness);
    }
}

} // namespace

std::vector<host::Color32> resampled(const host::Texture2D& picture, int side) {
    const int w = picture.width();
    const int h = picture.height();
    const auto src = picture.pixels32();
    std::vector<host::Color32> out(static_cast<std::size_t>(side) * side);
    if (w == side && h == side) {
        std::copy(src.begin(), src.end(), out.begin());
        return out;
    }
    // Each target pixel samples the source at its centre, between the four nearest pixels.
    const float sx = static_cast<float>(w) / static_cast<float>(side);
    // Each axis has its own scale, so a picture that is not square is stretched to fill the
    // square.
    const float sy = static_cast<float>(h) / static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        // Enlarging 2 rows to 4, row 0 lands at -0.25 and row 3 at 1.25; the clamp pulls them to 0
        // and 1, so edge pixels repeat instead of being read past the picture.
        const float fy =
            std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(h - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, h - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < side; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                        static_cast<float>(w - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, w - 1);
            const float tx = fx - static_cast<float>(x0);
            const host::Color32 a = src[static_cast<std::size_t>(y0) * w + x0];
            const host::Color32 b = src[static_cast<std::size_t>(y0) * w + x1];
            const host::Color32 c = src[static_cast<std::size_t>(y1) * w + x0];
            const host::Color32 d = src[static_cast<std::size_t>(y1) * w + x1];
            auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc, std::uint8_t pd) {
                const float top = static_cast<float>(pa) + (static_cast<float>(pb) - pa) * tx;
                const float bottom = static_cast<float>(pc) + (static_cast<float>(pd) - pc) * tx;
                // A mix of four bytes with weights from 0 to 1 stays within 0 to 255, so the
                // rounded value fits the cast.
                return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            };
            out[static_cast<std::size_t>(y) * side + x] = {
                mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                mix(a.a, b.a, c.a, d.a)};
        }
    }
    return out;
}

EffectLayers effect_layers(const host::Texture2D& colored, const host::Texture2D* effect,
                           const host::Texture2D* line_art, int side) {
    EffectLayers layers;
    layers.colored = resampled(colored, side);
    if (effect) {
        layers.effect = resampled(*effect, side);
    }
    if (line_art) {
        layers.outline = resampled(*line_art, side);
    }
    return layers;
}

std::shared_ptr<host::Texture2D> compose_photo_effect(const EffectLayers& layers, int side,
                                                      host::BlendMode mode, bool with_outline,
                                                      OverLines lines) {
    auto out = std::make_shared<host::Texture2D>(side, side);
    const std::size_t count = static_cast<std::size_t>(side) * side;
    auto px = out->pixels32();
    if (layers.colored.size() != count) {
        host::log_line("photo effects: no coloured picture to compose");
        return out;
    }
    std::copy(layers.colored.begin(), layers.colored.end(), px.begin());
    if (layers.effect.size() == count) {
        (void)host::blend_rgba8(mode, bytes_of(px), bytes_of(layers.effect), bytes_of(px));
        if (lines == OverLines::KeepsDark && layers.outline.size() == count) {
            // The untouched layers.colored is the reference here, because px already holds the
            // blended result.
            keep_lines_dark(px, layers.colored, layers.outline);
        }
    }
    if (with_outline && layers.outline.size() == count) {
        // The line art's dark lines darken what is under them; its white changes nothing.
        (void)host::blend_rgba8(host::BlendMode::Multiply, bytes_of(px), bytes_of(layers.outline),
                                bytes_of(px));
    }
    // The stored work is opaque whatever the layers' alpha.
    for (host::Color32& c : px) {
        c.a = 255;
    }
    // The texture is returned without apply(): the screen calls that itself before showing a
    // picture, while the work to be stored goes straight to PNG encoding.
    return out;
}

} // namespace app
