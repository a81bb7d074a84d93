/*
 * Builds closed outlines in two ways: some are written directly as curves, others are derived by
 * flattening a path into points, measuring distance along them and making a new path. tube() and
 * spine_points() share measure(), so equal spines give matching positions. inside_points() walks a
 * closed ring by distance, and inset() and serrated() build on its samples. Y points down, and the
 * direction in which a ring runs decides which side perp() points to.
 */
#include "pictures/shapes.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Path rounded_rect(Vec min, Vec max, double r) {
    const Vec pts[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    return rounded(pts, r);
}

Path scene_frame() {
    return rounded_rect({56, 56}, {968, 968}, 34);
}

Path mound(double x0, double x1, double top, double bottom) {
    // The swell of the top scales with the width, but the end corners have fixed sizes of 10 and
    // 20 units. For x0 = 40, x1 = 984 and top = 910, the crest point lies at x = 323.2, y = 900.
    double w = x1 - x0;
    Path p;
    p.move({x0, bottom - 10});
    p.curve({x0, top + 20}, {x0 + w * 0.1, top}, {x0 + w * 0.3, top - 10});
    p.curve({x0 + w * 0.5, top - 20}, {x0 + w * 0.7, top + 10}, {x0 + w * 0.9, top});
    p.curve({x1 - w * 0.02, top}, {x1, top + 30}, {x1, bottom - 10});
    p.curve({x1, bottom}, {x1 - 10, bottom}, {x1 - 20, bottom});
    p.line({x0 + 20, bottom}).curve({x0 + 10, bottom}, {x0, bottom}, {x0, bottom - 10});
    p.close();
    return p;
}

Path ground_strip(std::span<const Vec> top, double bottom) {
    Path p = spline(top, false);
    Vec right = top.back();
    Vec left = top.front();
    // The corner radius is at most half the depth at the right end: with right.y = 946 and bottom
    // = 984 it is 19, not 24. The left corner uses the same radius. The strip needs at least one
    // top point, because front() and back() are read.
    double r = std::min(24.0, (bottom - right.y) * 0.5);
    p.line({right.x, bottom - r})
        .curve({right.x, bottom}, {right.x, bottom}, {right.x - r, bottom});
    p.line({left.x + r, bottom}).curve({left.x, bottom}, {left.x, bottom}, {left.x, bottom - r});
    // Closing the path draws the left side, from the lower corner up to the first top point.
    p.close();
    return p;
}

Path mirrored(std::vector<Vec> side, double cx) {
    std::vector<Vec> all = side;
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
        // Points on the axis are their own mirror image, so they are skipped to avoid doubles in
        // the ring. With cx = 512, a point at x = 400 comes back at 624.
        if (std::fabs(it->x - cx) < 1e-9) {
            continue;
        }
        all.push_back({2 * cx - it->x, it->y});
    }
    return spline(all, true);
}

namespace {

// The spine flattened and measured: points with their distance from the start.
struct Measured {
    std::vector<Vec> pts;
    std::vector<double> along;
};

// Both lists stay the same length: along[i] is the distance from the start to pts[i], and
// along.back() is the whole length. An empty flattening gives two empty lists, so callers check
// the size first.
Measured measure(std::span<const Vec> spine) {
    Measured m;
    std::vector<std::vector<Vec>> flat = spline(spine, false).flatten(0.2);
    if (flat.empty()) {
        return m;
    }
    m.pts = flat.front();
    m.along.assign(m.pts.size(), 0.0);
    for (std::size_t i = 1; i < m.pts.size(); ++i) {
        m.along[i] = m.along[i - 1] + distance(m.pts[i - 1], m.pts[i]);
    }
    return m;
}

} // namespace

// Offsets each flattened spine point by half the width to both sides, then joins the left side,
// the end cap, the right side backwards and the start cap into one ring. Fewer than two points
// give an empty path. The spine must have some length, since the total is a divisor.
Path tube(std::span<const Vec> spine, const std::function<double(double)>& width_at) {
    Measured m = measure(spine);
    std::size_t n = m.pts.size();
    if (n < 2) {
        return {};
    }
    double total = m.along.back();
    std::vector<Vec> left;
    std::vector<Vec> right;
    std::vector<Vec> normals;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next one, which smooths the offsets at
        // bends; at the ends, the clamped indices leave a single segment.
        Vec d = normalized(m.pts[std::min(i + 1, n - 1)] - m.pts[i > 0 ? i - 1 : 0]);
        double h = width_at(m.along[i] / total) / 2;
        left.push_back(m.pts[i] - perp(d) * h);
        right.push_back(m.pts[i] + perp(d) * h);
        // This list holds the directions along the spine, not perpendiculars; the caps read its
        // first and last entries.
        normals.push_back(d);
    }
    std::vector<Vec> ring = left;
    // Round cap at the end.
    double h_end = width_at(1.0) / 2;
    Vec d_end = normals.back();
    // The cap goes round in steps of 15 degrees. Steps 0 and 12 are left out because they would
    // repeat the last points of the two sides. At step 6 the cap reaches half a width beyond the
    // spine's end.
    for (int k = 1; k < 12; ++k) {
        double a = k_pi * k / 12;
        ring.push_back(m.pts.back() + (-perp(d_end) * std::cos(a) + d_end * std::sin(a)) * h_end);
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        ring.push_back(*it);
    }
    double h_start = width_at(0.0) / 2;
    Vec d_start = normals.front();
    for (int k = 1; k < 12; ++k) {
        double a = k_pi * k / 12;
        ring.push_back(m.pts.front() +
                       (perp(d_start) * std::cos(a) - d_start * std::sin(a)) * h_start);
    }
    return polyline(ring, true);
}

Path tube(std::span<const Vec> spine, double w0, double w1) {
    return tube(spine, [=](double t) { return lerp(w0, w1, t); });
}

std::vector<SpinePoint> spine_points(std::span<const Vec> spine, int count) {
    Measured m = measure(spine);
    std::vector<SpinePoint> out;
    if (m.pts.size() < 2 || count < 1) {
        return out;
    }
    double total = m.along.back();
    std::size_t j = 0;
    for (int i = 0; i < count; ++i) {
        // Targets lie at the middles of equal parts: four points give t = 0.125, 0.375, 0.625 and
        // 0.875. They only grow, so j never has to go back.
        double want = total * (i + 0.5) / count;
        while (j + 1 < m.pts.size() && m.along[j + 1] < want) {
            ++j;
        }
        std::size_t k = std::min(j + 1, m.pts.size() - 1);
        // The position is the flattened point at the start of the segment that holds the target,
        // while t is the target itself.
        out.push_back({m.pts[j], normalized(m.pts[k] - m.pts[k - 1]), want / total});
    }
    return out;
}

// Walks the ring by distance from the path's start, including the closing segment, and moves each
// sample sideways by d. With d = 0 the samples lie on the outline itself. Fewer than three points,
// or a count below one, give an empty list.
std::vector<SpinePoint> inside_points(const Path& closed, double d, int count) {
    std::vector<SpinePoint> out;
    std::vector<std::vector<Vec>> flat = closed.flatten(0.2);
    if (flat.empty() || flat.front().size() < 3 || count < 1) {
        return out;
    }
    const std::vector<Vec>& pts = flat.front();
    std::size_t n = pts.size();
    double area = 0;
    std::vector<double> along(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        // The sum is twice the signed area, and only its sign is used: a 10 by 10 square gives 200
        // or -200, depending on which way it runs.
        area += cross(pts[i], pts[(i + 1) % n]);
        along[i + 1] = along[i] + distance(pts[i], pts[(i + 1) % n]);
    }
    // With y pointing down, perp() of the direction points inward on a positive-area ring.
    double inward = area > 0 ? 1.0 : -1.0;
    double total = along[n];
    std::size_t j = 0;
    for (int i = 0; i < count; ++i) {
        // There is no half step here, unlike in spine_points(): the first sample is the path's
        // start and t stays below 1.
        double want = total * i / count;
        while (j + 1 < n && along[j + 1] < want) {
            ++j;
        }
        Vec a = pts[j];
        Vec b = pts[(j + 1) % n];
        double seg = along[j + 1] - along[j];
        // A segment of zero length would divide by zero, so its start point is used.
        Vec at = lerp(a, b, seg > 0 ? (want - along[j]) / seg : 0);
        Vec dir = normalized(b - a);
        out.push_back({at + perp(dir) * (d * inward), dir, want / total});
    }
    return out;
}

Path inset(const Path& closed, double d) {
    std::vector<std::vector<Vec>> flat = closed.flatten(0.2);
    if (flat.empty()) {
        return {};
    }
    double perimeter = 0;
    const std::vector<Vec>& pts = flat.front();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        perimeter += distance(pts[i], pts[(i + 1) % pts.size()]);
    }
    // A perimeter of 1400 gives 100 ring points 14 units apart, chosen from 300 samples.
    int count = std::max(8, static_cast<int>(perimeter / 14));
    // Offsetting each point along a normal averaged over a stretch of the outline keeps the
    // inner curve smooth where the outline bends.
    std::vector<SpinePoint> raw = inside_points(closed, 0, count * 3);
    std::vector<Vec> ring;
    double area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        area += cross(pts[i], pts[(i + 1) % pts.size()]);
    }
    double inward = area > 0 ? 1.0 : -1.0;
    auto m = raw.size();
    for (std::size_t i = 0; i < m; i += 3) {
        Vec dir{0, 0};
        for (std::size_t k = 0; k < 9; ++k) {
            // Averages the nine directions from i - 4 to i + 4. Adding m before taking away 4
            // keeps the unsigned index from wrapping below zero. With samples 4.7 units apart, the
            // average covers about 37 units of outline.
            dir = dir + raw[(i + m + k - 4) % m].dir;
        }
        ring.push_back(raw[i].at + perp(normalized(dir)) * (d * inward));
    }
    return spline(ring, true);
}

Path serrated(const Path& closed, int teeth, double depth, double from, double to) {
    std::vector<SpinePoint> pts = inside_points(closed, 0, teeth * 4);
    std::vector<Vec> out;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        double t = pts[i].t;
        bool cut = t > from && t < to;
        // Each tooth: two points on the edge, then one raised outward near the second.
        Vec p = pts[i].at;
        if (cut && i % 4 == 3) {
            // The minus sign points outward only on a ring of positive area, so the outline passed
            // in must run that way round.
            p = p - perp(pts[i].dir) * depth;
        }
        out.push_back(p);
    }
    return spline(out, true, 0.35);
}

Path star(Vec centre, double r, int points, double inner, double rotation) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        // With no rotation the first tip points straight up. Tips and notches alternate, so five
        // points give ten corners 36 degrees apart.
        double a = rotation - k_pi / 2 + k_pi * i / points;
        pts.push_back(centre + polar(a, i % 2 == 0 ? r : r * inner));
    }
    return rounded(pts, r * 0.08);
}

Path heart(Vec centre, double size) {
    // The right half repeats the left half's numbers with x negated, so a change on one side needs
    // the same on the other.
    double s = size / 2;
    Path p;
    Vec bottom = centre + Vec{0, s * 0.95};
    Vec top = centre + Vec{0, -s * 0.45};
    p.move(bottom);
    p.curve(centre + Vec{-s * 0.7, s * 0.4}, centre + Vec{-s * 1.15, -s * 0.2},
            centre + Vec{-s * 0.95, -s * 0.6});
    p.curve(centre + Vec{-s * 0.7, -s * 1.05}, centre + Vec{-s * 0.1, -s * 0.95}, top);
    p.curve(centre + Vec{s * 0.1, -s * 0.95}, centre + Vec{s * 0.7, -s * 1.05},
            centre + Vec{s * 0.95, -s * 0.6});
    p.curve(centre + Vec{s * 1.15, -s * 0.2}, centre + Vec{s * 0.7, s * 0.4}, bottom);
    p.close();
    return p;
}

Path crescent(Vec centre, double r, double cut, double angle) {
    // The two circles meet where the shifted circle crosses the first one.
    Vec dir = polar(angle);
    // This is the angle from the shift direction to either crossing point. With cut = r and angle
    // 0 it is 60 degrees: the outer arc runs from 60 to 300 degrees and the inner one from 120 to
    // 240. At 240 the cut circle meets the outer arc's end, so tracing back from b1 to b0 closes
    // the shape without a gap.
    double half = std::acos(std::clamp(cut / (2 * r), -1.0, 1.0));
    Vec other = centre + dir * cut;
    double a0 = angle + half;
    double a1 = angle - half + 2 * k_pi;
    Path outer = arc(centre, r, a0, a1);
    // Back along the cut circle, from a1's point to a0's point, on its near side.
    double b0 = angle + k_pi - half;
    double b1 = angle + k_pi + half;
    Path inner = arc(other, r, b0 + 0, b1);
    Path p;
    p.move(outer.subs()[0].start);
    for (const Piece& piece : outer.subs()[0].pieces) {
        p.curve(piece.c1, piece.c2, piece.to);
    }
    // The inner arc runs from b0 (= a1's point) to b1 (= a0's point) but bulging the other way:
    // trace it backwards.
    const SubPath& in = inner.subs()[0];
    std::vector<Vec> pts{in.start};
    for (const Piece& piece : in.pieces) {
        pts.push_back(piece.to);
    }
    for (std::size_t i = in.pieces.size(); i-- > 0;) {
        const Piece& piece = in.pieces[i];
        // Reversing a curve swaps its control points and ends at its old start, which is pts[i].
        p.curve(piece.c2, piece.c1, pts[i]);
    }
    p.close();
    return p;
}

} // namespace pictures
