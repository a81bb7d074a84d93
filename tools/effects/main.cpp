// Writes the photo-effect textures to <resources>/photoEffects/<i>.png and, when asked, a
// contact sheet of every effect over a coloured sample picture.
//
//   effects [<resources folder>] [--sheet FILE] [--full FOLDER]
//
// --full writes every composed effect at full size as FOLDER/<item>.png, to look at closely.

#include "app/scenes/photo_effect_items.h"
#include "contact_sheet.h"
#include "host/log.h"
#include "sample_picture.h"
#include "textures.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every item but the plain picture has a texture.
static_assert(app::k_photo_effect_items.size() == effects::k_texture_count + 1);

int usage() {
    host::log_line("usage: effects [<resources folder>] [--sheet FILE] [--full FOLDER]");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources;
    std::filesystem::path sheet;
    std::filesystem::path full;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--full" && i + 1 < argc) {
            full = argv[++i];
        } else if (!arg.starts_with("--") && resources.empty()) {
            resources = arg;
        } else {
            return usage();
        }
    }
    if (resources.empty() && sheet.empty() && full.empty()) {
        return usage();
    }

    std::vector<effects::Image> textures;
    for (int i = 0; i < effects::k_texture_count; ++i) {
        textures.push_back(effects::make_texture(i));
    }
    if (!resources.empty()) {
        for (int i = 0; i < effects::k_texture_count; ++i) {
            auto file = resources / "photoEffects" / (std::to_string(i) + ".png");
            auto written = effects::write_png(textures[static_cast<std::size_t>(i)], file);
            if (!written.ok()) {
                host::log_line("effects: " + written.error());
                return 1;
            }
        }
    }
    if (sheet.empty() && full.empty()) {
        return 0;
    }
    auto picture = effects::draw_sample_picture(effects::k_texture_size);
    if (!sheet.empty()) {
        auto written = effects::write_png(effects::make_contact_sheet(picture, textures), sheet);
        if (!written.ok()) {
            host::log_line("effects: " + written.error());
            return 1;
        }
    }
    for (std::size_t item = 0; !full.empty() && item < app::k_photo_effect_items.size(); ++item) {
        auto composed = effects::compose_effect(static_cast<int>(item), picture, textures);
        auto written = effects::write_png(composed, full / (std::to_string(item) + ".png"));
        if (!written.ok()) {
            host::log_line("effects: " + written.error());
            return 1;
        }
    }
    return 0;
}
