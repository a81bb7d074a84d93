/*
 * Lays each effect over the sample picture at full size, then shrinks the results into a labelled
 * grid. compose_effect does the blending for one item; make_contact_sheet calls it for each item
 * and draws the result through a temporary canvas. Item numbers index the effect table directly,
 * while textures sit one place lower.
 */
#include "contact_sheet.h"

#include "app/scenes/photo_effect_items.h"
#include "host/blend_modes.h"
#include "host/log.h"

#include <string>

namespace effects {
namespace {

constexpr int k_tile = 360;
constexpr int k_label = 34;
constexpr int k_gap = 14;
constexpr int k_columns = 4;

// The backdrop is both input and output. A failed blend is logged and not returned, so composing
// carries on.
void blend_over(app::BlendMode mode, Image& backdrop, const Image& source) {
    auto done = host::blend_rgba8(mode, backdrop.bytes(), source.bytes(), backdrop.bytes());
    if (!done.ok()) {
        host::log_line("effects: " + done.error());
    }
}

} // namespace

Image compose_effect(int item, const SamplePicture& picture, const std::vector<Image>& textures) {
    Image out = picture.coloured;
    const auto& entry = app::k_photo_effect_items.at(static_cast<std::size_t>(item));
    // Item 0 has no texture and item 3 takes textures[2]; an item beyond the supplied textures
    // keeps the plain colours.
    if (item > 0 && static_cast<std::size_t>(item - 1) < textures.size()) {
        blend_over(entry.blend_mode, out, textures[static_cast<std::size_t>(item - 1)]);
    }
    // The lines go on after the texture, so the texture does not tint them.
    if (item == app::k_outline_effect_item) {
        blend_over(app::BlendMode::Normal, out, picture.line_art);
    }
    return out;
}

Image make_contact_sheet(const SamplePicture& picture, const std::vector<Image>& textures) {
    const int count = static_cast<int>(app::k_photo_effect_items.size());
    // Rounds up so a partly filled last row gets its space: 14 items give 17 / 4 = 4 rows.
    const int rows = (count + k_columns - 1) / k_columns;
    const int width = k_gap + k_columns * (k_tile + k_gap);
    const int height = k_gap + rows * (k_tile + k_label + k_gap);
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 19);
    for (int item = 0; item < count; ++item) {
        const int x = k_gap + (item % k_columns) * (k_tile + k_gap);
        const int y = k_gap + (item / k_columns) * (k_tile + k_label + k_gap);
        Image composed = compose_effect(item, picture, textures);
        Canvas tile(composed.width(), composed.height());
        tile.load(composed);
        // Save and restore keep one tile's shift and scale from adding to the next, and leave the
        // label in sheet coordinates.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(k_tile) / composed.width(),
                    static_cast<double>(k_tile) / composed.height());
        cairo_set_source_surface(cr, tile.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        const auto& entry = app::k_photo_effect_items[static_cast<std::size_t>(item)];
        std::string label = std::to_string(item) + "  " + std::string(entry.label) + "  (" +
                            std::string(host::blend_mode_name(entry.blend_mode)) + ")";
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
        cairo_move_to(cr, x + 4, y + k_tile + 24);
        cairo_show_text(cr, label.c_str());
    }
    return sheet.to_image();
}

} // namespace effects
