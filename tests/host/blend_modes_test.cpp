#include "host/blend_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace {

using host::BlendMode;
using host::Color32;

Color32 opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {r, g, b, 255};
}

std::string describe(Color32 c) {
    std::ostringstream out;
    out << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
    return out.str();
}

struct Case {
    BlendMode mode;
    Color32 backdrop;
    Color32 source;
    Color32 expected;
};

void check_cases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        Color32 got = host::blend_pixel(c.mode, c.backdrop, c.source);
        EXPECT_EQ(got, c.expected) << host::blend_mode_name(c.mode) << ": got " << describe(got)
                                   << ", expected " << describe(c.expected);
    }
}

// Backdrop (0.2, 0.6, 0.8) under source (0.4, 0.8, 0.2): each channel takes a different
// branch of the two-sided modes. Values worked out by hand, then times 255 and rounded.
const Color32 k_back = opaque(51, 153, 204);
const Color32 k_src = opaque(102, 204, 51);

} // namespace

TEST(BlendModes, SeparableModesMatchHandComputedChannels) {
    check_cases({
        // Source replaces the backdrop.
        {BlendMode::Normal, k_back, k_src, opaque(102, 204, 51)},
        // b * s: 0.08, 0.48, 0.16.
        {BlendMode::Multiply, k_back, k_src, opaque(20, 122, 41)},
        // b + s - b s: 0.52, 0.92, 0.84.
        {BlendMode::Screen, k_back, k_src, opaque(133, 235, 214)},
        // b <= 0.5: 2 b s = 0.16; else screen(s, 2b - 1): screen(0.8, 0.2) = 0.84,
        // screen(0.2, 0.6) = 0.68.
        {BlendMode::Overlay, k_back, k_src, opaque(41, 214, 173)},
        // s <= 0.5: 2 b s = 0.16 and 0.32; else screen(b, 2s - 1) = screen(0.6, 0.6) = 0.84.
        {BlendMode::HardLight, k_back, k_src, opaque(41, 214, 82)},
        // s <= 0.5: b - (1 - 2s) b (1 - b) = 0.168 and 0.704;
        // else b + (2s - 1)(sqrt(b) - b) = 0.6 + 0.6 * 0.17460 = 0.70476.
        {BlendMode::SoftLight, k_back, k_src, opaque(43, 180, 180)},
        // Soft light below b = 0.25 uses ((16b - 12) b + 4) b = 0.448 instead of sqrt(b):
        // 0.2 + 0.6 * (0.448 - 0.2) = 0.3488.
        {BlendMode::SoftLight, opaque(51, 51, 51), opaque(204, 204, 204), opaque(89, 89, 89)},
        // b / (1 - s), at most 1: 0.333, 3 -> 1, 1.
        {BlendMode::ColorDodge, k_back, k_src, opaque(85, 255, 255)},
        // (0.706, 0.353, 0.902) under (0.784, 0.588, 0.235): 3.27 -> 1, 0.857, 1.18 -> 1.
        {BlendMode::ColorDodge, opaque(180, 90, 230), opaque(200, 150, 60), opaque(255, 219, 255)},
        // 1 - (1 - b) / s, at least 0: 0.625, -0.1 -> 0, 0.583.
        {BlendMode::ColorBurn, opaque(180, 90, 230), opaque(200, 150, 60), opaque(159, 0, 149)},
        {BlendMode::Darken, k_back, k_src, opaque(51, 153, 51)},
        {BlendMode::Lighten, k_back, k_src, opaque(102, 204, 204)},
        // |b - s|: 0.2, 0.2, 0.6.
        {BlendMode::Difference, k_back, k_src, opaque(51, 51, 153)},
        // b + s - 2 b s: 0.44, 0.44, 0.68.
        {BlendMode::Exclusion, k_back, k_src, opaque(112, 112, 173)},
    });
}

TEST(BlendModes, EditorModesMatchHandComputedChannels) {
    const Color32 src2 = opaque(204, 204, 102); // (0.8, 0.8, 0.4)
    const Color32 src3 = opaque(102, 204, 102); // (0.4, 0.8, 0.4)
    check_cases({
        // b + s - 1, at least 0: -0.4 -> 0, 0.4, 0.
        {BlendMode::LinearBurn, k_back, k_src, opaque(0, 102, 0)},
        // b + s, at most 1: 0.6, 1.4 -> 1, 1.
        {BlendMode::LinearDodge, k_back, k_src, opaque(153, 255, 255)},
        // b - s, at least 0: -0.2 -> 0, -0.2 -> 0, 0.6.
        {BlendMode::Subtract, k_back, k_src, opaque(0, 0, 153)},
        // b / s, at most 1: 0.25, 0.75, 2 -> 1.
        {BlendMode::Divide, k_back, src2, opaque(64, 191, 255)},
        // b + 2s - 1 clamped: 0, 1.2 -> 1, 0.2.
        {BlendMode::LinearLight, k_back, k_src, opaque(0, 255, 51)},
        // s <= 0.5: min(b, 2s) = 0.2 and 0.4; else max(b, 2s - 1) = max(0.6, 0.6).
        {BlendMode::PinLight, k_back, k_src, opaque(51, 153, 102)},
        // s <= 0.5: burn(b, 2s): 1 - 0.8 / 0.8 = 0 and 1 - 0.2 / 0.8 = 0.75;
        // else dodge(b, 2s - 1): 0.6 / 0.4 -> 1.
        {BlendMode::VividLight, k_back, src3, opaque(0, 255, 191)},
        // b + s >= 1: 0.6 -> 0, 1.4 -> 1, 1.0 -> 1.
        {BlendMode::HardMix, k_back, k_src, opaque(0, 255, 255)},
        // Channel sums 1.6 (backdrop) and 1.4 (source): the darker whole colour is the source.
        {BlendMode::DarkerColor, k_back, k_src, k_src},
        {BlendMode::LighterColor, k_back, k_src, k_back},
        // Equal sums: the backdrop stays in both.
        {BlendMode::DarkerColor, opaque(100, 100, 100), opaque(150, 50, 100),
         opaque(100, 100, 100)},
        {BlendMode::LighterColor, opaque(100, 100, 100), opaque(150, 50, 100),
         opaque(100, 100, 100)},
    });
}

TEST(BlendModes, EditorModesAtTheirSwitchPointsAndEnds) {
    check_cases({
        // Hard mix switches where the two bytes add up to 255.
        {BlendMode::HardMix, opaque(128, 128, 0), opaque(127, 126, 255), opaque(255, 0, 255)},
        // Pin light: just below the middle the source's double caps the backdrop (0.996), just
        // above its double less one floors it (0.004).
        {BlendMode::PinLight, opaque(255, 0, 128), opaque(127, 128, 128), opaque(254, 1, 128)},
        // Vivid light: a black source burns everything but white to black; a white one dodges
        // everything but black to white.
        {BlendMode::VividLight, opaque(255, 200, 0), opaque(0, 0, 0), opaque(255, 0, 0)},
        {BlendMode::VividLight, opaque(255, 200, 0), opaque(255, 255, 255), opaque(255, 255, 0)},
        // Divide by black: black stays black, anything else turns white.
        {BlendMode::Divide, opaque(0, 1, 255), opaque(0, 0, 0), opaque(0, 255, 255)},
        // Linear light at the ends of the source.
        {BlendMode::LinearLight, opaque(0, 128, 255), opaque(0, 0, 0), opaque(0, 0, 0)},
        {BlendMode::LinearLight, opaque(0, 128, 255), opaque(255, 255, 255), opaque(255, 255, 255)},
    });
}

TEST(BlendModes, DodgeAndBurnKeepTheirEndPoints) {
    // A black backdrop stays black under dodge even with a white source; a white backdrop
    // stays white under burn even with a black source.
    check_cases({
        {BlendMode::ColorDodge, opaque(0, 255, 102), opaque(255, 0, 204), opaque(0, 255, 255)},
        // Blue: 1 - 0.6 / 0.8 = 0.25.
        {BlendMode::ColorBurn, opaque(0, 255, 102), opaque(255, 0, 204), opaque(0, 255, 64)},
    });
}

TEST(BlendModes, NonSeparableModesMatchHandComputedColors) {
    // Backdrop (0.2, 0.6, 0.8): luminosity 0.502, saturation 0.6. Source (0.6, 0.8, 0.4):
    // luminosity 0.696, saturation 0.4.
    const Color32 back = opaque(51, 153, 204);
    const Color32 src = opaque(153, 204, 102);
    check_cases({
        // Source hue at saturation 0.6: (0.3, 0.6, 0), moved to luminosity 0.502 by + 0.058.
        {BlendMode::Hue, back, src, opaque(91, 168, 15)},
        // Backdrop hue at saturation 0.4: (0, 0.267, 0.4), moved by + 0.3007.
        {BlendMode::Saturation, back, src, opaque(77, 145, 179)},
        // Source colour moved to luminosity 0.502 by - 0.194.
        {BlendMode::Color, back, src, opaque(104, 155, 53)},
        // Backdrop colour moved to luminosity 0.696 by + 0.194.
        {BlendMode::Luminosity, back, src, opaque(100, 202, 253)},
    });
}

TEST(BlendModes, NonSeparableModesClipIntoRangeKeepingLuminosity) {
    // Red backdrop (0.902, 0.157, 0.157), luminosity 0.3804.
    const Color32 red = opaque(230, 40, 40);
    check_cases({
        // The blue source moved to luminosity 0.3804 is (0.298, 0.298, 1.043); blue is pulled
        // back to 1 and the others move towards the luminosity by the same ratio: 0.3034.
        {BlendMode::Color, red, opaque(40, 40, 230), opaque(77, 77, 255)},
        {BlendMode::Hue, red, opaque(40, 40, 230), opaque(77, 77, 255)},
        // The red moved to the dark grey's luminosity 0.0784 is (0.600, -0.145, -0.145);
        // green and blue are lifted to 0 and red moves towards 0.0784 by the same ratio:
        // 0.0784 + 0.5216 * 0.0784 / 0.2235 = 0.2614.
        {BlendMode::Luminosity, red, opaque(20, 20, 20), opaque(67, 0, 0)},
    });
}

TEST(BlendModes, HueColorAndSaturationKeepTheBackdropLuminosity) {
    const std::vector<host::Rgb> colors = {
        {0.9f, 0.1f, 0.1f}, {0.1f, 0.8f, 0.3f},  {0.2f, 0.3f, 0.95f},  {0.5f, 0.5f, 0.5f},
        {1.0f, 1.0f, 0.0f}, {0.05f, 0.0f, 0.1f}, {0.98f, 0.95f, 0.99f}};
    for (BlendMode mode : {BlendMode::Hue, BlendMode::Saturation, BlendMode::Color}) {
        for (const auto& b : colors) {
            for (const auto& s : colors) {
                host::Rgb out = host::blend_rgb(mode, b, s);
                EXPECT_NEAR(host::luminosity(out), host::luminosity(b), 1e-4f)
                    << host::blend_mode_name(mode);
                for (float v : {out.r, out.g, out.b}) {
                    EXPECT_GE(v, -1e-5f);
                    EXPECT_LE(v, 1.0f + 1e-5f);
                }
            }
        }
    }
    for (const auto& b : colors) {
        for (const auto& s : colors) {
            host::Rgb out = host::blend_rgb(BlendMode::Luminosity, b, s);
            EXPECT_NEAR(host::luminosity(out), host::luminosity(s), 1e-4f);
        }
    }
}

TEST(BlendModes, SourceAlphaAndOpacityWeighTheMixAgainstTheBackdrop) {
    // Backdrop 200 (0.784) under source 100 (0.392) in multiply: the mix is 0.3076.
    check_cases({
        // Half-transparent source over an opaque backdrop: 0.498 * 0.784 + 0.502 * 0.3076.
        {BlendMode::Multiply, {200, 200, 200, 255}, {100, 100, 100, 128}, {139, 139, 139, 255}},
        // Opaque source over a half-transparent backdrop: the source shows half unmixed,
        // 0.498 * 0.392 + 0.502 * 0.3076.
        {BlendMode::Multiply, {200, 200, 200, 128}, {100, 100, 100, 255}, {89, 89, 89, 255}},
        // Both half transparent: alpha 0.502 + 0.502 * 0.498 = 0.752, colour 0.494.
        {BlendMode::Multiply, {200, 200, 200, 128}, {100, 100, 100, 128}, {126, 126, 126, 192}},
        // Nothing behind: the source as it is.
        {BlendMode::Multiply, {200, 200, 200, 0}, {100, 100, 100, 128}, {100, 100, 100, 128}},
    });
    Color32 half = host::blend_pixel(BlendMode::Multiply, {200, 200, 200, 255},
                                     {100, 100, 100, 255}, 128.0f / 255.0f);
    EXPECT_EQ(half, (Color32{139, 139, 139, 255}));
}

TEST(BlendModes, TransparentSourceLeavesTheBackdropInEveryMode) {
    for (BlendMode mode : host::k_all_blend_modes) {
        Color32 back{51, 153, 204, 200};
        EXPECT_EQ(host::blend_pixel(mode, back, {255, 0, 128, 0}), back)
            << host::blend_mode_name(mode);
        EXPECT_EQ(host::blend_pixel(mode, back, {255, 0, 128, 255}, 0.0f), back)
            << host::blend_mode_name(mode);
    }
}

TEST(BlendModes, NeutralSourcesLeaveAnOpaqueBackdrop) {
    struct Neutral {
        BlendMode mode;
        Color32 source;
    };
    const Neutral neutrals[] = {
        {BlendMode::Multiply, opaque(255, 255, 255)},
        {BlendMode::Screen, opaque(0, 0, 0)},
        {BlendMode::Darken, opaque(255, 255, 255)},
        {BlendMode::Lighten, opaque(0, 0, 0)},
        {BlendMode::Difference, opaque(0, 0, 0)},
        {BlendMode::Exclusion, opaque(0, 0, 0)},
        {BlendMode::ColorDodge, opaque(0, 0, 0)},
        {BlendMode::ColorBurn, opaque(255, 255, 255)},
        {BlendMode::LinearBurn, opaque(255, 255, 255)},
        {BlendMode::LinearDodge, opaque(0, 0, 0)},
        {BlendMode::Subtract, opaque(0, 0, 0)},
        {BlendMode::Divide, opaque(255, 255, 255)},
        {BlendMode::DarkerColor, opaque(255, 255, 255)},
        {BlendMode::LighterColor, opaque(0, 0, 0)},
    };
    const Color32 backs[] = {opaque(51, 153, 204), opaque(250, 3, 90), opaque(12, 12, 12)};
    for (const auto& n : neutrals) {
        for (const auto& b : backs) {
            EXPECT_EQ(host::blend_pixel(n.mode, b, n.source), b) << host::blend_mode_name(n.mode);
        }
    }
}

TEST(BlendModes, BufferBlendWorksInPlaceAndRefusesMismatchedSizes) {
    std::vector<std::uint8_t> back = {51, 153, 204, 255, 200, 200, 200, 255};
    const std::vector<std::uint8_t> src = {102, 204, 51, 255, 100, 100, 100, 128};
    ASSERT_TRUE(host::blend_rgba8(BlendMode::Multiply, back, src, back).ok());
    EXPECT_EQ(back, (std::vector<std::uint8_t>{20, 122, 41, 255, 139, 139, 139, 255}));

    std::vector<std::uint8_t> out(8);
    const std::vector<std::uint8_t> short_src(4);
    EXPECT_FALSE(host::blend_rgba8(BlendMode::Screen, back, short_src, out).ok());
    std::vector<std::uint8_t> ragged(7);
    EXPECT_FALSE(host::blend_rgba8(BlendMode::Screen, ragged, ragged, ragged).ok());
}

namespace {

// Pictures for comparing the picture kernel with the pixel form: every pair of backdrop and
// source bytes in red (and the reverse pair in green), opaque and with the alphas varied; and
// random pixels with every alpha, both layers translucent, transparent sources among them.
struct KernelPictures {
    std::vector<std::uint8_t> backdrop;
    std::vector<std::uint8_t> source;
    KernelPictures() {
        const auto byte = [](unsigned v) { return static_cast<std::uint8_t>(v & 0xffu); };
        const auto add = [&](Color32 b, Color32 s) {
            backdrop.insert(backdrop.end(), {b.r, b.g, b.b, b.a});
            source.insert(source.end(), {s.r, s.g, s.b, s.a});
        };
        for (unsigned pass = 0; pass < 2; ++pass) {
            for (unsigned k = 0; k < 65536; ++k) {
                const unsigned lo = k & 0xffu;
                const unsigned hi = k >> 8;
                const std::uint8_t ab = pass == 0 ? 255 : byte(hi * 37 + lo);
                const std::uint8_t as = pass == 0 ? 255 : byte(lo * 11 + hi * 5);
                add({byte(lo), byte(hi), byte(lo * 7 + hi), ab},
                    {byte(hi), byte(lo), byte(hi * 13 + lo * 3), as});
            }
        }
        std::mt19937 rng(9);
        std::uniform_int_distribution<int> any(0, 255);
        const int edges[] = {0, 1, 63, 64, 127, 128, 191, 192, 254, 255};
        std::uniform_int_distribution<int> edge(0, 9);
        for (int k = 0; k < 30000; ++k) {
            const auto pick = [&]() {
                return byte(static_cast<unsigned>(k % 3 == 0 ? edges[edge(rng)] : any(rng)));
            };
            add({pick(), pick(), pick(), pick()}, {pick(), pick(), pick(), pick()});
        }
    }
};

const KernelPictures& kernel_pictures() {
    static const KernelPictures pictures;
    return pictures;
}

} // namespace

// The composition oracle: the picture kernel (in each of its forms) gives exactly what the
// pixel form gives for every pixel, in every mode and at several opacities.
TEST(BlendModes, PictureKernelMatchesThePixelFormByteForByte) {
    const auto& pictures = kernel_pictures();
    const std::size_t pixels = pictures.backdrop.size() / 4;
    std::vector<std::uint8_t> out(pictures.backdrop.size());
    for (host::BlendKernel kernel : {host::BlendKernel::Plain, host::BlendKernel::Avx2}) {
        if (!host::has_blend_kernel(kernel)) {
            continue;
        }
        for (BlendMode mode : host::k_all_blend_modes) {
            for (float opacity : {1.0f, 0.6f, 128.0f / 255.0f}) {
                ASSERT_TRUE(host::blend_rgba8(mode, pictures.backdrop, pictures.source, out,
                                              opacity, kernel)
                                .ok());
                std::size_t differ = 0;
                double error = 0;
                std::size_t first = pixels;
                for (std::size_t k = 0; k < pixels; ++k) {
                    const std::uint8_t* b = &pictures.backdrop[k * 4];
                    const std::uint8_t* s = &pictures.source[k * 4];
                    const Color32 want = host::blend_pixel(mode, {b[0], b[1], b[2], b[3]},
                                                           {s[0], s[1], s[2], s[3]}, opacity);
                    const Color32 got{out[k * 4], out[k * 4 + 1], out[k * 4 + 2], out[k * 4 + 3]};
                    if (!(got == want)) {
                        first = std::min(first, k);
                        ++differ;
                        const int w[4] = {want.r, want.g, want.b, want.a};
                        for (int c = 0; c < 4; ++c) {
                            error += std::abs(int(out[k * 4 + c]) - w[c]);
                        }
                    }
                }
                EXPECT_EQ(differ, 0u)
                    << host::blend_mode_name(mode) << " at opacity " << opacity
                    << (kernel == host::BlendKernel::Avx2 ? ", AVX2" : ", plain") << ": mean error "
                    << error / static_cast<double>(pixels * 4) << ", first at pixel " << first;
            }
        }
    }
}
