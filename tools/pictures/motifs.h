#pragma once

// Small things several pictures share, drawn straight onto a canvas: clouds, grass, little
// flowers and leaves, trees, boats, wheels, sea weed and shells, waves, bubbles and birds.
// Widths are in picture units.

#include "pictures/canvas.h"
#include "pictures/shapes.h"

#include <vector>

namespace pictures {

// Line weights: the outline of the main subject, inner shapes, details.
inline constexpr double k_bold = 7.0;
inline constexpr double k_main = 5.5;
inline constexpr double k_inner = 4.2;
inline constexpr double k_fine = 3.2;

// A pine tree of `tiers` layered boughs standing at `foot`.
void pine(Canvas& c, Vec foot, double height, double width, int tiers = 3);
// A small sailing boat on the water at `at` (the middle of the waterline).
void sailboat(Canvas& c, Vec at, double s);
// A spoked wheel: tyre, rim, `spokes` spokes and a hub.
void wheel(Canvas& c, Vec centre, double r, int spokes, double turn = 0);
// A sun with short rays.
void sun(Canvas& c, Vec centre, double r, int rays = 10);
// A frond of seaweed rising from `foot`, waving sideways, `height` tall.
void seaweed(Canvas& c, Vec foot, double height, double width, double sway);
// A five-armed starfish.
void starfish(Canvas& c, Vec centre, double r, double turn);
// A scallop shell resting with its hinge at `at` (pointing down).
void shell(Canvas& c, Vec at, double r);

// Draws the outline of the union of the shapes: inner overlaps stay hidden.
void union_shape(Canvas& c, const std::vector<Path>& parts, double width);
// A cloud made of puffs along a baseline from `left` to `left + width`.
void cloud(Canvas& c, Vec left, double width, double height);
// Blades of grass along the ground from x0 to x1 at height y; blades never cross.
void grass(Canvas& c, double x0, double x1, double y, double height, Rng& rng);
// A daisy-like flower: `n` overlapping petals around a round centre.
void daisy(Canvas& c, Vec centre, double r, int n, double rotation = 0, double width = k_inner);
// A leaf with a midrib that stops short of the tip.
void veined_leaf(Canvas& c, Vec base, Vec tip, double width, double bend = 0,
                 double line = k_inner);
// A wavy open line.
void wave_line(Canvas& c, double x0, double x1, double y, double amplitude, double period,
               double width = k_inner, double phase = 0);
// A bubble with a small highlight arc inside.
void bubble(Canvas& c, Vec centre, double r);
// Rows of overlapping half-round scales over the box `min`..`max`, clipped to `clip`. Rows
// run downward, each `row` units below the last and shifted by half a scale.
void scales(Canvas& c, const Path& clip, Vec min, Vec max, double width, double row,
            double line = k_fine);
// A flying bird drawn as two arched strokes.
void bird(Canvas& c, Vec centre, double span);

} // namespace pictures
