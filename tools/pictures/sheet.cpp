/*
 * Lays finished RGBA pictures out as a labelled contact sheet, and draws a numbered coordinate
 * grid over a single picture, both with cairo. Each function packs RGBA bytes into cairo's 32-bit
 * RGB24 pixels, draws on that surface, then unpacks the result into the caller's vector. The two
 * share no state, and each creates and destroys its own surfaces and contexts. Pictures must be
 * square, with side * side * 4 bytes, top row first.
 */
#include "pictures/sheet.h"

#include <algorithm>
#include <cairo.h>

namespace pictures {

namespace {

// Sizes in sheet pixels. A picture is scaled to k_cell whatever its own side, with a strip of
// k_label below it for the text and k_gap around each cell.
constexpr int k_cell = 330;
constexpr int k_label = 30;
constexpr int k_gap = 14;

} // namespace

// Replaces the contents of `rgba` and sets `width` and `height`. Each item's `rgba` pointer is
// dereferenced unchecked, so it must be non-null and hold a picture of the given `side`.
void make_sheet(const std::vector<SheetItem>& items, int side, std::vector<std::uint8_t>& rgba,
                int& width, int& height) {
    // At least one column keeps the division below valid for an empty list. Rows round up: 7 items
    // give 6 columns and (7 + 5) / 6 = 2 rows, so a sheet of 2078 by 762 pixels.
    int columns = std::min<int>(6, std::max<int>(1, static_cast<int>(items.size())));
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    width = k_gap + columns * (k_cell + k_gap);
    height = k_gap + rows * (k_cell + k_label + k_gap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.86, 0.87, 0.9);
    cairo_paint(cr);
    // One surface is reused for all items, since every pixel of it is overwritten before each
    // paint.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        double x = k_gap + col * (k_cell + k_gap);
        double y = k_gap + row * (k_cell + k_label + k_gap);
        cairo_surface_flush(picture);
        unsigned char* data = cairo_image_surface_get_data(picture);
        int stride = cairo_image_surface_get_stride(picture);
        const std::vector<std::uint8_t>& src = *items[i].rgba;
        for (int py = 0; py < side; ++py) {
            auto* out = reinterpret_cast<std::uint32_t*>(data + py * stride);
            for (int px = 0; px < side; ++px) {
                const std::uint8_t* in = &src[(static_cast<std::size_t>(py) * side + px) * 4];
                out[px] = 0xFF000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 |
                          std::uint32_t{in[2]};
            }
        }
        // Tells cairo that the pixels were changed directly, so that it does not paint from stale
        // cached contents.
        cairo_surface_mark_dirty(picture);
        // The save and restore keep the shift and scale to the picture, so the label below is
        // placed in plain sheet pixels.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(k_cell) / side, static_cast<double>(k_cell) / side);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source is.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
        cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 17);
        cairo_move_to(cr, x + 4, y + k_cell + 21);
        std::string label = std::to_string(items[i].number) + "  " + items[i].subject;
        cairo_show_text(cr, label.c_str());
    }
    cairo_surface_destroy(picture);
    cairo_surface_flush(sheet);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    // Filling with 255 sets the alpha, which the loop below leaves alone.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::size_t k = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[k] = static_cast<std::uint8_t>(row[x] >> 16);
            rgba[k + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            rgba[k + 2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(sheet);
}

// Changes the picture in place, leaving its alpha bytes as they were.
void draw_grid(std::vector<std::uint8_t>& rgba, int side) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* in = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            row[x] = 0xFF000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 |
                     std::uint32_t{in[2]};
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    const double unit = side / 1024.0;
    cairo_set_line_width(cr, 1);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14 * unit);
    for (int v = 64; v < 1024; v += 64) {
        // The half pixel centres a one-pixel line on a pixel column or row: with side 1024, v = 64
        // gives 64.5, covering exactly pixel 64 instead of half of two.
        const double p = v * unit + 0.5;
        cairo_set_source_rgba(cr, 0.1, 0.3, 0.9, v % 128 == 0 ? 0.55 : 0.25);
        cairo_move_to(cr, p, 0);
        cairo_line_to(cr, p, side);
        cairo_move_to(cr, 0, p);
        cairo_line_to(cr, side, p);
        cairo_stroke(cr);
        if (v % 128 == 0) {
            const std::string label = std::to_string(v);
            cairo_set_source_rgb(cr, 0.8, 0.05, 0.1);
            cairo_move_to(cr, p + 2, 14 * unit);
            cairo_show_text(cr, label.c_str());
            cairo_move_to(cr, 2, p - 2);
            cairo_show_text(cr, label.c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x) {
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            out[0] = static_cast<std::uint8_t>(row[x] >> 16);
            out[1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    cairo_surface_destroy(surface);
}

} // namespace pictures
