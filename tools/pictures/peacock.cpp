#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr double k_cx = 512;
const Vec k_fan{512, 650};

// One row of the fan: wedge-shaped feathers from the centre out to radius `r`, each ending
// in a scalloped tip with an eye. Rows drawn later (smaller) cover the inner part.
void fan_row(Canvas& c, double r, int n, double eye_at, double eye_size) {
    // Rows share one feather width and are shifted by half a feather each, so that the tips of
    // one row fall between the edges of the row behind it.
    const double step = deg(176) / 17;
    const double a0 = deg(270) - step * n / 2;
    const double a1 = deg(270) + step * n / 2;
    for (int j = 0; j < n; ++j) {
        double s = a0 + (a1 - a0) * j / n;
        double e = a0 + (a1 - a0) * (j + 1) / n;
        Vec p0 = k_fan + polar(s, r);
        Vec p1 = k_fan + polar(e, r);
        Path cell;
        cell.move(k_fan).line(p0);
        // The tip leaves each corner at a slant, so neighbouring tips meet in a wide notch.
        double chord = distance(p0, p1);
        Vec out0 = polar(s);
        Vec out1 = polar(e);
        cell.curve(p0 + out0 * (chord * 0.3) + perp(out0) * (chord * 0.36),
                   p1 + out1 * (chord * 0.3) - perp(out1) * (chord * 0.36), p1);
        cell.close();
        c.shape(cell, k_main, 0.5);
        double a = (s + e) / 2;
        Vec dir = polar(a);
        Vec eye = k_fan + dir * eye_at;
        double across = eye_at * (e - s) * 0.5 * eye_size;
        double along = across * 1.3;
        c.shape(ellipse(eye, along, across, a), k_inner);
        if (eye_at > 300) {
            c.shape(ellipse(eye + dir * (along * 0.16), along * 0.66, across * 0.64, a), k_fine);
        }
        c.fill(ellipse(eye + dir * (along * 0.26), std::max(along * 0.34, 6.0),
                       std::max(across * 0.32, 5.0), a),
               0.0);
    }
}

} // namespace

void draw_peacock(Canvas& c) {
    fan_row(c, 466, 17, 414, 0.62);
    fan_row(c, 380, 16, 328, 0.62);
    fan_row(c, 294, 15, 244, 0.6);

    // Ground.
    const Vec ground[] = {{60, 900}, {300, 888}, {720, 890}, {964, 902}};
    c.shape(ground_strip(ground, 964), k_main);
    Rng rng(5);
    grass(c, 80, 300, 896, 46, rng);
    grass(c, 720, 940, 898, 46, rng);

    // Legs.
    for (double side : {-1.0, 1.0}) {
        double x = k_cx + side * 34;
        const Vec leg[] = {{x, 760}, {x + side * 6, 830}, {x, 890}};
        c.shape(tube(leg, 16, 12), k_main);
        for (int t = -1; t <= 1; ++t) {
            c.ink(bow({x, 890}, {x + t * 30.0, 902}, 0), k_inner);
        }
    }

    // Body with folded wings.
    Path body = spline(std::vector<Vec>{{k_cx, 470},
                                        {560, 520},
                                        {596, 620},
                                        {580, 730},
                                        {k_cx, 800},
                                        {444, 730},
                                        {428, 620},
                                        {464, 520}},
                       true);
    c.shape(body, k_bold);
    for (double side : {-1.0, 1.0}) {
        c.push(side < 0 ? Affine::mirror_x(k_cx) : Affine{});
        Path wing = spline(
            std::vector<Vec>{{540, 560}, {596, 600}, {600, 700}, {560, 790}, {530, 700}}, true);
        c.shape(wing, k_main);
        scales(c, wing, {520, 590}, {610, 800}, 32, 30, k_fine);
        c.ink(wing, k_main);
        c.pop();
    }
    // Neck and head with its crest.
    const Vec neck[] = {{k_cx, 560}, {500, 460}, {520, 380}, {530, 320}};
    Path n = tube(neck, [](double t) { return 96 - 50 * t; });
    c.shape(n, k_bold);
    c.push_clip(n);
    scales(c, n, {440, 380}, {600, 560}, 30, 28, k_fine);
    c.pop_clip();
    c.ink(n, k_bold);
    // A crest of three plumes, one shape.
    std::vector<Path> crest;
    for (int i = -1; i <= 1; ++i) {
        Vec dir = polar(deg(-90 + i * 24));
        crest.push_back(petal(Vec{532, 290}, Vec{532, 290} + dir * 86, 30, 0.75, 1.0));
    }
    union_shape(c, crest, k_inner);
    Path head = spline(
        std::vector<Vec>{{500, 300}, {520, 262}, {560, 270}, {574, 304}, {552, 336}, {512, 334}},
        true);
    c.shape(head, k_main);
    const Vec beak[] = {{570, 290}, {610, 306}, {566, 318}};
    c.shape(rounded(beak, 5), k_inner);
    c.fill(circle({544, 294}, 8), 0.0);
}

} // namespace pictures
