#pragma once

// A drawing surface for one piece of interface art, and the small set of shape helpers every
// piece is built from: rounded rectangles, circles, soft shadows and colour gradients.
//
// Drawing happens in a Cairo image surface (premultiplied ARGB); `rgba()` turns the result
// into straight 8-bit RGBA rows from the top down, the form the PNG encoder takes.

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace tools::ui_art {

struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

// A colour from a 0xRRGGBB value.
[[nodiscard]] constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
}

// `c` moved towards `to` by `t` (0 keeps `c`, 1 gives `to`), alpha included.
[[nodiscard]] Rgba mix(Rgba c, Rgba to, double t);

// `c` with its alpha multiplied by `alpha`.
[[nodiscard]] Rgba fade(Rgba c, double alpha);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return m_cr; }
    [[nodiscard]] cairo_surface_t* surface() const { return m_surface; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // Straight (not premultiplied) RGBA, rows from the top down.
    [[nodiscard]] std::vector<std::uint8_t> rgba() const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Builds a path on the context; used for shapes that are drawn more than once (a shadow and
// the shape itself).
using Shape = std::function<void(cairo_t*)>;

void set_color(cairo_t* cr, Rgba c);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1)
// and clears the path.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);

// Paints a blurred copy of `shape`, moved by (dx, dy), in `colour`. The blur is three box
// passes whose combined reach is about `blur` pixels. The context must draw on an image
// surface.
void soft_shadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Rgba color);

// Strokes the current path with round caps and joins and clears it.
void stroke_round(cairo_t* cr, double line_width, Rgba color);

} // namespace tools::ui_art
