/*
 * Draws a seahorse over a sea floor, working from back to front: weeds, sand, fin, ringed body,
 * crown, head. Body and tail are one tube, and its rings are placed from the same spine, so a
 * change to the spine moves both. Where lines inside a shape run past its edge, they are clipped
 * to it and the outline is inked again afterwards.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

void draw_seahorse(Canvas& c) {
    // Sea floor, weeds, bubbles.
    Path sand = mound(40, 984, 910, 984);
    seaweed(c, {150, 920}, 460, 60, 40);
    seaweed(c, {850, 920}, 400, 56, -40);
    c.shape(sand, k_main);
    starfish(c, {260, 940}, 40, 0.2);
    shell(c, {760, 950}, 36);
    for (Vec b : std::vector<Vec>{{760, 180}, {800, 120}, {720, 250}}) {
        bubble(c, b, 22);
    }

    // Dorsal fin behind the back.
    Path fin =
        spline(std::vector<Vec>{{410, 480}, {300, 500}, {280, 580}, {330, 640}, {420, 620}}, true);
    c.shape(fin, k_main);
    c.push_clip(fin);
    // The rays fan out from one point near the back to x = 280, with ends 50 units apart in y.
    for (int i = 0; i < 4; ++i) {
        c.ink(bow({430, 560}, Vec{300, 480} + Vec{-20, i * 50.0}, 0), k_fine);
    }
    c.pop_clip();
    c.ink(fin, k_main);

    // Body and curled tail: one tube, ringed across.
    std::vector<Vec> spine{{500, 300}, {450, 400}, {470, 520}, {520, 620}, {500, 720}};
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // The tail curls from 180 to -120 degrees round (570, 760) while its radius shrinks from
        // 70 to 28. Its first point is (500, 760), straight below the last body point, so the
        // spine runs on without a kink.
        double a = deg(180) - t * deg(300);
        double r = 70 * (1 - 0.6 * t);
        spine.push_back(Vec{570, 760} + polar(a, r));
    }
    Path body = tube(spine, [](double t) {
        // A bell curve centred a quarter of the way along swells the belly: the width is about 67
        // at the start, 130 at t = 0.25 and 20 at the tail's tip.
        double belly = std::exp(-std::pow((t - 0.25) / 0.16, 2));
        return 60 + 80 * belly - 40 * t;
    });
    c.shape(body, k_bold);
    c.push_clip(body);
    for (const SpinePoint& p : spine_points(spine, 16)) {
        // Of the 16 points, the first two and the last are skipped, which keeps rings off the
        // ends. A half length of 90 is more than the widest half body, 65, so the clip trims the
        // rings to fit.
        if (p.t > 0.1 && p.t < 0.92) {
            c.ink(bow(p.at - perp(p.dir) * 90, p.at + perp(p.dir) * 90, 6), k_inner);
        }
    }
    c.pop_clip();
    c.ink(body, k_bold);

    // Head with its long snout, and a crown on top.
    const Vec crown[] = {{480, 214}, {494, 160}, {516, 196}, {534, 150},
                         {550, 198}, {574, 176}, {580, 226}};
    // The crown's base lies below the top of the head, which is drawn next and hides it.
    c.shape(rounded(crown, 6), k_main);
    Path head = spline(std::vector<Vec>{{446, 300},
                                        {458, 232},
                                        {520, 196},
                                        {592, 214},
                                        {640, 250},
                                        {716, 252},
                                        {734, 274},
                                        {716, 296},
                                        {640, 300},
                                        {600, 330},
                                        {530, 346},
                                        {470, 336}},
                       true, 0.8);
    c.shape(head, k_bold);
    c.ink(bow({712, 258}, {712, 290}, 4), k_inner);
    c.shape(circle({548, 262}, 28), k_main);
    c.fill(circle({552, 264}, 14), 0.0);
    c.ink(bow({490, 310}, {560, 326}, 8), k_fine);
}

} // namespace pictures
