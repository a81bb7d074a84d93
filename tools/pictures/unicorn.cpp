#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// A lock of mane or tail from `root`, swinging out along `reach` in an S to a pointed tip
// that turns a little. A strand line runs down its middle and stops short of the tip.
void lock(Canvas& c, Vec root, Vec reach, double width, double swing) {
    Vec side = perp(normalized(reach)) * (length(reach) * swing);
    Vec tip = root + reach;
    const Vec spine[] = {root, root + reach * 0.35 - side * 0.6, root + reach * 0.72 + side * 0.4,
                         tip + side * 0.5};
    Path l = tube(spine, [width](double t) { return width * std::pow(1.0 - t, 1.1) + 5; });
    c.shape(l, k_main);
    c.push_clip(l);
    const Vec strand[] = {root + reach * 0.1, spine[1], lerp(spine[1], spine[2], 0.7)};
    c.ink(spline(strand, false), k_fine);
    c.pop_clip();
    c.ink(l, k_main);
}

// A leg from the hip or shoulder down to a hoof, bending at `knee`.
void leg(Canvas& c, Vec top, Vec knee, Vec fetlock, double width) {
    const Vec spine[] = {top, knee, fetlock};
    c.shape(tube(spine, [width](double t) { return width * (1.25 - 0.6 * t); }), k_main);
    Vec down = normalized(fetlock - knee);
    Vec across = perp(down) * (width * 0.42);
    Vec base = fetlock + down * (width * 0.6);
    const Vec hoof[] = {fetlock - across * 0.92, fetlock + across * 0.92, base + across * 1.1,
                        base - across * 1.1};
    c.shape(rounded(hoof, 8), k_main);
}

} // namespace

void draw_unicorn(Canvas& c) {
    // A rainbow behind, its feet hidden in clouds, and stars.
    for (double r : {420.0, 370.0, 320.0}) {
        c.ink(arc({512, 660}, r, deg(180), deg(360)), k_main);
    }
    cloud(c, {50, 690}, 230, 90);
    cloud(c, {760, 690}, 220, 86);
    c.shape(star({150, 160}, 44, 5, 0.45, 0.1), k_inner);
    c.shape(star({880, 140}, 36, 5, 0.45, -0.2), k_inner);
    c.shape(star({300, 110}, 24, 5, 0.45, 0.3), k_inner);
    c.shape(heart({930, 420}, 44), k_inner);

    // Ground with flowers.
    const Vec ground[] = {{60, 870}, {300, 856}, {700, 862}, {964, 874}};
    c.shape(ground_strip(ground, 960), k_main);
    Rng rng(24);
    grass(c, 90, 200, 866, 36, rng);
    grass(c, 800, 930, 868, 36, rng);

    // The tail, in flowing locks from the rump.
    lock(c, {262, 510}, {-110, 300}, 84, 0.16);
    lock(c, {254, 490}, {-180, 220}, 84, -0.16);
    lock(c, {266, 474}, {-190, 110}, 76, 0.16);

    // Far legs behind the body: a hind leg and the raised foreleg.
    leg(c, {380, 600}, {392, 730}, {396, 826}, 62);
    leg(c, {640, 590}, {720, 680}, {706, 770}, 58);

    // The far side of the mane, showing behind the neck.
    lock(c, {620, 430}, {-180, 90}, 80, 0.16);
    lock(c, {668, 330}, {-200, 60}, 84, -0.16);

    // Body, neck and head in one outline.
    Path body = spline(std::vector<Vec>{{250, 480}, {380, 458}, {520, 468}, {600, 440}, {650, 370},
                                        {690, 290}, {730, 236}, {780, 240}, {830, 300}, {870, 360},
                                        {880, 398}, {852, 420}, {800, 412}, {752, 380}, {722, 400},
                                        {700, 470}, {692, 560}, {660, 630}, {540, 660}, {400, 664},
                                        {300, 644}, {236, 586}},
                       true);
    // Ears first, so the head covers their roots.
    c.shape(leaf({708, 250}, {694, 150}, 46, 0.12), k_main);
    c.shape(leaf({746, 246}, {752, 150}, 48, -0.1), k_main);
    c.ink(bow({744, 236}, {750, 176}, 6), k_fine);
    c.shape(body, k_bold);

    // Near legs in front of the body.
    leg(c, {310, 600}, {300, 730}, {330, 826}, 66);
    leg(c, {620, 600}, {632, 720}, {640, 826}, 62);

    // The mane falls over the neck from the crest, the locks nearer the head on top.
    lock(c, {616, 446}, {-80, 150}, 70, 0.14);
    lock(c, {640, 400}, {-90, 170}, 76, -0.14);
    lock(c, {664, 350}, {-90, 180}, 78, 0.14);
    lock(c, {690, 300}, {-84, 170}, 74, -0.14);
    lock(c, {712, 262}, {-70, 150}, 64, 0.14);

    // The horn with its spiral.
    const Vec horn_pts[] = {{752, 250}, {856, 80}, {790, 262}};
    Path horn = rounded(horn_pts, 8);
    c.shape(horn, k_main);
    c.push_clip(horn);
    for (int i = 0; i < 4; ++i) {
        double t = 0.18 + i * 0.2;
        Vec at = lerp({771, 256}, {856, 80}, t);
        c.ink(bow(at + Vec{-50, 10}, at + Vec{50, -26}, 6), k_inner);
    }
    c.pop_clip();
    c.ink(horn, k_main);
    // A forelock falling over the brow, and a flower at the root of the horn.
    lock(c, {724, 252}, {60, 80}, 40, 0.2);
    daisy(c, {700, 262}, 30, 7, 0.2, k_fine);

    // Face: a closed, smiling eye with lashes, nostril, mouth and the line of the cheek.
    c.ink(bow({776, 318}, {822, 330}, 14), k_main);
    for (int i = 0; i < 3; ++i) {
        Vec at{784 + i * 16.0, 334 + i * 2.0};
        c.ink(bow(at, at + Vec{-6 + i * 5.0, 20}, 0), k_inner);
    }
    c.ink(bow({852, 384}, {866, 398}, -6), k_inner);
    c.ink(bow({826, 410}, {856, 412}, 5), k_inner);
    const Vec cheek[] = {{736, 394}, {752, 350}, {790, 364}};
    c.ink(spline(cheek, false), k_fine);
    c.shape(circle({810, 374}, 14), k_fine);

    // A garland of flowers round the neck.
    daisy(c, {570, 560}, 32, 7, 0.3, k_fine);
    daisy(c, {440, 880}, 34, 7, 0.5);
    daisy(c, {560, 900}, 28, 6, 0.2);
    daisy(c, {160, 900}, 30, 7, 0.1);
    daisy(c, {880, 905}, 30, 7, 0.4);
}

} // namespace pictures
