/*
 * Draws a rose from back to front: thorns, twigs and buds, then the main stem over their joints,
 * the leaves, and last the bloom over the stem's top. The order of the calls decides which ends
 * are hidden. The petal layers and the heart share one centre, while buds and leaves take their
 * own positions.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

const Vec k_bloom{512, 360};

void petal_layer(Canvas& c, int n, double length, double width, double turn, bool curl) {
    for (int i = 0; i < n; ++i) {
        double a = turn + 2 * k_pi * i / n;
        Vec dir = polar(a);
        Path p = petal(k_bloom + dir * (length * 0.08), k_bloom + dir * length, width, 0.6, 0.75);
        c.shape(p, k_main);
        if (curl) {
            // The rolled-back edge near the petal's tip.
            Vec tip = k_bloom + dir * (length * 0.8);
            c.ink(bow(tip - perp(dir) * (width * 0.3), tip + perp(dir) * (width * 0.3),
                      -length * 0.05),
                  k_fine);
        }
    }
}

void rose_leaf(Canvas& c, Vec base, Vec tip, double width, double bend) {
    // The fractions 0.06 and 0.94 leave the outline plain on both sides of its start; of 14
    // possible teeth, 12 are cut.
    Path outline = serrated(leaf(base, tip, width, bend), 14, 7, 0.06, 0.94);
    c.shape(outline, k_inner);
    Vec axis = tip - base;
    Vec n = perp(normalized(axis));
    c.ink(bow(base, base + axis * 0.85, bend * length(axis) * 0.55), k_fine);
    for (int i = 1; i <= 3; ++i) {
        double t = 0.2 * i;
        // Veins start on a parabola that follows the leaf's bend: 4t(1 - t) is 0.64 at t = 0.2 and
        // 0.96 at 0.4 and 0.6.
        Vec on = base + axis * t + n * (bend * length(axis) * 0.9 * t * (1 - t) * 4);
        for (double side : {-1.0, 1.0}) {
            c.ink(bow(on, on + axis * 0.14 + n * (side * width * 0.28), side * 4), k_fine);
        }
    }
}

// A bud at `at`, leaning by `angle`, on a stalk that curves down to `from` on the stem.
void bud(Canvas& c, Vec at, double angle, Vec from) {
    Vec under = at + rotated({0, 40}, angle);
    // The stalk is built in picture units, so it comes before the push; the petals below use the
    // bud's own axes.
    const Vec stalk[] = {from, lerp(from, under, 0.5) + Vec{0, 30}, under};
    c.shape(tube(stalk, 14, 12), k_inner);
    c.push(Affine::place({0, 0}, at, 1.0, angle));
    c.shape(petal({0, 10}, {0, -90}, 70, 0.4, 0.4), k_main);
    c.ink(bow({0, -80}, {-10, 0}, -12), k_fine);
    for (double side : {-1.0, 1.0}) {
        c.shape(petal({0, 8}, {side * 36, -50}, 22, 0.45, 0.1), k_inner);
    }
    c.pop();
}

} // namespace

void draw_rose(Canvas& c) {
    // Stem with thorns, leaves and buds.
    const Vec stem[] = {{512, 560}, {500, 760}, {470, 980}};
    // Thorns come before the stem so that it covers their bases.
    for (double t : {0.35, 0.6, 0.82}) {
        Vec on = lerp(Vec{512, 560}, Vec{470, 980}, t);
        double side = t < 0.5 ? 1 : -1;
        const Vec thorn[] = {on + Vec{0, -16}, on + Vec{side * 34, -26}, on + Vec{0, 14}};
        c.shape(rounded(thorn, 4), k_fine);
    }
    const Vec twig_l[] = {{504, 720}, {420, 690}, {340, 700}};
    c.shape(tube(twig_l, 14, 12), k_inner);
    const Vec twig_r[] = {{496, 830}, {590, 800}, {660, 810}};
    c.shape(tube(twig_r, 14, 12), k_inner);
    bud(c, {236, 470}, deg(-28), {506, 660});
    bud(c, {800, 520}, deg(24), {503, 700});
    c.shape(tube(stem, 30, 34), k_main);
    rose_leaf(c, {340, 700}, {170, 640}, 110, -0.08);
    rose_leaf(c, {660, 810}, {840, 760}, 110, 0.08);

    // The bloom: layers of petals, outermost first, round a spiral heart.
    petal_layer(c, 5, 250, 250, deg(-90 + 36), true);
    petal_layer(c, 5, 196, 200, deg(-90), true);
    petal_layer(c, 4, 140, 150, deg(-45), false);
    petal_layer(c, 3, 92, 104, deg(-90), false);
    c.shape(circle(k_bloom, 44), k_main);
    std::vector<Vec> spiral;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        // The spiral makes 1.8 turns while its radius grows from 8 to 34, inside the circle of 44.
        spiral.push_back(k_bloom + polar(deg(-90) + t * 3.6 * k_pi, 8 + 26 * t));
    }
    c.ink(spline(spiral, false), k_inner);
}

} // namespace pictures
