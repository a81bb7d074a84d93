#pragma once

// Layer blend modes of image editors, composed on the CPU over 8-bit RGBA pixels.
//
// A blend mode B(backdrop, source) gives the colour of the mixed area. The source layer is then
// laid over the backdrop with its alpha: where both are opaque the result is B, where the
// source is transparent the backdrop shows unchanged, and where the backdrop is transparent
// the source shows as it is. Colours are straight (not premultiplied) alpha in 0..1.
//
// Separable modes work on each channel alone. The non-separable ones (Hue, Saturation, Color,
// Luminosity) mix the hue, saturation and luminosity of the two colours, with luminosity
// 0.3 R + 0.59 G + 0.11 B, and clip colours back into range while keeping that luminosity.
// Darker Color and Lighter Color take the whole colour of the two whose channels add up to
// less (more); on a tie the backdrop stays.
//
// The modes the compositing standard leaves out follow the usual editor definitions, with
// results clamped to 0..1: Linear Burn b + s - 1, Linear Dodge b + s, Vivid Light a colour burn
// with 2s below s = 0.5 and a colour dodge with 2s - 1 above, Linear Light b + 2s - 1, Pin
// Light min(b, 2s) below 0.5 and max(b, 2s - 1) above, Hard Mix 1 where b + s >= 1 and 0
// elsewhere, Subtract b - s, Divide b / s (0 / 0 is 0, anything else over 0 is 1).

#include "host/color.h"
#include "host/result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace host {

enum class BlendMode : std::uint8_t {
    Normal,
    Multiply,
    Screen,
    Overlay,
    SoftLight,
    HardLight,
    ColorDodge,
    ColorBurn,
    Darken,
    Lighten,
    Difference,
    Exclusion,
    Hue,
    Saturation,
    Color,
    Luminosity,
    LinearBurn,
    DarkerColor,
    LinearDodge,
    LighterColor,
    VividLight,
    LinearLight,
    PinLight,
    HardMix,
    Subtract,
    Divide,
};

// Every mode, in the order image editors list them.
inline constexpr std::array<BlendMode, 26> k_all_blend_modes{
    BlendMode::Normal,     BlendMode::Darken,      BlendMode::Multiply,     BlendMode::ColorBurn,
    BlendMode::LinearBurn, BlendMode::DarkerColor, BlendMode::Lighten,      BlendMode::Screen,
    BlendMode::ColorDodge, BlendMode::LinearDodge, BlendMode::LighterColor, BlendMode::Overlay,
    BlendMode::SoftLight,  BlendMode::HardLight,   BlendMode::VividLight,   BlendMode::LinearLight,
    BlendMode::PinLight,   BlendMode::HardMix,     BlendMode::Difference,   BlendMode::Exclusion,
    BlendMode::Subtract,   BlendMode::Divide,      BlendMode::Hue,          BlendMode::Saturation,
    BlendMode::Color,      BlendMode::Luminosity,
};

// Red, green and blue in 0..1.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The mode's name as image editors show it ("Soft Light").
[[nodiscard]] std::string_view blend_mode_name(BlendMode mode);

// True for the modes that work on each channel alone.
[[nodiscard]] bool is_separable(BlendMode mode);

// One channel of a separable mode; a non-separable mode gives the source channel.
[[nodiscard]] float blend_channel(BlendMode mode, float backdrop, float source);

// The mixed colour of any mode, before alpha is taken into account.
[[nodiscard]] Rgb blend_rgb(BlendMode mode, Rgb backdrop, Rgb source);

// Luminosity of a colour: 0.3 R + 0.59 G + 0.11 B.
[[nodiscard]] float luminosity(Rgb c);

// One source pixel laid over one backdrop pixel in `mode`, the source's alpha scaled by
// `opacity` (0..1).
[[nodiscard]] Color32 blend_pixel(BlendMode mode, Color32 backdrop, Color32 source,
                                  float opacity = 1.0f);

// Lays `source` over `backdrop` pixel by pixel and writes the result to `out`. All three hold
// RGBA pixels, four bytes each, in the same layout; `out` may be the same memory as
// `backdrop`. Fails when the sizes differ or are not whole pixels.
// The result is the same, byte for byte, as blend_pixel gives for each pixel; it is composed
// by a loop the compiler vectorises, with AVX2 where the processor has it.
[[nodiscard]] Result<void> blend_rgba8(BlendMode mode, std::span<const std::uint8_t> backdrop,
                                       std::span<const std::uint8_t> source,
                                       std::span<std::uint8_t> out, float opacity = 1.0f);

// The forms of that loop; all give the same bytes. One the processor lacks runs as Plain.
enum class BlendKernel : std::uint8_t { Plain, Avx2 };
[[nodiscard]] bool has_blend_kernel(BlendKernel kernel);
[[nodiscard]] Result<void> blend_rgba8(BlendMode mode, std::span<const std::uint8_t> backdrop,
                                       std::span<const std::uint8_t> source,
                                       std::span<std::uint8_t> out, float opacity,
                                       BlendKernel kernel);

} // namespace host
