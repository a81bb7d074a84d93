/*
 * Draws the command symbols as Cairo paths around the origin, leaving position and scale to the
 * caller's transformation. Strokes and solid parts mostly take the pen's ink, while gaps are
 * painted over in its face colour instead of being cut out, so the order of layers matters.
 * Straight arrows combine a shaft with a shared arrow head, and two of them also share a tray.
 * Paths are consumed by the final fill or stroke, but colour and line settings can remain changed
 * on the context, so callers that care should save it.
 */
#include "ui_art/glyphs.h"
#include "ui_art/style.h"

#include <cmath>

namespace tools::ui_art::glyph {
namespace {

// Simple signs such as the tick, cross and chevrons use 3 more, and the back and next arrows 1
// more, to carry enough weight on their own.
constexpr double k_w = 10.0; // the standard stroke width in glyph units

// Open at the top so that an arrow can pass in or out; shared by share_out and save.
void tray(cairo_t* cr, Rgba ink) {
    cairo_move_to(cr, -26, 0);
    cairo_line_to(cr, -26, 26);
    cairo_line_to(cr, 26, 26);
    cairo_line_to(cr, 26, 0);
    stroke_round(cr, k_w, ink);
}

} // namespace

void arrow_head(cairo_t* cr, double x, double y, double angle, double size, double width,
                Rgba ink) {
    const double spread = 0.72;
    // Each wing ends `size` behind the tip, turned 0.72 radians (about 41 degrees) to either side.
    // For back, with tip -26, 0, angle pi and size 26, the ends are near -6.5, -17 and -6.5, 17.
    cairo_move_to(cr, x - size * std::cos(angle - spread), y - size * std::sin(angle - spread));
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x - size * std::cos(angle + spread), y - size * std::sin(angle + spread));
    stroke_round(cr, width, ink);
}

// The shaft stops 2 short of the tip, so its end is hidden under the head's corner; next mirrors
// this.
void back(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 26, 0);
    cairo_line_to(cr, -24, 0);
    stroke_round(cr, k_w + 1, pen.ink);
    arrow_head(cr, -26, 0, M_PI, 26, k_w + 1, pen.ink);
}

void next(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -26, 0);
    cairo_line_to(cr, 24, 0);
    stroke_round(cr, k_w + 1, pen.ink);
    arrow_head(cr, 26, 0, 0.0, 26, k_w + 1, pen.ink);
}

void home(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -34, -2);
    cairo_line_to(cr, 0, -31);
    cairo_line_to(cr, 34, -2);
    stroke_round(cr, k_w, pen.ink);
    // The walls begin at y -10, about 2 below the roof's centre line at that point, so their upper
    // ends vanish into the roof stroke.
    cairo_move_to(cr, -22, -10);
    cairo_line_to(cr, -22, 28);
    cairo_line_to(cr, 22, 28);
    cairo_line_to(cr, 22, -10);
    stroke_round(cr, k_w, pen.ink);
    rounded_rect(cr, -7, 6, 14, 22, 5);
    set_color(cr, pen.ink);
    cairo_fill(cr);
}

void gear(cairo_t* cr, const Pen& pen) {
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2.0 * M_PI / teeth);
        // Restoring undoes the rotation but keeps the path, so each tooth stays where it was
        // turned and all eight are filled together with the body. They reach inward to 15, well
        // under the body's radius of 26, so no gap shows.
        rounded_rect(cr, -8, -35, 16, 20, 5);
        cairo_restore(cr);
    }
    circle(cr, 0, 0, 26);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    circle(cr, 0, 0, 10);
    set_color(cr, pen.face);
    cairo_fill(cr);
}

void music_on(cairo_t* cr, const Pen& pen) {
    set_color(cr, pen.ink);
    // The transformation only shapes the tilted note head. It is undone before the fill, which
    // still works because Cairo stores path points already transformed.
    cairo_save(cr);
    cairo_translate(cr, -20, 22);
    cairo_rotate(cr, -0.35);
    ellipse(cr, 0, 0, 12, 9);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 18, 14);
    cairo_rotate(cr, -0.35);
    ellipse(cr, 0, 0, 12, 9);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -9, 19);
    cairo_line_to(cr, -9, -20);
    cairo_move_to(cr, 29, 11);
    cairo_line_to(cr, 29, -28);
    stroke_round(cr, 7, pen.ink);
    cairo_move_to(cr, -12, -22);
    cairo_line_to(cr, 32, -32);
    cairo_line_to(cr, 32, -18);
    cairo_line_to(cr, -12, -8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    set_color(cr, pen.ink);
    // The beam is filled and then outlined with a round join to soften its corners; a plain fill
    // would clear the path before the stroke.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void music_off(cairo_t* cr, const Pen& pen) {
    music_on(cr, pen);
    cairo_move_to(cr, -32, -32);
    cairo_line_to(cr, 32, 32);
    // A band of 20 in the face colour first clears a gap through the note, then the slash of 9
    // goes on top, leaving 5.5 free on each side.
    stroke_round(cr, 20, pen.face);
    cairo_move_to(cr, -32, -32);
    cairo_line_to(cr, 32, 32);
    stroke_round(cr, 9, style::k_accent);
}

void undo(cairo_t* cr, const Pen& pen) {
    // Runs counter-clockwise over the top from the lower right to -20, 6. The head's tip lies 4
    // further down, and its extra 0.15 radians lean it slightly to the left.
    cairo_arc_negative(cr, 4, 6, 24, 0.5, -M_PI);
    stroke_round(cr, k_w, pen.ink);
    arrow_head(cr, -20, 10, M_PI / 2.0 + 0.15, 17, k_w, pen.ink);
}

// Starting over: a blank page inside a full turn of an arrow, so that it reads as a new page
// rather than as undo's hook or as a redo arrow. The arrow runs counter-clockwise from ten
// o'clock down and round to its head at twelve, which points left across the gap.
void restart(cairo_t* cr, const Pen& pen) {
    const double cy = 3;
    // The page, a little below the middle so that its corner keeps clear of the head.
    const double top = -12;
    const double bottom = 20;
    const double side = 13;
    const double fold = 8;
    // The outline skips the top right corner by `fold`, and the second stroke draws the
    // turned-down flap inside that cut.
    cairo_move_to(cr, -side, top);
    cairo_line_to(cr, side - fold, top);
    cairo_line_to(cr, side, top + fold);
    cairo_line_to(cr, side, bottom);
    cairo_line_to(cr, -side, bottom);
    cairo_close_path(cr);
    set_color(cr, style::k_white);
    cairo_fill_preserve(cr);
    stroke_round(cr, 5, pen.ink);
    cairo_move_to(cr, side - fold, top);
    cairo_line_to(cr, side - fold, top + fold);
    cairo_line_to(cr, side, top + fold);
    stroke_round(cr, 4, pen.ink);

    const double r = 31;
    const double head = -M_PI / 2.0;
    // The tail lies 1.15 radians short of a full turn, which is the open gap. The arc sweeps about
    // 287 degrees and stops 0.12 before twelve, near x 3.7, where the head's base at x 4 covers
    // its end.
    const double tail = head + 2.0 * M_PI - 1.15;
    cairo_arc_negative(cr, 0, cy, r, tail, head + 0.12);
    stroke_round(cr, 8, pen.ink);
    // A filled head: its tip ahead of the arc's end, its base across the arc.
    const double tip_x = -10;
    const double base_x = 4;
    cairo_move_to(cr, tip_x, cy - r);
    cairo_line_to(cr, base_x, cy - r - 9.5);
    cairo_line_to(cr, base_x, cy - r + 9.5);
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_fill_preserve(cr);
    stroke_round(cr, 3, pen.ink);
}

void share_out(cairo_t* cr, const Pen& pen) {
    tray(cr, pen.ink);
    cairo_move_to(cr, 0, 12);
    cairo_line_to(cr, 0, -30);
    stroke_round(cr, k_w, pen.ink);
    arrow_head(cr, 0, -32, -M_PI / 2.0, 18, k_w, pen.ink);
}

void share_nodes(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 18, -22);
    cairo_line_to(cr, -18, 0);
    cairo_line_to(cr, 18, 22);
    stroke_round(cr, 7, pen.ink);
    circle(cr, 18, -22, 11);
    circle(cr, -18, 0, 11);
    circle(cr, 18, 22, 11);
    set_color(cr, pen.ink);
    cairo_fill(cr);
}

void save(cairo_t* cr, const Pen& pen) {
    tray(cr, pen.ink);
    cairo_move_to(cr, 0, -32);
    cairo_line_to(cr, 0, 10);
    stroke_round(cr, k_w, pen.ink);
    // The tip stops at y 12, above the tray floor at 26, so the arrow stays separate from it.
    arrow_head(cr, 0, 12, M_PI / 2.0, 18, k_w, pen.ink);
}

void eyedropper(cairo_t* cr, const Pen& pen) {
    cairo_save(cr);
    // Turned by -45 degrees, the local x axis points to the upper right: the bulb at positive x
    // ends up there and the tube's tip at the lower left.
    cairo_rotate(cr, -M_PI / 4.0);
    // Rubber bulb.
    rounded_rect(cr, 10, -12, 28, 24, 12);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    // Collar.
    rounded_rect(cr, 3, -16, 10, 32, 4);
    cairo_fill(cr);
    // Glass tube with a drop of paint inside.
    rounded_rect(cr, -30, -7, 34, 14, 7);
    set_color(cr, style::k_white);
    cairo_fill_preserve(cr);
    stroke_round(cr, 5, pen.ink);
    rounded_rect(cr, -28, -4, 16, 8, 4);
    set_color(cr, style::k_paint_blue);
    cairo_fill(cr);
    cairo_restore(cr);
    // A drop falling from the tip.
    cairo_move_to(cr, -31, 25);
    cairo_curve_to(cr, -26, 31, -26, 37, -31, 37);
    cairo_curve_to(cr, -36, 37, -36, 31, -31, 25);
    set_color(cr, style::k_paint_blue);
    cairo_fill(cr);
}

void check(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -26, 2);
    cairo_line_to(cr, -8, 20);
    cairo_line_to(cr, 27, -19);
    stroke_round(cr, k_w + 3, pen.ink);
}

void cross(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -20, -20);
    cairo_line_to(cr, 20, 20);
    cairo_move_to(cr, 20, -20);
    cairo_line_to(cr, -20, 20);
    stroke_round(cr, k_w + 3, pen.ink);
}

void chevron_left(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 9, -24);
    cairo_line_to(cr, -13, 0);
    cairo_line_to(cr, 9, 24);
    stroke_round(cr, k_w + 3, pen.ink);
}

void chevron_right(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -9, -24);
    cairo_line_to(cr, 13, 0);
    cairo_line_to(cr, -9, 24);
    stroke_round(cr, k_w + 3, pen.ink);
}

void chevron_down(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -24, -9);
    cairo_line_to(cr, 0, 13);
    cairo_line_to(cr, 24, -9);
    stroke_round(cr, k_w + 3, pen.ink);
}

void trash(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -30, -20);
    cairo_line_to(cr, 30, -20);
    stroke_round(cr, k_w, pen.ink);
    cairo_move_to(cr, -9, -21);
    cairo_line_to(cr, -7, -31);
    cairo_line_to(cr, 7, -31);
    cairo_line_to(cr, 9, -21);
    stroke_round(cr, 7, pen.ink);
    // The can narrows from 42 at the top to 34 at the base, and the ribs lean inward with it. The
    // lid above is 60 wide, so it overhangs on both sides.
    cairo_move_to(cr, -21, -12);
    cairo_line_to(cr, -17, 30);
    cairo_line_to(cr, 17, 30);
    cairo_line_to(cr, 21, -12);
    stroke_round(cr, k_w, pen.ink);
    cairo_move_to(cr, -6, -4);
    cairo_line_to(cr, -5, 20);
    cairo_move_to(cr, 6, -4);
    cairo_line_to(cr, 5, 20);
    stroke_round(cr, 6, pen.ink);
}

void star(cairo_t* cr, const Pen& pen) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 5.0;
        const double r = (i % 2 == 0) ? 33.0 : 15.0;
        const double x = r * std::cos(a);
        // Shifted down by 3 because a five-pointed star reaches less far below its centre than
        // above; the corners then run from y -30 to about 29.7.
        const double y = 3 + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void play(cairo_t* cr, const Pen& pen) {
    // The corners average to x 0.33, so the triangle's weight sits on the origin although its box
    // does not. The outline of 12 rounds the corners and adds 6 all round.
    cairo_move_to(cr, -13, -25);
    cairo_line_to(cr, 27, 0);
    cairo_line_to(cr, -13, 25);
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void plus(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 0, -24);
    cairo_line_to(cr, 0, 24);
    cairo_move_to(cr, -24, 0);
    cairo_line_to(cr, 24, 0);
    stroke_round(cr, k_w + 3, pen.ink);
}

} // namespace tools::ui_art::glyph
