#pragma once

// The two button bodies every push button is drawn on: a soft round button and a wide pill.
// Both have a faint shadow, a darker rim underneath the face, a gentle top-to-bottom shading
// and a highlight, and leave the corners of the picture clear.

#include "ui_art/catalogue.h"
#include "ui_art/glyphs.h"

#include <string>

namespace tools::ui_art {

struct ButtonLook {
    Rgba face;
    Rgba ink;
};

// Draws `glyph` centred at (cx, cy) with its 100-unit box scaled to `box` pixels.
void draw_glyph(cairo_t* cr, double cx, double cy, double box, const Glyph& glyph, const Pen& pen);

// A round button filling a `w` x `h` picture. With `ring` an accent ring marks it as the
// selected one of a group.
void round_button(cairo_t* cr, int w, int h, ButtonLook look, const Glyph& glyph,
                  bool ring = false);

// A wide pill button with the glyph in a light disc at its left end; the rest of the pill is
// left plain for the label the scene lays over it.
void pill_button(cairo_t* cr, int w, int h, ButtonLook look, const Glyph& glyph);

// A catalogue entry for a round button.
[[nodiscard]] Asset round_asset(std::string path, int size, ButtonLook look, Glyph glyph,
                                std::string purpose, std::string used_by, bool ring = false);

} // namespace tools::ui_art
