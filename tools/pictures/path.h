#pragma once

// Outlines made of cubic Bezier pieces, in picture units, and the builders the drawings use:
// smooth curves through points, circles, ellipses, petals, leaves, rounded polygons.

#include "pictures/geometry.h"

#include <span>
#include <vector>

namespace pictures {

struct Piece {
    Vec c1;
    Vec c2;
    Vec to;
};

struct SubPath {
    Vec start;
    std::vector<Piece> pieces;
    bool closed = false;
};

class Path {
public:
    Path& move(Vec p);
    Path& line(Vec p);
    Path& curve(Vec c1, Vec c2, Vec p);
    Path& close();
    Path& add(const Path& other);

    [[nodiscard]] const std::vector<SubPath>& subs() const { return m_subs; }
    [[nodiscard]] bool empty() const { return m_subs.empty(); }
    [[nodiscard]] Path transformed(const Affine& t) const;
    // The same outline with every sub-path turned to run the positive way round, so that
    // overlapping outlines add up under the non-zero fill rule.
    [[nodiscard]] Path oriented() const;
    // Every sub-path as a polyline; pieces are cut so that no chord strays more than
    // `tolerance` units from the curve. A closed polyline does not repeat its first point.
    [[nodiscard]] std::vector<std::vector<Vec>> flatten(double tolerance) const;

private:
    [[nodiscard]] Vec current() const;
    std::vector<SubPath> m_subs;
};

// A smooth curve through the points (Catmull-Rom turned into Bezier pieces). `tension` 1 is
// the usual curve; smaller values pull the curve toward straight segments.
[[nodiscard]] Path spline(std::span<const Vec> pts, bool closed, double tension = 1.0);
[[nodiscard]] Path polyline(std::span<const Vec> pts, bool closed);
// A polygon whose corners are rounded with radius `r` (shortened where sides are short).
[[nodiscard]] Path rounded(std::span<const Vec> pts, double r, bool closed = true);
[[nodiscard]] Path circle(Vec c, double r);
[[nodiscard]] Path ellipse(Vec c, double rx, double ry, double angle = 0);
// An open arc from angle a0 to a1 (radians, growing toward +y).
[[nodiscard]] Path arc(Vec c, double r, double a0, double a1);
// A closed curve r(angle) around c, sampled at `n` points.
template <typename F> [[nodiscard]] Path radial(Vec c, int n, F&& r_of_angle, double phase = 0) {
    std::vector<Vec> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double a = phase + 2 * k_pi * i / n;
        pts.push_back(c + polar(a, r_of_angle(a)));
    }
    return spline(pts, true);
}
// A petal from `base` to `tip`: widest (`width` across) at `fat` of the way, with a round
// or pointed tip (`round_tip` 0 pointed .. 1 round).
[[nodiscard]] Path petal(Vec base, Vec tip, double width, double fat = 0.45,
                         double round_tip = 0.5);
// A leaf: two curves meeting in points at `base` and `tip`; `bend` curves the midrib sideways.
[[nodiscard]] Path leaf(Vec base, Vec tip, double width, double bend = 0);
// The quadratic-like curve from a to b bulging sideways by `bulge` (positive = to the right
// of the direction a->b on screen).
[[nodiscard]] Path bow(Vec a, Vec b, double bulge);
// A row of `n` half-circle scallops along the line a->b, bulging to the right of a->b.
[[nodiscard]] Path scallops(Vec a, Vec b, int n, double depth);

} // namespace pictures
