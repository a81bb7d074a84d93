/*
 * Paints a hedgehog carrying apples, with a sun and clouds above. The sky is drawn in plain
 * picture units; what follows the push in draw_hedgehog, down to the last apple, is enlarged
 * together. The coat comes first, then the face and belly over its front, then the feet, and the
 * apples last so that they sit on top of the spines.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// An apple: a round fruit with a dimple at the top, a stem and a leaf.
void apple(Canvas& c, Vec at, double r, double tilt) {
    c.push(Affine::place({0, 0}, at, 1.0, tilt));
    Path fruit = radial({0, 0}, 36, [r](double a) {
        // d is the angle from straight up, wrapped to lie between -pi and pi so that the dimple
        // has no seam. At the top the radius is 0.84 * 1.05, about 0.88 r; at the sides it is r,
        // and at the bottom 0.95 r, where the dimple term has died away.
        double d = std::remainder(a + k_pi / 2, 2 * k_pi);
        return r * (1.0 - 0.16 * std::exp(-d * d / 0.08)) * (1.0 - 0.05 * std::sin(a));
    });
    // The stem starts at 0.8 r, below the dimple's floor at about 0.88 r, and the fruit is drawn
    // later, so the stem seems to grow out of it.
    const Vec stem[] = {{0, -r * 0.8}, {4, -r * 1.05}, {10, -r * 1.3}};
    c.shape(tube(stem, 11, 9), k_inner);
    veined_leaf(c, {8, -r * 1.08}, {r * 0.95, -r * 1.35}, r * 0.5, -0.1);
    c.shape(fruit, k_main);
    c.ink(arc({0, 0}, r * 0.68, deg(200), deg(245)), k_fine);
    c.pop();
}

void mushroom(Canvas& c, Vec at, double s) {
    c.push(Affine::place({0, 0}, at, s));
    // The origin is the foot of the stem, so `at` is where the mushroom stands. The cap is drawn
    // afterwards and hides the stem's top.
    Path stem = spline(std::vector<Vec>{{-18, -60}, {18, -60}, {24, 0}, {-24, 0}}, true, 0.6);
    c.shape(stem, k_main / s);
    Path cap = spline(
        std::vector<Vec>{{-80, -52}, {-60, -110}, {0, -140}, {60, -110}, {80, -52}, {0, -62}},
        true);
    c.shape(cap, k_main / s);
    c.shape(circle({-34, -98}, 14), k_fine / s);
    c.shape(circle({20, -112}, 11), k_fine / s);
    c.shape(circle({44, -78}, 10), k_fine / s);
    c.pop();
}

} // namespace

void draw_hedgehog(Canvas& c) {
    // A sun and clouds above.
    c.shape(circle({880, 150}, 60), k_main);
    for (int i = 0; i < 12; ++i) {
        double a = deg(i * 30 + 5);
        c.ink(bow(Vec{880, 150} + polar(a, 80), Vec{880, 150} + polar(a, 104), 0), k_main);
    }
    cloud(c, {90, 190}, 230, 80);
    cloud(c, {430, 120}, 170, 60);
    // Scales by 1.1 about (512, 840) and moves that point down by 40. The ground point (100, 842)
    // lands at about (58.8, 882.2), and the top of the coat, y = 340, at 330.
    c.push(Affine::place({512, 840}, {512, 880}, 1.1));
    // Ground with fallen leaves and a mushroom.
    const Vec ground[] = {{100, 842}, {400, 826}, {720, 830}, {924, 844}};
    c.shape(ground_strip(ground, 915), k_main);
    veined_leaf(c, {110, 850}, {190, 800}, 54, 0.1);
    veined_leaf(c, {330, 856}, {250, 812}, 50, -0.12);
    veined_leaf(c, {860, 860}, {916, 800}, 48, 0.1);
    veined_leaf(c, {620, 852}, {700, 820}, 46, 0.12);
    mushroom(c, {150, 834}, 1.0);
    mushroom(c, {236, 838}, 0.62);
    apple(c, {870, 780}, 58, 0.3);

    // The coat of spines: a zigzag dome.
    const Vec centre{570, 640};
    std::vector<Vec> spikes;
    const int n = 22;
    // Angles from pi to 2 pi give the upper half, as y grows downward. The 45 points alternate
    // between radius 300 and 261, and both ends fall on a tip, at (270, 640) and (870, 640); the
    // three points added below close the underside.
    for (int i = 0; i <= n * 2; ++i) {
        double a = k_pi + k_pi * i / (n * 2.0);
        double r = i % 2 == 0 ? 1.0 : 0.87;
        spikes.push_back(centre + Vec{std::cos(a) * 300 * r, std::sin(a) * 300 * r});
    }
    spikes.push_back({880, 700});
    spikes.push_back({700, 780});
    spikes.push_back({420, 760});
    Path coat = rounded(spikes, 5);
    c.shape(coat, k_bold);
    c.push_clip(coat);
    for (double s : {0.78, 0.58, 0.38}) {
        std::vector<Vec> row;
        for (int i = 0; i <= n * 2 - 4; ++i) {
            double a = k_pi * 0.98 + k_pi * 1.04 * i / (n * 2.0 - 4);
            double r = (i % 2 == 0 ? 1.0 : 0.84) * s;
            row.push_back(centre + Vec{std::cos(a) * 300 * r, std::sin(a) * 300 * r + 40});
        }
        // Pulls the ends of the row outward and down. For s = 0.78 the left end goes from about
        // (336, 695) to (276, 735), past the coat's lower edge, where the clip cuts it.
        row.front() = row.front() + Vec{-60, 40};
        row.back() = row.back() + Vec{60, 40};
        c.ink(rounded(row, 4, false), k_inner);
    }
    c.pop_clip();
    c.ink(coat, k_bold);

    // Face and belly over the front of the coat.
    Path face = spline(std::vector<Vec>{{470, 500},
                                        {380, 520},
                                        {290, 580},
                                        {200, 650},
                                        {206, 690},
                                        {280, 720},
                                        {380, 770},
                                        {560, 796},
                                        {720, 792},
                                        {810, 760},
                                        {700, 742},
                                        {570, 700},
                                        {480, 620}},
                       true);
    c.shape(face, k_bold);
    c.fill(circle({206, 668}, 17), 0.0);
    c.fill(ellipse({330, 610}, 13, 17), 0.0);
    c.ink(bow({250, 700}, {300, 716}, 8), k_inner);
    c.shape(circle({356, 660}, 22), k_fine);
    Path ear = spline(std::vector<Vec>{{410, 520}, {420, 480}, {460, 470}, {476, 510}}, true);
    c.shape(ear, k_main);
    // Feet.
    c.shape(ellipse({390, 800}, 44, 24), k_main);
    c.shape(ellipse({680, 806}, 44, 24), k_main);

    // Apples stuck on the spines.
    apple(c, {520, 372}, 62, -0.2);
    apple(c, {730, 430}, 52, 0.25);
    c.pop();
}

} // namespace pictures
