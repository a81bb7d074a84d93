/*
 * Stores outlines as sub-paths of cubic pieces and builds the common shapes on top of them. A
 * piece holds only its two controls and its end; its start is the end of the piece before, or the
 * sub-path's start, so pieces can't be reordered or removed on their own. Straight lines are
 * stored as cubics too, which lets transforming, reversing and flattening treat every piece alike.
 * The builders go through move, line, curve and close, while flatten turns the result into points
 * and oriented uses those points to find the direction of each sub-path.
 */
#include "pictures/path.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Vec Path::current() const {
    if (m_subs.empty()) {
        return {};
    }
    const SubPath& s = m_subs.back();
    return s.pieces.empty() ? s.start : s.pieces.back().to;
}

Path& Path::move(Vec p) {
    m_subs.push_back(SubPath{p, {}, false});
    return *this;
}

// With no open sub-path this only sets a starting point and draws nothing, which also holds for
// the first call after close(). Otherwise the controls sit at the thirds, so a line from 0 to 30
// gets 10 and 20 and is traced at even speed.
Path& Path::line(Vec p) {
    if (m_subs.empty() || m_subs.back().closed) {
        return move(p);
    }
    Vec from = current();
    m_subs.back().pieces.push_back({lerp(from, p, 1.0 / 3), lerp(from, p, 2.0 / 3), p});
    return *this;
}

// Without an open sub-path, `c1` doubles as the starting point.
Path& Path::curve(Vec c1, Vec c2, Vec p) {
    if (m_subs.empty() || m_subs.back().closed) {
        move(c1);
    }
    m_subs.back().pieces.push_back({c1, c2, p});
    return *this;
}

Path& Path::close() {
    if (!m_subs.empty()) {
        SubPath& s = m_subs.back();
        // A missing last side is added as a real piece, so code that walks the pieces gets back to
        // the start without checking `closed`. The small tolerance avoids a tiny extra side when
        // the curve already ends there.
        if (!s.pieces.empty() && distance(s.pieces.back().to, s.start) > 1e-9) {
            Vec from = s.pieces.back().to;
            s.pieces.push_back(
                {lerp(from, s.start, 1.0 / 3), lerp(from, s.start, 2.0 / 3), s.start});
        }
        s.closed = true;
    }
    return *this;
}

// The sub-paths stay separate, but if the last one added is open, a following line() or curve()
// extends it.
Path& Path::add(const Path& other) {
    m_subs.insert(m_subs.end(), other.m_subs.begin(), other.m_subs.end());
    return *this;
}

// Moving just the controls and ends is exact, because an affine map of a Bezier curve is the curve
// of the mapped points.
Path Path::transformed(const Affine& t) const {
    Path out;
    out.m_subs.reserve(m_subs.size());
    for (const SubPath& s : m_subs) {
        SubPath o{t.apply(s.start), {}, s.closed};
        o.pieces.reserve(s.pieces.size());
        for (const Piece& p : s.pieces) {
            o.pieces.push_back({t.apply(p.c1), t.apply(p.c2), t.apply(p.to)});
        }
        out.m_subs.push_back(std::move(o));
    }
    return out;
}

Path Path::oriented() const {
    Path out;
    // Yields one polyline per sub-path in the same order, so `k` indexes both. The points serve
    // only to find the direction; the output keeps the original curves.
    std::vector<std::vector<Vec>> flat = flatten(0.5);
    for (std::size_t k = 0; k < m_subs.size(); ++k) {
        const SubPath& s = m_subs[k];
        double area = 0;
        const std::vector<Vec>& pts = flat[k];
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Sums twice the signed area. The square (0,0), (10,0), (10,10), (0,10) gives 200 and
            // is kept, while the same points in reverse give -200 and are turned round.
            area += cross(pts[i], pts[(i + 1) % pts.size()]);
        }
        if (area >= 0 || s.pieces.empty()) {
            out.m_subs.push_back(s);
            continue;
        }
        SubPath r{s.pieces.back().to, {}, s.closed};
        // Walking backward, each piece ends where it used to begin and its two controls swap
        // places. A sub-path without pieces never gets here, as it has no last piece to start
        // from.
        for (std::size_t i = s.pieces.size(); i-- > 0;) {
            Vec from = i == 0 ? s.start : s.pieces[i - 1].to;
            r.pieces.push_back({s.pieces[i].c2, s.pieces[i].c1, from});
        }
        out.m_subs.push_back(std::move(r));
    }
    return out;
}

namespace {

Vec bezier(Vec p0, const Piece& p, double t) {
    double u = 1 - t;
    return p0 * (u * u * u) + p.c1 * (3 * u * u * t) + p.c2 * (3 * u * t * t) + p.to * (t * t * t);
}

} // namespace

std::vector<std::vector<Vec>> Path::flatten(double tolerance) const {
    std::vector<std::vector<Vec>> out;
    for (const SubPath& s : m_subs) {
        std::vector<Vec> pts{s.start};
        Vec p0 = s.start;
        for (const Piece& p : s.pieces) {
            // The control polygon bounds the curve; its bend decides the number of steps.
            double bend = std::max(length(p0 - p.c1 * 2 + p.c2), length(p.c1 - p.c2 * 2 + p.to));
            // The chord error falls with the square of the step count, hence the root: a bend of
            // 100 at tolerance 0.5 gives 13 steps. `tolerance` must be above zero.
            int steps =
                std::clamp(static_cast<int>(std::ceil(std::sqrt(bend * 0.75 / tolerance))), 1, 400);
            double len = distance(p0, p.c1) + distance(p.c1, p.c2) + distance(p.c2, p.to);
            // Long pieces are also cut about every 6 units of control polygon, even straight ones,
            // so a 60-unit line gets 10 steps. Both counts stop at 400.
            steps = std::max(steps, std::min(400, static_cast<int>(len / 6.0)));
            for (int i = 1; i <= steps; ++i) {
                Vec q = bezier(p0, p, static_cast<double>(i) / steps);
                // Dropping repeated points keeps zero-length segments out of the result.
                if (distance(q, pts.back()) > 1e-6) {
                    pts.push_back(q);
                }
            }
            p0 = p.to;
        }
        if (s.closed && pts.size() > 1 && distance(pts.front(), pts.back()) < 1e-6) {
            pts.pop_back();
        }
        out.push_back(std::move(pts));
    }
    return out;
}

Path spline(std::span<const Vec> pts, bool closed, double tension) {
    Path path;
    std::size_t n = pts.size();
    if (n == 0) {
        return path;
    }
    path.move(pts[0]);
    if (n == 1) {
        return path;
    }
    // Supplies the neighbours beyond either end. A closed curve wraps, so index -1 of 5 points is
    // 4; an open one repeats its end point.
    auto at = [&](std::ptrdiff_t i) -> Vec {
        auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) {
            return pts[static_cast<std::size_t>(((i % count) + count) % count)];
        }
        return pts[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, count - 1))];
    };
    std::size_t segments = closed ? n : n - 1;
    // At tension 1, evenly spaced points 0, 60, 120, 180 give the middle piece controls 80 and
    // 100, the thirds of a straight line. At 0 the controls fall on the points themselves and the
    // sides become straight.
    double k = tension / 6.0;
    for (std::size_t i = 0; i < segments; ++i) {
        auto si = static_cast<std::ptrdiff_t>(i);
        Vec p0 = at(si - 1);
        Vec p1 = at(si);
        Vec p2 = at(si + 1);
        Vec p3 = at(si + 2);
        path.curve(p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2);
    }
    if (closed) {
        path.close();
    }
    return path;
}

Path polyline(std::span<const Vec> pts, bool closed) {
    Path path;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) {
            path.move(pts[i]);
        } else {
            path.line(pts[i]);
        }
    }
    if (closed) {
        path.close();
    }
    return path;
}

Path rounded(std::span<const Vec> pts, double r, bool closed) {
    std::size_t n = pts.size();
    Path path;
    if (n < 3) {
        return polyline(pts, closed);
    }
    auto corner = [&](std::size_t i, Vec& in, Vec& out) {
        Vec prev = pts[(i + n - 1) % n];
        Vec here = pts[i];
        Vec next = pts[(i + 1) % n];
        // Each corner takes at most 45% of a side, so two corners sharing it never meet: a side of
        // 20 limits a radius of 12 to 9.
        double rr = std::min({r, distance(prev, here) * 0.45, distance(here, next) * 0.45});
        in = here + normalized(prev - here) * rr;
        out = here + normalized(next - here) * rr;
    };
    // An open outline keeps its two end points sharp, so only the corners between them are
    // rounded.
    std::size_t first = closed ? 0 : 1;
    std::size_t last = closed ? n : n - 1;
    if (!closed) {
        path.move(pts[0]);
    }
    for (std::size_t i = first; i < last; ++i) {
        Vec in;
        Vec out;
        corner(i, in, out);
        if (path.empty()) {
            path.move(in);
        } else {
            path.line(in);
        }
        Vec here = pts[i];
        path.curve(lerp(in, here, 0.55), lerp(out, here, 0.55), out);
    }
    if (closed) {
        path.close();
    } else {
        path.line(pts[n - 1]);
    }
    return path;
}

Path ellipse(Vec c, double rx, double ry, double angle) {
    // The handle length, as a share of the radius, with which a cubic closely follows a quarter
    // circle.
    constexpr double k = 0.5522847498;
    Affine t = Affine::translate(c).then_after(Affine::rotation(angle));
    Path path;
    path.move(t.apply({rx, 0}));
    path.curve(t.apply({rx, k * ry}), t.apply({k * rx, ry}), t.apply({0, ry}));
    path.curve(t.apply({-k * rx, ry}), t.apply({-rx, k * ry}), t.apply({-rx, 0}));
    path.curve(t.apply({-rx, -k * ry}), t.apply({-k * rx, -ry}), t.apply({0, -ry}));
    path.curve(t.apply({k * rx, -ry}), t.apply({rx, -k * ry}), t.apply({rx, 0}));
    path.close();
    return path;
}

Path circle(Vec c, double r) {
    return ellipse(c, r, r);
}

Path arc(Vec c, double r, double a0, double a1) {
    Path path;
    // One piece covers at most a quarter turn, where the cubic still fits well; a half turn takes
    // two. A backward sweep makes `step` and `k` negative, which turns the handles round as well.
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (k_pi / 2))));
    double step = (a1 - a0) / n;
    double k = 4.0 / 3.0 * std::tan(step / 4);
    path.move(c + polar(a0, r));
    for (int i = 0; i < n; ++i) {
        double s0 = a0 + step * i;
        double s1 = s0 + step;
        Vec p0 = c + polar(s0, r);
        Vec p1 = c + polar(s1, r);
        path.curve(p0 + perp(polar(s0)) * (k * r), p1 - perp(polar(s1)) * (k * r), p1);
    }
    return path;
}

Path petal(Vec base, Vec tip, double width, double fat, double round_tip) {
    Vec axis = tip - base;
    Vec side = perp(normalized(axis)) * (width / 2);
    Vec mid = base + axis * fat;
    Path path;
    path.move(base);
    // Runs from 0.25 to 0.55 of the half width; wider handles at the tip make it blunter.
    double tipk = 0.25 + 0.3 * round_tip;
    path.curve(base + side * 0.55 + axis * (fat * 0.35), mid + side - axis * (fat * 0.45),
               mid + side);
    path.curve(mid + side + axis * ((1 - fat) * 0.55),
               tip + side * tipk - axis * (0.12 * round_tip), tip);
    path.curve(tip - side * tipk - axis * (0.12 * round_tip),
               mid - side + axis * ((1 - fat) * 0.55), mid - side);
    path.curve(mid - side - axis * (fat * 0.45), base - side * 0.55 + axis * (fat * 0.35), base);
    path.close();
    return path;
}

Path leaf(Vec base, Vec tip, double width, double bend) {
    Vec axis = tip - base;
    Vec n = perp(normalized(axis));
    // `bend` is a share of the leaf's length, not a distance. The curves take up three quarters of
    // it halfway along, so 0.1 on a leaf of 100 shifts its middle by 7.5.
    Vec b = n * (bend * length(axis));
    Vec side = n * (width * 0.62);
    Path path;
    path.move(base);
    path.curve(base + axis * 0.25 + side + b, base + axis * 0.7 + side * 0.85 + b, tip);
    path.curve(base + axis * 0.7 - side * 0.85 + b, base + axis * 0.25 - side + b, base);
    path.close();
    return path;
}

Path bow(Vec a, Vec b, double bulge) {
    // The middle of a cubic moves by only three quarters of its handles' offset, so 4/3 makes
    // `bulge` the true height: 20 needs handles at 26.7.
    Vec n = perp(normalized(b - a)) * (bulge * 4.0 / 3.0);
    Path path;
    path.move(a);
    path.curve(lerp(a, b, 1.0 / 3) + n, lerp(a, b, 2.0 / 3) + n, b);
    return path;
}

Path scallops(Vec a, Vec b, int n, double depth) {
    Path path;
    path.move(a);
    for (int i = 0; i < n; ++i) {
        Vec p0 = lerp(a, b, static_cast<double>(i) / n);
        Vec p1 = lerp(a, b, static_cast<double>(i + 1) / n);
        Vec nn = perp(normalized(b - a)) * (depth * 4.0 / 3.0);
        // Both handles stand at right angles to the line, so neighbouring scallops meet in sharp
        // notches. `depth` is the true height, as in bow().
        path.curve(p0 + nn, p1 + nn, p1);
    }
    return path;
}

} // namespace pictures
