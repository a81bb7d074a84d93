/*
 * Mixes 8-bit RGBA pictures pixel by pixel with a chosen blend mode, spreading large ones over
 * worker threads. The small formulas at the top work on floats in 0..1; channel_of and rgb_of pick
 * among them when compiled, pixel_of adds the alpha arithmetic and compose_rows repeats that over
 * a run of pixels. k_modes holds these four functions for each mode, and functions() looks up the
 * entry by the mode's value, which is how the public blend calls reach them.
 */
#include "host/blend_modes.h"

#include "host/band_workers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// A source of 0.5 leaves b as it is; s = 0 darkens it to b * b and s = 1 lightens it to d.
float soft_light(float b, float s) {
    if (s <= 0.5f) {
        return b - (1.0f - 2.0f * s) * b * (1.0f - b);
    }
    // The cubic replaces the square root near black, where the root's slope grows without bound.
    // The two meet at b = 0.25, both giving 0.5.
    float d = b <= 0.25f ? ((16.0f * b - 12.0f) * b + 4.0f) * b : std::sqrt(b);
    return b + (2.0f * s - 1.0f) * (d - b);
}

float color_dodge(float b, float s) {
    // Black is tested before s, so a black backdrop stays black even under s = 1, where the
    // division would be 0 / 0.
    if (b <= 0.0f) {
        return 0.0f;
    }
    if (s >= 1.0f) {
        return 1.0f;
    }
    return std::min(1.0f, b / (1.0f - s));
}

float color_burn(float b, float s) {
    // The mirror of color_dodge: white is tested first and stays white even under s = 0. Otherwise
    // b = 0.75 with s = 0.5 gives 1 - 0.25 / 0.5 = 0.5.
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
    // Taken once, before either step. Channels that span at most 1 cannot reach below 0 and above
    // 1 together, so for such colours no more than one step runs.
    float n = std::min({c.r, c.g, c.b});
    float x = std::max({c.r, c.g, c.b});
    auto scale = [&](float k, float num, float den) { return l + (k - l) * num / den; };
    // Scaling the distances from l takes the smallest channel to 0. The second test avoids
    // dividing by zero for a grey, whose channels all equal l.
    if (n < 0.0f && l - n > 0.0f) {
        c = {scale(c.r, l, l - n), scale(c.g, l, l - n), scale(c.b, l, l - n)};
    }
    if (x > 1.0f && x - l > 0.0f) {
        c = {scale(c.r, 1.0f - l, x - l), scale(c.g, 1.0f - l, x - l), scale(c.b, 1.0f - l, x - l)};
    }
    return c;
}

// The luminosity weights add up to 1, so adding d to every channel moves the luminosity by d. Red
// (1, 0, 0) set to 0.8 becomes (1.5, 0.5, 0.5), which clip_color brings to about (1, 0.71, 0.71).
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
    // The three channels in order, equal ones keeping theirs (an insertion sort of three).
    float* l = &c.r;
    float* m = &c.g;
    float* h = &c.b;
    if (*m < *l) {
        std::swap(l, m);
    }
    if (*h < *m) {
        std::swap(m, h);
        if (*m < *l) {
            std::swap(l, m);
        }
    }
    float& lo = *l;
    float& mid = *m;
    float& hi = *h;
    // mid is worked out before hi is overwritten, and lo is zeroed last, since the formula needs
    // the old values. (0.2, 0.8, 0.5) with s = 0.3 becomes (0, 0.3, 0.15). A grey has no range to
    // stretch and turns black.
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

float vivid_light(float b, float s) {
    return s <= 0.5f ? color_burn(b, 2.0f * s) : color_dodge(b, 2.0f * s - 1.0f);
}

// Keeps b where it lies between 2s - 1 and 2s and otherwise takes the nearer bound: b = 0.3 with s
// = 0.9 gives 0.8.
float pin_light(float b, float s) {
    return s <= 0.5f ? std::min(b, 2.0f * s) : std::max(b, 2.0f * s - 1.0f);
}

float divide(float b, float s) {
    if (s <= 0.0f) {
        return b <= 0.0f ? 0.0f : 1.0f;
    }
    return std::min(1.0f, b / s);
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
    case BlendMode::LinearBurn:
        return "Linear Burn";
    case BlendMode::DarkerColor:
        return "Darker Color";
    case BlendMode::LinearDodge:
        return "Linear Dodge";
    case BlendMode::LighterColor:
        return "Lighter Color";
    case BlendMode::VividLight:
        return "Vivid Light";
    case BlendMode::LinearLight:
        return "Linear Light";
    case BlendMode::PinLight:
        return "Pin Light";
    case BlendMode::HardMix:
        return "Hard Mix";
    case BlendMode::Subtract:
        return "Subtract";
    case BlendMode::Divide:
        return "Divide";
    }
    return "Normal";
}

bool is_separable(BlendMode mode) {
    switch (mode) {
    case BlendMode::Hue:
    case BlendMode::Saturation:
    case BlendMode::Color:
    case BlendMode::Luminosity:
    case BlendMode::DarkerColor:
    case BlendMode::LighterColor:
        return false;
    default:
        return true;
    }
}

namespace {

// Each mode's formulas, chosen when compiled, so that a whole picture is composed by one loop
// made for its mode instead of deciding the mode at every pixel.
template <BlendMode M> float channel_of(float b, float s) {
    if constexpr (M == BlendMode::Multiply) {
        return multiply(b, s);
    } else if constexpr (M == BlendMode::Screen) {
        return screen(b, s);
    } else if constexpr (M == BlendMode::Overlay) {
        // Overlay is hard light with the roles swapped: the backdrop, not the source, decides
        // between multiply and screen.
        return hard_light(s, b);
    } else if constexpr (M == BlendMode::SoftLight) {
        return soft_light(b, s);
    } else if constexpr (M == BlendMode::HardLight) {
        return hard_light(b, s);
    } else if constexpr (M == BlendMode::ColorDodge) {
        return color_dodge(b, s);
    } else if constexpr (M == BlendMode::ColorBurn) {
        return color_burn(b, s);
    } else if constexpr (M == BlendMode::Darken) {
        return std::min(b, s);
    } else if constexpr (M == BlendMode::Lighten) {
        return std::max(b, s);
    } else if constexpr (M == BlendMode::Difference) {
        return std::fabs(b - s);
    } else if constexpr (M == BlendMode::Exclusion) {
        return b + s - 2.0f * b * s;
    } else if constexpr (M == BlendMode::LinearBurn) {
        return clamp01(b + s - 1.0f);
    } else if constexpr (M == BlendMode::LinearDodge) {
        return clamp01(b + s);
    } else if constexpr (M == BlendMode::VividLight) {
        return vivid_light(b, s);
    } else if constexpr (M == BlendMode::LinearLight) {
        return clamp01(b + 2.0f * s - 1.0f);
    } else if constexpr (M == BlendMode::PinLight) {
        return pin_light(b, s);
    } else if constexpr (M == BlendMode::HardMix) {
        // b + s >= 1, with room for the rounding of two byte values that add up to 255.
        return b + s > 1.0f - 0.5f / 255.0f ? 1.0f : 0.0f;
    } else if constexpr (M == BlendMode::Subtract) {
        return clamp01(b - s);
    } else if constexpr (M == BlendMode::Divide) {
        return divide(b, s);
    } else {
        (void)b;
        // Normal shows the source. The non-separable modes land here as well, because the table
        // needs a channel function for them too.
        return s;
    }
}

template <BlendMode M> Rgb rgb_of(Rgb b, Rgb s) {
    if constexpr (M == BlendMode::Hue) {
        // Saturation goes first, as set_saturation moves the channels and with them the
        // luminosity; set_luminosity then fixes the final value.
        return set_luminosity(set_saturation(s, saturation(b)), luminosity(b));
    } else if constexpr (M == BlendMode::Saturation) {
        return set_luminosity(set_saturation(b, saturation(s)), luminosity(b));
    } else if constexpr (M == BlendMode::Color) {
        return set_luminosity(s, luminosity(b));
    } else if constexpr (M == BlendMode::Luminosity) {
        return set_luminosity(b, luminosity(s));
    } else if constexpr (M == BlendMode::DarkerColor) {
        // Plain sums, not luminosity, are compared: pure green and pure blue tie at 1, and the
        // backdrop is kept.
        return s.r + s.g + s.b < b.r + b.g + b.b ? s : b;
    } else if constexpr (M == BlendMode::LighterColor) {
        return s.r + s.g + s.b > b.r + b.g + b.b ? s : b;
    } else {
        return {channel_of<M>(b.r, s.r), channel_of<M>(b.g, s.g), channel_of<M>(b.b, s.b)};
    }
}

template <BlendMode M> Color32 pixel_of(Color32 backdrop, Color32 source, float opacity) {
    Color b = to_color(backdrop);
    Color s = to_color(source);
    float as = s.a * opacity;
    // Returns the exact backdrop bytes, and keeps ao above zero for the division below when the
    // backdrop is transparent too.
    if (as <= 0.0f) {
        return backdrop;
    }
    float ab = b.a;
    Rgb mixed = rgb_of<M>({b.r, b.g, b.b}, {s.r, s.g, s.b});
    // Where the backdrop is partly transparent the source shows partly unmixed; then the
    // result is laid over the backdrop with the source's alpha.
    float ao = as + ab * (1.0f - as);
    // With both alphas 0.5, cb = 0, cs = 1 and cm = 0, ao is 0.75, mixed_source 0.5 and
    // premultiplied 0.25, so the channel is about 0.33. Dividing by ao turns the value back into
    // straight alpha.
    auto channel = [&](float cb, float cs, float cm) {
        float mixed_source = (1.0f - ab) * cs + ab * clamp01(cm);
        float premultiplied = as * mixed_source + (1.0f - as) * ab * cb;
        return premultiplied / ao;
    };
    return to_color32(
        {channel(b.r, s.r, mixed.r), channel(b.g, s.g, mixed.g), channel(b.b, s.b, mixed.b), ao});
}

template <BlendMode M>
void compose_rows(const std::uint8_t* backdrop, const std::uint8_t* source, std::uint8_t* out,
                  std::size_t pixels, float opacity) {
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        Color32 b{backdrop[i], backdrop[i + 1], backdrop[i + 2], backdrop[i + 3]};
        Color32 s{source[i], source[i + 1], source[i + 2], source[i + 3]};
        Color32 o = pixel_of<M>(b, s, opacity);
        out[i] = o.r;
        out[i + 1] = o.g;
        out[i + 2] = o.b;
        out[i + 3] = o.a;
    }
}

struct ModeFunctions {
    float (*channel)(float, float);
    Rgb (*rgb)(Rgb, Rgb);
    Color32 (*pixel)(Color32, Color32, float);
    void (*compose)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::size_t, float);
};

// Entry i is made for the enum value i, and the table is as long as k_all_blend_modes. A new mode
// must therefore be added to that list as well as to the enum, without gaps; a value past the end
// is handled as Normal.
template <std::size_t... I> constexpr auto make_mode_table(std::index_sequence<I...>) {
    return std::array<ModeFunctions, sizeof...(I)>{ModeFunctions{
        &channel_of<static_cast<BlendMode>(I)>, &rgb_of<static_cast<BlendMode>(I)>,
        &pixel_of<static_cast<BlendMode>(I)>, &compose_rows<static_cast<BlendMode>(I)>}...};
}

// By the mode's value.
constexpr auto k_modes = make_mode_table(std::make_index_sequence<k_all_blend_modes.size()>{});

const ModeFunctions& functions(BlendMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    return k_modes[i < k_modes.size() ? i : 0];
}

// Pictures smaller than this are composed on the calling thread alone.
constexpr std::size_t k_pixels_per_thread = 64 * 1024;

} // namespace

float blend_channel(BlendMode mode, float b, float s) {
    return is_separable(mode) ? functions(mode).channel(b, s) : s;
}

float luminosity(Rgb c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

Rgb blend_rgb(BlendMode mode, Rgb b, Rgb s) {
    return functions(mode).rgb(b, s);
}

Color32 blend_pixel(BlendMode mode, Color32 backdrop, Color32 source, float opacity) {
    return functions(mode).pixel(backdrop, source, clamp01(opacity));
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
    const auto compose = functions(mode).compose;
    const float o = clamp01(opacity);
    const std::size_t pixels = backdrop.size() / 4;
    const std::size_t wanted = pixels / k_pixels_per_thread;
    BandWorkers& workers = BandWorkers::shared();
    // 200000 pixels ask for 3 bands, of 66667, 66667 and 66666 pixels, if there are that many
    // threads. The lower bound gives small and empty pictures one band; std::clamp needs threads()
    // to be at least 1.
    const std::size_t bands = std::clamp<std::size_t>(
        wanted, 1, static_cast<std::size_t>(workers.threads()));
    // Each band composes its own pixels; `out` may be `backdrop`, which each pixel reads
    // before it writes.
    const std::size_t band = (pixels + bands - 1) / bands;
    // The lambda refers to this call's locals, so run has to finish every band before it returns.
    workers.run(static_cast<int>(bands), [&](int b) {
        const std::size_t first = static_cast<std::size_t>(b) * band;
        // The inner min stops the unsigned subtraction from wrapping should the rounded-up band
        // size put a band's start past the end.
        const std::size_t count = std::min(band, pixels - std::min(pixels, first));
        if (count > 0) {
            compose(backdrop.data() + first * 4, source.data() + first * 4,
                    out.data() + first * 4, count, o);
        }
    });
    return {};
}

} // namespace host
