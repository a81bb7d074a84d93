/*
 * Draws three sunflowers on a strip of ground with a bee beside them. Ground and grass come first,
 * then the stems, the leaves and the flower heads, so each head covers the top of its stem. A
 * flower is two rings of petals with a seed head laid over their inner ends.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// The seed head: crossing spirals make a lattice of small cells.
void seeds(Canvas& c, Vec at, double r) {
    Path disc = circle(at, r);
    c.fill(disc);
    c.push_clip(disc);
    // A radius of 99 gives 11 spirals each way; small heads stay at 8.
    int arms = std::max(8, static_cast<int>(r / 9.0));
    for (double turn : {1.0, -1.0}) {
        for (int k = 0; k < arms; ++k) {
            std::vector<Vec> pts;
            for (int i = 0; i <= 12; ++i) {
                double t = i / 12.0;
                // The spirals run from 0.3 to 1.15 of the radius, so the clip ends them cleanly at
                // the rim.
                double rad = r * (0.3 + 0.85 * t);
                double a = 2 * k_pi * k / arms + turn * t * 1.5;
                pts.push_back(at + polar(a, rad));
            }
            c.ink(spline(pts, false), k_fine, 0.3);
        }
    }
    c.pop_clip();
    // The centre passes through the first ring of lattice crossings, so no cell is cut small.
    double first = 2 * k_pi / (3.0 * arms);
    c.shape(circle(at, r * (0.3 + 0.85 * first)), k_inner);
    c.ink(disc, k_main);
}

void sunflower(Canvas& c, Vec at, double r, double turn) {
    int n = 16;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < n; ++i) {
            // The second ring is turned by half a step, 11.25 degrees, to fill the gaps in the
            // first.
            double a = turn + 2 * k_pi * (i + layer * 0.5) / n;
            Vec dir = polar(a);
            double len = layer == 0 ? r : r * 0.9;
            c.shape(petal(at + dir * (r * 0.3), at + dir * len, r * 0.3, 0.45, 0.0), k_main);
        }
    }
    seeds(c, at, r * 0.42);
}

void stem(Canvas& c, std::vector<Vec> spine, double w) {
    c.shape(tube(spine, w, w * 1.2), k_main);
}

} // namespace

void draw_sunflowers(Canvas& c) {
    Rng rng(11);
    const Vec ground[] = {{60, 944}, {400, 930}, {700, 934}, {964, 946}};
    c.shape(ground_strip(ground, 984), k_main);
    grass(c, 80, 940, 938, 44, rng);
    stem(c, {{400, 560}, {420, 760}, {440, 944}}, 34);
    stem(c, {{760, 400}, {720, 700}, {690, 946}}, 28);
    stem(c, {{210, 680}, {240, 840}, {260, 942}}, 24);
    veined_leaf(c, {428, 780}, {590, 700}, 110, 0.1);
    veined_leaf(c, {420, 690}, {280, 610}, 96, -0.1);
    veined_leaf(c, {716, 760}, {880, 690}, 100, 0.12);
    veined_leaf(c, {246, 880}, {100, 840}, 80, -0.1);
    sunflower(c, {760, 330}, 170, 0.1);
    // Neighbouring heads overlap, so this order puts the large flower over the right one and the
    // left one over the large flower.
    sunflower(c, {400, 400}, 236, 0.0);
    sunflower(c, {200, 680}, 130, 0.2);

    // A bee on its way.
    Vec bee{860, 660};
    c.shape(ellipse(bee + Vec{-10, -36}, 26, 16, deg(-30)), k_inner);
    c.shape(ellipse(bee + Vec{20, -36}, 26, 16, deg(30)), k_inner);
    Path body = ellipse(bee, 46, 30);
    c.shape(body, k_main);
    c.push_clip(body);
    // The stripes reach 40 units above and below the centre, past the body's edge, and are clipped
    // to it.
    for (double x : {-14.0, 10.0}) {
        c.ink(bow(bee + Vec{x, -40}, bee + Vec{x + 6, 40}, 6), k_main);
    }
    c.pop_clip();
    c.ink(body, k_main);
    c.fill(circle(bee + Vec{32, -6}, 6), 0.0);
    const Vec trail[] = {bee + Vec{50, -50}, bee + Vec{80, -110}, bee + Vec{50, -150},
                         bee + Vec{90, -190}};
    c.ink(spline(trail, false), k_fine);
}

} // namespace pictures
