/*
 * Draws antialiased shapes, gradients and blurred shadows into a Cairo ARGB32 image and reads the
 * result back as bytes. The rectangle, circle and ellipse helpers only append to the current path;
 * a later fill or stroke paints and clears it. A shadow passes through an 8-bit mask, a float blur
 * and a masked paint in device pixels.
 */
#include "ui_art/canvas.h"

#include <algorithm>
#include <cmath>

namespace tools::ui_art {
namespace {

// One horizontal and one vertical box blur of radius `r` over a float plane.
void box_blur(std::vector<float>& plane, int w, int h, int r) {
    if (r <= 0) {
        return;
    }
    std::vector<float> tmp(plane.size());
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const float* row = &plane[static_cast<std::size_t>(y) * w];
        float sum = 0.0f;
        // Positions outside the row repeat its edge pixel, so the window holds 2r + 1 samples even
        // at the border.
        for (int x = -r; x <= r; ++x) {
            sum += row[std::clamp(x, 0, w - 1)];
        }
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<std::size_t>(y) * w + x] = sum * norm;
            // Slides the window one pixel at the same cost whatever the radius. With r = 2 at x =
            // 5 it goes from 3..7 to 4..8 by adding 8 and dropping 3.
            sum += row[std::clamp(x + r + 1, 0, w - 1)] - row[std::clamp(x - r, 0, w - 1)];
        }
    }
    // Reads tmp and writes plane, so no sum picks up values this pass already replaced.
    for (int x = 0; x < w; ++x) {
        float sum = 0.0f;
        for (int y = -r; y <= r; ++y) {
            sum += tmp[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + x];
        }
        for (int y = 0; y < h; ++y) {
            plane[static_cast<std::size_t>(y) * w + x] = sum * norm;
            sum += tmp[static_cast<std::size_t>(std::clamp(y + r + 1, 0, h - 1)) * w + x] -
                   tmp[static_cast<std::size_t>(std::clamp(y - r, 0, h - 1)) * w + x];
        }
    }
}

} // namespace

Rgba mix(Rgba c, Rgba to, double t) {
    return Rgba{c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t,
                c.a + (to.a - c.a) * t};
}

Rgba fade(Rgba c, double alpha) {
    c.a *= alpha;
    return c;
}

// Members initialise in declaration order, so m_surface must stay declared before m_cr, which is
// created from it.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::vector<std::uint8_t> Canvas::rgba() const {
    cairo_surface_flush(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            // Cairo stores a pixel as one native-endian word with alpha on top, so the shifts work
            // on either byte order.
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * m_width + x) * 4];
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Undoes the premultiplication, with a / 2 added to round to nearest: a = 128, c = 64
            // gives 16384 / 128 = 128. Clear pixels were handled above, as they would divide by
            // zero.
            const auto straight = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            o[0] = straight((p >> 16) & 0xff);
            o[1] = straight((p >> 8) & 0xff);
            o[2] = straight(p & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

void set_color(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Caps the radius at half the shorter side, so 100 x 40 with r = 30 uses 20. The straight sides
// come from cairo_arc joining each arc to the last.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2.0, h / 2.0});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3.0 * M_PI / 2.0);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * M_PI);
    cairo_close_path(cr);
}

// The path keeps its scaled points after the restore, while a later stroke uses the caller's
// matrix and so keeps an even line width.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void soft_shadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Rgba color) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The mask shares the caller's matrix, so dx and dy scale and rotate with the drawing, whereas
    // blur is counted in mask pixels.
    cairo_set_matrix(m, &matrix);
    cairo_translate(m, dx, dy);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);

    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<float> plane(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            plane[static_cast<std::size_t>(y) * width + x] = data[y * stride + x] / 255.0f;
        }
    }
    // blur = 10 gives r = 3 and a reach of 9 over the three passes; below 1.5, r is 0 and the edge
    // stays sharp.
    const int r = std::max(0, static_cast<int>(std::lround(blur / 3.0)));
    for (int pass = 0; pass < 3; ++pass) {
        box_blur(plane, width, height, r);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float v = plane[static_cast<std::size_t>(y) * width + x];
            data[y * stride + x] =
                static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
    }
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    // The mask already holds device pixels, so the caller's matrix must not be applied a second
    // time.
    cairo_identity_matrix(cr);
    set_color(cr, color);
    cairo_mask_surface(cr, mask, 0.0, 0.0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// Width, cap, join and colour stay set on the context afterwards, since nothing here saves or
// restores its state.
void stroke_round(cairo_t* cr, double line_width, Rgba color) {
    cairo_set_line_width(cr, line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, color);
    cairo_stroke(cr);
}

} // namespace tools::ui_art
