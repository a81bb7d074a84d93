#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

// One arm along `spine`, with suckers along one side.
void arm(Canvas& c, const std::vector<Vec>& spine, double w0, double side) {
    Path a = tube(spine, [w0](double t) { return w0 * (1.0 - 0.78 * t); });
    c.shape(a, k_bold);
    for (const SpinePoint& p : spine_points(spine, 9)) {
        if (p.t < 0.12 || p.t > 0.8) {
            continue;
        }
        double w = w0 * (1.0 - 0.78 * p.t);
        Vec at = p.at + perp(p.dir) * (side * w * 0.18);
        c.shape(circle(at, w * 0.22), k_fine);
    }
}

} // namespace

void draw_octopus(Canvas& c) {
    // Bubbles and seaweed round about.
    seaweed(c, {130, 980}, 340, 50, 30);
    seaweed(c, {900, 980}, 300, 46, -26);
    for (Vec b : std::vector<Vec>{{180, 200}, {130, 140}, {840, 230}, {880, 160}, {800, 110}}) {
        bubble(c, b, b.y < 180 ? 26 : 20);
    }

    // Eight arms spreading out below the head.
    const double side = 1.0;
    arm(c, {{420, 470}, {300, 560}, {200, 640}, {170, 760}, {240, 800}}, 78, side);
    arm(c, {{604, 470}, {724, 560}, {824, 640}, {854, 760}, {784, 800}}, 78, -side);
    arm(c, {{450, 500}, {380, 640}, {330, 760}, {360, 880}, {430, 870}}, 76, side);
    arm(c, {{574, 500}, {644, 640}, {694, 760}, {664, 880}, {594, 870}}, 76, -side);
    arm(c, {{480, 520}, {460, 680}, {480, 820}, {540, 900}, {580, 860}}, 72, -side);
    arm(c, {{544, 520}, {580, 680}, {600, 780}, {650, 940}}, 64, side);

    // The head.
    Path head = radial({512, 330}, 40, [](double a) {
        double down = std::sin(a);
        return 200 + 30 * std::max(0.0, -down) - 50 * std::max(0.0, down);
    });
    c.shape(head, k_bold);
    for (Vec s : std::vector<Vec>{{420, 210}, {600, 190}, {660, 290}, {370, 300}, {520, 150}}) {
        c.shape(circle(s, s.y < 200 ? 20 : 16), k_inner);
    }
    for (double sx : {-1.0, 1.0}) {
        Vec e{512 + sx * 76, 350};
        c.shape(ellipse(e, 44, 52), k_main);
        c.fill(ellipse(e + Vec{sx * 6, 8}, 24, 30), 0.0);
        c.fill(circle(e + Vec{sx * 0 - 4, -4}, 9));
        c.shape(ellipse({512 + sx * 140, 420}, 28, 16), k_fine);
    }
    c.ink(bow({470, 440}, {554, 440}, 22), k_main);
}

} // namespace pictures
