/*
 * Lays out grey pictures in a grid with Cairo and returns the sheet as RGBA bytes. The size is
 * worked out first, then each picture is copied into one reused surface, painted scaled into its
 * cell and labelled, and finally the sheet's pixels are unpacked for the caller. Each item's pixel
 * pointer must be set and hold side * side * 4 bytes.
 */
#include "pictures/sheet.h"

#include <algorithm>
#include <cairo.h>

namespace pictures {

namespace {

constexpr int k_cell = 330;
constexpr int k_label = 30;
constexpr int k_gap = 14;

} // namespace

void make_sheet(const std::vector<SheetItem>& items, int side, std::vector<std::uint8_t>& rgba,
                int& width, int& height) {
    // The grid has one to six columns, and the rows are rounded up: 8 items give 6 columns and 2
    // rows, a sheet of 2078 by 762. No items give one column and no rows, which still makes a
    // valid size.
    int columns = std::min<int>(6, std::max<int>(1, static_cast<int>(items.size())));
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    width = k_gap + columns * (k_cell + k_gap);
    height = k_gap + rows * (k_cell + k_label + k_gap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.86, 0.87, 0.9);
    cairo_paint(cr);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        double x = k_gap + col * (k_cell + k_gap);
        double y = k_gap + row * (k_cell + k_label + k_gap);
        // Cairo needs a flush before its pixels are touched directly and a dirty mark afterwards,
        // or it may work from stale contents.
        cairo_surface_flush(picture);
        unsigned char* data = cairo_image_surface_get_data(picture);
        int stride = cairo_image_surface_get_stride(picture);
        const std::vector<std::uint8_t>& src = *items[i].rgba;
        for (int py = 0; py < side; ++py) {
            auto* out = reinterpret_cast<std::uint32_t*>(data + py * stride);
            for (int px = 0; px < side; ++px) {
                // Only the first byte of each pixel is read and repeated in all three channels, so
                // a coloured picture would lose its colour.
                std::uint32_t g = src[(static_cast<std::size_t>(py) * side + px) * 4];
                out[px] = 0xFF000000u | g << 16 | g << 8 | g;
            }
        }
        cairo_surface_mark_dirty(picture);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(k_cell) / side, static_cast<double>(k_cell) / side);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        // Restoring drops the move and the scale, so the label is placed and sized in sheet units.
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
    // Filling with 255 makes each pixel opaque; the loop below writes only red, green and blue.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by stride, which counts bytes and may include padding. Shifting whole
        // 32-bit pixels works for either byte order.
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

} // namespace pictures
