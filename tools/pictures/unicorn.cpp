#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// A flowing lock of mane from `root`, waving out to a pointed tip `reach` away.
void lock(Canvas& c, Vec root, Vec reach, double width) {
    Vec side = perp(normalized(reach)) * (length(reach) * 0.16);
    const Vec spine[] = {root, root + reach * 0.35 - side, root + reach * 0.7 + side * 0.6,
                         root + reach};
    Path l = tube(spine, [width](double t) { return width * std::pow(1.0 - t, 0.9) + 5; });
    c.shape(l, k_main);
    // A strand line that stops short of the tip.
    const Vec strand[] = {root, spine[1], lerp(spine[1], spine[2], 0.6)};
    c.push_clip(l);
    c.ink(spline(strand, false), k_fine);
    c.pop_clip();
}

} // namespace

void draw_unicorn(Canvas& c) {
    c.shape(star({160, 180}, 50, 5, 0.45, 0.1), k_inner);
    c.shape(star({880, 620}, 40, 5, 0.45, -0.2), k_inner);
    c.shape(star({860, 180}, 30, 5, 0.45, 0.3), k_inner);
    c.shape(heart({170, 520}, 60), k_inner);

    // Mane behind the neck, from the lowest lock up.
    lock(c, {410, 860}, {-190, 90}, 96);
    lock(c, {400, 760}, {-230, 80}, 104);
    lock(c, {400, 650}, {-250, 70}, 108);
    lock(c, {420, 540}, {-260, 50}, 108);
    lock(c, {450, 430}, {-250, 30}, 104);
    lock(c, {490, 330}, {-220, 0}, 96);

    // Ear, then the head and neck.
    c.shape(leaf({560, 290}, {540, 140}, 60, -0.1), k_main);
    c.shape(leaf({560, 280}, {548, 180}, 26, -0.1), k_fine);
    Path head = spline(std::vector<Vec>{{380, 940},
                                        {390, 620},
                                        {430, 420},
                                        {520, 270},
                                        {610, 250},
                                        {690, 320},
                                        {780, 420},
                                        {800, 480},
                                        {760, 520},
                                        {650, 520},
                                        {580, 580},
                                        {580, 760},
                                        {640, 940}},
                       true);
    c.shape(head, k_bold);
    c.ink(bow({380, 900}, {640, 900}, 20), k_main);
    // Horn with its spiral.
    const Vec horn_pts[] = {{590, 250}, {700, 60}, {650, 280}};
    Path horn = rounded(horn_pts, 8);
    c.shape(horn, k_main);
    c.push_clip(horn);
    for (int i = 0; i < 4; ++i) {
        double y = 240 - i * 42.0;
        c.ink(bow({560, y}, {720, y - 50}, 6), k_inner);
    }
    c.pop_clip();
    c.ink(horn, k_main);
    // Forelock over the brow.
    lock(c, {580, 268}, {-110, 90}, 56);
    // Eye with lashes, nostril and mouth.
    c.ink(bow({610, 380}, {680, 380}, 22), k_main);
    for (int i = 0; i < 3; ++i) {
        Vec at{622 + i * 24.0, 394 - (i == 1 ? 4.0 : 0.0)};
        c.ink(bow(at, at + Vec{-4 + i * 4.0, 24}, 0), k_inner);
    }
    c.ink(bow({742, 446}, {762, 466}, -8), k_inner);
    c.ink(bow({700, 500}, {750, 496}, 6), k_inner);
    c.shape(ellipse({680, 450}, 24, 14), k_fine);
    // Flowers tucked in the mane.
    daisy(c, {430, 470}, 42, 7, 0.2);
    daisy(c, {400, 700}, 36, 6, 0.5);
}

} // namespace pictures
