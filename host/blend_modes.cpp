#include "host/blend_modes.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

float multiply(float b, float s) {
    return b * s;
}

float screen(float b, float s) {
    return b + s - b * s;
}

float hard_light(float b, float s) {
    return s <= 0.5f ? multiply(b, 2.0f * s) : screen(b, 2.0f * s - 1.0f);
}

float soft_light(float b, float s) {
    if (s <= 0.5f) {
        return b - (1.0f - 2.0f * s) * b * (1.0f - b);
    }
    float d = b <= 0.25f ? ((16.0f * b - 12.0f) * b + 4.0f) * b : std::sqrt(b);
    return b + (2.0f * s - 1.0f) * (d - b);
}

float color_dodge(float b, float s) {
    if (b <= 0.0f) {
        return 0.0f;
    }
    if (s >= 1.0f) {
        return 1.0f;
    }
    return std::min(1.0f, b / (1.0f - s));
}

float color_burn(float b, float s) {
    if (b >= 1.0f) {
        return 1.0f;
    }
    if (s <= 0.0f) {
        return 0.0f;
    }
    return 1.0f - std::min(1.0f, (1.0f - b) / s);
}

// Brings a colour whose channels left 0..1 back into range, moving each channel towards the
// colour's luminosity so that the luminosity stays the same.
Rgb clip_color(Rgb c) {
    float l = luminosity(c);
    float n = std::min({c.r, c.g, c.b});
    float x = std::max({c.r, c.g, c.b});
    auto scale = [&](float k, float num, float den) { return l + (k - l) * num / den; };
    if (n < 0.0f && l - n > 0.0f) {
        c = {scale(c.r, l, l - n), scale(c.g, l, l - n), scale(c.b, l, l - n)};
    }
    if (x > 1.0f && x - l > 0.0f) {
        c = {scale(c.r, 1.0f - l, x - l), scale(c.g, 1.0f - l, x - l), scale(c.b, 1.0f - l, x - l)};
    }
    return c;
}

Rgb set_luminosity(Rgb c, float l) {
    float d = l - luminosity(c);
    return clip_color({c.r + d, c.g + d, c.b + d});
}

float saturation(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Gives the colour saturation `s` while keeping which channel is largest, middle and
// smallest.
Rgb set_saturation(Rgb c, float s) {
    float* ch[3] = {&c.r, &c.g, &c.b};
    std::sort(std::begin(ch), std::end(ch), [](float* a, float* b) { return *a < *b; });
    float& lo = *ch[0];
    float& mid = *ch[1];
    float& hi = *ch[2];
    if (hi > lo) {
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        mid = 0.0f;
        hi = 0.0f;
    }
    lo = 0.0f;
    return c;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

std::string_view blend_mode_name(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal:
        return "Normal";
    case BlendMode::Multiply:
        return "Multiply";
    case BlendMode::Screen:
        return "Screen";
    case BlendMode::Overlay:
        return "Overlay";
    case BlendMode::SoftLight:
        return "Soft Light";
    case BlendMode::HardLight:
        return "Hard Light";
    case BlendMode::ColorDodge:
        return "Color Dodge";
    case BlendMode::ColorBurn:
        return "Color Burn";
    case BlendMode::Darken:
        return "Darken";
    case BlendMode::Lighten:
        return "Lighten";
    case BlendMode::Difference:
        return "Difference";
    case BlendMode::Exclusion:
        return "Exclusion";
    case BlendMode::Hue:
        return "Hue";
    case BlendMode::Saturation:
        return "Saturation";
    case BlendMode::Color:
        return "Color";
    case BlendMode::Luminosity:
        return "Luminosity";
    }
    return "Normal";
}

bool is_separable(BlendMode mode) {
    switch (mode) {
    case BlendMode::Hue:
    case BlendMode::Saturation:
    case BlendMode::Color:
    case BlendMode::Luminosity:
        return false;
    default:
        return true;
    }
}

float blend_channel(BlendMode mode, float b, float s) {
    switch (mode) {
    case BlendMode::Multiply:
        return multiply(b, s);
    case BlendMode::Screen:
        return screen(b, s);
    case BlendMode::Overlay:
        return hard_light(s, b);
    case BlendMode::SoftLight:
        return soft_light(b, s);
    case BlendMode::HardLight:
        return hard_light(b, s);
    case BlendMode::ColorDodge:
        return color_dodge(b, s);
    case BlendMode::ColorBurn:
        return color_burn(b, s);
    case BlendMode::Darken:
        return std::min(b, s);
    case BlendMode::Lighten:
        return std::max(b, s);
    case BlendMode::Difference:
        return std::fabs(b - s);
    case BlendMode::Exclusion:
        return b + s - 2.0f * b * s;
    default:
        return s;
    }
}

float luminosity(Rgb c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

Rgb blend_rgb(BlendMode mode, Rgb b, Rgb s) {
    switch (mode) {
    case BlendMode::Hue:
        return set_luminosity(set_saturation(s, saturation(b)), luminosity(b));
    case BlendMode::Saturation:
        return set_luminosity(set_saturation(b, saturation(s)), luminosity(b));
    case BlendMode::Color:
        return set_luminosity(s, luminosity(b));
    case BlendMode::Luminosity:
        return set_luminosity(b, luminosity(s));
    default:
        return {blend_channel(mode, b.r, s.r), blend_channel(mode, b.g, s.g),
                blend_channel(mode, b.b, s.b)};
    }
}

Color32 blend_pixel(BlendMode mode, Color32 backdrop, Color32 source, float opacity) {
    Color b = to_color(backdrop);
    Color s = to_color(source);
    float as = s.a * clamp01(opacity);
    if (as <= 0.0f) {
        return backdrop;
    }
    float ab = b.a;
    Rgb mixed = blend_rgb(mode, {b.r, b.g, b.b}, {s.r, s.g, s.b});
    // Where the backdrop is partly transparent the source shows partly unmixed; then the
    // result is laid over the backdrop with the source's alpha.
    float ao = as + ab * (1.0f - as);
    auto channel = [&](float cb, float cs, float cm) {
        float mixed_source = (1.0f - ab) * cs + ab * clamp01(cm);
        float premultiplied = as * mixed_source + (1.0f - as) * ab * cb;
        return premultiplied / ao;
    };
    return to_color32(
        {channel(b.r, s.r, mixed.r), channel(b.g, s.g, mixed.g), channel(b.b, s.b, mixed.b), ao});
}

Result<void> blend_rgba8(BlendMode mode, std::span<const std::uint8_t> backdrop,
                         std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                         float opacity) {
    if (backdrop.size() != source.size() || backdrop.size() != out.size()) {
        return fail("blend: buffer sizes differ");
    }
    if (backdrop.size() % 4 != 0) {
        return fail("blend: buffer is not whole rgba pixels");
    }
    for (std::size_t i = 0; i < backdrop.size(); i += 4) {
        Color32 b{backdrop[i], backdrop[i + 1], backdrop[i + 2], backdrop[i + 3]};
        Color32 s{source[i], source[i + 1], source[i + 2], source[i + 3]};
        Color32 o = blend_pixel(mode, b, s, opacity);
        out[i] = o.r;
        out[i + 1] = o.g;
        out[i + 2] = o.b;
        out[i + 3] = o.a;
    }
    return {};
}

} // namespace host
