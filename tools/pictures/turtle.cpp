#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

void flipper(Canvas& c, Vec base, Vec tip, double width, double bend) {
    Path f = leaf(base, tip, width, bend);
    c.shape(f, k_bold);
    Vec axis = tip - base;
    for (double t : {0.45, 0.7}) {
        c.shape(circle(base + axis * t + perp(normalized(axis)) * (bend * length(axis) * 0.5),
                       width * 0.12),
                k_fine);
    }
}

} // namespace

void draw_turtle(Canvas& c) {
    for (Vec b : std::vector<Vec>{{820, 160}, {870, 110}, {780, 230}, {290, 190}, {250, 124}}) {
        bubble(c, b, b.y < 150 ? 24 : 18);
    }
    // The sea floor, with the seaweed rooted in it.
    c.shape(mound(60, 964, 904, 976), k_main);
    seaweed(c, {880, 916}, 300, 50, -30);
    seaweed(c, {150, 912}, 280, 44, 26);
    shell(c, {560, 950}, 30);

    // The turtle swims up and to the right.
    c.push(Affine::place({512, 520}, {500, 540}, 1.0, deg(-24)));
    flipper(c, {420, 430}, {200, 280}, 110, -0.14);
    flipper(c, {600, 430}, {820, 280}, 110, 0.14);
    flipper(c, {420, 640}, {300, 760}, 70, 0.1);
    flipper(c, {600, 640}, {720, 760}, 70, -0.1);
    const Vec tail[] = {{490, 700}, {512, 760}, {534, 700}};
    c.shape(rounded(tail, 6), k_main);
    // Head.
    Path head = spline(
        std::vector<Vec>{{468, 350}, {456, 270}, {484, 218}, {540, 218}, {568, 270}, {556, 350}},
        true);
    c.shape(head, k_bold);
    for (double sx : {-1.0, 1.0}) {
        c.fill(ellipse({512 + sx * 30, 258}, 10, 13), 0.0);
    }
    c.ink(bow({490, 300}, {534, 300}, 10), k_inner);

    // The shell: a rim of small plates round a pattern of larger ones.
    Path shell_out = ellipse({512, 520}, 200, 230);
    c.shape(shell_out, k_bold);
    Path shell_in = ellipse({512, 520}, 160, 190);
    c.push_clip(shell_out);
    for (int i = 0; i < 18; ++i) {
        double a = 2 * k_pi * i / 18 + 0.1;
        c.ink(bow(Vec{512, 520} + polar(a, 150), Vec{512, 520} + polar(a, 260), 0), k_inner);
    }
    c.pop_clip();
    c.shape(shell_in, k_main);
    // Central plates and the plates either side of them. The seams start on the middle line,
    // under the central plates, so each side plate is closed off.
    c.push_clip(shell_in);
    const double ys[] = {360, 450, 545, 640};
    for (double y : ys) {
        for (double sx : {-1.0, 1.0}) {
            c.ink(bow({512, y + 20}, {512 + sx * 200, y - 10}, 10 * sx), k_inner);
        }
    }
    c.pop_clip();
    for (int i = 0; i < 3; ++i) {
        double y0 = 385 + i * 95.0;
        std::vector<Vec> hex{{512, y0 - 30}, {572, y0},      {572, y0 + 60},
                             {512, y0 + 90}, {452, y0 + 60}, {452, y0}};
        c.shape(rounded(hex, 10), k_main);
    }
    c.ink(shell_in, k_main);
    c.pop();
}

} // namespace pictures
