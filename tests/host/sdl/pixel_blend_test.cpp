/*
 * Compares the host's own pixel blending with SDL's software blit, which serves as the reference.
 * Random source and destination pixels go through an SDL helper and through the host functions,
 * and the results must match exactly. Both the row functions and their single-pixel counterparts
 * are checked, first plain and then under a colour and alpha tint. The generators have fixed
 * seeds, so a failure comes back with the same pixels on the next run.
 */
#include "host/sdl/pixel_blend.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Random pixels, with the alphas that take the blend's special ways (0, 1, 254, 255) often.
std::vector<std::uint32_t> random_pixels(std::mt19937& rng, int count) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
    const std::uint8_t edges[] = {0, 1, 254, 255};
    for (auto& p : pixels) {
        // One draw gives 32 bits, enough for all four channels.
        p = rng();
        if (rng() % 3 == 0) {
            // The alpha sits in the top byte, so only that byte is replaced: 0x12345678 with edge
            // 254 becomes 0xfe345678.
            p = (p & 0x00ffffffu) | (static_cast<std::uint32_t>(edges[rng() % 4]) << 24);
        }
    }
    return pixels;
}

// SDL's own blended copy of `src` over `dst` at the same size, RGBA bytes on both sides.
std::vector<std::uint32_t> sdl_blend(const std::vector<std::uint32_t>& dst,
                                     const std::vector<std::uint32_t>& src, int w, int h) {
    // The surfaces wrap these vectors instead of owning pixels, so the blit writes straight into
    // out. The source is copied as well because SDL takes a non-const pointer.
    std::vector<std::uint32_t> out = dst;
    std::vector<std::uint32_t> in = src;
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(in.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(to && from) << SDL_GetError();
    // SDL reads the blend mode from the source surface of a blit, so the destination needs no
    // setting.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    // Freeing a surface made from existing memory leaves that memory alone, so out is still valid
    // to return.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

TEST(PixelBlend, GivesSdlsBlendedCopyByteForByte) {
    std::mt19937 rng(12345);
    // Widths that leave every remainder of the four-pixel steps.
    for (int w : {1, 3, 4, 7, 64, 257}) {
        const int h = 61;
        const auto dst = random_pixels(rng, w * h);
        const auto src = random_pixels(rng, w * h);
        const auto want = sdl_blend(dst, src, w, h);
        // The blend overwrites its destination, so it works on a copy; dst stays untouched for the
        // single-pixel check and the failure message.
        std::vector<std::uint32_t> got = dst;
        for (int y = 0; y < h; ++y) {
            // Rows are packed without padding, so row y starts at y * w, matching the pitch of w *
            // 4 bytes given to SDL. The 24 is the bit position where random_pixels puts the alpha.
            host::blend_pixels(got.data() + y * w, src.data() + y * w, w, 24);
        }
        int differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The count rises only when a pixel differs, because && stops early otherwise. It goes
            // on past five, but only the first five are reported. A pixel wrong in both checks
            // counts twice.
            if (got[i] != want[i] && differing++ < 5) {
                ADD_FAILURE() << "width " << w << " pixel " << i << std::hex << ": dst " << dst[i]
                              << " src " << src[i] << " sdl " << want[i] << " ours " << got[i];
            }
            if (host::blend_pixel(dst[i], src[i], 24) != want[i] && differing++ < 5) {
                ADD_FAILURE() << "one pixel at a time differs at " << i;
            }
        }
        EXPECT_EQ(differing, 0) << "width " << w;
    }
}

// SDL's blended copy under a colour and alpha modulation, RGBA bytes on both sides.
std::vector<std::uint32_t> sdl_blend_tinted(const std::vector<std::uint32_t>& dst,
                                            const std::vector<std::uint32_t>& src, int w, int h,
                                            const std::uint8_t tint[4]) {
    std::vector<std::uint32_t> out = dst;
    std::vector<std::uint32_t> in = src;
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(in.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(to && from) << SDL_GetError();
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    // Modulation belongs to the source surface and scales each channel by its value over 255, so
    // 255 changes nothing. An alpha of 255 under a tint alpha of 128 becomes 128.
    SDL_SetSurfaceColorMod(from, tint[0], tint[1], tint[2]);
    SDL_SetSurfaceAlphaMod(from, tint[3]);
    EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

TEST(PixelBlend, TintedGivesSdlsModulatedBlendByteForByte) {
    std::mt19937 rng(777);
    // The first tint changes only colour and the second only alpha; the rest include alphas at or
    // next to the ends of the range, 0, 1 and 254.
    const std::uint8_t tints[][4] = {{76, 56, 51, 255},
                                     {255, 255, 255, 128},
                                     {0, 255, 7, 1},
                                     {200, 100, 50, 254},
                                     {255, 255, 255, 0}};
    for (const auto& tint : tints) {
        for (int w : {1, 5, 8, 129}) {
            const int h = 37;
            const auto dst = random_pixels(rng, w * h);
            const auto src = random_pixels(rng, w * h);
            const auto want = sdl_blend_tinted(dst, src, w, h, tint);
            std::vector<std::uint32_t> got = dst;
            for (int y = 0; y < h; ++y) {
                host::blend_pixels_tinted(got.data() + y * w, src.data() + y * w, w, tint);
            }
            int differing = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                // Worked out before the condition, so a pixel wrong in the row result, the
                // single-pixel result or both counts once.
                const bool one = host::blend_pixel_tinted(dst[i], src[i], tint) == want[i];
                if ((got[i] != want[i] || !one) && differing++ < 5) {
                    ADD_FAILURE() << "tint " << int(tint[0]) << ',' << int(tint[1]) << ','
                                  << int(tint[2]) << ',' << int(tint[3]) << " pixel " << i
                                  << std::hex << ": dst " << dst[i] << " src " << src[i] << " sdl "
                                  << want[i] << " ours " << got[i];
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace
