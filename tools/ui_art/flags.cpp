// Language flags: one simple flag card per language of the language table, named by the
// language's stored name. Languages spoken in several large countries get a neutral design:
// a card split on the diagonal between two of its countries, or, where that would take
// sides, a symbol of the language's culture instead of any country's flag.

#include "ui_art/catalogue.h"
#include "ui_art/style.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

namespace tools::ui_art {
namespace {

// Flag painters work in a box from 0,0 to 240,160; flag_card moves the origin to the card's corner
// before calling them. Many painters carry plain coordinates fitted to this size, such as the
// Spanish emblem at 136, 104, so changing either value means revisiting those as well.
constexpr double k_w = 240.0; // flag field, in the card's own units
constexpr double k_h = 160.0;

using Field = std::function<void(cairo_t*)>;

// Fills the current path, so a path left pending by the caller would be filled too. The colour
// stays set on the context afterwards.
void rect(cairo_t* cr, double x, double y, double w, double h, Rgba c) {
    cairo_rectangle(cr, x, y, w, h);
    set_color(cr, c);
    cairo_fill(cr);
}

// Splits the height evenly, so three colours give bands of about 53.3. Each band is drawn 0.5 too
// tall and the next one covers the excess, which keeps antialiased hairlines from showing between
// them. The last band runs 0.5 past the field, where flag_card's clip cuts it off.
void hbands(cairo_t* cr, std::initializer_list<Rgba> colors) {
    const double step = k_h / static_cast<double>(colors.size());
    double y = 0;
    for (Rgba c : colors) {
        rect(cr, 0, y, k_w, step + 0.5, c);
        y += step;
    }
}

// The same scheme as hbands turned sideways: three colours give 80-wide columns, and the
// left-to-right order matters because each column hides the 0.5 overlap of the one before.
void vbands(cairo_t* cr, std::initializer_list<Rgba> colors) {
    const double step = k_w / static_cast<double>(colors.size());
    double x = 0;
    for (Rgba c : colors) {
        rect(cr, x, 0, step + 0.5, k_h, c);
        x += step;
    }
}

// The horizontal bar is centred at y 80, while cx places the upright one. With width 26 and cx 88,
// the upright covers x 75 to 101 and the horizontal y 67 to 93.
void nordic(cairo_t* cr, Rgba field, Rgba cross, double width, double cx) {
    rect(cr, 0, 0, k_w, k_h, field);
    rect(cr, cx - width / 2, 0, width, k_h, cross);
    rect(cr, 0, k_h / 2 - width / 2, k_w, width, cross);
}

// Lays down points * 2 corners, alternating between radius r and r * inner, and leaves painting to
// the caller. Five points give ten corners 36 degrees apart.
void star_path(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
    for (int i = 0; i < points * 2; ++i) {
        // Cairo's y axis points down, so starting at -pi/2 puts the first outer corner straight
        // up.
        const double a = -M_PI / 2.0 + i * M_PI / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        const double x = cx + rr * std::cos(a);
        const double y = cy + rr * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgba c, int points = 5, double inner = 0.4) {
    star_path(cr, cx, cy, r, points, inner);
    set_color(cr, c);
    cairo_fill(cr);
}

// A crescent opening to the right, drawn with the field colour cut out of a disc.
void crescent(cairo_t* cr, double cx, double cy, double r, double cut_dx, double cut_r, Rgba c,
              Rgba field) {
    // The second disc is painted in the field colour rather than erased, so `field` must match a
    // flat background there. The horns open only if cut_dx + cut_r exceeds r: on the Turkish flag
    // the cut reaches x 92 + 11 + 34 = 137, past the disc's edge at 134, and leaves 19 at the
    // thickest part on the left.
    circle(cr, cx, cy, r);
    set_color(cr, c);
    cairo_fill(cr);
    circle(cr, cx + cut_dx, cy, cut_r);
    set_color(cr, field);
    cairo_fill(cr);
}

// Two fields split on the diagonal from the top right to the bottom left: `a` fills the upper
// left triangle, `b` the lower right, with a white seam between them.
Field split(Field a, Field b) {
    // The painters are moved into the returned closure, so it owns them and can outlive this call.
    // Each painter draws a whole flag and the clip decides which half is seen, so an emblem has to
    // lie within its own triangle.
    return [a = std::move(a), b = std::move(b)](cairo_t* cr) {
        cairo_save(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, k_w, 0);
        cairo_line_to(cr, 0, k_h);
        cairo_close_path(cr);
        cairo_clip(cr);
        a(cr);
        // A Cairo clip can only shrink, so the first triangle has to be lifted before the second
        // is set; otherwise the second half would have no area left to draw in.
        cairo_restore(cr);
        cairo_save(cr);
        cairo_move_to(cr, k_w, 0);
        cairo_line_to(cr, k_w, k_h);
        cairo_line_to(cr, 0, k_h);
        cairo_close_path(cr);
        cairo_clip(cr);
        b(cr);
        cairo_restore(cr);
        // The seam is drawn last to cover the edges of both triangles. It runs 2 units past the
        // corners so that its ends do not show inside the field.
        cairo_move_to(cr, k_w + 2, -2);
        cairo_line_to(cr, -2, k_h + 2);
        cairo_set_line_width(cr, 5);
        set_color(cr, style::k_white);
        cairo_stroke(cr);
    };
}

// Flag colours, a touch softened so they sit with the pastel interface.
constexpr Rgba k_red = hex(0xe0473f);
constexpr Rgba k_blue = hex(0x2f5aa8);
constexpr Rgba k_navy = hex(0x24366e);
constexpr Rgba k_sky_blue = hex(0x4a8fd6);
constexpr Rgba k_white = hex(0xffffff);
constexpr Rgba k_yellow = hex(0xf7c842);
constexpr Rgba k_gold = hex(0xf2b632);
constexpr Rgba k_green = hex(0x2f9a5c);
// A dark grey rather than full black, in keeping with the other softened colours.
constexpr Rgba k_black = hex(0x2b2b2b);

// Seven stripes, beginning and ending in red. The blue corner is four stripes high and reaches
// 100.8, 91.4, almost touching the diagonal, so nearly all of it survives as the upper left half
// of a split.
void us_half(cairo_t* cr) {
    for (int i = 0; i < 7; ++i) {
        rect(cr, 0, i * k_h / 7.0, k_w, k_h / 7.0 + 0.5, i % 2 == 0 ? k_red : k_white);
    }
    rect(cr, 0, 0, k_w * 0.42, k_h * 4.0 / 7.0, k_navy);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The middle row is shifted by 8 to stagger the stars. The furthest centre is at x 16
            // + 66 + 8 = 90, which with radius 7 stays inside the blue corner.
            star(cr, 16 + x * 22 + (y % 2) * 8, 18 + y * 26, 7, k_white);
        }
    }
}

void uk_half(cairo_t* cr) {
    rect(cr, 0, 0, k_w, k_h, k_navy);
    // Stroking clears the path, so both diagonals are laid out again for the narrower red pass,
    // which leaves 10 of white on either side of it.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, k_w, k_h);
    cairo_move_to(cr, k_w, 0);
    cairo_line_to(cr, 0, k_h);
    cairo_set_line_width(cr, 30);
    set_color(cr, k_white);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, k_w, k_h);
    cairo_move_to(cr, k_w, 0);
    cairo_line_to(cr, 0, k_h);
    cairo_set_line_width(cr, 10);
    set_color(cr, k_red);
    cairo_stroke(cr);
    // Both white bars go down before either red one; painting a white bar after a red one would
    // cut through the red cross at the centre. Widths 48 and 28 leave a white edge of 10.
    rect(cr, k_w / 2 - 24, 0, 48, k_h, k_white);
    rect(cr, 0, k_h / 2 - 24, k_w, 48, k_white);
    rect(cr, k_w / 2 - 14, 0, 28, k_h, k_red);
    rect(cr, 0, k_h / 2 - 14, k_w, 28, k_red);
}

void maple_leaf(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    // A simple eleven-point leaf on a short stem.
    const double pts[][2] = {{0, -1.0},      {0.18, -0.62},  {0.38, -0.72},  {0.30, -0.26},
                             {0.72, -0.50},  {0.62, -0.18},  {0.86, -0.08},  {0.50, 0.22},
                             {0.58, 0.40},   {0.08, 0.34},   {0.08, 0.80},   {-0.08, 0.80},
                             {-0.08, 0.34},  {-0.58, 0.40},  {-0.50, 0.22},  {-0.86, -0.08},
                             {-0.62, -0.18}, {-0.72, -0.50}, {-0.30, -0.26}, {-0.38, -0.72},
                             {-0.18, -0.62}};
    // The points are offsets in units of s with y down, so the tip is at -1.0 and the stem ends at
    // 0.80. For s 30 at 150, 108 the leaf runs from y 78 to y 132.
    bool first = true;
    for (const auto& p : pts) {
        if (first) {
            cairo_move_to(cr, cx + p[0] * s, cy + p[1] * s);
            first = false;
        } else {
            cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
        }
    }
    cairo_close_path(cr);
    set_color(cr, c);
    cairo_fill(cr);
}

// One row of the flag table. stored_name becomes the file name, language and design are joined
// into the asset's purpose text, and field paints the flag in field units.
struct FlagDef {
    const char* stored_name;
    const char* language;
    const char* design;
    Field field;
};

// Builds a new table on each call; its order is the order in which add_flags appends the cards.
std::vector<FlagDef> flag_defs() {
    // Local copies for the lambdas that capture with [=]. The lambdas outlive this function, so
    // capturing these by reference would leave them dangling.
    const double w = k_w, h = k_h;
    return {
        {"Engleski", "English", "split: stripes and stars / crosses", split(us_half, uk_half)},
        {"Francuski", "French", "split: blue-white-red / red-white-red with a leaf",
         split(
             [](cairo_t* cr) {
                 vbands(cr, {k_blue, k_white, k_red});
             },
             [=](cairo_t* cr) {
                 rect(cr, 0, 0, w, h, k_white);
                 rect(cr, 0, 0, w * 0.25, h, k_red);
                 rect(cr, w * 0.75, 0, w * 0.25, h, k_red);
                 // The lower right triangle has its centre of area near 160, 107, so the leaf is
                 // moved there from the middle of the flag. It spans about x 124 to 176, still
                 // within the white column from 60 to 180.
                 maple_leaf(cr, 150, 108, 30, k_red);
             })},
        {"Spanski", "Spanish", "split: red-yellow-red / green-white-red with an emblem",
         split(
             [](cairo_t* cr) {
                 rect(cr, 0, 0, k_w, k_h, k_red);
                 rect(cr, 0, k_h * 0.25, k_w, k_h * 0.5, k_yellow);
             },
             [](cairo_t* cr) {
                 vbands(cr, {k_green, k_white, k_red});
                 // Moved down and right of the flag's centre at 120, 80, so that the whole emblem
                 // clears the diagonal seam.
                 circle(cr, 136, 104, 17);
                 set_color(cr, hex(0x9a6b3c));
                 cairo_fill(cr);
                 circle(cr, 136, 104, 8);
                 set_color(cr, k_green);
                 cairo_fill(cr);
             })},
        {"Ruski", "Russian", "white, blue and red bands",
         [](cairo_t* cr) {
             hbands(cr, {k_white, k_blue, k_red});
         }},
        {"Portugalski", "Portuguese", "split: green and red with a ring / green with a diamond",
         split(
             [](cairo_t* cr) {
                 rect(cr, 0, 0, k_w, k_h, k_red);
                 rect(cr, 0, 0, k_w * 0.4, k_h, k_green);
                 // Centred on the border between green and red, but raised to y 56 to stay in the
                 // upper left half. The stroke of 7 makes a ring from radius 16.5 to 23.5.
                 circle(cr, k_w * 0.4, 56, 20);
                 set_color(cr, k_yellow);
                 cairo_set_line_width(cr, 7);
                 cairo_stroke(cr);
             },
             [](cairo_t* cr) {
                 rect(cr, 0, 0, k_w, k_h, k_green);
                 // The diamond is centred at 160, 108. Its left and top corners, 88, 108 and 160,
                 // 60, fall just on the visible side of the diagonal, so enlarging it or moving it
                 // up or left would clip them.
                 cairo_move_to(cr, 160, 60);
                 cairo_line_to(cr, 232, 108);
                 cairo_line_to(cr, 160, 156);
                 cairo_line_to(cr, 88, 108);
                 cairo_close_path(cr);
                 set_color(cr, k_yellow);
                 cairo_fill(cr);
                 circle(cr, 160, 108, 24);
                 set_color(cr, k_blue);
                 cairo_fill(cr);
             })},
        {"Nemacki", "German", "split: black-red-gold / red-white-red",
         split(
             [](cairo_t* cr) {
                 hbands(cr, {k_black, k_red, k_gold});
             },
             [](cairo_t* cr) {
                 hbands(cr, {k_red, k_white, k_red});
             })},
        {"Arapski", "Arabic", "neutral: a white eight-pointed star on green",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_green);
             // An inner ratio of 0.72 gives shallow notches, with inner corners at about radius 39
             // against 54, instead of the long spikes of the default 0.4.
             star(cr, w / 2, h / 2, 54, k_white, 8, 0.72);
         }},
        {"Holandski", "Dutch", "split: red-white-blue / black-yellow-red",
         split(
             [](cairo_t* cr) {
                 hbands(cr, {k_red, k_white, k_blue});
             },
             [](cairo_t* cr) {
                 vbands(cr, {k_black, k_yellow, k_red});
             })},
        {"Turski", "Turkish", "white crescent and star on red",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_red);
             // Has to come before the star: the cut disc reaches x 137 while the star begins near
             // 126, so painting it later would bite into the star.
             crescent(cr, 92, 80, 42, 11, 34, k_white, k_red);
             cairo_save(cr);
             // Moving the origin to the star's centre first makes the rotation turn it in place,
             // about 17 degrees counter-clockwise.
             cairo_translate(cr, 148, 80);
             cairo_rotate(cr, -0.3);
             star(cr, 0, 0, 22, k_white);
             cairo_restore(cr);
         }},
        {"Danski", "Danish", "white cross on red",
         [](cairo_t* cr) { nordic(cr, k_red, k_white, 26, 88); }},
        {"Italijanski", "Italian", "green, white and red bands",
         [](cairo_t* cr) {
             vbands(cr, {k_green, k_white, k_red});
         }},
        {"Vijetnamski", "Vietnamese", "yellow star on red",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_red);
             // A five-pointed star reaches 54 up but only about 44 down from its centre. The shift
             // of 4 evens the margins to roughly 30 above and 32 below.
             star(cr, w / 2, h / 2 + 4, 54, k_yellow);
         }},
        {"Malezijski", "Malay", "red and white stripes, blue corner with crescent and star",
         [=](cairo_t* cr) {
             // Eight stripes of 20, so the half-height blue corner ends exactly on a stripe border
             // at y 80.
             for (int i = 0; i < 8; ++i) {
                 rect(cr, 0, i * h / 8.0, w, h / 8.0 + 0.5, i % 2 == 0 ? k_red : k_white);
             }
             rect(cr, 0, 0, w * 0.5, h * 0.5, k_navy);
             // The cut uses the corner's navy, not the stripe colours, and stays inside the
             // corner. It reaches x 78, beyond the star's left edge at 70, so the star must follow
             // it.
             crescent(cr, 46, 40, 28, 9, 23, k_yellow, k_navy);
             star(cr, 88, 40, 18, k_yellow, 12, 0.45);
         }},
        {"Indonezanski", "Indonesian", "red over white",
         [](cairo_t* cr) {
             hbands(cr, {k_red, k_white});
         }},
        {"Tajlandski", "Thai", "red, white and blue bands",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_red);
             // Each layer covers the middle of the one beneath. White from 26.7 to 133.3 and navy
             // from 53.3 to 106.7 leave bands in the ratio 1:1:2:1:1.
             rect(cr, 0, h / 6, w, h * 4 / 6, k_white);
             rect(cr, 0, h * 2 / 6, w, h * 2 / 6, k_navy);
         }},
        {"Poljski", "Polish", "white over red",
         [](cairo_t* cr) {
             hbands(cr, {k_white, k_red});
         }},
        {"Srpski", "Serbian", "red, blue and white bands",
         [](cairo_t* cr) {
             hbands(cr, {k_red, k_blue, k_white});
         }},
        {"Hrvatski", "Croatian", "red, white and blue bands with a chequered shield",
         [=](cairo_t* cr) {
             hbands(cr, {k_red, k_white, k_blue});
             cairo_save(cr);
             cairo_move_to(cr, w / 2 - 30, h / 2 - 34);
             cairo_line_to(cr, w / 2 + 30, h / 2 - 34);
             cairo_line_to(cr, w / 2 + 30, h / 2 + 6);
             cairo_curve_to(cr, w / 2 + 30, h / 2 + 26, w / 2 + 10, h / 2 + 36, w / 2, h / 2 + 40);
             cairo_curve_to(cr, w / 2 - 10, h / 2 + 36, w / 2 - 30, h / 2 + 26, w / 2 - 30,
                            h / 2 + 6);
             cairo_close_path(cr);
             // Preserving the path lets the same outline serve as the clip and then as the white
             // fill; a plain cairo_clip would consume it and leave nothing to fill.
             cairo_clip_preserve(cr);
             set_color(cr, k_white);
             cairo_fill(cr);
             // Five by five cells of 12 x 15 cover x 90 to 150 and y 46 to 121, just past the
             // shield's lowest point at y 120. The clip trims the lower cells to the curve.
             for (int y = 0; y < 5; ++y) {
                 for (int x = 0; x < 5; ++x) {
                     if ((x + y) % 2 == 0) {
                         rect(cr, w / 2 - 30 + x * 12, h / 2 - 34 + y * 15, 12, 15, k_red);
                     }
                 }
             }
             cairo_restore(cr);
         }},
        {"Kineski", "Chinese", "neutral: a golden knot medallion on red",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_red);
             circle(cr, w / 2, h / 2, 46);
             cairo_set_line_width(cr, 9);
             // This gold is set before the save, so it also colours the turned square and, after
             // the restore, the centre disc.
             set_color(cr, k_gold);
             cairo_stroke(cr);
             cairo_save(cr);
             cairo_translate(cr, w / 2, h / 2);
             cairo_rotate(cr, M_PI / 4.0);
             rounded_rect(cr, -22, -22, 44, 44, 6);
             cairo_set_line_width(cr, 8);
             cairo_stroke(cr);
             cairo_restore(cr);
             circle(cr, w / 2, h / 2, 7);
             cairo_fill(cr);
         }},
        {"Norveski", "Norwegian", "blue cross edged in white on red",
         [](cairo_t* cr) {
             nordic(cr, k_red, k_white, 36, 88);
             // Repeats nordic's centre lines, x 88 and half the height, so the two must change
             // together. Navy 18 on white 36 leaves an edge of 9 on each side.
             rect(cr, 88 - 9, 0, 18, k_h, k_navy);
             rect(cr, 0, k_h / 2 - 9, k_w, 18, k_navy);
         }},
        {"Svedski", "Swedish", "yellow cross on blue",
         [](cairo_t* cr) { nordic(cr, k_sky_blue, k_yellow, 28, 88); }},
        {"Japanski", "Japanese", "red disc on white",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_white);
             circle(cr, w / 2, h / 2, 46);
             set_color(cr, k_red);
             cairo_fill(cr);
         }},
        {"Ceski", "Czech", "white over red with a blue wedge",
         [=](cairo_t* cr) {
             hbands(cr, {k_white, k_red});
             // Painted over the bands, with its tip at 120, 80 on the line where they meet.
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, w * 0.5, h / 2);
             cairo_line_to(cr, 0, h);
             cairo_close_path(cr);
             set_color(cr, k_blue);
             cairo_fill(cr);
         }},
        {"Koreanski", "Korean", "neutral: a red and blue circle of harmony on white",
         [=](cairo_t* cr) {
             rect(cr, 0, 0, w, h, k_white);
             const double cx = w / 2, cy = h / 2, r = 44;
             cairo_save(cr);
             cairo_translate(cr, cx, cy);
             cairo_rotate(cr, 0.6);
             circle(cr, 0, 0, r);
             set_color(cr, k_blue);
             cairo_fill(cr);
             // Red covers the upper half of the blue disc, then its border returns along two half
             // circles of radius 22: over the top of the right one, giving that lobe to blue, and
             // under the left one, adding that lobe to red. The negative arc is what makes the
             // right side pass above the centre line; a plain arc would pass below it.
             cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
             cairo_arc_negative(cr, r / 2, 0, r / 2, 0, M_PI);
             cairo_arc(cr, -r / 2, 0, r / 2, 0, M_PI);
             cairo_close_path(cr);
             set_color(cr, k_red);
             cairo_fill(cr);
             cairo_restore(cr);
         }},
        {"Madjarski", "Hungarian", "red, white and green bands",
         [](cairo_t* cr) {
             hbands(cr, {k_red, k_white, k_green});
         }},
        {"Rumunski", "Romanian", "blue, yellow and red bands",
         [](cairo_t* cr) {
             vbands(cr, {k_blue, k_yellow, k_red});
         }},
    };
}

// Paints from back to front: shadow, white border, clipped flag, sheen, edge line. A width of 264
// puts the field at x 12, and the border takes 5 units all round.
void flag_card(cairo_t* cr, int width, const Field& field) {
    const double x = (width - k_w) / 2.0;
    const double y = 8.0;
    const double radius = 22.0;
    // One outline serves both the shadow and the white border, so they cannot drift apart. The
    // radius grows by the same 5 as the border, which keeps the corners concentric.
    const Shape card = [=](cairo_t* c) {
        rounded_rect(c, x - 5, y - 5, k_w + 10, k_h + 10, radius + 5);
    };
    soft_shadow(cr, card, 0, 6, 12, style::k_shadow);
    card(cr);
    set_color(cr, style::k_white);
    cairo_fill(cr);

    // The clip rounds the flag's corners and cuts whatever painters draw past the field. The save
    // and restore pair also undoes the translation, so the edge line below is again placed with x
    // and y.
    cairo_save(cr);
    rounded_rect(cr, x, y, k_w, k_h, radius);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    field(cr);
    // Soft sheen over the upper half and a faint inner edge, so flags read as cards.
    cairo_rectangle(cr, 0, 0, k_w, k_h * 0.5);
    // Fades to nothing at mid-height, so the sheen ends without a visible line.
    fill_vertical(cr, 0, k_h * 0.5, fade(style::k_white, 0.22), fade(style::k_white, 0.0));
    cairo_restore(cr);
    rounded_rect(cr, x + 0.5, y + 0.5, k_w - 1, k_h - 1, radius);
    cairo_set_line_width(cr, 2);
    set_color(cr, fade(style::k_ink, 0.18));
    cairo_stroke(cr);
}

} // namespace

// Appends to `out` without clearing it: first a card for each table row, then the marker. The row
// for Russian, for example, gets the path flags/Ruski.png.
void add_flags(Catalogue& out) {
    for (FlagDef& def : flag_defs()) {
        Asset a;
        a.path = std::string("flags/") + def.stored_name + ".png";
        a.width = 264;
        a.height = 190;
        a.purpose = std::string(def.language) + " (" + def.design + ")";
        a.used_by = "language screen (FlagButton n); settings dialog (current language)";
        // The painter is copied into the closure because the table is destroyed when the loop
        // ends. The height is ignored, since flag_card places the card from the top edge.
        a.draw = [field = def.field](cairo_t* cr, int w, int) { flag_card(cr, w, field); };
        out.push_back(a);
    }
    Asset marker;
    marker.path = "flags/marker.png";
    marker.width = 96;
    marker.height = 96;
    marker.purpose = "marker on the current language's flag";
    marker.used_by = "language screen";
    marker.draw = [](cairo_t* cr, int w, int h) {
        // For a 96 x 96 image this gives centre 48, 46 and radius about 36.5. The white disc 5
        // larger, drawn beneath the accent one, shows as a ring and still fits within the image.
        const double cx = w / 2.0, cy = h / 2.0 - 2, r = w * 0.38;
        const Shape s = [=](cairo_t* c) { circle(c, cx, cy, r); };
        soft_shadow(cr, s, 0, 4, 8, style::k_shadow);
        circle(cr, cx, cy, r + 5);
        set_color(cr, style::k_white);
        cairo_fill(cr);
        circle(cr, cx, cy, r);
        set_color(cr, style::k_accent);
        cairo_fill(cr);
        // The tick is given in fractions of r, including its stroke width, so it scales with the
        // disc. At 96 x 96 it runs from about 32, 47 through 44, 59 to 66, 35.
        cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
        cairo_line_to(cr, cx - r * 0.12, cy + r * 0.35);
        cairo_line_to(cr, cx + r * 0.48, cy - r * 0.30);
        stroke_round(cr, r * 0.22, style::k_white);
    };
    out.push_back(marker);
}

} // namespace tools::ui_art
