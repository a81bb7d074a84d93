#include "pictures/catalogue.h"
#include "pictures/motifs.h"

namespace pictures {

namespace {

void balloon(Canvas& c, Vec at, double r, int gores, bool zigzag) {
    Vec mouth_l = at + Vec{-r * 0.26, r * 1.2};
    Vec mouth_r = at + Vec{r * 0.26, r * 1.2};
    // Basket and ropes first, so the envelope sits in front of the rope tops.
    Vec basket_top = at + Vec{0, r * 1.52};
    double bw = r * 0.26;
    double bh = r * 0.28;
    c.ink(bow(mouth_l + Vec{4, -4}, basket_top + Vec{-bw * 0.8, 2}, 0), k_fine);
    c.ink(bow(mouth_r + Vec{-4, -4}, basket_top + Vec{bw * 0.8, 2}, 0), k_fine);
    Path basket = rounded_rect(basket_top - Vec{bw, 0}, basket_top + Vec{bw, bh}, 8);
    c.shape(basket, k_main);
    c.push_clip(basket);
    c.ink(bow(basket_top + Vec{-bw, bh * 0.45}, basket_top + Vec{bw, bh * 0.45}, 0), k_fine);
    c.ink(bow(basket_top + Vec{0, 0}, basket_top + Vec{0, bh}, 0), k_fine);
    c.pop_clip();
    c.ink(basket, k_main);

    Path env;
    env.move(mouth_l);
    env.curve(at + Vec{-r * 0.6, r * 0.9}, at + Vec{-r * 1.05, r * 0.4}, at + Vec{-r, 0});
    env.curve(at + Vec{-r, -r * 0.56}, at + Vec{-r * 0.56, -r}, at + Vec{0, -r});
    env.curve(at + Vec{r * 0.56, -r}, at + Vec{r, -r * 0.56}, at + Vec{r, 0});
    env.curve(at + Vec{r * 1.05, r * 0.4}, at + Vec{r * 0.6, r * 0.9}, mouth_r);
    env.close();
    c.shape(env, k_bold);
    c.push_clip(env);
    for (int k = 1; k < gores; ++k) {
        double u = -1 + 2.0 * k / gores;
        Vec top = at + Vec{0, -r};
        Vec bottom = at + Vec{u * r * 0.26, r * 1.2};
        c.ink(bow(top, bottom, -u * r * 0.95), k_inner);
    }
    // A band round the middle, plain or zigzag.
    double y0 = at.y + r * 0.18;
    double y1 = at.y + r * 0.42;
    c.ink(bow({at.x - r * 1.1, y0}, {at.x + r * 1.1, y0}, -r * 0.08), k_inner);
    c.ink(bow({at.x - r * 1.1, y1}, {at.x + r * 1.1, y1}, -r * 0.08), k_inner);
    // Further bands above and below the middle one cut the gores into panels.
    for (double f : {-0.2, 0.72}) {
        double y = at.y + r * f;
        c.ink(bow({at.x - r * 1.1, y}, {at.x + r * 1.1, y}, -r * 0.08), k_inner);
    }
    if (zigzag) {
        // A crown of scallops near the top.
        c.ink(scallops({at.x - r * 1.1, at.y - r * 0.52}, {at.x + r * 1.1, at.y - r * 0.52}, 6,
                       r * 0.1),
              k_inner);
    }
    c.pop_clip();
    c.ink(env, k_bold);
    c.shape(rounded_rect(mouth_l + Vec{-4, -6}, mouth_r + Vec{4, 10}, 5), k_main);
}

} // namespace

void draw_balloons(Canvas& c) {
    cloud(c, {40, 520}, 200, 70);
    cloud(c, {700, 170}, 230, 80);
    cloud(c, {420, 820}, 160, 56);
    bird(c, {820, 380}, 50);
    bird(c, {890, 420}, 36);
    // Hills far below.
    Path hills = mound(40, 984, 880, 984);
    c.shape(hills, k_main);
    // A nearer hill inside it.
    c.push_clip(hills);
    c.ink(bow({0, 1000}, {1024, 950}, -80), k_inner);
    c.pop_clip();
    c.ink(hills, k_main);
    // Little trees on the hills far below.
    for (Vec t : std::vector<Vec>{{200, 868}, {270, 862}, {700, 862}, {780, 868}}) {
        const Vec trunk[] = {t + Vec{0, 22}, t};
        c.ink(polyline(trunk, false), k_inner);
        c.shape(circle(t + Vec{0, -14}, 18), k_inner);
    }
    balloon(c, {210, 250}, 110, 5, true);
    balloon(c, {800, 560}, 124, 7, true);
    balloon(c, {500, 340}, 210, 9, true);
}

} // namespace pictures
