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
#if defined(__GNUC__)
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

} // namespace host
