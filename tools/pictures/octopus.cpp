#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// The spine of an arm leaving the body at `root` heading at `angle`, `length` long, that
// bends more and more toward its tip and ends in a curl; `turn` > 0 curls it clockwise on
// the page (the left arms), < 0 anticlockwise (the right ones).
std::vector<Vec> arm_spine(Vec root, double angle, double length, double turn) {
    std::vector<Vec> pts{root};
    const int steps = 14;
    double heading = angle;
    Vec at = root;
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        // Steps shorten and the bend quickens toward the tip: a spiral end.
        double step = length / steps * (1.35 - 0.7 * t);
        heading += turn * (0.02 + 0.55 * t * t * t);
        at = at + polar(heading, step);
        pts.push_back(at);
    }
    return pts;
}

// One arm, tapering from `w0`, with a row of suckers along its inner side.
void arm(Canvas& c, const std::vector<Vec>& spine, double w0, double side) {
    auto width = [w0](double t) { return w0 * (1.0 - 0.8 * t); };
    Path a = tube(spine, width);
    c.shape(a, k_bold);
    for (const SpinePoint& p : spine_points(spine, 11)) {
        if (p.t < 0.2 || p.t > 0.78) {
            continue;
        }
        double w = width(p.t);
        c.shape(circle(p.at + perp(p.dir) * (side * w * 0.2), w * 0.2), k_fine);
    }
}

} // namespace

void draw_octopus(Canvas& c) {
    // The sea floor with seaweed, shells and a starfish; bubbles rising.
    Path sand = mound(60, 964, 900, 976);
    c.shape(sand, k_main);
    seaweed(c, {130, 910}, 250, 48, 24);
    seaweed(c, {900, 914}, 230, 44, -22);
    shell(c, {300, 950}, 34);
    starfish(c, {740, 940}, 34, 0.3);
    for (Vec b : std::vector<Vec>{{180, 200}, {130, 130}, {840, 230}, {890, 160}, {810, 100}}) {
        bubble(c, b, b.y < 180 ? 26 : 20);
    }

    // Eight arms fanned out below the head, each curling outward at its tip; the outer ones
    // first so the inner ones lie over their roots.
    const Vec centre{512, 440};
    struct Arm {
        double angle;
        double length;
        double width;
    };
    const Arm left[] = {
        {deg(172), 330, 70}, {deg(146), 360, 74}, {deg(122), 380, 76}, {deg(101), 360, 76}};
    for (const Arm& a : left) {
        for (double sx : {-1.0, 1.0}) {
            double angle = sx < 0 ? a.angle : k_pi - a.angle;
            Vec root = centre + polar(angle, 70);
            arm(c, arm_spine(root, angle, a.length, sx < 0 ? 1.0 : -1.0), a.width,
                sx < 0 ? 1.0 : -1.0);
        }
    }

    // The head with spots and a friendly face.
    Path head = radial({512, 320}, 40, [](double a) {
        double down = std::sin(a);
        return 190 + 34 * std::max(0.0, -down) - 40 * std::max(0.0, down);
    });
    c.shape(head, k_bold);
    for (Vec s : std::vector<Vec>{
             {420, 200}, {600, 180}, {664, 270}, {362, 290}, {512, 146}, {470, 250}, {560, 246}}) {
        c.shape(circle(s, s.y < 200 ? 20 : 15), k_inner);
    }
    for (double sx : {-1.0, 1.0}) {
        Vec e{512 + sx * 74, 350};
        c.shape(ellipse(e, 42, 50), k_main);
        c.fill(ellipse(e + Vec{sx * 6, 8}, 23, 29), 0.0);
        c.fill(circle(e + Vec{-4, -4}, 9));
        c.shape(ellipse({512 + sx * 134, 416}, 26, 15), k_fine);
    }
    c.ink(bow({472, 432}, {552, 432}, 20), k_main);
}

} // namespace pictures
