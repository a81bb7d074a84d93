#include "ui_art/output.h"

#include "host/log.h"
#include "host/png_codec.h"
#include "ui_art/canvas.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace tools::ui_art {
namespace {

namespace fs = std::filesystem;

// The first path segment, the folder that groups assets of one kind.
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string escape_cell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|') {
            out += "\\|";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

host::Result<std::vector<Picture>> render_all(const Catalogue& catalogue) {
    std::vector<Picture> pictures;
    std::set<std::string> seen;
    for (const Asset& asset : catalogue) {
        if (!seen.insert(asset.path).second) {
            return host::fail("two assets named " + asset.path);
        }
        if (asset.width <= 0 || asset.height <= 0 || !asset.draw) {
            return host::fail("asset without size or drawing: " + asset.path);
        }
        Canvas canvas(asset.width, asset.height);
        asset.draw(canvas.cr(), asset.width, asset.height);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
            return host::fail(std::string("cairo failed on ") + asset.path + ": " +
                              cairo_status_to_string(cairo_status(canvas.cr())));
        }
        pictures.push_back(Picture{asset.width, asset.height, canvas.rgba()});
    }
    return pictures;
}

std::string index_text(const Catalogue& catalogue) {
    std::string text;
    text += "# Interface art\n\n";
    text += "Every picture in this folder is drawn by the generator in `tools/ui_art` "
            "(see its README) and\n";
    text += "written again, byte for byte, by `tools/generate`; do not edit them by hand. "
            "Sizes are in\n";
    text += "pixels, for a 1080 x 1920 screen. Pictures under `pens/`, `tint/` and the "
            "white parts of\n";
    text += "`wheel/` are drawn white or grey so that the scene can tint them with a colour.\n";
    std::string current;
    for (const Asset& asset : catalogue) {
        const std::string folder = folder_of(asset.path);
        if (folder != current) {
            current = folder;
            text += "\n## " + folder + "\n\n";
            text += "| file | size | what it is for | used by |\n";
            text += "|---|---|---|---|\n";
        }
        text += "| " + asset.path + " | " + std::to_string(asset.width) + "x" +
                std::to_string(asset.height) + " | " + escape_cell(asset.purpose) + " | " +
                escape_cell(asset.used_by) + " |\n";
    }
    return text;
}

host::Result<void> write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        return host::fail("cannot create folder for " + path);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return host::fail("cannot open " + path);
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        return host::fail("cannot write " + path);
    }
    return {};
}

host::Result<void> write_all(const std::string& resources, const Catalogue& catalogue,
                             const std::vector<Picture>& pictures) {
    const fs::path root = fs::path(resources) / "UI";
    std::set<fs::path> wanted;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Picture& p = pictures[i];
        auto png = host::encode_png(p.rgba.data(), p.width, p.height, host::RowOrder::TopDown);
        if (!png.ok()) {
            return host::fail("png encoding failed for " + catalogue[i].path + ": " + png.error());
        }
        const fs::path path = root / catalogue[i].path;
        wanted.insert(path.lexically_normal());
        auto written = write_file(path.string(), png.value());
        if (!written.ok()) {
            return written;
        }
    }
    const std::string index = index_text(catalogue);
    auto written = write_file((root / "INDEX.md").string(),
                              std::vector<std::uint8_t>(index.begin(), index.end()));
    if (!written.ok()) {
        return written;
    }

    // Remove pictures that the catalogue no longer names.
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png" &&
            !wanted.contains(entry.path().lexically_normal())) {
            stale.push_back(entry.path());
        }
    }
    for (const auto& path : stale) {
        host::log_line("ui_art: removing " + path.string() + ", no longer drawn");
        fs::remove(path, ec);
    }
    return {};
}

} // namespace tools::ui_art
