/*
 * Draws the icons for colouring modes, painting tools, feedback and social symbols and three faces
 * as cairo paths around the origin, within roughly 40 units each way. Each icon is built in layers
 * from back to front, so the order of the calls decides what covers what. The pen's ink gives the
 * outlines and solid parts, while its face colour, painted on top, makes details look cut out.
 * Shifts, tilts and clips are undone before an icon returns, but the source colour and line
 * settings stay changed on the context.
 */
#include "ui_art/glyphs.h"
#include "ui_art/style.h"

#include <cmath>

namespace tools::ui_art::glyph {
namespace {

// Expects the path to be built already and uses it twice. The outline goes on second, so its inner
// half covers the edge of the fill.
void fill_stroke(cairo_t* cr, Rgba fill, Rgba ink, double width) {
    set_color(cr, fill);
    cairo_fill_preserve(cr);
    stroke_round(cr, width, ink);
}

void face_eyes(cairo_t* cr, const Pen& pen) {
    circle(cr, -13, -9, 5.5);
    circle(cr, 13, -9, 5.5);
    set_color(cr, pen.ink);
    cairo_fill(cr);
}

} // namespace

void mode_standard(cairo_t* cr, const Pen& pen) {
    const Rgba colors[] = {style::k_paint_red,  style::k_paint_yellow, style::k_paint_green,
                           style::k_paint_blue, style::k_paint_purple, style::k_paint_pink};
    for (int i = 0; i < 6; ++i) {
        // Starts at the top and goes clockwise in steps of 60 degrees: i = 0 gives (0, -22) and i
        // = 1 about (19.1, -11). Neighbouring centres are 22 apart, twice the radius, so the discs
        // touch and each outline overlaps the disc before it.
        const double a = -M_PI / 2.0 + i * M_PI / 3.0;
        circle(cr, 22 * std::cos(a), 22 * std::sin(a), 11);
        fill_stroke(cr, colors[i], pen.ink, 4);
    }
    circle(cr, 0, 0, 9);
    fill_stroke(cr, style::k_white, pen.ink, 4);
}

void mode_shades(cairo_t* cr, const Pen& pen) {
    const Rgba base = style::k_paint_red;
    const double tones[] = {0.62, 0.3, 0.0, -0.3};
    for (int i = 0; i < 4; ++i) {
        const double t = tones[i];
        // The sign picks the partner and the size is the weight: 0.62 and 0.3 mix with white, -0.3
        // mixes with the ink at 0.3, and 0.0 goes to white with no weight.
        const Rgba c = t >= 0 ? mix(base, style::k_white, t) : mix(base, style::k_ink, -t);
        // The bars start at x = -33, -16, 1 and 18, and the last ends at 33, so the row is
        // centred. The gaps of 2 disappear under the outlines, which reach 2 beyond each bar.
        rounded_rect(cr, -33 + i * 17, -28, 15, 56, 7);
        fill_stroke(cr, c, pen.ink, 4);
    }
}

void mode_mine(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, 0, 30);
    cairo_curve_to(cr, -20, 16, -34, 4, -34, -10);
    cairo_curve_to(cr, -34, -32, -8, -34, 0, -16);
    // Both lobes meet at the notch (0, -16), and the right one mirrors the left with its points
    // reversed.
    cairo_curve_to(cr, 8, -34, 34, -32, 34, -10);
    cairo_curve_to(cr, 34, 4, 20, 16, 0, 30);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_paint_pink, pen.ink, 6);
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, 0, 10);
    cairo_move_to(cr, -11, -1);
    cairo_line_to(cr, 11, -1);
    stroke_round(cr, 7, style::k_white);
}

void bucket(cairo_t* cr, const Pen& pen) {
    cairo_save(cr);
    cairo_translate(cr, -4, 2);
    cairo_rotate(cr, -0.38);
    // Handle.
    cairo_arc(cr, 0, -10, 20, M_PI, 2 * M_PI);
    stroke_round(cr, 6, pen.ink);
    // Pail.
    cairo_move_to(cr, -24, -10);
    cairo_line_to(cr, 24, -10);
    cairo_line_to(cr, 18, 26);
    cairo_line_to(cr, -18, 26);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_white, pen.ink, 7);
    ellipse(cr, 0, -10, 24, 6);
    fill_stroke(cr, style::k_paint_blue, pen.ink, 5);
    // The stream below uses untilted coordinates. The pail's right rim corner (24, -10) lands near
    // (14.6, -16.2) after the tilt and shift, and the stream is placed there by hand, so a new
    // tilt means moving it too.
    cairo_restore(cr);
    // Paint pouring out of the rim.
    cairo_move_to(cr, 18, -20);
    cairo_curve_to(cr, 30, -16, 34, -4, 32, 10);
    cairo_curve_to(cr, 38, 18, 36, 26, 30, 26);
    cairo_curve_to(cr, 24, 26, 22, 18, 27, 11);
    cairo_curve_to(cr, 28, 0, 24, -8, 16, -12);
    cairo_close_path(cr);
    set_color(cr, style::k_paint_blue);
    cairo_fill(cr);
}

void brush(cairo_t* cr, const Pen& pen) {
    cairo_save(cr);
    // The brush is laid out along the x axis and turned as a whole: the handle's end (40, 0) goes
    // to the upper right near (28.3, -28.3), the bristle tip to the lower left.
    cairo_rotate(cr, -M_PI / 4.0);
    // Handle.
    rounded_rect(cr, 0, -6, 40, 12, 6);
    fill_stroke(cr, style::k_butter, pen.ink, 5);
    // Ferrule.
    rounded_rect(cr, -12, -9, 14, 18, 3);
    fill_stroke(cr, style::k_white, pen.ink, 5);
    // Bristles dipped in paint.
    cairo_move_to(cr, -12, -9);
    cairo_curve_to(cr, -24, -10, -34, -4, -40, 0);
    cairo_curve_to(cr, -34, 4, -24, 10, -12, 9);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_paint_red, pen.ink, 5);
    cairo_restore(cr);
}

void eraser(cairo_t* cr, const Pen& pen) {
    cairo_save(cr);
    cairo_rotate(cr, -0.7);
    rounded_rect(cr, -30, -15, 60, 30, 8);
    fill_stroke(cr, style::k_white, pen.ink, 6);
    // A clip can only be narrowed, so this inner save is what lets the restore lift it again while
    // the tilt stays. The clip trims the pink rectangle's square corners to the rounded body.
    cairo_save(cr);
    rounded_rect(cr, -30, -15, 60, 30, 8);
    cairo_clip(cr);
    cairo_rectangle(cr, -30, -15, 24, 30);
    set_color(cr, style::k_paint_pink);
    cairo_fill(cr);
    cairo_restore(cr);
    // The pink band has covered the inner half of the outline at its end, so the outline is drawn
    // again.
    rounded_rect(cr, -30, -15, 60, 30, 8);
    stroke_round(cr, 6, pen.ink);
    cairo_move_to(cr, -6, -15);
    cairo_line_to(cr, -6, 15);
    stroke_round(cr, 5, pen.ink);
    cairo_restore(cr);
    // Outside the tilt, so this line under the eraser stays level.
    cairo_move_to(cr, -34, 34);
    cairo_line_to(cr, -8, 34);
    stroke_round(cr, 5, pen.ink);
}

void pattern(cairo_t* cr, const Pen& pen) {
    rounded_rect(cr, -30, -30, 60, 60, 12);
    set_color(cr, style::k_white);
    cairo_fill(cr);
    cairo_save(cr);
    rounded_rect(cr, -30, -30, 60, 60, 12);
    cairo_clip(cr);
    for (int i = -4; i <= 4; ++i) {
        // Each stripe climbs 80 units over 80, at 45 degrees. The outer ones run far past the
        // tile, as i = -4 starts at x = -104, and rely on the clip to be cut off.
        cairo_move_to(cr, i * 16 - 40, 40);
        cairo_line_to(cr, i * 16 + 40, -40);
    }
    stroke_round(cr, 5, style::k_paint_green);
    const Rgba dots[] = {style::k_paint_red, style::k_paint_yellow, style::k_paint_blue};
    int k = 0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            // Picks the four corners and the centre. Comparing the remainder with 0 also works for
            // negative sums, where C++ gives -1 for odd ones. Colours advance per dot drawn: red,
            // yellow, blue, red, yellow.
            if ((x + y) % 2 == 0) {
                circle(cr, x * 18, y * 18, 6);
                set_color(cr, dots[k++ % 3]);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
    // The frame waits until the clip is lifted, because the clip would cut off the outer half of
    // its stroke.
    rounded_rect(cr, -30, -30, 60, 60, 12);
    stroke_round(cr, 6, pen.ink);
}

void spray(cairo_t* cr, const Pen& pen) {
    // Can.
    rounded_rect(cr, -22, -10, 30, 44, 8);
    fill_stroke(cr, style::k_white, pen.ink, 6);
    rounded_rect(cr, -22, 4, 30, 14, 0);
    set_color(cr, style::k_paint_purple);
    cairo_fill(cr);
    // Repeats the can's outline over the purple band, which has square corners and runs the full
    // width of the can.
    rounded_rect(cr, -22, -10, 30, 44, 8);
    stroke_round(cr, 6, pen.ink);
    // Cap and nozzle.
    rounded_rect(cr, -15, -22, 16, 12, 3);
    fill_stroke(cr, pen.ink, pen.ink, 4);
    cairo_move_to(cr, 1, -18);
    cairo_line_to(cr, 8, -18);
    stroke_round(cr, 5, pen.ink);
    // Mist.
    const double mist[][3] = {{18, -24, 4}, {26, -14, 3.5}, {27, -30, 3.5}, {35, -22, 3},
                              {20, -36, 3}, {36, -36, 2.5}, {36, -8, 2.5}};
    for (const auto& m : mist) {
        circle(cr, m[0], m[1], m[2]);
    }
    set_color(cr, style::k_paint_purple);
    cairo_fill(cr);
}

void sticker(cairo_t* cr, const Pen& pen) {
    // A rounded card with a star, its lower right corner peeling off.
    cairo_move_to(cr, -20, -30);
    cairo_line_to(cr, 20, -30);
    cairo_curve_to(cr, 26, -30, 30, -26, 30, -20);
    cairo_line_to(cr, 30, 8);
    cairo_line_to(cr, 8, 30);
    cairo_line_to(cr, -20, 30);
    cairo_curve_to(cr, -26, 30, -30, 26, -30, 20);
    cairo_line_to(cr, -30, -20);
    cairo_curve_to(cr, -30, -26, -26, -30, -20, -30);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_white, pen.ink, 6);
    // The flap begins and ends on the card's diagonal cut, at (30, 8) and (8, 30). Both points
    // must move together with the card's outline.
    cairo_move_to(cr, 30, 8);
    cairo_curve_to(cr, 18, 8, 8, 14, 8, 30);
    cairo_curve_to(cr, 12, 20, 20, 12, 30, 8);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_peach, pen.ink, 5);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 5.0;
        // Ten points in steps of 36 degrees alternate between radius 17 and 8, which makes five
        // tips around (-4, -3). The first is the top tip at (-4, -20), the second the inner point
        // near (0.7, -9.5).
        const double r = (i % 2 == 0) ? 17.0 : 8.0;
        const double x = -4 + r * std::cos(a);
        const double y = -3 + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_stroke(cr, style::k_paint_yellow, pen.ink, 4);
}

void thumbs_up(cairo_t* cr, const Pen& pen) {
    // Cuff.
    rounded_rect(cr, -32, -4, 14, 34, 4);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    // Fist with the thumb raised.
    cairo_move_to(cr, -14, -2);
    cairo_line_to(cr, -4, -14);
    cairo_curve_to(cr, 0, -20, 0, -28, 2, -32);
    cairo_curve_to(cr, 10, -34, 14, -24, 10, -10);
    cairo_line_to(cr, 24, -10);
    cairo_curve_to(cr, 32, -10, 34, -2, 30, 4);
    cairo_curve_to(cr, 34, 10, 32, 16, 28, 18);
    cairo_curve_to(cr, 30, 24, 26, 30, 20, 30);
    cairo_line_to(cr, -14, 30);
    cairo_close_path(cr);
    fill_stroke(cr, style::k_white, pen.ink, 6);
    cairo_move_to(cr, 14, 4);
    cairo_line_to(cr, 29, 4);
    cairo_move_to(cr, 14, 18);
    cairo_line_to(cr, 27, 18);
    stroke_round(cr, 4, pen.ink);
}

void chat(cairo_t* cr, const Pen& pen) {
    cairo_move_to(cr, -18, 18);
    cairo_line_to(cr, -26, 32);
    cairo_line_to(cr, -4, 20);
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The bubble reuses the ink still set from the tail. It reaches down to y = 22 and so swallows
    // the tail's upper points at 18 and 20.
    rounded_rect(cr, -34, -28, 68, 50, 20);
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) {
        circle(cr, i * 15, -3, 5.5);
    }
    set_color(cr, pen.face);
    cairo_fill(cr);
}

void camera(cairo_t* cr, const Pen& pen) {
    rounded_rect(cr, -13, -30, 26, 14, 5);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    rounded_rect(cr, -34, -20, 68, 48, 13);
    cairo_fill(cr);
    // A disc in the face colour with a smaller ink disc on it leaves a ring 7 units wide around
    // the lens, so these fills cannot change places.
    circle(cr, 0, 4, 16);
    set_color(cr, pen.face);
    cairo_fill(cr);
    circle(cr, 0, 4, 9);
    set_color(cr, pen.ink);
    cairo_fill(cr);
    circle(cr, -3, 1, 3);
    set_color(cr, style::k_white);
    cairo_fill(cr);
    circle(cr, 24, -11, 3.5);
    set_color(cr, pen.face);
    cairo_fill(cr);
}

void people(cairo_t* cr, const Pen& pen) {
    const auto draw_person = [&](double x, double y, double s, Rgba c) {
        circle(cr, x, y - 14 * s, 11 * s);
        set_color(cr, c);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y + 24 * s);
        cairo_scale(cr, 20 * s, 20 * s);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
        set_color(cr, c);
        cairo_fill(cr);
    };
    draw_person(15, -4, 0.85, mix(pen.ink, pen.face, 0.35));
    // A face-coloured rim separates the front person from the one behind.
    cairo_save(cr);
    cairo_set_line_width(cr, 8);
    // These numbers repeat what draw_person(-9, 2, 1.0) works out below: head centre 2 - 14 = -12
    // and shoulder base 2 + 24 = 26. Moving the front person means changing both.
    circle(cr, -9, -12, 11);
    set_color(cr, pen.face);
    cairo_stroke(cr);
    cairo_translate(cr, -9, 26);
    cairo_scale(cr, 20, 20);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    // The restore brought back the earlier line width, so it is set again. Stroking before the
    // restore would have scaled the line by 20. The front person then covers the inner half and
    // leaves a rim of 4.
    cairo_set_line_width(cr, 8);
    set_color(cr, pen.face);
    cairo_stroke(cr);
    draw_person(-9, 2, 1.0, pen.ink);
}

void pin(cairo_t* cr, const Pen& pen) {
    const double cx = 0, cy = -8, r = 24, tip = 34;
    const double d = tip - cy;
    // The angle at the centre between the line to the tip and a tangent point. With r = 24 and d =
    // 42 it is about 55 degrees, so the sides leave the circle smoothly near (-19.7, 5.7) and its
    // mirror image. The tip must stay outside the circle, or acos has no result.
    const double off = std::acos(r / d);
    const double a1 = M_PI / 2.0 - off;
    const double a2 = M_PI / 2.0 + off;
    cairo_move_to(cr, cx, tip);
    cairo_line_to(cr, cx + r * std::cos(a2), cy + r * std::sin(a2));
    // Adding a full turn sends the arc the long way over the top. Closing the path then draws the
    // right side down to the tip.
    cairo_arc(cr, cx, cy, r, a2, a1 + 2.0 * M_PI);
    cairo_close_path(cr);
    set_color(cr, pen.ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    circle(cr, cx, cy, 9);
    set_color(cr, pen.face);
    cairo_fill(cr);
}

void face_happy(cairo_t* cr, const Pen& pen) {
    face_eyes(cr, pen);
    // With y pointing down, 45 to 135 degrees is the bottom of the circle, so the mouth curves up
    // at its ends. The sad face takes the top of a lower circle instead.
    cairo_arc(cr, 0, 2, 18, 0.25 * M_PI, 0.75 * M_PI);
    stroke_round(cr, 7, pen.ink);
}

void face_neutral(cairo_t* cr, const Pen& pen) {
    face_eyes(cr, pen);
    cairo_move_to(cr, -14, 16);
    cairo_line_to(cr, 14, 16);
    stroke_round(cr, 7, pen.ink);
}

void face_sad(cairo_t* cr, const Pen& pen) {
    face_eyes(cr, pen);
    cairo_arc(cr, 0, 32, 17, 1.25 * M_PI, 1.75 * M_PI);
    stroke_round(cr, 7, pen.ink);
}

} // namespace tools::ui_art::glyph
