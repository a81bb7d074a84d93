/*
 * Draws a sitting cat with a ball of yarn on a rug, painting from back to front so that each
 * filled shape hides the joins beneath it: tail under body, body under legs, ears under head. The
 * cat is symmetrical about x = 430, either by listing half an outline and mirroring it, by drawing
 * under a mirrored transform, or by running a loop with side at -1 and 1. Tail, yarn and thread
 * fall outside that symmetry.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

void yarn(Canvas& c, Vec centre, double r) {
    Path ball = circle(centre, r);
    // Only filled here, because the outline is inked last, over the ends of the strands.
    c.fill(ball);
    c.push_clip(ball);
    for (int i = 0; i < 3; ++i) {
        // The three strands turn through -30, 20 and 70 degrees. Each ellipse is pushed off centre
        // by 0.55 r and is longer than the ball, so the clip leaves only arcs of it.
        double a = deg(-30 + 50 * i);
        c.ink(ellipse(centre + polar(a + k_pi, r * 0.55), r * 1.05, r * 0.62, a + deg(80)),
              k_inner);
    }
    c.ink(ellipse(centre + Vec{r * 0.4, r * 0.35}, r * 0.9, r * 0.45, deg(-40)), k_inner);
    c.pop_clip();
    c.ink(ball, k_bold);
}

} // namespace

void draw_cat(Canvas& c) {
    const double cx = 430;
    // A round rug under the cat.
    c.shape(ellipse({500, 872}, 420, 70), k_main);
    c.ink(ellipse({500, 872}, 378, 50), k_fine);

    // Tail curling round the front.
    const Vec tail[] = {{600, 840}, {700, 800}, {745, 700}, {720, 610}, {680, 585}};
    // The width falls from 64 at the root to 50 at the tip. The root at (600, 840) lies within the
    // body, which is painted next and hides it.
    c.shape(tube(tail, [](double t) { return 64 - 14 * t; }), k_bold);

    // Body.
    Path body = mirrored({{cx, 390},
                          {520, 405},
                          {592, 480},
                          {630, 600},
                          {648, 730},
                          {640, 830},
                          {590, 880},
                          {cx, 888}},
                         cx);
    c.shape(body, k_bold);
    // Haunches either side, then the front legs with round paws.
    for (double side : {-1.0, 1.0}) {
        // The right side pushes an identity transform, so the pop below matches a push on both
        // passes.
        c.push(side < 0 ? Affine::mirror_x(cx) : Affine{});
        Path haunch = spline(
            std::vector<Vec>{
                {540, 650}, {610, 690}, {640, 790}, {620, 866}, {556, 888}, {510, 830}},
            true);
        c.shape(haunch, k_main);
        c.pop();
    }
    for (double side : {-1.0, 1.0}) {
        // The legs centre on 384 and 476. At their widest the paws reach 428 and 432, which leaves
        // a gap of 4 units between them.
        double x = cx + side * 46;
        Path leg = spline(std::vector<Vec>{{x - 34, 590},
                                           {x + 34, 590},
                                           {x + 34, 790},
                                           {x + 44, 856},
                                           {x + 30, 892},
                                           {x - 30, 892},
                                           {x - 44, 856},
                                           {x - 34, 790}},
                          true, 0.7);
        c.shape(leg, k_main);
        c.ink(bow({x - 13, 892}, {x - 13, 866}, 0), k_fine);
        c.ink(bow({x + 13, 892}, {x + 13, 866}, 0), k_fine);
    }
    // Ears, then the head over their bases.
    for (double side : {-1.0, 1.0}) {
        // The outer base point, 196 from the axis at y = 300, is also a point of the head's
        // outline, so the head closes over the ear without a gap.
        const Vec ear[] = {{cx + side * 82, 236}, {cx + side * 178, 118}, {cx + side * 196, 300}};
        c.shape(rounded(ear, 26), k_bold);
        const Vec inner[] = {
            {cx + side * 112, 240}, {cx + side * 170, 160}, {cx + side * 178, 270}};
        c.shape(rounded(inner, 16), k_fine);
    }
    Path head = mirrored({{cx, 205},
                          {510, 210},
                          {580, 240},
                          {626, 300},
                          {640, 360},
                          {616, 420},
                          {550, 462},
                          {cx, 476}},
                         cx);
    c.shape(head, k_bold);
    // Stripes on the forehead.
    for (int i = -1; i <= 1; ++i) {
        // The middle stripe runs from 214 to 266, the outer two from 218 to 256, leaning outward
        // by 6.
        Vec top{cx + i * 34.0, 214 + std::abs(i) * 4.0};
        c.ink(bow(top, top + Vec{i * 6.0, 52 - std::abs(i) * 14.0}, 0), k_inner);
    }
    // Eyes with slit pupils and highlights.
    for (double side : {-1.0, 1.0}) {
        Vec e{cx + side * 78, 340};
        c.shape(leaf(e - Vec{38, 4}, e + Vec{38, -4}, 62), k_main);
        c.fill(circle(e, 19), 0.0);
        // The highlight keeps the same offset in both eyes instead of being mirrored, and lies
        // wholly inside the black pupil.
        c.fill(circle(e + Vec{-5, -6}, 8));
    }
    // Muzzle, nose and mouth.
    const Vec nose[] = {{cx - 22, 388}, {cx + 22, 388}, {cx, 410}};
    c.shape(rounded(nose, 8), k_main);
    c.ink(bow({cx, 410}, {cx - 38, 428}, -10), k_inner);
    c.ink(bow({cx, 410}, {cx + 38, 428}, 10), k_inner);
    // Whiskers, clear of every other line.
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            // The head is 210 wide on each side of the axis, so starting at 222 leaves 12 units
            // clear. The ends are 30 apart against 18 at the start, which fans the whiskers out.
            Vec from{cx + side * 222, 386.0 + i * 18};
            Vec to{cx + side * 300, 372.0 + i * 30};
            c.ink(bow(from, to, side * 4), k_fine);
        }
    }
    // Collar with a bell.
    c.shape(bow({330, 458}, {530, 458}, -18)
                .line({526, 486})
                .curve({470, 512}, {390, 512}, {334, 486})
                .close(),
            k_main);
    Path bell = circle({cx, 515}, 26);
    c.shape(bell, k_main);
    c.push_clip(bell);
    c.ink(bow({cx - 40, 508}, {cx + 40, 508}, 0), k_fine);
    c.pop_clip();
    c.ink(bell, k_main);
    c.dot({cx, 526}, 6);

    // Painted after the tail, part of which the ball hides.
    yarn(c, {790, 792}, 100);
    // A loose thread from the ball toward the paws, lying on the rug inside its border.
    const Vec thread[] = {{716, 860}, {656, 894}, {590, 888}, {540, 900}};
    c.ink(spline(thread, false), k_fine);
}

} // namespace pictures
