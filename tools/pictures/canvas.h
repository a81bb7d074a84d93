#pragma once

// A square Cairo canvas that takes drawing in picture units (1024 on a side) and renders it
// at any pixel size. Lines are black on opaque white; outlines are "inked": their width
// swells on the side away from the light and thins toward the ends of open strokes, the way
// a brush pen behaves, and never drops below a width that stays closed after binarisation.

#include "pictures/geometry.h"
#include "pictures/path.h"

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace pictures {

class Canvas {
public:
    // `pixels` on a side; `min_line_px` is the narrowest line drawn, in pixels, and
    // `line_offset_px` is added to every line width (negative at small sizes, where the
    // binarisation threshold already thickens lines).
    Canvas(int pixels, double min_line_px, double line_offset_px = 0.0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] int pixels() const { return m_pixels; }

    // Transforms of the drawing (for motifs drawn several times); they nest.
    void push(const Affine& t);
    void pop();
    [[nodiscard]] const Affine& transform() const { return m_transforms.back(); }

    // Restricts drawing to the inside of `p` (even-odd) until the matching pop_clip.
    void push_clip(const Path& p);
    void pop_clip();

    // Fills the inside of `p` (even-odd) with a grey level, 1 = white.
    void fill(const Path& p, double grey = 1.0);
    // Fills the union of the shapes in one pass, so no seam shows where they overlap.
    void fill_union(const std::vector<Path>& parts, double grey = 1.0);
    // A hand-inked stroke: `width` is the typical width in units; `vary` scales how much the
    // width swells on shadow sides and thins at the ends of open strokes (0 = even).
    void ink(const Path& p, double width, double vary = 1.0);
    // White fill that hides what lies behind, then the inked outline.
    void shape(const Path& p, double width, double vary = 1.0) {
        fill(p);
        ink(p, width, vary);
    }
    // A solid black dot.
    void dot(Vec c, double r);

    // The picture as opaque grey RGBA bytes, top row first.
    [[nodiscard]] std::vector<std::uint8_t> rgba() const;

private:
    // Adds `p` to Cairo's current path, through the current transform.
    void emit(const Path& p);
    // Adds a path already in picture coordinates.
    void emit_placed(const Path& p);
    [[nodiscard]] double min_width_units() const;
    // A line width in units at the current transform, adjusted for this size.
    [[nodiscard]] double line_units(double width) const;
    // Half the inked width at each point of a flattened stroke.
    [[nodiscard]] std::vector<double> half_widths(const std::vector<Vec>& pts, bool closed,
                                                  double base, double scale, double vary,
                                                  double phase) const;

    int m_pixels;
    double m_scale;
    double m_min_line_px;
    double m_line_offset_px;
    int m_strokes = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    std::vector<Affine> m_transforms;
};

} // namespace pictures
