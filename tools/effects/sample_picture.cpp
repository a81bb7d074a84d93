/*
 * Builds a small landscape as a list of outlines with fill colours and renders it twice with
 * Cairo, once in colour and once as line art. Shapes are listed back to front in a 1024-unit
 * square with y running down, and the list order alone decides what hides what. Each render fills
 * and outlines the shapes one by one on a white canvas scaled to the requested size. The
 * white-filled render is then turned into black lines on transparent, so both pictures share the
 * same geometry pixel for pixel.
 */
#include "sample_picture.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace effects {
namespace {

constexpr double k_pi = std::numbers::pi;

// The path function only adds to Cairo's current path; filling, stroking and clearing are left to
// draw(), so it must not do them itself. Fills are painted opaque, whatever their alpha.
struct Shape {
    std::function<void(cairo_t*)> path;
    Rgba fill;
};

void rect(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * k_pi);
}

// The path is built under a stretched, turned transform, which is restored before draw() strokes
// it. Cairo keeps the path across the restore, so the outline has an even width instead of being
// stretched with the ellipse. The angle is in radians.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    // Starting a new sub-path keeps cairo_arc from drawing a line to the arc from any current
    // point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * k_pi);
    cairo_restore(cr);
}

// Appends stem, leaf, petals and centre in that order, so the later parts cover the joins. The
// functions run long after this call returns, so they must capture by value.
void flower(std::vector<Shape>& shapes, double x, double y, double r, Rgba petal) {
    shapes.push_back(
        {[=](cairo_t* cr) {
             cairo_move_to(cr, x, y + r * 0.6);
             cairo_curve_to(cr, x - 10, y + r * 2.2, x + 12, y + r * 3.0, x, y + r * 4.5);
             cairo_line_to(cr, x + 12, y + r * 4.5);
             cairo_curve_to(cr, x + 24, y + r * 3.0, x + 2, y + r * 2.2, x + 12, y + r * 0.6);
             cairo_close_path(cr);
         },
         {0.3, 0.62, 0.28, 1}});
    shapes.push_back(
        {[=](cairo_t* cr) { ellipse(cr, x + r * 0.9, y + r * 2.8, r * 0.7, r * 0.28, -0.6); },
         {0.42, 0.72, 0.3, 1}});
    // Six petals stand 60 degrees apart, each with its long axis pointing outwards. They span 0.07
    // r to 1.17 r from the centre, about 3 to 56 units for r = 48, and the centre disc of 0.34 r
    // hides their inner ends.
    for (int i = 0; i < 6; ++i) {
        double a = i * k_pi / 3.0;
        shapes.push_back({[=](cairo_t* cr) {
                              ellipse(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62,
                                      r * 0.55, r * 0.3, a);
                          },
                          petal});
    }
    shapes.push_back({[=](cairo_t* cr) { circle(cr, x, y, r * 0.34); }, {1.0, 0.78, 0.2, 1}});
}

std::vector<Shape> scene() {
    std::vector<Shape> s;
    // The sky's lower edge at 640 stays hidden, because the far hill's top edge never drops below
    // 560.
    s.push_back({[](cairo_t* cr) { rect(cr, 0, 0, 1024, 640); }, {0.56, 0.79, 0.95, 1}});
    // Ten rays, 36 degrees apart. Their bases lie at radius 105, outside the disc of 88, so a gap
    // remains between sun and rays.
    for (int i = 0; i < 10; ++i) {
        double a = i * k_pi / 5.0;
        s.push_back(
            {[=](cairo_t* cr) {
                 double cx = 820, cy = 170;
                 cairo_move_to(cr, cx + std::cos(a - 0.12) * 105, cy + std::sin(a - 0.12) * 105);
                 cairo_line_to(cr, cx + std::cos(a) * 150, cy + std::sin(a) * 150);
                 cairo_line_to(cr, cx + std::cos(a + 0.12) * 105, cy + std::sin(a + 0.12) * 105);
                 cairo_close_path(cr);
             },
             {1.0, 0.6, 0.2, 1}});
    }
    s.push_back({[](cairo_t* cr) { circle(cr, 820, 170, 88); }, {1.0, 0.85, 0.25, 1}});
    // The cloud is left unpainted.
    s.push_back({[](cairo_t* cr) {
                     // Cairo joins successive arcs with straight lines, and closing the path gives
                     // the cloud its flat underside. The white fill is still needed, or the sky
                     // would show through.
                     cairo_move_to(cr, 110, 230);
                     cairo_arc(cr, 160, 200, 50, k_pi * 0.75, k_pi * 1.6);
                     cairo_arc(cr, 245, 160, 70, k_pi * 1.1, k_pi * 1.9);
                     cairo_arc(cr, 335, 195, 52, k_pi * 1.35, k_pi * 2.2);
                     cairo_close_path(cr);
                 },
                 {1, 1, 1, 1}});
    s.push_back({[](cairo_t* cr) {
                     cairo_move_to(cr, 0, 560);
                     cairo_curve_to(cr, 250, 440, 520, 470, 700, 520);
                     cairo_curve_to(cr, 850, 560, 950, 470, 1024, 480);
                     cairo_line_to(cr, 1024, 1024);
                     cairo_line_to(cr, 0, 1024);
                     cairo_close_path(cr);
                 },
                 {0.6, 0.82, 0.42, 1}});
    s.push_back({[](cairo_t* cr) {
                     cairo_move_to(cr, 0, 720);
                     cairo_curve_to(cr, 300, 650, 600, 760, 1024, 690);
                     cairo_line_to(cr, 1024, 1024);
                     cairo_line_to(cr, 0, 1024);
                     cairo_close_path(cr);
                 },
                 {0.36, 0.66, 0.32, 1}});
    s.push_back({[](cairo_t* cr) {
                     cairo_move_to(cr, 670, 720);
                     cairo_curve_to(cr, 650, 820, 560, 900, 520, 1024);
                     cairo_line_to(cr, 700, 1024);
                     cairo_curve_to(cr, 720, 900, 760, 820, 740, 720);
                     cairo_close_path(cr);
                 },
                 {0.94, 0.83, 0.6, 1}});
    s.push_back({[](cairo_t* cr) { rect(cr, 560, 480, 860, 720); }, {0.88, 0.34, 0.28, 1}});
    s.push_back({[](cairo_t* cr) {
                     cairo_move_to(cr, 530, 480);
                     cairo_line_to(cr, 710, 330);
                     cairo_line_to(cr, 890, 480);
                     cairo_close_path(cr);
                 },
                 {0.55, 0.3, 0.2, 1}});
    s.push_back({[](cairo_t* cr) { rect(cr, 670, 590, 740, 720); }, {0.38, 0.55, 0.85, 1}});
    s.push_back({[](cairo_t* cr) { rect(cr, 590, 520, 650, 580); }, {1.0, 0.9, 0.45, 1}});
    s.push_back({[](cairo_t* cr) { rect(cr, 770, 520, 830, 580); }, {1.0, 0.9, 0.45, 1}});
    // The trunk starts at 470, inside the crown, which is drawn next and covers its top.
    s.push_back({[](cairo_t* cr) { rect(cr, 200, 470, 252, 770); }, {0.56, 0.36, 0.2, 1}});
    s.push_back({[](cairo_t* cr) {
                     cairo_move_to(cr, 120, 500);
                     cairo_curve_to(cr, 40, 470, 60, 360, 130, 350);
                     cairo_curve_to(cr, 120, 270, 230, 240, 270, 300);
                     cairo_curve_to(cr, 330, 270, 400, 340, 360, 400);
                     cairo_curve_to(cr, 420, 450, 360, 530, 300, 510);
                     cairo_curve_to(cr, 260, 550, 160, 550, 120, 500);
                     cairo_close_path(cr);
                 },
                 {0.24, 0.54, 0.26, 1}});
    for (auto [x, y] : {std::pair{150.0, 410.0}, {300.0, 440.0}, {230.0, 330.0}}) {
        s.push_back({[=](cairo_t* cr) { circle(cr, x, y, 16); }, {0.92, 0.2, 0.25, 1}});
    }
    flower(s, 120, 820, 48, {0.95, 0.48, 0.7, 1});
    flower(s, 330, 880, 40, {0.65, 0.45, 0.9, 1});
    flower(s, 900, 830, 50, {1.0, 0.6, 0.3, 1});
    // Mirrors the wings about x = 470: side flips both offset and tilt, putting the upper pair at
    // 428 and 512. The body follows last, over the middle.
    for (double side : {-1.0, 1.0}) {
        s.push_back({[=](cairo_t* cr) { ellipse(cr, 470 + side * 42, 270, 42, 30, side * 0.5); },
                     {0.62, 0.4, 0.88, 1}});
        s.push_back({[=](cairo_t* cr) { ellipse(cr, 470 + side * 32, 318, 28, 20, -side * 0.5); },
                     {0.95, 0.55, 0.8, 1}});
    }
    s.push_back({[](cairo_t* cr) { ellipse(cr, 470, 292, 9, 40, 0); }, {0.3, 0.22, 0.3, 1}});
    return s;
}

// Fills each shape (in its colour, or in white for the line art) and strokes it, in order, so
// later shapes hide the lines of earlier ones exactly as on the coloured page.
void draw(cairo_t* cr, const std::vector<Shape>& shapes, bool colors) {
    for (const auto& shape : shapes) {
        shape.path(cr);
        Rgba fill = colors ? shape.fill : Rgba{1, 1, 1, 1};
        cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
        // Keeps the path for the outline; the stroke below then clears it, so the next shape
        // starts empty.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
}

} // namespace

SamplePicture draw_sample_picture(int size) {
    const auto shapes = scene();
    auto paint = [&](bool colors) {
        Canvas canvas(size, size);
        cairo_t* cr = canvas.cr();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Maps scene units to pixels and scales the pen too: at size 512 the factor is 0.5 and the
        // 7-unit line becomes 3.5 pixels wide.
        cairo_scale(cr, size / 1024.0, size / 1024.0);
        cairo_set_line_width(cr, 7.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        draw(cr, shapes, colors);
        return canvas.to_image();
    };
    SamplePicture out{paint(true), paint(false)};
    // The line art as black lines whose alpha is their darkness.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba c = out.line_art.at(x, y);
            out.line_art.set(x, y, {0, 0, 0, 1.0f - c.r});
        }
    }
    return out;
}

} // namespace effects
