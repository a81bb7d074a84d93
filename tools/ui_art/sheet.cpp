/*
 * Lays out the whole catalogue as a labelled grid and saves it as one PNG. The layout is worked
 * out first because the height of the page must be known before its surface can be created; then
 * each picture is scaled into its cell, and the finished page is converted to RGBA and encoded.
 * Catalogue, pictures and places are matched by index, so the pictures must come from rendering
 * this same catalogue in the same order. Cairo wants premultiplied 32-bit words while pictures and
 * encoder use straight RGBA bytes, hence a conversion on the way in and another on the way out.
 */
#include "ui_art/sheet.h"

#include "host/png_codec.h"

#include <algorithm>
#include <cstring>

namespace tools::ui_art {
namespace {

// Sizes are in pixels. A row takes k_cell + k_label = 254 in height, and the page is always 2 * 24
// + 14 * 220 = 3128 wide, however few pictures there are.
constexpr int k_columns = 14;
constexpr int k_cell = 220;
constexpr int k_label = 34;
constexpr int k_heading = 56;
constexpr int k_margin = 24;

// A path without a slash gives an empty name. As the layout starts with an empty current folder,
// such assets at the head of the catalogue get no heading.
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A Cairo surface holding one picture (premultiplied, as Cairo wants it).
cairo_surface_t* to_surface(const Picture& p) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            const std::uint32_t a = c[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 100. Alpha 255
            // leaves a channel unchanged and alpha 0 clears it.
            const auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pre(c[0]) << 16) | (pre(c[1]) << 8) | pre(c[2]);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may use stale content.
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace

host::Result<void> write_sheet(const std::string& path, const Catalogue& catalogue,
                               const std::vector<Picture>& pictures) {
    // Lay out: a heading per folder, then its pictures in rows of k_columns.
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    std::vector<std::pair<std::string, double>> headings;
    double y = k_margin;
    int column = 0;
    std::string current;
    for (const Asset& asset : catalogue) {
        const std::string folder = folder_of(asset.path);
        if (folder != current) {
            // A part-filled row is closed before the next heading. A full row has already moved y
            // on and reset the column, so it must not be counted again. With 16 pictures in the
            // first folder, rows start at 80 and 334 and the next heading at 588.
            if (column != 0) {
                y += k_cell + k_label;
                column = 0;
            }
            current = folder;
            headings.emplace_back(folder, y);
            y += k_heading;
        }
        places.push_back(Place{k_margin + column * static_cast<double>(k_cell), y});
        if (++column == k_columns) {
            column = 0;
            y += k_cell + k_label;
        }
    }
    // The last row needs the same closing step, or the page would end above its pictures and
    // labels.
    if (column != 0) {
        y += k_cell + k_label;
    }
    const int width = k_margin * 2 + k_columns * k_cell;
    const int height = static_cast<int>(y) + k_margin;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (const auto& [name, hy] : headings) {
        cairo_set_font_size(cr, 30);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_move_to(cr, k_margin, hy + 38);
        cairo_show_text(cr, name.c_str());
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Picture& p = pictures[i];
        const double box = k_cell - 16.0;
        // The cap of 1.0 means small pictures are never enlarged. A 920 x 640 dialog is scaled by
        // 204 / 920 to about 204 x 142 and centred in its cell, while a 112 px badge keeps its
        // size.
        const double scale = std::min({1.0, box / p.width, box / p.height});
        const double dw = p.width * scale;
        const double dh = p.height * scale;
        const double x = places[i].x + (k_cell - dw) / 2.0;
        const double top = places[i].y + (k_cell - dh) / 2.0;
        cairo_surface_t* s = to_surface(p);
        cairo_save(cr);
        // Moving before scaling keeps the offset in page pixels. The source is set after both, so
        // the picture's origin follows them.
        cairo_translate(cr, x, top);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);

        // Without a slash, npos + 1 wraps to 0 and the label keeps the whole path.
        std::string label = catalogue[i].path.substr(catalogue[i].path.find('/') + 1);
        label += "  " + std::to_string(p.width) + "x" + std::to_string(p.height);
        cairo_set_font_size(cr, 15);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, label.c_str(), &ext);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, places[i].x + (k_cell - ext.width) / 2.0, places[i].y + k_cell + 20);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    // Pending drawing has to reach the pixel memory before it is read below.
    cairo_surface_flush(sheet);

    // Straight RGBA for the encoder (the sheet is opaque, so only the byte order changes).
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const int stride = cairo_image_surface_get_stride(sheet);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    for (int yy = 0; yy < height; ++yy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + yy * stride);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(yy) * width + x) * 4];
            o[0] = (row[x] >> 16) & 0xff;
            o[1] = (row[x] >> 8) & 0xff;
            o[2] = row[x] & 0xff;
            o[3] = 255;
        }
    }
    // The surface can go only now, because data points into its memory until the copy is complete.
    cairo_surface_destroy(sheet);
    auto png = host::encode_png(rgba.data(), width, height, host::RowOrder::TopDown);
    if (!png.ok()) {
        return host::fail("sheet encoding failed: " + png.error());
    }
    return write_file(path, png.value());
}

} // namespace tools::ui_art
