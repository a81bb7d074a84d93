/*
 * Builds the picture from back to front: sky and ground, the stalk with its door and windows, then
 * the gills and cap over the top of the stalk, and last the small plants in front. Door, windows
 * and gills share one pattern: draw the shape, clip to it, ink the inner lines, pop the clip and
 * ink the outline again so that the line ends do not mar it. Each push needs its pop before the
 * next part is drawn, or later parts would be cut or moved too.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// `r` is the radius of the pane; the surround adds 12 units, so a window of 36 takes up a radius
// of 48. The glazing bars are bows with no bulge, which makes them straight lines.
void round_window(Canvas& c, Vec at, double r) {
    Path w = circle(at, r);
    c.shape(circle(at, r + 12), k_main);
    c.shape(w, k_main);
    c.push_clip(w);
    c.ink(bow(at - Vec{r, 0}, at + Vec{r, 0}, 0), k_inner);
    c.ink(bow(at - Vec{0, r}, at + Vec{0, r}, 0), k_inner);
    c.pop_clip();
    c.ink(w, k_main);
}

// Drawn in its own units with the foot at the origin, then scaled and moved to `foot`. The top of
// the cap lies at y -120, so `s` 0.8 gives a mushroom 96 units high. Line widths are divided by
// `s` to cancel the scaling and match the rest of the picture, hence `s` must be above zero.
void little_mushroom(Canvas& c, Vec foot, double s) {
    c.push(Affine::place({0, 0}, foot, s));
    c.shape(spline(std::vector<Vec>{{-16, -70}, {16, -70}, {22, 0}, {-22, 0}}, true, 0.6),
            k_main / s);
    Path cap;
    cap.move({-70, -60}).curve({-70, -140}, {70, -140}, {70, -60}).close();
    c.shape(cap, k_main / s);
    c.shape(circle({-24, -96}, 12), k_fine / s);
    c.shape(circle({26, -88}, 10), k_fine / s);
    c.pop();
}

} // namespace

void draw_mushroom_house(Canvas& c) {
    sun(c, {870, 140}, 50);
    cloud(c, {80, 120}, 180, 64);
    // Ground, path and garden.
    Path ground = mound(40, 984, 846, 980);
    c.shape(ground, k_main);
    // The two edges spread from 110 units apart at the door to 260 at the bottom, which makes the
    // path seem to come toward the viewer.
    const Vec path_l[] = {{470, 860}, {440, 920}, {400, 980}};
    const Vec path_r[] = {{580, 860}, {610, 920}, {660, 980}};
    c.ink(spline(path_l, false), k_inner);
    c.ink(spline(path_r, false), k_inner);
    c.ink(bow({436, 930}, {616, 930}, -6), k_fine);

    // The stalk: the house itself, with a door and windows.
    Path stalk = spline(
        std::vector<Vec>{{360, 480}, {660, 480}, {690, 700}, {700, 860}, {330, 860}, {340, 700}},
        true, 0.6);
    c.shape(stalk, k_bold);
    Path door;
    door.move({460, 860}).line({460, 720}).curve({460, 640}, {580, 640}, {580, 720});
    door.line({580, 860}).close();
    c.shape(door, k_main);
    c.push_clip(door);
    // The plank lines overshoot the door, x 450 to 590 against 460 to 580, and rely on the clip to
    // end exactly at its edge.
    for (double y : {720.0, 790.0}) {
        c.ink(bow({450, y}, {590, y}, 0), k_inner);
    }
    c.ink(bow({520, 640}, {520, 870}, 0), k_inner);
    c.pop_clip();
    c.ink(door, k_main);
    c.shape(circle({556, 760}, 9), k_fine);
    round_window(c, {400, 620}, 36);
    round_window(c, {630, 600}, 36);
    c.shape(rounded_rect({430, 862}, {610, 884}, 8), k_main);

    // The cap, its frill of gills, and spots.
    Path gills;
    gills.move({220, 470}).curve({300, 540}, {720, 540}, {800, 470}).close();
    c.shape(gills, k_main);
    c.push_clip(gills);
    // Starts at 1 and stops at 11 because 0 and 12 would land on the corners, x 220 and 800. The
    // lines fan out from one point and run down to y 560, below the lowest part of the gills at
    // about 522, so the clip trims them to the curve.
    for (int i = 1; i < 12; ++i) {
        double x = 220 + 580.0 * i / 12;
        c.ink(bow({512, 440}, {x, 560}, 0), k_fine);
    }
    c.pop_clip();
    c.ink(gills, k_main);
    Path cap;
    cap.move({170, 480}).curve({150, 300}, {320, 150}, {512, 150});
    cap.curve({704, 150}, {874, 300}, {854, 480}).curve({700, 440}, {324, 440}, {170, 480});
    cap.close();
    c.shape(cap, k_bold);
    for (auto [at, r] : std::vector<std::pair<Vec, double>>{{{330, 300}, 44},
                                                            {{512, 220}, 40},
                                                            {{690, 300}, 48},
                                                            {{440, 380}, 30},
                                                            {{600, 390}, 26},
                                                            {{230, 420}, 22},
                                                            {{790, 420}, 24}}) {
        c.shape(circle(at, r), k_main);
    }
    // A chimney with smoke.
    c.shape(rounded_rect({690, 130}, {740, 230}, 4), k_main);
    c.shape(circle({730, 90}, 22), k_inner);
    c.shape(circle({770, 60}, 16), k_inner);

    little_mushroom(c, {200, 880}, 1.0);
    little_mushroom(c, {820, 890}, 0.8);
    daisy(c, {300, 900}, 28, 7, 0.2);
    daisy(c, {740, 920}, 26, 7, 0.4);
    Rng rng(21);
    grass(c, 80, 160, 930, 36, rng);
    grass(c, 880, 960, 940, 36, rng);
}

} // namespace pictures
