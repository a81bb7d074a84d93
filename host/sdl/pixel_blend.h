#pragma once

// Blending of 32-bit pixels with their own alpha onto 32-bit pixels of the same layout, in
// exactly the bytes SDL's software blitter gives for a blended copy at the same size without
// colour or alpha modulation (a source alpha of 0 leaves the destination, 255 copies the
// source, anything between mixes each byte, alpha too, with shifts by 8), four pixels a step in
// vector registers.

#include <cstdint>

namespace host {

// Blends `count` source pixels over as many destination pixels. `alpha_shift` is where the
// alpha byte sits in a pixel read as a 32-bit word (24 for RGBA bytes in memory on a
// little-endian machine).
void blend_pixels(std::uint32_t* dst, const std::uint32_t* src, int count, int alpha_shift);

// The same for one pixel, the plain form of the rule.
[[nodiscard]] std::uint32_t blend_pixel(std::uint32_t dst, std::uint32_t src, int alpha_shift);

// Blends `count` source pixels of RGBA bytes over as many destination pixels as SDL's software
// blitter does for a blended copy under a colour or alpha modulation (`tint`, RGBA): the source
// multiplied by the tint, then by its own alpha, each with a division by 255, then laid over the
// destination, whose share is (255 - alpha) / 255.
void blend_pixels_tinted(std::uint32_t* dst, const std::uint32_t* src, int count,
                         const std::uint8_t tint[4]);

// The same for one pixel.
[[nodiscard]] std::uint32_t blend_pixel_tinted(std::uint32_t dst, std::uint32_t src,
                                               const std::uint8_t tint[4]);

} // namespace host
