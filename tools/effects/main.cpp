// Writes the photo-effect textures to <resources>/photoEffects/<i>.png and, when asked, a
// contact sheet of every effect over a coloured sample picture.
//
//   effects [<resources folder>] [--sheet FILE] [--full FOLDER] [--measure]
//           [--picture COLOURED LINE_ART]
//
// --full writes every composed effect at full size as FOLDER/<item>.png, to look at closely;
// --measure prints how far each effect moves the sample picture from the plain one, as the
// root-mean-square difference of its channels in percent of 255, at the work's side and at
// the strip previews' side. --picture judges the effects on a painted picture of the app (its
// Progress and Original files) instead of the drawn sample.

#include "contact_sheet.h"
#include "finishing/photo_effect_items.h"
#include "host/blend_modes.h"
#include "host/log.h"
#include "sample_picture.h"
#include "textures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every item but the plain picture has a texture.
static_assert(app::k_photo_effect_items.size() == effects::k_texture_count + 1);

int usage() {
    host::log_line("usage: effects [<resources folder>] [--sheet FILE] [--full FOLDER] [--measure] "
                   "[--picture COLOURED LINE_ART]");
    return 2;
}

// The side of the strip's previews on the photo-effects screen.
constexpr int k_preview_side = 128;

void measure(const effects::SamplePicture& picture, const std::vector<effects::Image>& textures) {
    std::printf("item  effect        mode          rms %%  preview rms %%\n");
    for (const auto& item : app::k_photo_effect_items) {
        std::vector<double> rms;
        for (int side : {effects::k_texture_size, k_preview_side}) {
            rms.push_back(effects::rms_difference_percent(
                effects::compose_effect(item.index, picture, textures, side),
                effects::compose_effect(0, picture, textures, side)));
        }
        std::printf("%4d  %-12s  %-12s  %5.2f  %5.2f\n", item.index,
                    std::string(item.label).c_str(),
                    std::string(host::blend_mode_name(item.blend_mode)).c_str(), rms[0], rms[1]);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources;
    std::filesystem::path sheet;
    std::filesystem::path full;
    bool measuring = false;
    std::filesystem::path colored;
    std::filesystem::path line_art;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--full" && i + 1 < argc) {
            full = argv[++i];
        } else if (arg == "--picture" && i + 2 < argc) {
            colored = argv[++i];
            line_art = argv[++i];
        } else if (arg == "--measure") {
            measuring = true;
        } else if (!arg.starts_with("--") && resources.empty()) {
            resources = arg;
        } else {
            return usage();
        }
    }
    if (resources.empty() && sheet.empty() && full.empty() && !measuring) {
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
    if (sheet.empty() && full.empty() && !measuring) {
        return 0;
    }
    auto picture = effects::draw_sample_picture(effects::k_texture_size);
    if (!colored.empty()) {
        auto read_colored = effects::read_png(colored);
        auto read_line_art = effects::read_png(line_art);
        if (!read_colored.ok() || !read_line_art.ok()) {
            host::log_line("effects: " +
                           (read_colored.ok() ? read_line_art.error() : read_colored.error()));
            return 1;
        }
        picture = {std::move(*read_colored), std::move(*read_line_art)};
    }
    if (measuring) {
        measure(picture, textures);
    }
    if (!sheet.empty()) {
        auto written = effects::write_png(effects::make_contact_sheet(picture, textures), sheet);
        if (!written.ok()) {
            host::log_line("effects: " + written.error());
            return 1;
        }
    }
    for (std::size_t item = 0; !full.empty() && item < app::k_photo_effect_items.size(); ++item) {
        auto composed = effects::compose_effect(static_cast<int>(item), picture, textures,
                                                effects::k_texture_size);
        auto written = effects::write_png(composed, full / (std::to_string(item) + ".png"));
        if (!written.ok()) {
            host::log_line("effects: " + written.error());
            return 1;
        }
    }
    return 0;
}
