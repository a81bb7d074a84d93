#pragma once

// Outlines built from other outlines: frames, mirrored and tube shapes, points and curves
// inside a shape, toothed edges, stars, hearts and moons. All in picture units.

#include "pictures/path.h"

#include <functional>
#include <span>
#include <vector>

namespace pictures {

[[nodiscard]] Path rounded_rect(Vec min, Vec max, double r);

// The frame of a full scene: everything inside is clipped to it.
[[nodiscard]] Path scene_frame();

// A closed shape through the points, mirrored across x = cx (points go down one side).
[[nodiscard]] Path mirrored(std::vector<Vec> side, double cx);

// A closed tube around a smooth spine; `width_at(t)` gives its width at t = 0 (start) .. 1
// (end). Both ends are rounded.
[[nodiscard]] Path tube(std::span<const Vec> spine, const std::function<double(double)>& width_at);
[[nodiscard]] Path tube(std::span<const Vec> spine, double w0, double w1);

// `count` points spread evenly along a smooth spine (the middles of equal parts), with the
// spine's direction there.
struct SpinePoint {
    Vec at;
    Vec dir;
    double t = 0;
};
[[nodiscard]] std::vector<SpinePoint> spine_points(std::span<const Vec> spine, int count);

// Points spread evenly `d` units inside a closed outline (its first sub-path), with the
// outline's direction there.
[[nodiscard]] std::vector<SpinePoint> inside_points(const Path& closed, double d, int count);

// A smooth closed curve `d` units inside a closed outline; for borders and rims. The outline
// must bend gently compared with `d`.
[[nodiscard]] Path inset(const Path& closed, double d);

// The outline of a closed shape with `teeth` saw teeth of `depth` units along it, as on a
// rose or nettle leaf; `from`..`to` (fractions of the way round) limits where teeth are cut.
[[nodiscard]] Path serrated(const Path& closed, int teeth, double depth, double from = 0.0,
                            double to = 1.0);

[[nodiscard]] Path star(Vec centre, double r, int points, double inner, double rotation = 0);

[[nodiscard]] Path heart(Vec centre, double size);

// A crescent moon: a disc of radius r with a disc of the same size cut away, shifted by
// `cut` (0..2 r) toward the direction `angle`.
[[nodiscard]] Path crescent(Vec centre, double r, double cut, double angle);

// A low mound of ground (or sea bed) between x0 and x1 whose top runs at about `top`, with
// rounded ends.
[[nodiscard]] Path mound(double x0, double x1, double top, double bottom);

// A strip of ground whose top runs smoothly through `top` (left to right) and whose flat
// bottom lies at `bottom`, with rounded lower corners: the ground closed off from the sky.
[[nodiscard]] Path ground_strip(std::span<const Vec> top, double bottom);

} // namespace pictures
