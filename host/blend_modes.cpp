#include "host/blend_modes.h"

#include "host/band_workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    if (as <= 0.0f) {
        return backdrop;
    }
    float ab = b.a;
    Rgb mixed = rgb_of<M>({b.r, b.g, b.b}, {s.r, s.g, s.b});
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

// ---- The picture kernel -------------------------------------------------------------------
//
// blend_rgba8 gives, byte for byte, what pixel_of gives for each pixel: the same 32-bit float
// operations in the same order, so that every rounding is the same. What differs is only the
// form: every branch is computed on both sides and chosen by a select, so that the loop over
// pixels has no control flow and the compiler turns it into vector code, several pixels an
// instruction (the file is compiled assuming float comparisons do not trap, see
// host/CMakeLists.txt); the result is rounded to the nearest byte, ties to even, by adding and
// taking away 2^23 instead of calling nearbyintf. No step may be fused into a multiply-add (which
// rounds once where the float form rounds twice): the vector form is made for AVX2 without FMA.

#define VINTARO_KERNEL [[gnu::always_inline]] inline

// to_float, a byte over 255, without a division: 1/255 split into 0x1.01p-8, whose products
// with a byte are exact, and the rest, whose products are small enough that the one rounding
// of the sum is the rounding of byte / 255. Checked for every byte while compiling.
[[gnu::always_inline]] constexpr float unit_of(std::uint32_t byte) {
    const auto v = static_cast<float>(static_cast<std::int32_t>(byte));
    return v * 0x1.01p-8f + v * 0x1.010102p-24f;
}

constexpr bool units_are_exact() {
    for (std::uint32_t v = 0; v < 256; ++v) {
        if (unit_of(v) != static_cast<float>(v) / 255.0f) {
            return false;
        }
    }
    return true;
}
static_assert(units_are_exact());

VINTARO_KERNEL float sel(bool c, float a, float b) {
    return c ? a : b;
}

VINTARO_KERNEL float min_of(float a, float b) { // std::min(a, b)
    return sel(b < a, b, a);
}

VINTARO_KERNEL float max_of(float a, float b) { // std::max(a, b)
    return sel(a < b, b, a);
}

VINTARO_KERNEL float clamp_unit(float v) { // std::clamp(v, 0, 1)
    return sel(v < 0.0f, 0.0f, sel(1.0f < v, 1.0f, v));
}

VINTARO_KERNEL float dodge_of(float b, float s) {
    const float q = min_of(1.0f, b / (1.0f - s));
    return sel(b <= 0.0f, 0.0f, sel(s >= 1.0f, 1.0f, q));
}

VINTARO_KERNEL float burn_of(float b, float s) {
    const float q = 1.0f - min_of(1.0f, (1.0f - b) / s);
    return sel(b >= 1.0f, 1.0f, sel(s <= 0.0f, 0.0f, q));
}

VINTARO_KERNEL float hard_light_of(float b, float s) {
    const float low = b * (2.0f * s);
    const float t = 2.0f * s - 1.0f;
    const float high = b + t - b * t;
    return sel(s <= 0.5f, low, high);
}

// One channel of a separable mode; `d` is soft light's d(b).
template <BlendMode M> VINTARO_KERNEL float channel_kernel(float b, float s, float d) {
    if constexpr (M == BlendMode::Multiply) {
        return b * s;
    } else if constexpr (M == BlendMode::Screen) {
        return b + s - b * s;
    } else if constexpr (M == BlendMode::Overlay) {
        return hard_light_of(s, b);
    } else if constexpr (M == BlendMode::SoftLight) {
        const float low = b - (1.0f - 2.0f * s) * b * (1.0f - b);
        const float high = b + (2.0f * s - 1.0f) * (d - b);
        return sel(s <= 0.5f, low, high);
    } else if constexpr (M == BlendMode::HardLight) {
        return hard_light_of(b, s);
    } else if constexpr (M == BlendMode::ColorDodge) {
        return dodge_of(b, s);
    } else if constexpr (M == BlendMode::ColorBurn) {
        return burn_of(b, s);
    } else if constexpr (M == BlendMode::Darken) {
        return min_of(b, s);
    } else if constexpr (M == BlendMode::Lighten) {
        return max_of(b, s);
    } else if constexpr (M == BlendMode::Difference) {
        return std::fabs(b - s);
    } else if constexpr (M == BlendMode::Exclusion) {
        return b + s - 2.0f * b * s;
    } else if constexpr (M == BlendMode::LinearBurn) {
        return clamp_unit(b + s - 1.0f);
    } else if constexpr (M == BlendMode::LinearDodge) {
        return clamp_unit(b + s);
    } else if constexpr (M == BlendMode::VividLight) {
        return sel(s <= 0.5f, burn_of(b, 2.0f * s), dodge_of(b, 2.0f * s - 1.0f));
    } else if constexpr (M == BlendMode::LinearLight) {
        return clamp_unit(b + 2.0f * s - 1.0f);
    } else if constexpr (M == BlendMode::PinLight) {
        return sel(s <= 0.5f, min_of(b, 2.0f * s), max_of(b, 2.0f * s - 1.0f));
    } else if constexpr (M == BlendMode::HardMix) {
        return sel(b + s > 1.0f - 0.5f / 255.0f, 1.0f, 0.0f);
    } else if constexpr (M == BlendMode::Subtract) {
        return clamp_unit(b - s);
    } else if constexpr (M == BlendMode::Divide) {
        const float q = min_of(1.0f, b / s);
        return sel(s <= 0.0f, sel(b <= 0.0f, 0.0f, 1.0f), q);
    } else {
        (void)b;
        (void)d;
        return s;
    }
}

VINTARO_KERNEL float lum_of(float r, float g, float b) {
    return 0.3f * r + 0.59f * g + 0.11f * b;
}

// std::min({r, g, b}) and std::max({r, g, b}), which keep the first of equal values.
VINTARO_KERNEL float min3(float r, float g, float b) {
    return min_of(min_of(r, g), b);
}

VINTARO_KERNEL float max3(float r, float g, float b) {
    return max_of(max_of(r, g), b);
}

VINTARO_KERNEL void clip_kernel(float& r, float& g, float& b) {
    const float l = lum_of(r, g, b);
    const float n = min3(r, g, b);
    const float x = max3(r, g, b);
    const bool low = n < 0.0f && l - n > 0.0f;
    const float dn = l - n;
    r = sel(low, l + (r - l) * l / dn, r);
    g = sel(low, l + (g - l) * l / dn, g);
    b = sel(low, l + (b - l) * l / dn, b);
    const bool high = x > 1.0f && x - l > 0.0f;
    const float dx = x - l;
    const float up = 1.0f - l;
    r = sel(high, l + (r - l) * up / dx, r);
    g = sel(high, l + (g - l) * up / dx, g);
    b = sel(high, l + (b - l) * up / dx, b);
}

VINTARO_KERNEL void set_lum_kernel(float& r, float& g, float& b, float l) {
    const float d = l - lum_of(r, g, b);
    r = r + d;
    g = g + d;
    b = b + d;
    clip_kernel(r, g, b);
}

// set_saturation's insertion sort of three, as selects: which channel ends up lowest, middle
// and highest (equal channels as the sort leaves them), then the new values by those places.
VINTARO_KERNEL void set_sat_kernel(float& r, float& g, float& b, float s) {
    const bool c1 = g < r;
    const float m1 = sel(c1, r, g);
    const float l1 = sel(c1, g, r);
    const bool c2 = b < m1;
    const bool c3 = c2 & (b < l1);
    const float lo = sel(c3, b, l1);
    const float mid = sel(c2, sel(c3, l1, b), m1);
    const float hi = sel(c2, m1, b);
    const bool spread = hi > lo;
    const float new_mid = sel(spread, (mid - lo) * s / (hi - lo), 0.0f);
    const float new_hi = sel(spread, s, 0.0f);
    // Each channel's new value by where the sort put it: without the second step (!c2) the
    // highest is blue and the first step (c1) says whether red or green is in the middle;
    // with it, blue is in the middle, or with the third (c3) the lowest. (Selects on the
    // three comparisons alone: other forms of this logic keep the loop from vector code.)
    const float r_12 = sel(c2, sel(c1, new_hi, 0.0f), sel(c1, new_mid, 0.0f));
    const float g_12 = sel(c2, sel(c1, 0.0f, new_hi), sel(c1, 0.0f, new_mid));
    const float b_12 = sel(c2, new_mid, new_hi);
    r = sel(c3, sel(c1, new_hi, new_mid), r_12);
    g = sel(c3, sel(c1, new_mid, new_hi), g_12);
    b = sel(c3, 0.0f, b_12);
}

template <BlendMode M>
VINTARO_KERNEL void mix_kernel(float br, float bg, float bb, float sr, float sg, float sb, float dr,
                               float dg, float db, float& r, float& g, float& b) {
    if constexpr (M == BlendMode::Hue) {
        r = sr;
        g = sg;
        b = sb;
        set_sat_kernel(r, g, b, max3(br, bg, bb) - min3(br, bg, bb));
        set_lum_kernel(r, g, b, lum_of(br, bg, bb));
    } else if constexpr (M == BlendMode::Saturation) {
        r = br;
        g = bg;
        b = bb;
        set_sat_kernel(r, g, b, max3(sr, sg, sb) - min3(sr, sg, sb));
        set_lum_kernel(r, g, b, lum_of(br, bg, bb));
    } else if constexpr (M == BlendMode::Color) {
        r = sr;
        g = sg;
        b = sb;
        set_lum_kernel(r, g, b, lum_of(br, bg, bb));
    } else if constexpr (M == BlendMode::Luminosity) {
        r = br;
        g = bg;
        b = bb;
        set_lum_kernel(r, g, b, lum_of(sr, sg, sb));
    } else if constexpr (M == BlendMode::DarkerColor || M == BlendMode::LighterColor) {
        const float source_sum = sr + sg + sb;
        const float backdrop_sum = br + bg + bb;
        const bool take =
            M == BlendMode::DarkerColor ? source_sum < backdrop_sum : source_sum > backdrop_sum;
        r = sel(take, sr, br);
        g = sel(take, sg, bg);
        b = sel(take, sb, bb);
    } else {
        r = channel_kernel<M>(br, sr, dr);
        g = channel_kernel<M>(bg, sg, dg);
        b = channel_kernel<M>(bb, sb, db);
    }
}

// to_byte: clamped, NaN as 0, times 255 and rounded to the nearest integer with ties to even
// (what nearbyint gives in the default rounding mode): adding 2^23 leaves no bits below the
// point, so the sum is rounded there, and taking 2^23 away again is exact.
VINTARO_KERNEL std::uint32_t byte_kernel(float v) {
    float c = sel(v < 0.0f, 0.0f, sel(v > 1.0f, 1.0f, v));
    c = sel(v != v, 0.0f, c);
    const float rounded = (c * 255.0f + 8388608.0f) - 8388608.0f;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
}

template <BlendMode M>
VINTARO_KERNEL void compose_kernel(const std::uint8_t* backdrop, const std::uint8_t* source,
                                   std::uint8_t* out, std::size_t pixels, float opacity) {
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint32_t bw;
        std::uint32_t sw;
        std::memcpy(&bw, backdrop + i * 4, 4);
        std::memcpy(&sw, source + i * 4, 4);
        const float cb[3] = {unit_of(bw & 0xffu), unit_of((bw >> 8) & 0xffu),
                             unit_of((bw >> 16) & 0xffu)};
        const float cs[3] = {unit_of(sw & 0xffu), unit_of((sw >> 8) & 0xffu),
                             unit_of((sw >> 16) & 0xffu)};
        const float ab = unit_of(bw >> 24);
        const float as = unit_of(sw >> 24) * opacity;
        float d[3] = {0.0f, 0.0f, 0.0f};
        if constexpr (M == BlendMode::SoftLight) {
            for (int c = 0; c < 3; ++c) {
                d[c] = sel(cb[c] <= 0.25f, ((16.0f * cb[c] - 12.0f) * cb[c] + 4.0f) * cb[c],
                           std::sqrt(cb[c]));
            }
        }
        float cm[3];
        mix_kernel<M>(cb[0], cb[1], cb[2], cs[0], cs[1], cs[2], d[0], d[1], d[2], cm[0], cm[1],
                      cm[2]);
        const float ao = as + ab * (1.0f - as);
        std::uint32_t o = byte_kernel(ao) << 24;
        for (int c = 0; c < 3; ++c) {
            const float mixed_source = (1.0f - ab) * cs[c] + ab * clamp_unit(cm[c]);
            const float premultiplied = as * mixed_source + (1.0f - as) * ab * cb[c];
            o |= byte_kernel(premultiplied / ao) << (8 * c);
        }
        // A source that shows nowhere leaves the backdrop as it is.
        o = as <= 0.0f ? bw : o;
        std::memcpy(out + i * 4, &o, 4);
    }
}

template <BlendMode M>
void compose_plain(const std::uint8_t* backdrop, const std::uint8_t* source, std::uint8_t* out,
                   std::size_t pixels, float opacity) {
    compose_kernel<M>(backdrop, source, out, pixels, opacity);
}

#if defined(__x86_64__) || defined(__i386__)
#define VINTARO_BLEND_AVX2 1
template <BlendMode M>
__attribute__((target("avx2"))) void compose_avx2(const std::uint8_t* backdrop,
                                                  const std::uint8_t* source, std::uint8_t* out,
                                                  std::size_t pixels, float opacity) {
    compose_kernel<M>(backdrop, source, out, pixels, opacity);
}
#endif

bool processor_has_avx2() {
#ifdef VINTARO_BLEND_AVX2
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

using ComposeRows = void (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::size_t,
                             float);

struct ModeFunctions {
    float (*channel)(float, float);
    Rgb (*rgb)(Rgb, Rgb);
    Color32 (*pixel)(Color32, Color32, float);
    ComposeRows compose_plain;
    ComposeRows compose_avx2;
};

template <BlendMode M> constexpr ModeFunctions functions_of() {
#ifdef VINTARO_BLEND_AVX2
    return {&channel_of<M>, &rgb_of<M>, &pixel_of<M>, &compose_plain<M>, &compose_avx2<M>};
#else
    return {&channel_of<M>, &rgb_of<M>, &pixel_of<M>, &compose_plain<M>, &compose_plain<M>};
#endif
}

template <std::size_t... I> constexpr auto make_mode_table(std::index_sequence<I...>) {
    return std::array<ModeFunctions, sizeof...(I)>{functions_of<static_cast<BlendMode>(I)>()...};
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

bool has_blend_kernel(BlendKernel kernel) {
    return kernel == BlendKernel::Plain || processor_has_avx2();
}

Result<void> blend_rgba8(BlendMode mode, std::span<const std::uint8_t> backdrop,
                         std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                         float opacity) {
    return blend_rgba8(mode, backdrop, source, out, opacity,
                       processor_has_avx2() ? BlendKernel::Avx2 : BlendKernel::Plain);
}

Result<void> blend_rgba8(BlendMode mode, std::span<const std::uint8_t> backdrop,
                         std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                         float opacity, BlendKernel kernel) {
    if (backdrop.size() != source.size() || backdrop.size() != out.size()) {
        return fail("blend: buffer sizes differ");
    }
    if (backdrop.size() % 4 != 0) {
        return fail("blend: buffer is not whole rgba pixels");
    }
    const ModeFunctions& f = functions(mode);
    const ComposeRows compose =
        kernel == BlendKernel::Avx2 && processor_has_avx2() ? f.compose_avx2 : f.compose_plain;
    const float o = clamp01(opacity);
    const std::size_t pixels = backdrop.size() / 4;
    const std::size_t wanted = pixels / k_pixels_per_thread;
    BandWorkers& workers = BandWorkers::shared();
    const std::size_t bands =
        std::clamp<std::size_t>(wanted, 1, static_cast<std::size_t>(workers.threads()));
    // Each band composes its own pixels; `out` may be `backdrop`, which each pixel reads
    // before it writes.
    const std::size_t band = (pixels + bands - 1) / bands;
    workers.run(static_cast<int>(bands), [&](int b) {
        const std::size_t first = static_cast<std::size_t>(b) * band;
        const std::size_t count = std::min(band, pixels - std::min(pixels, first));
        if (count > 0) {
            compose(backdrop.data() + first * 4, source.data() + first * 4, out.data() + first * 4,
                    count, o);
        }
    });
    return {};
}

} // namespace host
