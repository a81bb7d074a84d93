// Glyphs of the settings and about entries and of the tabs.

#include "ui_art/glyphs.h"
#include "ui_art/style.h"

#include <cmath>

namespace tools::ui_art::glyph {
namespace {

constexpr double k_w = 10.0; // the standard stroke width in glyph units

// With s = 1 the head spans y - 25 to y - 3 and the shoulders y + 3 to y + 22, which leaves a gap
// of 6 between them. The gap scales with s, as do both shapes.
void person(cairo_t* cr, double x, double y, double s, Rgba ink) {
    circle(cr, x, y - 14 * s, 11 * s);
    set_color(cr, ink);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y + 22 * s);
    // Scaling a unit circle gives a half ellipse with radii 21 and 19. Cairo stores the path apart
    // from the saved state, so the restore below undoes the scale but keeps the shape for the
    // fill.
    cairo_scale(cr, 21 * s, 19 * s);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    set_color(cr, ink);
    cairo_fill(cr);
}

void palette_body(cairo_t* cr, const Pen& pen) {
    // An artist's palette: a wide rounded blob with a thumb hole.
    cairo_move_to(cr, 2, -30);
    cairo_curve_to(cr, 26, -30, 38, -14, 36, 2);
    cairo_curve_to(cr, 34, 18, 18, 16, 14, 22);
    cairo_curve_to(cr, 10, 30, 0, 32, -10, 30);
    cairo_curve_to(cr, -30, 26, -38, 10, -36, -6);
    cairo_curve_to(cr, -34, -22, -18, -30, 2, -30);
    cairo_close_path(cr);
    set_color(cr, style::k_white);
    // The fill has to keep the path, since a plain cairo_fill would clear it and leave the stroke
    // below nothing to outline.
    cairo_fill_preserve(cr);
    stroke_round(cr, 7, pen.ink);
    circle(cr, 18, 4, 6);
    set_color(cr, pen.face);
    cairo_fill_preserve(cr);
    stroke_round(cr, 5, pen.ink);
}

} // namespace

void info(cairo_t* cr, const Pen& pen) {
    circle(cr, 0, -24, 7);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    cairo_move_to(cr, -8, -6);
    cairo_line_to(cr, 1, -6);
    cairo_line_to(cr, 1, 26);
    stroke_round(cr, k_w + 2, pen.ink);
}

void question(cairo_t* cr, const Pen& pen) {
    // Angles grow clockwise because y points down. The arc starts near (-15.7, -15.2), passes over
    // the top and ends near (11.7, -1.1), where the curve takes over and bends down to the stem's
    // foot at (0, 10).
    cairo_arc(cr, 0, -12, 16, M_PI + 0.2, 2.0 * M_PI + 0.75);
    cairo_curve_to(cr, 8, 0, 0, 2, 0, 10);
    stroke_round(cr, k_w + 1, pen.ink);
    circle(cr, 0, 27, 6.5);
    set_color(cr, pen.ink);
    cairo_fill(cr);
}

void globe(cairo_t* cr, const Pen& pen) {
    circle(cr, 0, 0, 30);
    stroke_round(cr, 8, pen.ink);
    ellipse(cr, 0, 0, 12, 30);
    stroke_round(cr, 6, pen.ink);
    cairo_move_to(cr, -29, 0);
    cairo_line_to(cr, 29, 0);
    // The ends of this line lie inside the ring's stroke. At y = -15 the ring, radius 26 to 34,
    // covers x from 21.2 to 30.5, so an end at 24 meets it without a gap and without sticking out.
    cairo_move_to(cr, -24, -15);
    cairo_line_to(cr, 24, -15);
    cairo_move_to(cr, -24, 15);
    cairo_line_to(cr, 24, 15);
    stroke_round(cr, 5, pen.ink);
}

void crown(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -30, 14);
    cairo_line_to(cr, -33, -18);
    cairo_line_to(cr, -15, -2);
    cairo_line_to(cr, 0, -26);
    cairo_line_to(cr, 15, -2);
    cairo_line_to(cr, 33, -18);
    cairo_line_to(cr, 30, 14);
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    // Stroking the filled shape in its own colour rounds the points and widens the crown by 3
    // units all round. Its bottom edge moves from 14 to 17, 2 above the band that starts at 19.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    rounded_rect(cr, -31, 19, 62, 11, 5);
    cairo_fill(cr);
    circle(cr, 0, 4, 5);
    set_color(cr, style::k_paint_yellow);
    cairo_fill(cr);
}

void app_grid(cairo_t* cr, const Pen& pen) {
    set_color(cr, pen.ink);
    rounded_rect(cr, -30, -30, 26, 26, 8);
    rounded_rect(cr, 4, -30, 26, 26, 8);
    rounded_rect(cr, -30, 4, 26, 26, 8);
    cairo_fill(cr);
    // The plus is centred on (17, 17), the middle of the empty fourth cell, which runs from 4 to
    // 30 both ways.
    cairo_move_to(cr, 17, 7);
    cairo_line_to(cr, 17, 27);
    cairo_move_to(cr, 7, 17);
    cairo_line_to(cr, 27, 17);
    stroke_round(cr, 8, pen.ink);
}

void palette(cairo_t* cr, const Pen& pen) {
    palette_body(cr, pen);
    const struct {
        double x, y;
        Rgba c;
    } dots[] = {{-20, -6, style::k_paint_red},
                {-8, -18, style::k_paint_yellow},
                {8, -19, style::k_paint_green},
                {22, -10, style::k_paint_blue},
                {-18, 12, style::k_paint_purple}};
    for (const auto& d : dots) {
        circle(cr, d.x, d.y, 7);
        set_color(cr, d.c);
        cairo_fill(cr);
    }
}

void palette_clear(cairo_t* cr, const Pen& pen) {
    cairo_save(cr);
    // A palette point p lands on 0.82 p - 6, which frees the lower right for the badge: (36, 2)
    // moves to about (23.5, -4.4).
    cairo_translate(cr, -6, -6);
    cairo_scale(cr, 0.82, 0.82);
    palette(cr, pen);
    cairo_restore(cr);
    // Drawn after the restore, so the badge keeps its full size and line widths. Its rim in the
    // face colour sets it off from the palette beneath.
    circle(cr, 22, 22, 16);
    set_color(cr, style::k_accent);
    cairo_fill_preserve(cr);
    stroke_round(cr, 5, pen.face);
    cairo_move_to(cr, 16, 16);
    cairo_line_to(cr, 28, 28);
    cairo_move_to(cr, 28, 16);
    cairo_line_to(cr, 16, 28);
    stroke_round(cr, 5, style::k_white);
}

void browser(cairo_t* cr, const Pen& pen) {
    rounded_rect(cr, -32, -26, 64, 52, 10);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -31, -10);
    cairo_line_to(cr, 31, -10);
    stroke_round(cr, 6, pen.ink);
    for (int i = 0; i < 3; ++i) {
        // The dots sit at x = -22, -13 and -4, halfway between the top edge at -26 and the divider
        // at -10. They gather in one path for the single fill after the loop.
        circle(cr, -22 + i * 9, -18, 3);
    }
    set_color(cr, pen.ink);
    cairo_fill(cr);
    cairo_move_to(cr, -18, 4);
    cairo_line_to(cr, 18, 4);
    cairo_move_to(cr, -18, 15);
    cairo_line_to(cr, 6, 15);
    stroke_round(cr, 6, pen.ink);
}

void shield(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 0, -32);
    cairo_curve_to(cr, 10, -26, 20, -24, 28, -24);
    cairo_line_to(cr, 28, -2);
    cairo_curve_to(cr, 28, 16, 14, 28, 0, 33);
    // The left half mirrors the right, with the points in reverse order. A change to one side
    // needs the same change on the other, with x negated.
    cairo_curve_to(cr, -14, 28, -28, 16, -28, -2);
    cairo_line_to(cr, -28, -24);
    cairo_curve_to(cr, -20, -24, -10, -26, 0, -32);
    cairo_close_path(cr);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -12, 0);
    cairo_line_to(cr, -3, 9);
    cairo_line_to(cr, 13, -9);
    stroke_round(cr, 7, pen.ink);
}

void bell(cairo_t* cr, const Pen& pen) {
    // The bell's body: a dome over flaring sides, and its rim.
    cairo_move_to(cr, -24, 18);
    cairo_curve_to(cr, -18, 10, -20, -2, -20, -8);
    cairo_curve_to(cr, -20, -22, -11, -28, 0, -28);
    cairo_curve_to(cr, 11, -28, 20, -22, 20, -8);
    cairo_curve_to(cr, 20, -2, 18, 10, 24, 18);
    cairo_close_path(cr);
    stroke_round(cr, 7, pen.ink);
    // The loop on top and the clapper below the rim.
    cairo_move_to(cr, 0, -28);
    cairo_line_to(cr, 0, -33);
    stroke_round(cr, 7, pen.ink);
    // The clapper's top at y = 21 tucks into the rim's stroke, which reaches 21.5, so the two
    // touch.
    circle(cr, 0, 27, 6);
    set_color(cr, pen.ink);
    cairo_fill(cr);
}

void author(cairo_t* cr, const Pen& pen) {
    person(cr, -8, 0, 1.0, pen.ink);
    // A small note beside the person: the music's author.
    circle(cr, 22, -4, 6);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    // The stem starts inside the note's head, whose right edge is at x = 28, so both read as one
    // shape.
    cairo_move_to(cr, 27, -4);
    cairo_line_to(cr, 27, -30);
    cairo_line_to(cr, 36, -24);
    stroke_round(cr, 5, pen.ink);
}

void licence(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -22, -32);
    cairo_line_to(cr, 10, -32);
    cairo_line_to(cr, 22, -20);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, -22, 30);
    cairo_close_path(cr);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -11, -16);
    cairo_line_to(cr, 8, -16);
    cairo_move_to(cr, -11, -4);
    cairo_line_to(cr, 10, -4);
    cairo_move_to(cr, -11, 8);
    cairo_line_to(cr, 0, 8);
    stroke_round(cr, 5, pen.ink);
    // The seal goes last because it hides the sheet's lower right corner: (22, 30) is 10 from its
    // centre, inside the radius of 11.
    circle(cr, 16, 22, 11);
    set_color(cr, style::k_accent);
    cairo_fill_preserve(cr);
    stroke_round(cr, 4, pen.face);
}

void book(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, -10, -24, -24, -26, -34, -22);
    cairo_line_to(cr, -34, 22);
    cairo_curve_to(cr, -24, 18, -10, 20, 0, 28);
    cairo_curve_to(cr, 10, 20, 24, 18, 34, 22);
    cairo_line_to(cr, 34, -22);
    cairo_curve_to(cr, 24, -26, 10, -24, 0, -16);
    cairo_close_path(cr);
    set_color(cr, style::k_white);
    cairo_fill_preserve(cr);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, 0, -15);
    cairo_line_to(cr, 0, 26);
    stroke_round(cr, 6, pen.ink);
    circle(cr, -17, -2, 6);
    set_color(cr, style::k_paint_red);
    cairo_fill(cr);
    circle(cr, 17, 4, 6);
    set_color(cr, style::k_paint_blue);
    cairo_fill(cr);
}

void picture(cairo_t* cr, const Pen& pen) {
    rounded_rect(cr, -32, -26, 64, 52, 9);
    set_color(cr, style::k_white);
    cairo_fill_preserve(cr);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -24, 18);
    cairo_line_to(cr, -8, 0);
    cairo_line_to(cr, 4, 12);
    cairo_line_to(cr, 12, 5);
    cairo_line_to(cr, 24, 18);
    cairo_close_path(cr);
    set_color(cr, style::k_paint_green);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    stroke_round(cr, 4, pen.ink);
    circle(cr, 14, -11, 6);
    set_color(cr, style::k_paint_yellow);
    cairo_fill(cr);
}

void bulb(cairo_t* cr, const Pen& pen) {
    // The arc sweeps about 259 degrees over the top, from near (-16.2, 5.4) to (16.2, 5.4), and
    // leaves the bottom open. The lines then narrow the glass to the neck, and the close draws the
    // left side.
    cairo_arc(cr, 0, -8, 21, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, 8, 16);
    cairo_line_to(cr, -8, 16);
    cairo_close_path(cr);
    set_color(cr, style::k_paint_yellow);
    cairo_fill_preserve(cr);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -8, 24);
    cairo_line_to(cr, 8, 24);
    cairo_move_to(cr, -5, 32);
    cairo_line_to(cr, 5, 32);
    stroke_round(cr, 6, pen.ink);
    // Unit directions from the bulb's centre (0, -8), so the factors 29 and 37 are true distances.
    // For (0.6, -0.8) the ray runs from (17.4, -31.2) to (22.2, -37.6). None points down, where
    // the base is.
    const double rays[][2] = {{-1.0, 0.0}, {-0.6, -0.8}, {0.0, -1.0}, {0.6, -0.8}, {1.0, 0.0}};
    for (const auto& r : rays) {
        cairo_move_to(cr, r[0] * 29, -8 + r[1] * 29);
        cairo_line_to(cr, r[0] * 37, -8 + r[1] * 37);
    }
    stroke_round(cr, 5, pen.ink);
}

} // namespace tools::ui_art::glyph
