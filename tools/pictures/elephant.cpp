/*
 * Paints an elephant holding up a flower on a sunny day, working from the background to the parts
 * nearest the viewer. The far legs come before the near ones, the body then covers the tops of all
 * four, and the head covers the root of the trunk before the ear goes over the head. The flower's
 * stem starts at the trunk's last point, so the two have to be moved together.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// A leg, a little wider at the foot, with two toenails.
void leg(Canvas& c, double x, double top, double bottom, double w) {
    Path l = spline(std::vector<Vec>{{x - w * 0.5, top},
                                     {x + w * 0.5, top},
                                     {x + w * 0.47, bottom - 80},
                                     {x + w * 0.58, bottom - 18},
                                     {x + w * 0.4, bottom},
                                     {x - w * 0.4, bottom},
                                     {x - w * 0.58, bottom - 18},
                                     {x - w * 0.47, bottom - 80}},
                    true, 0.8);
    c.shape(l, k_bold);
    for (int i = -1; i <= 1; i += 2) {
        Vec at{x + i * w * 0.2, bottom};
        // With y growing downward, the angles from pi to 2 pi trace the upper half of the circle,
        // and closing it puts the flat side on the sole. For w = 104 the nails sit 20.8 from the
        // centre with a radius of 16.6, about 8 units apart.
        c.shape(arc(at, w * 0.16, k_pi, 2 * k_pi).close(), k_inner);
    }
}

} // namespace

void draw_elephant(Canvas& c) {
    // A sunny day: sun and a cloud.
    c.shape(circle({160, 170}, 64), k_main);
    for (int i = 0; i < 10; ++i) {
        double a = deg(i * 36 + 10);
        c.ink(bow(Vec{160, 170} + polar(a, 84), Vec{160, 170} + polar(a, 112), 0), k_main);
    }
    cloud(c, {650, 180}, 240, 90);

    // Ground.
    const Vec ground[] = {{60, 860}, {400, 848}, {700, 852}, {960, 862}};
    c.shape(ground_strip(ground, 940), k_main);
    Rng rng(8);
    grass(c, 80, 200, 856, 40, rng);
    grass(c, 700, 800, 852, 40, rng);
    daisy(c, {880, 800}, 34, 7, 0.3);
    daisy(c, {140, 790}, 28, 6, 0.1);

    // Far legs, body, tail, near legs.
    leg(c, 340, 600, 840, 92);
    leg(c, 610, 600, 836, 92);
    leg(c, 280, 600, 876, 104);
    leg(c, 540, 600, 872, 104);
    const Vec tail[] = {{230, 560}, {196, 610}, {190, 660}};
    c.shape(tube(tail, 16, 12), k_main);
    c.shape(petal({190, 650}, {184, 702}, 30, 0.5, 0.8), k_inner);
    Path body = spline(std::vector<Vec>{{236, 540},
                                        {290, 430},
                                        {430, 376},
                                        {590, 390},
                                        {686, 460},
                                        {706, 580},
                                        {660, 680},
                                        {520, 716},
                                        {360, 712},
                                        {250, 660}},
                       true);
    c.shape(body, k_bold);

    // Trunk, head, ear.
    const Vec trunk[] = {{780, 470}, {840, 560}, {880, 640}, {930, 630}, {950, 570}};
    Path t = tube(trunk, [](double s) { return 110 - 70 * s; });
    c.shape(t, k_bold);
    c.push_clip(t);
    for (const SpinePoint& p : spine_points(trunk, 7)) {
        // Wrinkles are kept to the middle of the trunk: the head will cover its root, and the
        // curled tip stays plain. The clip stops the lines from running out past the sides.
        if (p.t > 0.35 && p.t < 0.8) {
            c.ink(bow(p.at - perp(p.dir) * 60, p.at + perp(p.dir) * 60, 6), k_fine);
        }
    }
    c.pop_clip();
    c.ink(t, k_bold);
    Path head = spline(std::vector<Vec>{{600, 360},
                                        {700, 290},
                                        {810, 300},
                                        {860, 380},
                                        {850, 480},
                                        {780, 540},
                                        {680, 540},
                                        {610, 480}},
                       true);
    c.shape(head, k_bold);
    Path ear = spline(std::vector<Vec>{{660, 330},
                                       {600, 300},
                                       {520, 330},
                                       {500, 430},
                                       {540, 540},
                                       {620, 580},
                                       {680, 520},
                                       {700, 430}},
                      true);
    c.shape(ear, k_bold);
    c.ink(inset(ear, 30), k_inner);
    // Eye, cheek and a flower held up by the trunk.
    c.fill(ellipse({770, 390}, 12, 18), 0.0);
    // Angles of 200 to 250 degrees lie to the upper left here, so this reads as a brow.
    c.ink(arc({770, 390}, 30, deg(200), deg(250)), k_fine);
    c.shape(circle({800, 460}, 24), k_fine);
    // The stem ends at y = 400, inside the 46-unit reach of the bloom centred at 360, which is
    // drawn over it.
    const Vec stem[] = {{950, 570}, {960, 480}, {950, 400}};
    c.ink(spline(stem, false), k_inner);
    daisy(c, {950, 360}, 46, 7, 0.4);
}

} // namespace pictures
