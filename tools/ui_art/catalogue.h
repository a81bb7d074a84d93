#pragma once

// The list of every picture the generator writes under resources/UI, with what it is for and
// where it is used. The list drives the writing of the files, of their index and of the
// contact sheet.

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace tools::ui_art {

// Draws a piece of art on a clear `width` x `height` surface.
using Draw = std::function<void(cairo_t* cr, int width, int height)>;

struct Asset {
    std::string path; // below resources/UI, e.g. "buttons/back.png"
    int width = 0;
    int height = 0;
    std::string purpose;
    std::string used_by;
    Draw draw;
};

using Catalogue = std::vector<Asset>;

// One entry of the catalogue.
inline Asset make(std::string path, int w, int h, std::string purpose, std::string used_by,
                  Draw draw) {
    return Asset{std::move(path), w, h, std::move(purpose), std::move(used_by), std::move(draw)};
}

void add_buttons(Catalogue& out);
void add_tools_and_palette(Catalogue& out);
void add_share_targets(Catalogue& out);
void add_flags(Catalogue& out);
void add_hints(Catalogue& out);
void add_color_controls(Catalogue& out);
void add_panels(Catalogue& out);
void add_decorations(Catalogue& out);
void add_app_icon(Catalogue& out);

// Every asset, in the order of the index.
[[nodiscard]] Catalogue full_catalogue();

} // namespace tools::ui_art
