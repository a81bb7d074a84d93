// Decorations: the four corner ornaments that frame every screen, the navigation dots of the
// palette pages, and the app icon.

#include "ui_art/catalogue.h"
#include "ui_art/glyphs.h"
#include "ui_art/style.h"

#include <array>
#include <cmath>

namespace tools::ui_art {
namespace {

using namespace style;

// Drawn along its own x axis, from the base at (x, y) to the tip at `len`, then turned by `angle`
// in radians, clockwise on screen because y points down. The control points bulge each side by
// about 0.23 of the length, so a leaf of 40 is some 19 wide.
void leaf(cairo_t* cr, double x, double y, double angle, double len, Rgba c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.32, 0, 0);
    cairo_close_path(cr);
    set_color(cr, c);
    // Keeps the outline for the stroke, which then clears it so that the midrib starts on an empty
    // path.
    cairo_fill_preserve(cr);
    stroke_round(cr, 3, fade(k_ink, 0.55));
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.8, 0);
    stroke_round(cr, 2.5, fade(k_ink, 0.4));
    cairo_restore(cr);
}

// Petal centres lie 0.62 r out with radius 0.5 r, so the flower reaches 1.12 r, about 36 for r =
// 32. Each petal is outlined before the next is laid over it, and the centre goes last to cover
// their inner ends.
void flower(cairo_t* cr, double x, double y, double r, Rgba petals) {
    for (int i = 0; i < 5; ++i) {
        // Starts straight up, as y points down, and steps by 72 degrees.
        const double a = -M_PI / 2.0 + i * 2.0 * M_PI / 5.0;
        circle(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.5);
        set_color(cr, petals);
        cairo_fill_preserve(cr);
        stroke_round(cr, 3, fade(k_ink, 0.55));
    }
    circle(cr, x, y, r * 0.36);
    set_color(cr, k_paint_yellow);
    cairo_fill_preserve(cr);
    stroke_round(cr, 3, fade(k_ink, 0.55));
}

// The ornament for the top-left corner; the other corners are its mirror images.
void corner_ornament(cairo_t* cr, int w, int h) {
    (void)h;
    // The coordinates below are laid out on a 260-unit square and scaled by the width alone, so
    // the picture has to be square.
    const double s = w / 260.0;
    cairo_scale(cr, s, s);
    // A soft scalloped blob hugging the corner.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 170, 0);
    cairo_curve_to(cr, 172, 40, 140, 50, 130, 78);
    cairo_curve_to(cr, 118, 110, 96, 106, 80, 128);
    cairo_curve_to(cr, 60, 152, 40, 170, 0, 172);
    cairo_close_path(cr);
    set_color(cr, k_peach);
    cairo_fill(cr);
    // A smaller blob in a deeper tone, ending at 118 along both edges where the first ends at 170
    // and 172, which leaves a band of plain peach showing.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 118, 0);
    cairo_curve_to(cr, 118, 30, 96, 40, 80, 60);
    cairo_curve_to(cr, 64, 80, 40, 112, 0, 118);
    cairo_close_path(cr);
    set_color(cr, mix(k_peach, k_accent, 0.25));
    cairo_fill(cr);
    // A vine along the blob's edge, with leaves, a flower and paint dots.
    cairo_move_to(cr, 232, 14);
    // The two curves meet at (120, 140) with nearly the same slope, so the vine bends there
    // without a kink; the flower is later drawn over that spot.
    cairo_curve_to(cr, 190, 40, 180, 120, 120, 140);
    cairo_curve_to(cr, 70, 158, 40, 190, 14, 232);
    stroke_round(cr, 5, fade(k_ink, 0.55));
    leaf(cr, 200, 34, -2.3, 40, k_mint);
    leaf(cr, 182, 92, 2.6, 42, k_mint);
    leaf(cr, 92, 182, -0.9, 42, k_mint);
    leaf(cr, 34, 200, 0.7, 40, k_mint);
    flower(cr, 128, 138, 32, k_rose);
    // The first two dots cap the ends of the vine. The others are mirrored across the corner's
    // diagonal, like (196, 150) and (150, 196), or lie on it.
    const struct {
        double x, y, r;
        Rgba c;
    } dots[] = {{232, 14, 8, k_paint_yellow},  {14, 232, 8, k_paint_blue},
                {196, 150, 6, k_paint_purple}, {150, 196, 6, k_paint_green},
                {48, 48, 9, k_white},          {86, 30, 5, k_white},
                {30, 86, 5, k_white}};
    for (const auto& d : dots) {
        circle(cr, d.x, d.y, d.r);
        set_color(cr, d.c);
        cairo_fill(cr);
    }
}

Asset ornament(const char* name, bool flip_x, bool flip_y, const char* node) {
    Asset a;
    a.path = std::string("ornaments/") + name + ".png";
    a.width = 260;
    a.height = 260;
    a.purpose = std::string("corner ornament (") + node + ")";
    a.used_by = "every screen's corners";
    // Captures the flags by value because the drawing runs after this function has returned.
    a.draw = [flip_x, flip_y](cairo_t* cr, int w, int h) {
        // Moving the origin to the far edge before the negative scale maps x to w - x: at width
        // 260 the vine's end at 232 lands on 28. Without the move the mirrored art would fall
        // outside the surface.
        cairo_translate(cr, flip_x ? w : 0, flip_y ? h : 0);
        cairo_scale(cr, flip_x ? -1 : 1, flip_y ? -1 : 1);
        corner_ornament(cr, w, h);
    };
    return a;
}

// The app icon, full bleed (the stores and launchers cut their own mask): a flower on warm
// paper, half coloured in, with a brush adding the next colour.
void app_icon(cairo_t* cr, int w, int h) {
    // Everything below is in units of a 1024 grid; at size 512 the scale is 0.5, so a 40-unit line
    // comes out 20 pixels wide.
    const double s = w / 1024.0;
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, 1024, 1024);
    fill_vertical(cr, 0, 1024, hex(0xffe6b8), hex(0xffc7a6));
    cairo_pattern_t* glow = cairo_pattern_create_radial(470, 430, 40, 470, 430, 560);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0.0);
    // The gradient fill cleared the first rectangle, so the full area is laid down again for the
    // glow.
    cairo_rectangle(cr, 0, 0, 1024, 1024);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    (void)h;

    // Flower: six petals, five of them painted, one still white.
    const double cx = 470, cy = 440, pr = 150, pd = 175;
    // Index 2, the white petal, sits at 30 degrees, centred near (622, 528) at the lower right,
    // which is where the dab of paint falls.
    const Rgba petals[] = {k_paint_red,  k_paint_yellow, k_white,
                           k_paint_blue, k_paint_purple, k_paint_green};
    // All six circles form one path, so they fill as a single silhouette and the shadow does not
    // darken where petals overlap.
    const Shape flower_shadow = [=](cairo_t* c) {
        for (int i = 0; i < 6; ++i) {
            const double a = -M_PI / 2.0 + i * M_PI / 3.0;
            circle(c, cx + std::cos(a) * pd, cy + std::sin(a) * pd, pr);
        }
    };
    soft_shadow(cr, flower_shadow, 0, 22, 40, hex(0x5b3a31, 0.22));
    // The heavy outlines need their own pass before any petal is filled. The fills then cover
    // whatever falls inside the flower, leaving 20 units of ink around the outside but only the
    // 22-unit line between petals.
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 3.0;
        circle(cr, cx + std::cos(a) * pd, cy + std::sin(a) * pd, pr);
        set_color(cr, k_ink);
        cairo_set_line_width(cr, 40);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 3.0;
        const double px = cx + std::cos(a) * pd, py = cy + std::sin(a) * pd;
        circle(cr, px, py, pr);
        set_color(cr, petals[i]);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 22);
        set_color(cr, k_ink);
        cairo_stroke(cr);
        // A light catch on each petal.
        ellipse(cr, px - pr * 0.3, py - pr * 0.38, pr * 0.28, pr * 0.14);
        set_color(cr, fade(k_white, 0.45));
        cairo_fill(cr);
    }
    circle(cr, cx, cy, 120);
    set_color(cr, k_ink);
    cairo_set_line_width(cr, 40);
    // Half of the 40-unit stroke lies inside the circle and is covered by the fill that follows,
    // leaving a 20-unit ring.
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xfff1d6));
    cairo_fill(cr);
    // A smile in the middle.
    circle(cr, cx - 40, cy - 20, 16);
    circle(cr, cx + 40, cy - 20, 16);
    set_color(cr, k_ink);
    cairo_fill(cr);
    // With y pointing down, 36 to 144 degrees is the lower part of the circle, so the mouth curves
    // upwards at its ends.
    cairo_arc(cr, cx, cy + 4, 48, 0.2 * M_PI, 0.8 * M_PI);
    stroke_round(cr, 16, k_ink);

    // A first dab of paint on the white petal, and the brush that put it there, coming in
    // from the lower right.
    cairo_save(cr);
    cairo_translate(cr, 668, 598);
    cairo_rotate(cr, 0.785);
    ellipse(cr, 0, 0, 62, 40);
    // Restoring resets the matrix but keeps the path, so the tilted ellipse is still there to
    // fill.
    cairo_restore(cr);
    set_color(cr, k_paint_pink);
    cairo_fill(cr);
    cairo_save(cr);
    // The brush is drawn lying along x, bristles towards negative x and handle towards positive.
    // Turned by about 45 degrees, its tip at -150 lands near (694, 624), inside the dab.
    cairo_translate(cr, 800, 730);
    cairo_rotate(cr, 0.785);
    const Shape brush_body = [](cairo_t* c) { rounded_rect(c, -40, -34, 330, 68, 34); };
    // The offset turns with the brush: (10, 18) becomes roughly (-6, 20) in icon units, so the
    // shadow still falls almost straight down.
    soft_shadow(cr, brush_body, 10, 18, 30, hex(0x5b3a31, 0.25));
    // Each part is an ink shape with a smaller coloured one on top, here inset by 10 units to form
    // the outline. The metal band follows the handle because it covers the handle's near end.
    rounded_rect(cr, 40, -30, 300, 60, 30);
    set_color(cr, k_ink);
    cairo_fill(cr);
    rounded_rect(cr, 50, -20, 280, 40, 20);
    set_color(cr, hex(0xffd166));
    cairo_fill(cr);
    rounded_rect(cr, -10, -42, 70, 84, 14);
    set_color(cr, k_ink);
    cairo_fill(cr);
    rounded_rect(cr, 0, -32, 50, 64, 8);
    set_color(cr, hex(0xe9e3dc));
    cairo_fill(cr);
    cairo_move_to(cr, 0, -42);
    cairo_curve_to(cr, -70, -46, -120, -20, -150, 0);
    cairo_curve_to(cr, -120, 20, -70, 46, 0, 42);
    cairo_close_path(cr);
    set_color(cr, k_ink);
    cairo_fill(cr);
    cairo_move_to(cr, -6, -28);
    cairo_curve_to(cr, -60, -30, -100, -14, -124, 0);
    cairo_curve_to(cr, -100, 14, -60, 30, -6, 28);
    cairo_close_path(cr);
    set_color(cr, k_paint_pink);
    cairo_fill(cr);
    cairo_restore(cr);

    // Sparkles.
    for (const auto& p : {std::array<double, 3>{820, 200, 40}, std::array<double, 3>{180, 840, 30},
                          std::array<double, 3>{880, 420, 22}}) {
        cairo_save(cr);
        cairo_translate(cr, p[0], p[1]);
        const double r = p[2];
        cairo_move_to(cr, 0, -r);
        // Both control points of a side coincide close to the centre, which pulls the side inwards
        // and leaves four sharp points.
        cairo_curve_to(cr, r * 0.12, -r * 0.12, r * 0.12, -r * 0.12, r, 0);
        cairo_curve_to(cr, r * 0.12, r * 0.12, r * 0.12, r * 0.12, 0, r);
        cairo_curve_to(cr, -r * 0.12, r * 0.12, -r * 0.12, r * 0.12, -r, 0);
        cairo_curve_to(cr, -r * 0.12, -r * 0.12, -r * 0.12, -r * 0.12, 0, -r);
        cairo_close_path(cr);
        set_color(cr, k_white);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

} // namespace

void add_decorations(Catalogue& out) {
    // The first flag mirrors the top-left art to the right, the second to the bottom.
    out.push_back(ornament("corner_top_left", false, false, "coska_goreLevo"));
    out.push_back(ornament("corner_top_right", true, false, "coska_goreDesno"));
    out.push_back(ornament("corner_bottom_left", false, true, "coska_doleLevo"));
    out.push_back(ornament("corner_bottom_right", true, true, "coska_doleDesno"));

    Asset idle;
    idle.path = "dots/dot.png";
    idle.width = 44;
    idle.height = 44;
    idle.purpose = "navigation dot, idle look";
    idle.used_by = "paint screen, palette pages (Navigation)";
    idle.draw = [](cairo_t* cr, int w, int h) {
        // The 3-unit line straddles the edge, so the dot reaches 12.5 from the centre, smaller
        // than the current page's 17.
        circle(cr, w / 2.0, h / 2.0, 11);
        set_color(cr, fade(k_white, 0.95));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        set_color(cr, fade(k_ink, 0.35));
        cairo_stroke(cr);
    };
    out.push_back(idle);
    Asset current;
    current.path = "dots/dot_current.png";
    current.width = 44;
    current.height = 44;
    current.purpose = "navigation dot, current page";
    current.used_by = "paint screen, palette pages (Navigation)";
    current.draw = [](cairo_t* cr, int w, int h) {
        // The accent disc of radius 13 goes over this one, leaving a white rim 4 wide.
        circle(cr, w / 2.0, h / 2.0, 17);
        set_color(cr, k_white);
        cairo_fill(cr);
        circle(cr, w / 2.0, h / 2.0, 13);
        set_color(cr, k_accent);
        cairo_fill(cr);
    };
    out.push_back(current);
}

void add_app_icon(Catalogue& out) {
    // Each size is drawn afresh by app_icon, which scales its shapes to the width, so neither is a
    // resampled copy of the other.
    for (int size : {512, 1024}) {
        Asset a;
        a.path = "app_icon/icon_" + std::to_string(size) + ".png";
        a.width = size;
        a.height = size;
        a.purpose = "app icon, full bleed";
        a.used_by = "store listing and launcher";
        a.draw = app_icon;
        out.push_back(a);
    }
}

} // namespace tools::ui_art
