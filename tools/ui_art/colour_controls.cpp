// The colour controls: the colour wheel of the colour picker (hue by angle, saturation by
// radius, fully opaque inside and fully transparent outside the disc, because the picker
// ignores samples whose alpha is 0.1 or less), the gradient bars that the scene tints with a
// colour, the knobs that ride on them, the white sprites the scene tints to show the chosen
// colour, and the eyedropper's loupe.

#include "ui_art/catalogue.h"
#include "ui_art/style.h"

#include <algorithm>
#include <cmath>

namespace tools::ui_art {
namespace {

using namespace style;

// Hue (0..1, red at 0), saturation and value to RGB.
Rgba hsv(double h, double s, double v) {
    h = (h - std::floor(h)) * 6.0;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

// Writes the wheel pixel by pixel: every pixel inside the disc is the exact colour of its
// angle and radius (its alpha only falls off across the last pixel of the edge), every pixel
// outside is fully transparent.
void color_wheel(cairo_t* cr, int w, int h) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const double cx = w / 2.0, cy = h / 2.0;
    const double radius = std::min(w, h) / 2.0 - 6.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double coverage = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            if (coverage <= 0.0) {
                row[x] = 0;
                continue;
            }
            // Counter-clockwise from the right, as on a colour circle with y up.
            const double hue = std::atan2(-dy, dx) / (2.0 * M_PI);
            const Rgba c = hsv(hue, std::min(1.0, d / radius), 1.0);
            const auto a = static_cast<std::uint32_t>(std::lround(coverage * 255.0));
            const auto ch = [a](double v) {
                return static_cast<std::uint32_t>(std::lround(v * 255.0)) * a / 255;
            };
            row[x] = (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

void pill_path(cairo_t* cr, double x, double y, double w, double h) {
    rounded_rect(cr, x, y, w, h, h / 2.0);
}

// The tintable bar: white over its left half, then white to black, so that tinted with a
// colour it runs colour, colour, black.
void bar_base(cairo_t* cr, int w, int h) {
    pill_path(cr, 0.5, 0.5, w - 1.0, h - 1.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The untinted layer laid over the bar: opaque white at the left fading out by the middle,
// so that bar and layer together run white, colour, black.
void bar_light(cairo_t* cr, int w, int h) {
    pill_path(cr, 0.5, 0.5, w - 1.0, h - 1.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The rim and shadow drawn under a bar of `bar_w` x `bar_h` centred in the picture.
void bar_track(cairo_t* cr, int w, int h, int bar_w, int bar_h) {
    const double x = (w - bar_w) / 2.0 - 8, y = (h - bar_h) / 2.0 - 8;
    const Shape s = [=](cairo_t* c) { pill_path(c, x, y, bar_w + 16, bar_h + 16); };
    soft_shadow(cr, s, 0, 5, 10, k_shadow);
    s(cr);
    set_color(cr, k_white);
    cairo_fill(cr);
    pill_path(cr, x + 4, y + 4, bar_w + 8, bar_h + 8);
    set_color(cr, mix(k_cream, k_ink, 0.08));
    cairo_fill(cr);
}

// A white ring with an ink outline and a clear middle, through which the colour shows.
void ring_knob(cairo_t* cr, int w, int h, double r, double band) {
    const double cx = w / 2.0, cy = h / 2.0 - 1;
    const Shape s = [=](cairo_t* c) {
        circle(c, cx, cy, r + band / 2);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, r - band / 2, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    soft_shadow(cr, s, 0, 3, 6, hex(0x000000, 0.35));
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, band + 4);
    set_color(cr, k_ink);
    cairo_stroke(cr);
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, band);
    set_color(cr, k_white);
    cairo_stroke(cr);
}

// A drop-shaped frame: a round window of radius `r` centred at (cx, cy) with a point towards
// (px, py). The window is left clear.
void drop_frame(cairo_t* cr, double cx, double cy, double r, double px, double py) {
    const double d = std::hypot(px - cx, py - cy);
    const double dir = std::atan2(py - cy, px - cx);
    const double outer = r + 14;
    const double off = std::acos(outer / d);
    const Shape body = [=](cairo_t* c) {
        cairo_move_to(c, px, py);
        cairo_arc(c, cx, cy, outer, dir + off, dir - off + 2 * M_PI);
        cairo_close_path(c);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, r, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    soft_shadow(cr, body, 0, 5, 10, k_shadow);
    body(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    set_color(cr, k_white);
    cairo_fill(cr);
    circle(cr, cx, cy, r + 1);
    cairo_set_line_width(cr, 3);
    set_color(cr, fade(k_ink, 0.35));
    cairo_stroke(cr);
}

void white_disc(cairo_t* cr, int w, int h, bool rim) {
    const double r = std::min(w, h) / 2.0 - 2;
    circle(cr, w / 2.0, h / 2.0, r);
    set_color(cr, k_white);
    cairo_fill(cr);
    if (rim) {
        circle(cr, w / 2.0, h / 2.0, r - 3);
        cairo_set_line_width(cr, 4);
        set_color(cr, hex(0xd8d8d8));
        cairo_stroke(cr);
    }
}

} // namespace

void add_color_controls(Catalogue& out) {
    const std::string picker = "colour picker dialog";
    const std::string shades = "paint screen, shade slider panel";
    out.push_back(make("wheel/colour_wheel.png", 512, 512,
                       "colour wheel: hue by angle (red to the right, counter-clockwise), "
                       "saturation by radius, white at the centre (colorPaleta)",
                       picker, color_wheel));
    out.push_back(
        make("wheel/wheel_rim.png", 560, 560, "white rim and shadow laid under the colour wheel",
             picker, [](cairo_t* cr, int w, int h) {
                 const Shape s = [=](cairo_t* c) { circle(c, w / 2.0, h / 2.0 - 2, w / 2.0 - 16); };
                 soft_shadow(cr, s, 0, 6, 12, k_shadow);
                 s(cr);
                 set_color(cr, k_white);
                 cairo_fill(cr);
             }));
    out.push_back(make("wheel/knob.png", 84, 84, "the wheel's knob (ColorPicker)", picker,
                       [](cairo_t* cr, int w, int h) { ring_knob(cr, w, h, 26, 10); }));
    out.push_back(make("wheel/gradient_bar.png", 840, 88,
                       "gradient bar, tinted with the hue: hue over the left half, then to "
                       "black (gradient)",
                       picker, bar_base));
    out.push_back(make("wheel/gradient_bar_light.png", 840, 88,
                       "untinted white fade laid over the gradient bar's left half, so the bar "
                       "runs white, hue, black",
                       picker, bar_light));
    out.push_back(make("wheel/gradient_track.png", 880, 128, "rim under the gradient bar", picker,
                       [](cairo_t* cr, int w, int h) { bar_track(cr, w, h, 840, 88); }));
    out.push_back(make("wheel/shade_bar.png", 900, 72,
                       "shade bar, tinted with the current colour (color_shade_gradient)", shades,
                       bar_base));
    out.push_back(make("wheel/shade_bar_light.png", 900, 72,
                       "untinted white fade over the shade bar's left half", shades, bar_light));
    out.push_back(make("wheel/shade_track.png", 940, 112, "rim under the shade bar", shades,
                       [](cairo_t* cr, int w, int h) { bar_track(cr, w, h, 900, 72); }));
    out.push_back(make("wheel/slider_knob.png", 104, 104,
                       "knob of the gradient and shade bars (MoveSlider, "
                       "color-shade-thumb-drag)",
                       picker + "; " + shades,
                       [](cairo_t* cr, int w, int h) { ring_knob(cr, w, h, 34, 14); }));
    out.push_back(make(
        "wheel/magnifier.png", 160, 200,
        "magnifier that rides above the shade knob (krug); the small colour "
        "circle shows through its window",
        shades, [](cairo_t* cr, int w, int) { drop_frame(cr, w / 2.0, 72, 52, w / 2.0, 188); }));

    const std::string tint = "tinted with the chosen colour by the scene";
    out.push_back(make("tint/circle_small.png", 104, 104, "small colour circle (zaBojuKrugMali)",
                       picker + "; " + shades + "; " + tint,
                       [](cairo_t* cr, int w, int h) { white_disc(cr, w, h, false); }));
    out.push_back(make("tint/circle_large.png", 160, 160, "large colour circle (zaBojuKrugVeci)",
                       picker + "; " + shades + "; " + tint,
                       [](cairo_t* cr, int w, int h) { white_disc(cr, w, h, true); }));
    out.push_back(make("tint/active_bg.png", 220, 220, "active-colour tile (color_bg_active)",
                       "paint screen, colour picker; " + tint, [](cairo_t* cr, int w, int h) {
                           const Shape s = [=](cairo_t* c) {
                               rounded_rect(c, 12, 10, w - 24, h - 26, 48);
                           };
                           soft_shadow(cr, s, 0, 5, 10, hex(0x000000, 0.25));
                           s(cr);
                           set_color(cr, k_white);
                           cairo_fill(cr);
                       }));
    out.push_back(make("tint/active_mid.png", 160, 160,
                       "middle disc of the active-colour tile (color_bg_active_mid)",
                       picker + "; " + tint,
                       [](cairo_t* cr, int w, int h) { white_disc(cr, w, h, false); }));
    out.push_back(make("tint/half_circle_top.png", 200, 100,
                       "upper half of the active-colour indicator (shade_half_circle_top)",
                       "paint screen; " + tint, [](cairo_t* cr, int w, int h) {
                           cairo_arc(cr, w / 2.0, h, w / 2.0 - 2, M_PI, 2 * M_PI);
                           cairo_close_path(cr);
                           set_color(cr, k_white);
                           cairo_fill(cr);
                       }));
    out.push_back(make("tint/half_circle_bottom.png", 200, 100,
                       "lower half of the active-colour indicator (shade_half_circle_bottom)",
                       "paint screen; " + tint, [](cairo_t* cr, int w, int) {
                           cairo_arc(cr, w / 2.0, 0, w / 2.0 - 2, 0, M_PI);
                           cairo_close_path(cr);
                           set_color(cr, hex(0xe6e6e6));
                           cairo_fill(cr);
                       }));

    out.push_back(make("eyedropper/loupe.png", 190, 240,
                       "the eyedropper's loupe frame, pointing up at the finger (pipetaKrug)",
                       "paint screen, eyedropper", [](cairo_t* cr, int w, int) {
                           drop_frame(cr, w / 2.0, 150, 66, w / 2.0, 10);
                       }));
    out.push_back(make("eyedropper/loupe_fill.png", 136, 136,
                       "colour disc inside the loupe (pipetaKrug child 2)",
                       "paint screen, eyedropper; " + tint,
                       [](cairo_t* cr, int w, int h) { white_disc(cr, w, h, false); }));
    out.push_back(make("eyedropper/loupe_ring.png", 136, 136,
                       "inner ring of the loupe, a darker echo of the colour (pipetaKrug child 3)",
                       "paint screen, eyedropper; " + tint, [](cairo_t* cr, int w, int h) {
                           circle(cr, w / 2.0, h / 2.0, w / 2.0 - 8);
                           cairo_set_line_width(cr, 10);
                           set_color(cr, hex(0xb0b0b0));
                           cairo_stroke(cr);
                       }));
}

} // namespace tools::ui_art
