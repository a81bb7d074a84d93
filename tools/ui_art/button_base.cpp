/*
 * Paints the round and pill buttons with cairo and wraps the round one as a catalogue entry. Each
 * button derives its geometry as fractions of the picture size, hands its outline to one shared
 * routine for shadow, lip and face, then lays gloss and glyph on top. Later layers cover earlier
 * ones, so the order of the calls is part of the look.
 */
#include "ui_art/button_base.h"

#include "ui_art/style.h"

#include <cmath>
#include <utility>

namespace tools::ui_art {
namespace {

// Traces the outline once shifted down by `lip` and again in place, since cairo_fill clears the
// path. The face then covers all of the lower copy but a crescent along the bottom edge.
void button_body(cairo_t* cr, int w, int h, const Shape& shape, double lip, Rgba face, double top,
                 double bottom) {
    const double size = std::min(w, h);
    soft_shadow(cr, shape, 0.0, lip + size * 0.02, size * 0.07, style::k_shadow);
    cairo_save(cr);
    cairo_translate(cr, 0.0, lip);
    shape(cr);
    // The path stays shifted after this restore, because cairo stores path points already
    // transformed.
    cairo_restore(cr);
    set_color(cr, style::lip_of(face));
    cairo_fill(cr);
    shape(cr);
    fill_vertical(cr, top, bottom, mix(face, style::k_white, 0.35), face);
}

} // namespace

void draw_glyph(cairo_t* cr, double cx, double cy, double box, const Glyph& glyph, const Pen& pen) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A plain round button of 168 pixels passes a box of about 131.7, so one glyph unit becomes
    // about 1.32 pixels.
    cairo_scale(cr, box / 100.0, box / 100.0);
    glyph(cr, pen);
    cairo_restore(cr);
}

void round_button(cairo_t* cr, int w, int h, ButtonLook look, const Glyph& glyph, bool ring) {
    const double size = std::min(w, h);
    const double cx = w / 2.0;
    // At 168 pixels without a ring, r is 67.2 and the lip about 6, so the face spans 11.8 to 146.2
    // and the lip ends near 152.2. A ring needs the smaller radius to fit in the picture.
    const double r = size * (ring ? 0.37 : 0.40);
    const double cy = h / 2.0 - size * 0.03;
    const double lip = r * 0.09;
    const Shape shape = [=](cairo_t* c) { circle(c, cx, cy, r); };
    button_body(cr, w, h, shape, lip, look.face, cy - r, cy + r);

    // Highlight on the upper left.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.34, cy - r * 0.56);
    cairo_rotate(cr, -0.45);
    ellipse(cr, 0, 0, r * 0.30, r * 0.12);
    cairo_restore(cr);
    set_color(cr, fade(style::k_white, 0.55));
    cairo_fill(cr);

    if (ring) {
        // Centred half a lip below the face, so the gap above the face equals the gap below the
        // lip.
        circle(cr, cx, cy + lip / 2.0, r + size * 0.07);
        cairo_set_line_width(cr, size * 0.045);
        set_color(cr, style::k_accent);
        cairo_stroke(cr);
    }
    draw_glyph(cr, cx, cy, r * 2.0 * 0.98, glyph, Pen{look.ink, look.face});
}

void pill_button(cairo_t* cr, int w, int h, ButtonLook look, const Glyph& glyph) {
    // For 440 x 150 the body is 120 high from y = 9 and the lip ends at 138.6. The disc ends at x
    // = 125.6, before the gloss starts at 137.6.
    const double body_h = h * 0.80;
    const double x = w * 0.04;
    const double y = h * 0.06;
    const double bw = w - 2 * x;
    const double lip = body_h * 0.08;
    const Shape shape = [=](cairo_t* c) { rounded_rect(c, x, y, bw, body_h, body_h / 2.0); };
    button_body(cr, w, h, shape, lip, look.face, y, y + body_h);

    // A soft gloss along the top, right of the glyph disc.
    rounded_rect(cr, x + body_h * 1.0, y + body_h * 0.10, bw - body_h * 1.35, body_h * 0.16,
                 body_h * 0.08);
    set_color(cr, fade(style::k_white, 0.35));
    cairo_fill(cr);

    const double disc_r = body_h * 0.40;
    const double dcx = x + body_h / 2.0;
    const double dcy = y + body_h / 2.0;
    circle(cr, dcx, dcy, disc_r);
    set_color(cr, fade(style::k_white, 0.45));
    cairo_fill(cr);
    draw_glyph(cr, dcx, dcy, disc_r * 2.0 * 1.25, glyph, Pen{look.ink, look.face});
}

Asset round_asset(std::string path, int size, ButtonLook look, Glyph glyph, std::string purpose,
                  std::string used_by, bool ring) {
    Asset a;
    a.path = std::move(path);
    a.width = size;
    a.height = size;
    a.purpose = std::move(purpose);
    a.used_by = std::move(used_by);
    // The closure holds its own look and glyph, as it runs after this function's parameters are
    // gone.
    a.draw = [look, glyph = std::move(glyph), ring](cairo_t* cr, int w, int h) {
        round_button(cr, w, h, look, glyph, ring);
    };
    return a;
}

} // namespace tools::ui_art
