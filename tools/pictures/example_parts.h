#pragma once

// What the colouring recipes of the examples are written with: a small set of colours that go
// well together, and short ways to name zones and seeds.

#include "pictures/region_coloring.h"

#include <initializer_list>

namespace pictures::example_parts {

// Papers behind pictures drawn on open paper.
inline constexpr Rgb paper_cream = hex(0xFFF4E2);
inline constexpr Rgb paper_sky = hex(0xE4F1FA);
inline constexpr Rgb paper_mint = hex(0xEAF5E6);
inline constexpr Rgb paper_rose = hex(0xFCEDEE);
inline constexpr Rgb paper_lilac = hex(0xF1EBF8);
inline constexpr Rgb paper_sea = hex(0xD9EFF4);
inline constexpr Rgb dusk = hex(0xC7D5F0);

inline constexpr Rgb white = k_white;
inline constexpr Rgb ivory = hex(0xFFF8EC);
inline constexpr Rgb sky = hex(0xBFE0F5);
inline constexpr Rgb sun = hex(0xFFD34E);
inline constexpr Rgb gold = hex(0xF2B33D);
inline constexpr Rgb lemon = hex(0xFFF1A8);
inline constexpr Rgb yellow = hex(0xFFE27A);
inline constexpr Rgb grass = hex(0x8CC66A);
inline constexpr Rgb leaf = hex(0x6DAF5A);
inline constexpr Rgb leaf_dark = hex(0x4E8F4A);
inline constexpr Rgb leaf_light = hex(0xA8D672);
inline constexpr Rgb bark = hex(0x9B6A45);
inline constexpr Rgb brown = hex(0xA87655);
inline constexpr Rgb brown_dark = hex(0x7A5238);
inline constexpr Rgb tan = hex(0xE3C29A);
inline constexpr Rgb sand = hex(0xF3DDB0);
inline constexpr Rgb orange = hex(0xF29A4A);
inline constexpr Rgb orange_dark = hex(0xE0782F);
inline constexpr Rgb orange_light = hex(0xF8BE80);
inline constexpr Rgb pink = hex(0xF7B2BD);
inline constexpr Rgb rose = hex(0xE8677A);
inline constexpr Rgb red = hex(0xD94A4A);
inline constexpr Rgb coral = hex(0xF28B74);
inline constexpr Rgb blue = hex(0x6FA8DC);
inline constexpr Rgb blue_light = hex(0xA9CFEE);
inline constexpr Rgb navy = hex(0x3E5C93);
inline constexpr Rgb teal = hex(0x5DB8B0);
inline constexpr Rgb teal_dark = hex(0x2F8C88);
inline constexpr Rgb mint = hex(0xA6DCCB);
inline constexpr Rgb lilac = hex(0xC3A8E0);
inline constexpr Rgb purple = hex(0x9374C7);
inline constexpr Rgb grey = hex(0xB8BEC7);
inline constexpr Rgb grey_light = hex(0xD9DDE3);
inline constexpr Rgb slate = hex(0x8E97A6);

inline Zone solid(Box b, Rgb c) {
    return {b, {c}, ZoneFill::Solid};
}
inline Zone mix(Box b, std::initializer_list<Rgb> c) {
    return {b, c, ZoneFill::Mix};
}
inline Zone rings(Box b, std::initializer_list<Rgb> c) {
    return {b, c, ZoneFill::Rings};
}
// The circle of radius r around (x, y).
inline Box disc(double x, double y, double r) {
    return {x - r, y - r, x + r, y + r, true};
}
// A small flower: its heart and the petals around it, alike petals alike.
inline Zone flower(double x, double y, double r, Rgb heart, Rgb petals) {
    return rings(disc(x, y, r), {heart, petals});
}
inline Seed at(double x, double y, Rgb c) {
    return {{x, y}, c};
}

} // namespace pictures::example_parts
