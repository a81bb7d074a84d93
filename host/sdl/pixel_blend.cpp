#include "host/sdl/pixel_blend.h"

#include <cstring>

namespace host {

std::uint32_t blend_pixel(std::uint32_t dst, std::uint32_t src, int alpha_shift) {
    const std::uint32_t a = (src >> alpha_shift) & 0xff;
    if (a == 0) {
        return dst;
    }
    if (a == 0xff) {
        return src;
    }
    // Colour: (s * a >> 8) + (d * (255 - a) >> 8); alpha the same with 255 for a.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xff;
        const std::uint32_t d = (dst >> shift) & 0xff;
        const std::uint32_t m = shift == alpha_shift ? 255 : a;
        std::uint32_t v = ((s * m) >> 8) + ((d * (255 - a)) >> 8);
        v = v > 255 ? 255 : v;
        out |= v << shift;
    }
    return out;
}

void blend_pixels(std::uint32_t* dst, const std::uint32_t* src, int count, int alpha_shift) {
    int i = 0;
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Four pixels a step in the compiler's vectors, when alpha is each pixel's last byte. Read
    // as 16-bit words, a pixel is (R, G) and (B, A): the low bytes (R, B) and the high ones
    // (G, A) are mixed in turn, each in its own 16 bits. No sum can pass 254, so no lane
    // overflows into the next.
    if (alpha_shift == 24) {
        using Words = std::uint16_t __attribute__((vector_size(16)));
        using Quads = std::uint32_t __attribute__((vector_size(16)));
        const Words alpha_lanes = {0, 255, 0, 255, 0, 255, 0, 255};
        for (; i + 4 <= count; i += 4) {
            Words s;
            Words d;
            std::memcpy(&s, src + i, sizeof s);
            std::memcpy(&d, dst + i, sizeof d);
            const Words s_low = s & 0xff;
            const Words s_high = s >> 8;
            const Words d_low = d & 0xff;
            const Words d_high = d >> 8;
            const Words a = __builtin_shufflevector(s_high, s_high, 1, 1, 3, 3, 5, 5, 7, 7);
            const Words keep = 255 - a;
            const Words low = ((s_low * a) >> 8) + ((d_low * keep) >> 8);
            const Words high = ((s_high * (a | alpha_lanes)) >> 8) + ((d_high * keep) >> 8);
            const Quads mixed = reinterpret_cast<Quads>(low | (high << 8));
            Quads sq;
            Quads dq;
            std::memcpy(&sq, &s, sizeof sq);
            std::memcpy(&dq, &d, sizeof dq);
            const Quads alpha = sq >> 24;
            const Quads clear = reinterpret_cast<Quads>(alpha == 0);
            const Quads solid = reinterpret_cast<Quads>(alpha == 255);
            const Quads out = (dq & clear) | (sq & solid) | (mixed & ~(clear | solid));
            std::memcpy(dst + i, &out, sizeof out);
        }
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blend_pixel(dst[i], src[i], alpha_shift);
    }
}

std::uint32_t blend_pixel_tinted(std::uint32_t dst, std::uint32_t src, const std::uint8_t tint[4]) {
    std::uint32_t s[4];
    std::uint32_t d[4];
    for (int k = 0; k < 4; ++k) {
        s[k] = ((src >> (8 * k)) & 0xff) * tint[k] / 255;
        d[k] = (dst >> (8 * k)) & 0xff;
    }
    const std::uint32_t a = s[3];
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t c = k == 3 ? a : s[k] * a / 255;
        out |= (c + (255 - a) * d[k] / 255) << (8 * k);
    }
    return out;
}

void blend_pixels_tinted(std::uint32_t* dst, const std::uint32_t* src, int count,
                         const std::uint8_t tint[4]) {
    int i = 0;
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Four pixels a step, split into the low bytes (R, B) and the high ones (G, A) of their
    // 16-bit words as in blend_pixels. A division by 255 of a product of two bytes is
    // (x + 1 + (x >> 8)) >> 8, exact over that range.
    using Words = std::uint16_t __attribute__((vector_size(16)));
    auto div255 = [](Words x) { return (x + 1 + (x >> 8)) >> 8; };
    const Words tint_low = {tint[0], tint[2], tint[0], tint[2], tint[0], tint[2], tint[0], tint[2]};
    const Words tint_high = {tint[1], tint[3], tint[1], tint[3],
                             tint[1], tint[3], tint[1], tint[3]};
    const Words alpha_lanes = {0, 255, 0, 255, 0, 255, 0, 255};
    for (; i + 4 <= count; i += 4) {
        Words s;
        Words d;
        std::memcpy(&s, src + i, sizeof s);
        std::memcpy(&d, dst + i, sizeof d);
        Words s_low = div255((s & 0xff) * tint_low);
        Words s_high = div255((s >> 8) * tint_high);
        const Words a = __builtin_shufflevector(s_high, s_high, 1, 1, 3, 3, 5, 5, 7, 7);
        s_low = div255(s_low * a);
        s_high = div255(s_high * (a | alpha_lanes));
        const Words keep = 255 - a;
        const Words low = s_low + div255((d & 0xff) * keep);
        const Words high = s_high + div255((d >> 8) * keep);
        const Words out = low | (high << 8);
        std::memcpy(dst + i, &out, sizeof out);
    }
#endif
    for (; i < count; ++i) {
        dst[i] = blend_pixel_tinted(dst[i], src[i], tint);
    }
}

} // namespace host
