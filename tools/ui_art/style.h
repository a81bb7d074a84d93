#pragma once

// The shared look of every piece of interface art: a warm pastel palette with one coral
// accent, cocoa-brown ink for glyphs and outlines, and the proportions of the soft round
// buttons. Every drawing takes its colours from here so that the set stays consistent.

#include "ui_art/canvas.h"

namespace tools::ui_art::style {

// Ink: glyphs, outlines, hand contours.
inline constexpr Rgba k_ink = hex(0x5b3a31);
// Paper: dialog cards and light faces.
inline constexpr Rgba k_cream = hex(0xfff6ea);
inline constexpr Rgba k_white = hex(0xffffff);
// The pastels.
inline constexpr Rgba k_peach = hex(0xffd5b8);
inline constexpr Rgba k_butter = hex(0xffe8a3);
inline constexpr Rgba k_mint = hex(0xc9ebd4);
inline constexpr Rgba k_sky = hex(0xc7e3f5);
inline constexpr Rgba k_lilac = hex(0xe2d5f3);
inline constexpr Rgba k_rose = hex(0xf9cad4);
// The single accent, used for primary actions, the current state and highlights.
inline constexpr Rgba k_accent = hex(0xf26b5b);
inline constexpr Rgba k_accent_dark = hex(0xd24f40);
// The accent lightened for the primary pills, whose labels are written in ink over them: ink
// reads on it at well over 4.5 : 1 where white on the full accent reads at less than 3 : 1.
inline constexpr Rgba k_accent_light = hex(0xf79a8a);
// Paint colours: the stronger tones used for paint blobs inside glyphs and the app icon, so
// that they read against the pastel faces.
inline constexpr Rgba k_paint_red = hex(0xf26b5b);
inline constexpr Rgba k_paint_yellow = hex(0xffc54d);
inline constexpr Rgba k_paint_green = hex(0x6cc58e);
inline constexpr Rgba k_paint_blue = hex(0x5aaee0);
inline constexpr Rgba k_paint_purple = hex(0xa58ad8);
inline constexpr Rgba k_paint_pink = hex(0xf58fab);
// Shadows are the ink colour, faint.
inline constexpr Rgba k_shadow = hex(0x5b3a31, 0.28);

// The darker rim under a face colour, giving the soft "pressed clay" edge.
[[nodiscard]] inline Rgba lip_of(Rgba face) {
    return mix(face, k_ink, 0.22);
}

} // namespace tools::ui_art::style
