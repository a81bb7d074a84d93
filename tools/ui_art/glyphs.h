#pragma once

// Glyphs: the symbols drawn on buttons. Each glyph is drawn in a 100 x 100 box centred on the
// origin (x right, y down, -50..50) with thick round strokes, so it can be scaled onto any
// button. `Pen::ink` is the glyph colour, `Pen::face` the colour of the surface underneath,
// used for holes and cut-outs.

#include "ui_art/canvas.h"

#include <functional>

namespace tools::ui_art {

struct Pen {
    Rgba ink;
    Rgba face;
};

using Glyph = std::function<void(cairo_t* cr, const Pen& pen)>;

namespace glyph {

// Draws an open arrow head whose tip is at (x, y), pointing in direction `angle` (radians,
// Cairo orientation), as two strokes of `size` length.
void arrow_head(cairo_t* cr, double x, double y, double angle, double size, double width, Rgba ink);

// Navigation and commands.
void back(cairo_t* cr, const Pen& pen);
void next(cairo_t* cr, const Pen& pen);
void home(cairo_t* cr, const Pen& pen);
void gear(cairo_t* cr, const Pen& pen);
void music_on(cairo_t* cr, const Pen& pen);
void music_off(cairo_t* cr, const Pen& pen);
void undo(cairo_t* cr, const Pen& pen);
void restart(cairo_t* cr, const Pen& pen);
void share_out(cairo_t* cr, const Pen& pen);
void share_nodes(cairo_t* cr, const Pen& pen);
void save(cairo_t* cr, const Pen& pen);
void eyedropper(cairo_t* cr, const Pen& pen);
void check(cairo_t* cr, const Pen& pen);
void cross(cairo_t* cr, const Pen& pen);
void chevron_left(cairo_t* cr, const Pen& pen);
void chevron_right(cairo_t* cr, const Pen& pen);
void chevron_down(cairo_t* cr, const Pen& pen);
void trash(cairo_t* cr, const Pen& pen);
void star(cairo_t* cr, const Pen& pen);
void play(cairo_t* cr, const Pen& pen);
void plus(cairo_t* cr, const Pen& pen);

// Settings and about entries.
void info(cairo_t* cr, const Pen& pen);
void question(cairo_t* cr, const Pen& pen);
void globe(cairo_t* cr, const Pen& pen);
void crown(cairo_t* cr, const Pen& pen);
void app_grid(cairo_t* cr, const Pen& pen);
void palette(cairo_t* cr, const Pen& pen);
void palette_clear(cairo_t* cr, const Pen& pen);
void browser(cairo_t* cr, const Pen& pen);
void shield(cairo_t* cr, const Pen& pen);
void bell(cairo_t* cr, const Pen& pen);
void author(cairo_t* cr, const Pen& pen);
void licence(cairo_t* cr, const Pen& pen);

// Tabs.
void book(cairo_t* cr, const Pen& pen);
void picture(cairo_t* cr, const Pen& pen);
void bulb(cairo_t* cr, const Pen& pen);

// Palette modes.
void mode_standard(cairo_t* cr, const Pen& pen);
void mode_shades(cairo_t* cr, const Pen& pen);
void mode_mine(cairo_t* cr, const Pen& pen);

// Paint tools.
void bucket(cairo_t* cr, const Pen& pen);
void brush(cairo_t* cr, const Pen& pen);
void eraser(cairo_t* cr, const Pen& pen);
void pattern(cairo_t* cr, const Pen& pen);
void spray(cairo_t* cr, const Pen& pen);
void sticker(cairo_t* cr, const Pen& pen);

// Share targets, as generic symbols.
void thumbs_up(cairo_t* cr, const Pen& pen);
void chat(cairo_t* cr, const Pen& pen);
void camera(cairo_t* cr, const Pen& pen);
void people(cairo_t* cr, const Pen& pen);
void pin(cairo_t* cr, const Pen& pen);

// Faces for the mood buttons.
void face_happy(cairo_t* cr, const Pen& pen);
void face_neutral(cairo_t* cr, const Pen& pen);
void face_sad(cairo_t* cr, const Pen& pen);

} // namespace glyph
} // namespace tools::ui_art
