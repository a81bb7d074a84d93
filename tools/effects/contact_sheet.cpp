/*
 * Composes effect items over a sample picture and lays them out as labelled tiles on one sheet.
 * make_contact_sheet() calls compose_effect() per item, which turns images into textures, runs the
 * app's composer and converts the result back. The tile is then scaled onto a cairo canvas, and
 * rms_difference_percent() measures it against item 0, the plain picture.
 */
#include "contact_sheet.h"

#include "finishing/photo_effect_composer.h"
#include "finishing/photo_effect_items.h"
#include "host/blend_modes.h"
#include "host/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace effects {
namespace {

// Sheet measures in pixels. One column takes 360 + 14 = 374 and one row 360 + 34 + 14 = 408.
constexpr int k_tile = 360;
constexpr int k_label = 34;
constexpr int k_gap = 14;
constexpr int k_columns = 4;
// The tiles are composed at the large picture's side on the photo-effects screen.
constexpr int k_tile_side = 512;

// The composer takes textures; rows stay in the image's order, which is the same for every
// layer, so the composition is the same either way up.
host::Texture2D to_texture(const Image& image) {
    // The raw copy relies on both sides storing four bytes per pixel without row padding.
    host::Texture2D texture(image.width(), image.height());
    std::memcpy(texture.bytes(), image.bytes().data(), image.bytes().size());
    return texture;
}

Image to_image(const host::Texture2D& texture) {
    Image image(texture.width(), texture.height());
    std::memcpy(image.bytes().data(), texture.bytes(), image.bytes().size());
    return image;
}

} // namespace

Image compose_effect(int item, const SamplePicture& picture, const std::vector<Image>& textures,
                     int side) {
    // at() rejects an item outside the table; a negative one becomes a huge index through the cast
    // and is rejected too.
    const auto& entry = app::k_photo_effect_items.at(static_cast<std::size_t>(item));
    const host::Texture2D colored = to_texture(picture.colored);
    const host::Texture2D line_art = to_texture(picture.line_art);
    // Textures start at item 1, so item 3 uses textures[2]. Item 0, or an item beyond the list, is
    // composed without one; `item > 0` is tested first so that the subtraction never goes below
    // zero.
    const bool textured = item > 0 && static_cast<std::size_t>(item - 1) < textures.size();
    // The 1x1 texture just gives `effect` a value; without a texture the composer gets a null
    // pointer instead.
    const host::Texture2D effect =
        textured ? to_texture(textures[static_cast<std::size_t>(item - 1)]) : host::Texture2D(1, 1);
    const auto layers = app::effect_layers(colored, textured ? &effect : nullptr, &line_art, side);
    const auto composed = app::compose_photo_effect(
        layers, side, entry.blend_mode, item == app::k_outline_effect_item, entry.lines);
    return to_image(*composed);
}

// Alpha is skipped. If every colour channel differs by 51, the root mean square is 51 and the
// result 100 * 51 / 255 = 20. Empty pictures give 0 instead of a division by zero.
double rms_difference_percent(const Image& a, const Image& b) {
    const auto& pa = a.bytes();
    const auto& pb = b.bytes();
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < std::min(pa.size(), pb.size()); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const double d = static_cast<double>(pa[i + c]) - static_cast<double>(pb[i + c]);
            sum += d * d;
            ++count;
        }
    }
    return count ? 100.0 * std::sqrt(sum / static_cast<double>(count)) / 255.0 : 0.0;
}

Image make_contact_sheet(const SamplePicture& picture, const std::vector<Image>& textures) {
    const int count = static_cast<int>(app::k_photo_effect_items.size());
    // Rounds up, so a partly filled last row still gets its height: 9 items give (9 + 3) / 4 = 3
    // rows.
    const int rows = (count + k_columns - 1) / k_columns;
    const int width = k_gap + k_columns * (k_tile + k_gap);
    const int height = k_gap + rows * (k_tile + k_label + k_gap);
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 19);
    const Image plain = compose_effect(0, picture, textures, k_tile_side);
    for (int item = 0; item < count; ++item) {
        // Item 5 lands in column 1 of row 1: x = 14 + 374 = 388 and y = 14 + 408 = 422.
        const int x = k_gap + (item % k_columns) * (k_tile + k_gap);
        const int y = k_gap + (item / k_columns) * (k_tile + k_label + k_gap);
        Image composed = compose_effect(item, picture, textures, k_tile_side);
        Canvas tile(composed.width(), composed.height());
        tile.load(composed);
        // Save and restore keep the move and the scale to this tile; otherwise they would add up
        // from tile to tile and distort the labels.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(k_tile) / composed.width(),
                    static_cast<double>(k_tile) / composed.height());
        cairo_set_source_surface(cr, tile.surface(), 0, 0);
        // The filter belongs to the current source pattern, so it has to follow
        // cairo_set_source_surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        const auto& entry = app::k_photo_effect_items[static_cast<std::size_t>(item)];
        std::string label = std::to_string(item) + "  " + std::string(entry.label) + "  (" +
                            std::string(host::blend_mode_name(entry.blend_mode)) + ")";
        // Item 0 is the baseline itself and would always show 0.0, so its label carries no figure.
        if (item > 0) {
            char rms[32];
            std::snprintf(rms, sizeof rms, "  %.1f %%", rms_difference_percent(composed, plain));
            label += rms;
        }
        // Set for each label because cairo_restore also brings back the earlier source, which for
        // the first tile is the background colour.
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
        cairo_move_to(cr, x + 4, y + k_tile + 24);
        cairo_show_text(cr, label.c_str());
    }
    return sheet.to_image();
}

} // namespace effects
