/*
 * Draws a potted cactus from back to front, relying on later shapes to cover earlier ones. The
 * arms come first so that the stem hides their inner ends, and the pot and its rim come after the
 * stem to hide its foot. Ribs and the painted wave are drawn longer than needed and trimmed by a
 * clip.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

// A short "v" of spines.
void spines(Canvas& c, Vec at, double angle) {
    // Moves the origin to the given point, so the tip of the "v" lands there and its two spines
    // open upwards when the angle is 0.
    c.push(Affine::place({0, 0}, at, 1.0, angle));
    const Vec v[] = {{-12, -10}, {0, 0}, {12, -10}};
    c.ink(polyline(v, false), k_fine, 0.2);
    c.pop();
}

} // namespace

void draw_cactus(Canvas& c) {
    const Vec ground[] = {{80, 924}, {500, 918}, {944, 926}};
    c.shape(ground_strip(ground, 976), k_main);
    // Arms behind the main stem.
    const Vec left_arm[] = {{470, 560}, {360, 560}, {320, 470}, {330, 360}};
    Path la = tube(left_arm, 96, 88);
    c.shape(la, k_bold);
    const Vec right_arm[] = {{560, 470}, {680, 470}, {710, 380}, {700, 280}};
    Path ra = tube(right_arm, 90, 80);
    c.shape(ra, k_bold);
    c.push_clip(ra);
    // Follows the arm's own points but ends at y = 200 instead of 280, so the rib runs out through
    // the tip and the clip cuts it at the outline.
    const Vec right_rib[] = {{560, 470}, {680, 470}, {710, 380}, {700, 200}};
    c.ink(spline(right_rib, false), k_fine);
    c.pop_clip();
    c.push_clip(la);
    const Vec left_rib[] = {{470, 560}, {360, 560}, {320, 470}, {330, 280}};
    c.ink(spline(left_rib, false), k_fine);
    c.pop_clip();

    // The main stem with two ribs.
    Path body = spline(
        std::vector<Vec>{
            {430, 700}, {426, 400}, {450, 250}, {512, 210}, {574, 250}, {598, 400}, {594, 700}},
        true, 0.8);
    c.shape(body, k_bold);
    c.push_clip(body);
    c.ink(bow({482, 170}, {474, 720}, 16), k_inner);
    c.ink(bow({542, 170}, {550, 720}, -16), k_inner);
    c.pop_clip();
    c.ink(body, k_bold);
    for (Vec at : std::vector<Vec>{{452, 330},
                                   {456, 470},
                                   {512, 290},
                                   {512, 420},
                                   {512, 560},
                                   {570, 360},
                                   {568, 520},
                                   {340, 420},
                                   {700, 340}}) {
        spines(c, at, 0);
    }
    // A flower on top.
    daisy(c, {512, 200}, 52, 7, 0.2);

    // The pot: rim, body and a painted wave.
    Path pot = spline(std::vector<Vec>{{338, 700}, {686, 700}, {654, 950}, {370, 950}}, true, 0.2);
    c.shape(pot, k_bold);
    c.push_clip(pot);
    wave_line(c, 300, 740, 840, 18, 120, k_main);
    c.pop_clip();
    for (double x : {430.0, 512.0, 594.0}) {
        c.shape(circle({x, 900}, 16), k_inner);
    }
    // The rim spans y = 640 to 712 and so hides both the stem's foot and the pot's upper edge at
    // 700.
    c.shape(rounded_rect({310, 640}, {714, 712}, 20), k_bold);

    // A sun and a little cloud.
    c.shape(circle({840, 170}, 56), k_main);
    for (int i = 0; i < 10; ++i) {
        double a = deg(i * 36);
        c.ink(bow(Vec{840, 170} + polar(a, 76), Vec{840, 170} + polar(a, 100), 0), k_main);
    }
    cloud(c, {110, 200}, 200, 70);
}

} // namespace pictures
