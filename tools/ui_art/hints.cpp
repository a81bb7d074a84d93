// Tutorial hints: a friendly cartoon hand showing each gesture (tap, pinch, swipe sideways,
// up and down, hold), with accent-coloured motion marks, plus the caption box and the two
// tutorial badges.

#include "ui_art/button_base.h"
#include "ui_art/style.h"

#include <array>
#include <cmath>
#include <vector>

namespace tools::ui_art {
namespace {

using namespace style;

constexpr Rgba k_skin = hex(0xfff1e4);
constexpr Rgba k_skin_shade = hex(0xf6d9c4);
constexpr double k_outline = 6.0; // outline width in hand units

// A line from the first point to the second, thickened by r, with round ends that reach r past
// both points. For fingers the second point must be the tip, since the nail and the placement of
// the hand start from it.
struct Capsule {
    double x0, y0, x1, y1, r;
};

void capsule_path(cairo_t* cr, const Capsule& c) {
    const double a = std::atan2(c.y1 - c.y0, c.x1 - c.x0);
    cairo_new_sub_path(cr);
    // Each cap is a half circle, and cairo adds the straight sides by joining one arc to the next.
    // For an upright finger a is -90 degrees, so this arc runs from -180 to 0 over the tip.
    cairo_arc(cr, c.x1, c.y1, c.r, a - M_PI / 2.0, a + M_PI / 2.0);
    cairo_arc(cr, c.x0, c.y0, c.r, a + M_PI / 2.0, a + 3.0 * M_PI / 2.0);
    cairo_close_path(cr);
}

// The first finger gets the nail and is the one aimed at the target, so fingers must not be empty.
// Knuckles may be, and the creases are then left out.
struct HandShape {
    std::vector<Capsule> fingers;                // extended fingers and thumb
    std::vector<std::array<double, 3>> knuckles; // curled fingers: x, y, radius
    double palm_x, palm_y, palm_w, palm_h;
};

// The pointing hand: index finger up, the other fingers curled, thumb along the side.
HandShape pointing_hand() {
    HandShape h;
    h.fingers = {{0, -20, 0, -80, 14}, {-18, 10, -38, -12, 11.5}};
    h.knuckles = {{21, -25, 12.5}, {38, -18, 11.5}, {51, -7, 10}};
    h.palm_x = -22;
    h.palm_y = -30;
    h.palm_w = 76;
    h.palm_h = 74;
    return h;
}

// The pinching hand: thumb and index finger spread apart.
HandShape pinching_hand() {
    HandShape h;
    h.fingers = {{8, -22, 34, -80, 12.5}, {-8, 2, -52, -44, 12}};
    h.knuckles = {{28, -22, 12}, {44, -12, 11}, {54, 2, 10}};
    h.palm_x = -22;
    h.palm_y = -28;
    h.palm_w = 80;
    h.palm_h = 72;
    return h;
}

// Only adds overlapping pieces to the path and paints nothing. Stroking, filling and clipping each
// use the path up, so draw_hand builds it anew for each.
void hand_silhouette(cairo_t* cr, const HandShape& h) {
    for (const auto& f : h.fingers) {
        capsule_path(cr, f);
    }
    for (const auto& k : h.knuckles) {
        circle(cr, k[0], k[1], k[2]);
    }
    rounded_rect(cr, h.palm_x, h.palm_y, h.palm_w, h.palm_h, 26);
}

// Draws a hand in hand units (about -60..60 across, -100..75 down) at the current origin.
void draw_hand(cairo_t* cr, const HandShape& h) {
    // Outline: the silhouette stroked wide, then filled over, leaves one clean outer contour.
    hand_silhouette(cr, h);
    // A stroke is centred on its path, so 12 units leave 6 outside. The inner 6, and the lines
    // where the pieces cross, vanish under the skin fill.
    cairo_set_line_width(cr, k_outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, k_ink);
    cairo_stroke(cr);
    hand_silhouette(cr, h);
    set_color(cr, k_skin);
    // The pieces overlap, and the even-odd rule would leave holes there. The clip for the shading
    // below depends on the same rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);

    // Shading on the right of the palm.
    cairo_save(cr);
    hand_silhouette(cr, h);
    cairo_clip(cr);
    // The ellipse is centred 4 units beyond the palm's right edge, so only its left part shows
    // inside the clip. For the pointing hand the centre is (58, 14.4) and the shade starts at x =
    // 32.
    ellipse(cr, h.palm_x + h.palm_w + 4, h.palm_y + h.palm_h * 0.6, 26, 44);
    set_color(cr, k_skin_shade);
    cairo_fill(cr);
    cairo_restore(cr);

    // Creases between the curled fingers.
    for (std::size_t i = 0; i + 1 < h.knuckles.size(); ++i) {
        const auto& a = h.knuckles[i];
        const auto& b = h.knuckles[i + 1];
        const double mx = (a[0] + b[0]) / 2.0;
        const double my = (a[1] + b[1]) / 2.0;
        cairo_move_to(cr, mx - 1, my + 4);
        cairo_line_to(cr, mx - 4, my + 13);
    }
    stroke_round(cr, 4, k_ink);

    // A nail on the first finger.
    const Capsule& f = h.fingers.front();
    const double a = std::atan2(f.y1 - f.y0, f.x1 - f.x0);
    cairo_save(cr);
    cairo_translate(cr, f.x1 - std::cos(a) * 2, f.y1 - std::sin(a) * 2);
    // Turns the long axis of the nail along the finger. An upright finger has a = -90 degrees,
    // which gives no turn at all.
    cairo_rotate(cr, a + M_PI / 2.0);
    ellipse(cr, 0, 0, 6.5, 8);
    cairo_restore(cr);
    set_color(cr, hex(0xf9cfc6));
    cairo_fill(cr);

    // Sleeve.
    rounded_rect(cr, h.palm_x + 6, h.palm_y + h.palm_h - 4, h.palm_w - 8, 34, 10);
    cairo_set_line_width(cr, k_outline * 2);
    set_color(cr, k_ink);
    cairo_stroke_preserve(cr);
    set_color(cr, k_accent);
    cairo_fill(cr);
    rounded_rect(cr, h.palm_x + 14, h.palm_y + h.palm_h + 4, h.palm_w - 24, 6, 3);
    set_color(cr, fade(k_white, 0.45));
    cairo_fill(cr);
}

// Places the hand so that the tip of its first finger lands on (tx, ty) of the picture.
void hand_at_tip(cairo_t* cr, const HandShape& h, double tx, double ty, double scale, double tilt) {
    const Capsule& f = h.fingers.front();
    const double a = std::atan2(f.y1 - f.y0, f.x1 - f.x0);
    // The visible tip lies one radius beyond the capsule's end point: for the pointing hand (0,
    // -80) and radius 14 give (0, -94).
    const double tip_x = f.x1 + std::cos(a) * f.r;
    const double tip_y = f.y1 + std::sin(a) * f.r;
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, tilt);
    // Cairo applies the latest transformation to points first, so the tip moves to the origin, is
    // turned and scaled there, and then goes to (tx, ty). That keeps it on the target whatever the
    // tilt or scale.
    cairo_translate(cr, -tip_x, -tip_y);
    draw_hand(cr, h);
    cairo_restore(cr);
}

void ripple(cairo_t* cr, double x, double y, double r, double width, double alpha) {
    circle(cr, x, y, r);
    cairo_set_line_width(cr, width);
    set_color(cr, fade(k_accent, alpha));
    cairo_stroke(cr);
}

// A thick accent arrow from (x0, y0) to (x1, y1), with an optional head at the start too.
void motion_arrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool both) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    // The shaft stops 10 units short of each end that has a head, so its thick end does not stick
    // out past the point.
    const double inset = 10;
    cairo_move_to(cr, x0 + (both ? std::cos(a) * inset : 0), y0 + (both ? std::sin(a) * inset : 0));
    cairo_line_to(cr, x1 - std::cos(a) * inset, y1 - std::sin(a) * inset);
    // The white layer is finished, heads included, before the accent layer starts. The widths 22
    // and 12 leave a white edge of 5 on each side of the shaft.
    stroke_round(cr, 22, k_white);
    glyph::arrow_head(cr, x1, y1, a, 30, 22, k_white);
    if (both) {
        glyph::arrow_head(cr, x0, y0, a + M_PI, 30, 22, k_white);
    }
    cairo_move_to(cr, x0 + (both ? std::cos(a) * inset : 0), y0 + (both ? std::sin(a) * inset : 0));
    cairo_line_to(cr, x1 - std::cos(a) * inset, y1 - std::sin(a) * inset);
    stroke_round(cr, 12, k_accent);
    glyph::arrow_head(cr, x1, y1, a, 30, 12, k_accent);
    if (both) {
        glyph::arrow_head(cr, x0, y0, a + M_PI, 30, 12, k_accent);
    }
}

// A soft light disc behind each hint so it stands out over any picture.
void hint_glow(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.48);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.30);
    // The light reaches zero exactly at the edge of the circle filled below, so the disc has no
    // visible rim.
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    circle(cr, w / 2.0, h / 2.0, w * 0.48);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source. This gives up the
    // one from the create call, which would leak otherwise.
    cairo_pattern_destroy(p);
}

void trail_dots(cairo_t* cr, double x0, double y0, double x1, double y1) {
    for (int i = 0; i < 3; ++i) {
        // The dots sit at a quarter, half and three quarters of the way. Radius (5, 6.5, 8) and
        // opacity (0.35, 0.55, 0.75) grow towards the second point, so the order of the points
        // shows the direction.
        const double t = (i + 1) / 4.0;
        circle(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 5 + i * 1.5);
        set_color(cr, fade(k_accent, 0.35 + i * 0.2));
        cairo_fill(cr);
    }
}

Asset hint(std::string name, std::string purpose, Draw draw) {
    Asset a;
    a.path = "hints/" + std::move(name) + ".png";
    // The callbacks in add_hints place their marks at fixed positions for a 320 by 320 picture,
    // and only the glow follows w and h. Another size means moving those marks.
    a.width = 320;
    a.height = 320;
    a.purpose = std::move(purpose);
    a.used_by = "paint screen tutorial";
    a.draw = std::move(draw);
    return a;
}

} // namespace

// Nothing is painted here: each entry stores its path, size and a callback that paints it. The
// callbacks capture no locals of this function, so they do not depend on it still running.
void add_hints(Catalogue& out) {
    out.push_back(
        hint("tap", "tap a region to fill it (TutorialTap, step 1)", [](cairo_t* cr, int w, int h) {
            hint_glow(cr, w, h);
            // The rings and the dot share the centre (150, 92) with the fingertip, so a move has
            // to change them together. The hand comes last and covers their lower part.
            ripple(cr, 150, 92, 52, 7, 0.35);
            ripple(cr, 150, 92, 34, 8, 0.7);
            circle(cr, 150, 92, 14);
            set_color(cr, fade(k_accent, 0.9));
            cairo_fill(cr);
            hand_at_tip(cr, pointing_hand(), 150, 92, 1.25, -0.18);
        }));
    out.push_back(
        hint("pinch", "pinch to zoom (TutorialPinch, step 2)", [](cairo_t* cr, int w, int h) {
            hint_glow(cr, w, h);
            const HandShape hand = pinching_hand();
            hand_at_tip(cr, hand, 196, 78, 1.2, 0.0);
            // Arrows that open outwards from the two finger tips.
            motion_arrow(cr, 214, 64, 262, 22, false);
            motion_arrow(cr, 84, 106, 36, 70, false);
        }));
    out.push_back(hint("swipe_sideways",
                       "swipe sideways over the palette "
                       "(TutorialSwipeLevoDesno, step 3)",
                       [](cairo_t* cr, int w, int h) {
                           hint_glow(cr, w, h);
                           motion_arrow(cr, 50, 62, 270, 62, true);
                           hand_at_tip(cr, pointing_hand(), 160, 118, 1.15, -0.12);
                       }));
    out.push_back(hint("swipe_up",
                       "swipe up to raise the shade slider "
                       "(TutorialSwipeGoreDole, step 4)",
                       [](cairo_t* cr, int w, int h) {
                           hint_glow(cr, w, h);
                           // The dots lead up at y = 264.5, 243 and 221.5, and the arrow carries
                           // on from 196. The swipe down hint runs the same way downwards, with
                           // the same hand.
                           trail_dots(cr, 238, 286, 238, 200);
                           motion_arrow(cr, 238, 196, 238, 40, false);
                           hand_at_tip(cr, pointing_hand(), 132, 96, 1.15, -0.12);
                       }));
    out.push_back(hint("swipe_down",
                       "swipe down to lower the shade slider "
                       "(TutorialSwipeDoleGore, step 5)",
                       [](cairo_t* cr, int w, int h) {
                           hint_glow(cr, w, h);
                           trail_dots(cr, 238, 30, 238, 110);
                           motion_arrow(cr, 238, 120, 238, 280, false);
                           hand_at_tip(cr, pointing_hand(), 132, 96, 1.15, -0.12);
                       }));
    out.push_back(hint("hold", "hold the undo button to start over (TutorialLongTap, step 6)",
                       [](cairo_t* cr, int w, int h) {
                           hint_glow(cr, w, h);
                           const double x = 150, y = 92;
                           circle(cr, x, y, 44);
                           cairo_set_line_width(cr, 12);
                           set_color(cr, fade(k_white, 0.9));
                           cairo_stroke(cr);
                           // Covers three quarters of the white ring, clockwise from the top to
                           // the left, like a timer part of the way through. The ticks start at
                           // radius 60, clear of the ring's edge at 50.
                           cairo_arc(cr, x, y, 44, -M_PI / 2.0, M_PI);
                           stroke_round(cr, 12, k_accent);
                           for (int i = 0; i < 8; ++i) {
                               const double a = i * M_PI / 4.0;
                               cairo_move_to(cr, x + std::cos(a) * 60, y + std::sin(a) * 60);
                               cairo_line_to(cr, x + std::cos(a) * 68, y + std::sin(a) * 68);
                           }
                           stroke_round(cr, 6, fade(k_accent, 0.7));
                           hand_at_tip(cr, pointing_hand(), x, y, 1.25, -0.18);
                       }));

    Asset caption;
    caption.path = "hints/caption.png";
    caption.width = 960;
    caption.height = 210;
    caption.purpose = "caption box under the tutorial text (TutorialText)";
    caption.used_by = "paint screen tutorial";
    caption.draw = [](cairo_t* cr, int w, int h) {
        // The outline takes its context as an argument, so the shadow and the box use the same
        // shape. It leaves 24 units free below and 10 above, as the shadow is passed an offset of
        // 8 downwards.
        const Shape s = [=](cairo_t* c) { rounded_rect(c, 16, 10, w - 32, h - 34, 46); };
        soft_shadow(cr, s, 0, 8, 16, k_shadow);
        s(cr);
        set_color(cr, k_cream);
        cairo_fill(cr);
        // Lies 12 units inside the box on each side: at 960 by 210 the box spans x from 16 to 944
        // and this frame from 28 to 932.
        rounded_rect(cr, 28, 22, w - 56, h - 58, 36);
        cairo_set_line_width(cr, 4);
        const double dash[] = {14, 10};
        cairo_set_dash(cr, dash, 2, 0);
        set_color(cr, fade(k_accent, 0.55));
        cairo_stroke(cr);
        // The dash pattern stays on the context after the stroke, so it is cleared to keep later
        // lines solid.
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    out.push_back(caption);

    out.push_back(round_asset("hints/info_badge.png", 128, ButtonLook{k_lilac, k_ink}, glyph::info,
                              "tutorial information badge (tutInfo)", "paint screen tutorial"));
    Asset done;
    done.path = "hints/completed_badge.png";
    done.width = 200;
    done.height = 200;
    done.purpose = "tutorial completed badge (tutCompleted)";
    done.used_by = "paint screen tutorial";
    done.draw = [](cairo_t* cr, int w, int h) {
        // Confetti around a round accent badge with a star.
        const struct {
            double x, y, r;
            Rgba c;
        } bits[] = {{30, 40, 7, k_paint_yellow},  {172, 36, 6, k_paint_blue},
                    {180, 150, 7, k_paint_green}, {22, 150, 6, k_paint_purple},
                    {100, 12, 5, k_paint_pink},   {100, 190, 5, k_paint_yellow}};
        for (const auto& b : bits) {
            circle(cr, b.x, b.y, b.r);
            set_color(cr, b.c);
            cairo_fill(cr);
        }
        cairo_save(cr);
        // Shifting by 30 and taking 60 off the size centres the badge: at 200 by 200 it fills 30
        // to 170. The confetti has fixed positions for that size.
        cairo_translate(cr, 30, 30);
        round_button(cr, w - 60, h - 60, ButtonLook{k_accent, k_white}, glyph::star);
        cairo_restore(cr);
    };
    out.push_back(done);
}

} // namespace tools::ui_art
