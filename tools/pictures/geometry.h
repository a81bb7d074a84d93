#pragma once

// Points, affine transforms and a seeded random source for the picture drawings. All
// drawing happens in picture units: the picture is 1024 units on each side, y grows downward.

#include <cmath>
#include <cstdint>

namespace pictures {

inline constexpr double k_pi = 3.14159265358979323846;
inline constexpr double k_side = 1024.0;

struct Vec {
    double x = 0;
    double y = 0;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
inline Vec operator*(double s, Vec a) {
    return {a.x * s, a.y * s};
}
inline Vec operator-(Vec a) {
    return {-a.x, -a.y};
}
[[nodiscard]] inline double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
[[nodiscard]] inline double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
[[nodiscard]] inline double length(Vec a) {
    return std::sqrt(dot(a, a));
}
[[nodiscard]] inline double distance(Vec a, Vec b) {
    return length(a - b);
}
[[nodiscard]] inline Vec normalized(Vec a) {
    double l = length(a);
    return l > 0 ? a * (1.0 / l) : Vec{1, 0};
}
// The left-hand perpendicular (in y-down coordinates it points to the right of the direction).
[[nodiscard]] inline Vec perp(Vec a) {
    return {-a.y, a.x};
}
[[nodiscard]] inline Vec lerp(Vec a, Vec b, double t) {
    return a + (b - a) * t;
}
[[nodiscard]] inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
// The unit vector at angle `a` (radians, 0 = +x, growing toward +y).
[[nodiscard]] inline Vec polar(double a, double r = 1.0) {
    return {std::cos(a) * r, std::sin(a) * r};
}
[[nodiscard]] inline Vec rotated(Vec v, double a) {
    double c = std::cos(a);
    double s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
[[nodiscard]] inline double smoothstep(double e0, double e1, double x) {
    double t = (x - e0) / (e1 - e0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}
[[nodiscard]] inline double deg(double d) {
    return d * k_pi / 180.0;
}

// x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    [[nodiscard]] Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The factor by which lengths grow (exact for similarity transforms).
    [[nodiscard]] double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // This transform applied after `inner`.
    [[nodiscard]] Affine then_after(const Affine& inner) const {
        return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
                a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    [[nodiscard]] static Affine translate(Vec t) { return {1, 0, 0, 1, t.x, t.y}; }
    [[nodiscard]] static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static Affine rotation(double r) {
        double co = std::cos(r);
        double si = std::sin(r);
        return {co, si, -si, co, 0, 0};
    }
    // Rotation by `r` and uniform scaling by `s` about `pivot`, then a move to `to`.
    [[nodiscard]] static Affine place(Vec pivot, Vec to, double s, double r = 0) {
        return translate(to).then_after(
            rotation(r).then_after(scaling(s, s).then_after(translate(-pivot))));
    }
    // Mirror across the vertical line x = cx.
    [[nodiscard]] static Affine mirror_x(double cx) { return {-1, 0, 0, 1, 2 * cx, 0}; }
};

// A small seeded generator (SplitMix64): the same seed gives the same pictures everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    [[nodiscard]] std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    [[nodiscard]] double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    [[nodiscard]] double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t m_state;
};

} // namespace pictures
