/*
 * Builds small scenery motifs from paths and paints them back to front on the caller's canvas, so
 * a later filled shape hides the parts of earlier ones that it overlaps. Where strokes must end
 * exactly at an outline, they are drawn too long under a clip, and the outline is often inked
 * again because they ran over it. Every clip or transform pushed here is popped before the
 * function returns. The y axis points down, so heights are subtracted. Proportions mostly follow
 * the size arguments, while line widths stay fixed.
 */
#include "pictures/motifs.h"

#include <algorithm>
#include <cmath>

namespace pictures {

void pine(Canvas& c, Vec foot, double height, double width, int tiers) {
    // The trunk reaches 20% of the height but the lowest bough starts at 12%, so its top is hidden
    // behind the bough.
    Path trunk = rounded_rect({foot.x - width * 0.08, foot.y - height * 0.2},
                              {foot.x + width * 0.08, foot.y}, 4);
    c.shape(trunk, k_inner);
    // Boughs from the bottom up; each higher one overlaps the one below.
    double tier_h = height * 0.88 / (0.55 * tiers + 0.45);
    // Each bough starts 0.55 of a tier above the last, so the stack is 0.55 * tiers + 0.45 tiers
    // tall. With height 100 and 3 tiers, tier_h is about 41.9, the hems lie at 12, 35 and 58 above
    // the foot, and the last apex lands on 100.
    for (int t = 0; t < tiers; ++t) {
        double y_bottom = foot.y - height * 0.12 - t * tier_h * 0.55;
        double y_top = t == tiers - 1 ? foot.y - height : y_bottom - tier_h;
        double half = width * 0.5 * (1.0 - 0.5 * t / tiers);
        Vec apex{foot.x, y_top};
        double h = y_bottom - y_top;
        Path bough;
        bough.move(apex);
        bough.curve(apex + Vec{-half * 0.25, h * 0.5}, {foot.x - half * 0.8, y_bottom - h * 0.1},
                    {foot.x - half, y_bottom});
        bough.curve({foot.x - half * 0.7, y_bottom - 14}, {foot.x - half * 0.35, y_bottom + 4},
                    {foot.x, y_bottom - 6});
        bough.curve({foot.x + half * 0.35, y_bottom + 4}, {foot.x + half * 0.7, y_bottom - 14},
                    {foot.x + half, y_bottom});
        bough.curve({foot.x + half * 0.8, y_bottom - h * 0.1}, apex + Vec{half * 0.25, h * 0.5},
                    apex);
        bough.close();
        c.shape(bough, k_inner);
    }
}

void sailboat(Canvas& c, Vec at, double s) {
    // The boat is built around its own origin and then scaled. Dividing widths by s cancels the
    // scaling: at s = 0.8, 4.2 becomes 5.25 and is drawn as 4.2 again. s must not be zero.
    c.push(Affine::place({0, 0}, at, s));
    const Vec sail[] = {{0, -150}, {86, -20}, {0, -20}};
    c.shape(rounded(sail, 8), k_inner / s);
    const Vec jib[] = {{0, -128}, {0, -22}, {-64, -22}};
    c.shape(rounded(jib, 8), k_inner / s);
    const Vec mast[] = {{0, -8}, {0, -160}};
    c.ink(polyline(mast, false), k_inner / s);
    Path hull;
    hull.move({-96, -10}).line({100, -10}).curve({80, 20}, {60, 26}, {40, 26});
    hull.line({-50, 26}).curve({-70, 26}, {-86, 12}, {-96, -10}).close();
    // Drawn last so that the hull covers the foot of the mast, which reaches 2 units below the
    // deck.
    c.shape(hull, k_main / s);
    c.pop();
}

void wheel(Canvas& c, Vec centre, double r, int spokes, double turn) {
    c.shape(circle(centre, r), k_bold);
    Path rim = circle(centre, r * 0.7);
    c.shape(rim, k_main);
    c.push_clip(rim);
    for (int i = 0; i < spokes; ++i) {
        double a = turn + 2 * k_pi * i / spokes;
        // Spokes run past the rim to r and are cut by the clip; the hub later covers the point
        // where they meet.
        c.ink(bow(centre, centre + polar(a, r), 0), k_inner, 0.3);
    }
    c.pop_clip();
    c.ink(rim, k_main);
    c.shape(circle(centre, r * 0.2), k_main);
}

void sun(Canvas& c, Vec centre, double r, int rays) {
    c.shape(circle(centre, r), k_main);
    for (int i = 0; i < rays; ++i) {
        // The extra 0.2 radians keep the first ray from lying exactly level.
        double a = 2 * k_pi * i / rays + 0.2;
        c.ink(bow(centre + polar(a, r * 1.3), centre + polar(a, r * 1.7), 0), k_main);
    }
}

void seaweed(Canvas& c, Vec foot, double height, double width, double sway) {
    std::vector<Vec> spine;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // The sine is zero at t = 0, so the frond stays rooted at `foot`, and the factor 0.4 + t
        // widens the swing towards the top.
        spine.push_back(foot + Vec{sway * std::sin(t * k_pi * 2.4) * (0.4 + t), -height * t});
    }
    // Side blades first, so the frond covers where they join it.
    for (const SpinePoint& p : spine_points(spine, 5)) {
        if (p.t < 0.2 || p.t > 0.85) {
            continue;
        }
        // The side flips with each fifth of the height: t from 0.2 to 0.4 gives -1, from 0.4 to
        // 0.6 gives 1, and so on.
        double side = static_cast<int>(p.t * 5) % 2 == 0 ? 1.0 : -1.0;
        Vec tip = p.at + Vec{side * height * 0.2, -height * 0.14};
        c.shape(leaf(p.at, tip, width * 0.55, side * 0.12), k_inner);
    }
    Path frond = tube(spine, [width](double t) { return width * (1.0 - 0.7 * t); });
    c.shape(frond, k_main);
    c.push_clip(frond);
    // Leaving out the last spine point ends the rib at seven eighths of the height, before the
    // narrow tip.
    std::vector<Vec> rib(spine.begin(), spine.end() - 1);
    c.ink(spline(rib, false), k_fine);
    c.pop_clip();
}

void starfish(Canvas& c, Vec centre, double r, double turn) {
    c.shape(star(centre, r, 5, 0.5, turn), k_main);
    for (int i = 0; i < 5; ++i) {
        // Dots grow with the starfish only above r = 68.75; smaller ones keep the 5.5 minimum.
        c.dot(centre + polar(turn - k_pi / 2 + 2 * k_pi * i / 5, r * 0.45),
              std::max(5.5, r * 0.08));
    }
}

void shell(Canvas& c, Vec at, double r) {
    Path s;
    s.move(at);
    s.curve(at + Vec{-r * 1.3, -r * 0.3}, at + Vec{-r * 1.0, -r * 1.3}, at + Vec{0, -r * 1.2});
    s.curve(at + Vec{r * 1.0, -r * 1.3}, at + Vec{r * 1.3, -r * 0.3}, at);
    s.close();
    c.shape(s, k_inner);
    c.push_clip(s);
    for (int i = -2; i <= 2; ++i) {
        // The ribs fan out from the hinge and aim above the shell's top at 1.2 r, so the clip ends
        // them on the outline. The plate drawn last hides where they converge.
        c.ink(bow(at, at + Vec{i * r * 0.45, -r * 1.4}, 0), k_fine);
    }
    c.pop_clip();
    c.ink(s, k_inner);
    c.shape(rounded_rect(at + Vec{-r * 0.35, -r * 0.12}, at + Vec{r * 0.35, r * 0.12}, 4), k_fine);
}

void union_shape(Canvas& c, const std::vector<Path>& parts, double width) {
    for (const Path& p : parts) {
        // Half of a stroke lies outside its path, so doubling the width leaves exactly `width`
        // visible once the union is filled. All strokes must come before the fill, or lines would
        // show inside the shape.
        c.ink(p, width * 2);
    }
    c.fill_union(parts);
}

void cloud(Canvas& c, Vec left, double width, double height) {
    std::vector<Path> puffs;
    double base = left.y;
    // At least three puffs, however narrow the cloud: 190 by 66 gives 3.8, cut to 3. Their radii
    // are then 0.5, 0.68 and 0.5 of the height. `height` must be above zero.
    int n = std::max(3, static_cast<int>(width / (height * 0.75)));
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double bump = std::sin(t * k_pi);
        double r = height * (0.32 + 0.36 * bump);
        Vec centre{left.x + width * t, base - r * 0.85 - height * 0.12 * bump};
        puffs.push_back(circle(centre, r));
    }
    Path flat;
    // The slab fills the gaps between the round puffs and gives the cloud its flat underside.
    flat.add(rounded_rect({left.x + height * 0.1, base - height * 0.45},
                          {left.x + width - height * 0.1, base}, height * 0.22));
    puffs.push_back(flat);
    union_shape(c, puffs, k_main);
}

void grass(Canvas& c, double x0, double x1, double y, double height, Rng& rng) {
    // Each blade leans a little differently, but never so much that it crosses the last one.
    double x = x0;
    // Far to the left, so the first blade is never pushed.
    double last_tip = -1e9;
    while (x < x1) {
        double h = height * rng.range(0.6, 1.1);
        double lean = rng.range(-0.35, 0.35) * h;
        // With the last tip at 40, a blade at x = 30 leaning -10 would end at 20; its lean becomes
        // 22 and its tip 52. The push may exceed the usual 0.35 limit.
        if (x + lean < last_tip + 12) {
            lean = last_tip + 12 - x;
        }
        Vec base{x, y + 4};
        Vec tip{x + lean, y - h};
        Vec mid{x + lean * 0.12, y - h * 0.5};
        const Vec pts[] = {base, mid, tip};
        c.ink(spline(pts, false), k_inner);
        last_tip = tip.x;
        // Each blade takes three random numbers in a fixed order; adding or moving a draw changes
        // all the grass that follows.
        x += rng.range(18, 30);
    }
}

void daisy(Canvas& c, Vec centre, double r, int n, double rotation, double width) {
    for (int i = 0; i < n; ++i) {
        double a = rotation + 2 * k_pi * i / n;
        Vec dir = polar(a);
        // The width, 3.77 r / n, equals the petal spacing at 0.6 r, so neighbours crowd together
        // nearer the centre. The disc of 0.3 r hides the bases at 0.2 r.
        c.shape(petal(centre + dir * (r * 0.2), centre + dir * r, r * 2.6 / n * 1.45, 0.6, 0.9),
                width);
    }
    c.shape(circle(centre, r * 0.3), width);
}

void veined_leaf(Canvas& c, Vec base, Vec tip, double width, double bend, double line) {
    c.shape(leaf(base, tip, width, bend), line);
    Vec axis = tip - base;
    // Shifts the rib sideways in proportion to `bend`, so it follows a curved leaf; with bend 0 it
    // is straight.
    Vec n = perp(normalized(axis)) * (bend * length(axis) * 0.75);
    const Vec rib[] = {base - axis * 0.02, base + axis * 0.4 + n, base + axis * 0.72 + n * 0.8};
    c.ink(spline(rib, false), line * 0.75);
}

void wave_line(Canvas& c, double x0, double x1, double y, double amplitude, double period,
               double width, double phase) {
    std::vector<Vec> pts;
    // Four samples per period, joined by the spline. The small tolerance keeps a last point that
    // rounding would push past x1; otherwise the line may stop up to a quarter period short.
    // `period` must be positive or the loop never ends.
    for (double x = x0; x <= x1 + 1e-6; x += period / 4) {
        pts.push_back({x, y + amplitude * std::sin(2 * k_pi * (x - x0) / period + phase)});
    }
    c.ink(spline(pts, false), width);
}

void bubble(Canvas& c, Vec centre, double r) {
    c.shape(circle(centre, r), k_fine);
    if (r > 17) {
        c.ink(arc(centre, r * 0.62, deg(190), deg(260)), k_inner);
    }
}

void scales(Canvas& c, const Path& clip, Vec min, Vec max, double width, double row, double line) {
    c.push_clip(clip);
    int r = 0;
    for (double y = min.y; y <= max.y + row; y += row, ++r) {
        double shift = (r % 2) * width / 2;
        double x0 = min.x - width + shift;
        // Rows start up to one scale left of the box and end beyond its right edge: for x from 0
        // to 100 and width 20, even rows run from -20 to 140 and odd ones from -10 to 130. The
        // clip trims the excess, but its own outline is not drawn here.
        int n = static_cast<int>((max.x - x0) / width) + 2;
        c.ink(scallops({x0, y}, {x0 + n * width, y}, n, row * 1.05), line, 0.4);
    }
    c.pop_clip();
}

void bird(Canvas& c, Vec centre, double span) {
    double h = span * 0.22;
    // The wings are separate splines so that they meet in a sharp notch at `centre`; one spline
    // through all the points would round it off.
    const Vec left[] = {centre + Vec{-span / 2, -h * 0.2}, centre + Vec{-span / 4, -h}, centre};
    const Vec right[] = {centre, centre + Vec{span / 4, -h}, centre + Vec{span / 2, -h * 0.2}};
    c.ink(spline(left, false), k_inner);
    c.ink(spline(right, false), k_inner);
}

} // namespace pictures
