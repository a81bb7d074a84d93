/*
 * Draws a stained-glass window with three tulips, using lead lines of one main width. The border
 * is made from nested arches: the outer one is drawn first, divided into panes, and then covered
 * in the middle by the inner one. Sun, rays, ground and plants follow within the inner arch,
 * mostly clipped to it, and its outline is inked again at the end because their lines run up to
 * it.
 */
#include "pictures/catalogue.h"
#include "pictures/motifs.h"

#include <cmath>

namespace pictures {

namespace {

constexpr double k_lead = 8.0; // the lead lines between panes of glass

// A window with straight sides and a pointed top, from `left` to `right` at `spring` height.
Path arch(double left, double right, double spring, double apex, double bottom) {
    double mid = (left + right) / 2;
    double w = right - left;
    Path p;
    p.move({left, bottom});
    p.line({left, spring});
    // The first control point lies straight above the side's end, so the curve leaves the side
    // without a corner. The second lies 20 units below the apex, so the two halves meet in a
    // point. Since y points down, apex must be less than spring.
    p.curve({left, spring - (spring - apex) * 0.55}, {mid - w * 0.22, apex + 20}, {mid, apex});
    p.curve({mid + w * 0.22, apex + 20}, {right, spring - (spring - apex) * 0.55}, {right, spring});
    p.line({right, bottom});
    p.close();
    return p;
}

void tulip(Canvas& c, Vec head, double s, double lean) {
    c.push(Affine::place({0, 0}, head, s, lean));
    Path back = petal({0, 60}, {0, -90}, 120, 0.55, 0.2);
    // The flower is drawn under a scale of s, so the width is divided by it: at s = 1.25, 6.4
    // comes out as 8 again.
    c.shape(back, k_lead / s);
    for (double side : {-1.0, 1.0}) {
        Path side_petal = spline(std::vector<Vec>{{0, 64},
                                                  {side * 62, 30},
                                                  {side * 70, -40},
                                                  {side * 58, -96},
                                                  {side * 20, -40},
                                                  {side * 4, 20}},
                                 true);
        c.shape(side_petal, k_lead / s);
    }
    c.pop();
}

} // namespace

void draw_tulip_window(Canvas& c) {
    Path outer = arch(120, 904, 400, 40, 980);
    Path inner = arch(180, 844, 420, 110, 920);
    c.shape(outer, k_lead);
    // The border: a band of small panes.
    c.push_clip(outer);
    std::vector<SpinePoint> band = inside_points(inner, 0, 26);
    for (const SpinePoint& p : band) {
        // The inner arch runs clockwise, so minus perp() points outward. Each line goes 90 units
        // out, past the band's 60, and is clipped at the outer arch; the 10 units inside are
        // covered when the inner arch is drawn.
        c.ink(bow(p.at - perp(p.dir) * 90, p.at + perp(p.dir) * 10, 0), k_lead);
    }
    // A lead line along the middle of the band halves every pane.
    c.ink(arch(150, 874, 410, 75, 950), k_lead);
    c.pop_clip();
    c.shape(inner, k_lead);

    // Glass behind the flowers: rays round a sun, crossed by rings.
    const Vec sun{512, 260};
    c.push_clip(inner);
    for (int i = 0; i < 24; ++i) {
        double a = 2 * k_pi * i / 24 + 0.1;
        std::vector<Vec> ray;
        for (int k = 0; k <= 6; ++k) {
            // Rays start at the sun's radius, 80, where the disc drawn later covers their ends,
            // and run out to 860, beyond the window's farthest corner.
            double r = 80 + k * 130.0;
            ray.push_back(sun + polar(a + 0.06 * std::sin(k * 1.3 + i), r));
        }
        c.ink(spline(ray, false), k_lead);
    }
    for (double r : {160.0, 260.0, 370.0, 490.0}) {
        // Five waves of 14 units go round each ring.
        c.ink(radial(sun, 36, [r](double a) { return r + 14 * std::sin(a * 5); }), k_lead);
    }
    c.pop_clip();
    c.shape(circle(sun, 80), k_lead);

    // Ground, stems, leaves and the three tulips.
    c.push_clip(inner);
    // The ground is wider and deeper than the inner arch, so the clip gives it straight sides and
    // a flat bottom.
    Path ground = spline(
        std::vector<Vec>{
            {100, 800}, {320, 770}, {520, 790}, {720, 766}, {900, 790}, {900, 990}, {100, 990}},
        true);
    c.shape(ground, k_lead);
    c.ink(bow({100, 870}, {920, 860}, 16), k_lead);
    for (double x : {300.0, 520.0, 740.0}) {
        c.ink(bow({x, 780}, {x + 40, 920}, 10), k_lead);
    }
    struct Flower {
        Vec head;
        double s;
        double lean;
        Vec root;
    };
    const Flower flowers[] = {{{512, 300}, 1.25, 0.0, {512, 820}},
                              {{330, 470}, 1.0, deg(-12), {420, 820}},
                              {{694, 470}, 1.0, deg(12), {604, 820}}};
    for (const Flower& f : flowers) {
        // This is the point (0, 60) of the tulip's own axes, moved, scaled and turned as tulip()
        // will do it, so the stem meets the flower at any lean. For the middle flower it is (512,
        // 375).
        Vec base = f.head + rotated({0, 60 * f.s}, f.lean);
        const Vec stem[] = {base, lerp(base, f.root, 0.5) + Vec{0, 0}, f.root};
        c.shape(tube(stem, 20, 24), k_lead);
    }
    const Vec blades[][3] = {{{440, 810}, {350, 680}, {250, 560}},
                             {{584, 810}, {670, 680}, {780, 560}},
                             {{470, 810}, {430, 700}, {410, 600}},
                             {{556, 810}, {600, 700}, {616, 610}}};
    for (const auto& b : blades) {
        // The leaf uses only the first and last points, and it bends to the side its tip lies on.
        // The middle point shapes just the vein, which is clipped to the blade.
        Path blade = leaf(b[0] + Vec{0, 30}, b[2], 74, (b[2].x < b[0].x ? -1 : 1) * 0.08);
        c.shape(blade, k_lead);
        c.push_clip(blade);
        c.ink(spline(b, false), k_lead * 0.7);
        c.pop_clip();
    }
    // The heads come after the stems and blades, so they cover the stem tops.
    for (const Flower& f : flowers) {
        tulip(c, f.head, f.s, f.lean);
    }
    c.pop_clip();
    c.ink(inner, k_lead);
}

} // namespace pictures
