// Draws the thirty built-in line-art pictures and writes, under the resources folder given,
// Images/<n>.png (1024 x 1024), SmallImages/<n>.png (512 x 512, drawn at that size),
// LibraryImages/<n>.png (the library thumbnails) and Inspiration/<n>.png (a coloured example
// of each, at the thumbnails' size). The output is the same on every run.
//
//   pictures <resources folder> [--sheet FILE] [--examples-sheet FILE] [--grid FOLDER]
//            [--check] [--only N,M,...]
//
// --sheet writes a contact sheet of the pictures for a person to look at, --examples-sheet one
// of the coloured examples; --grid writes each coloured example at 1024 with a numbered grid
// over it, to read off the points its recipe names; --check prints the regions each picture
// has after binarisation and any spot that needs a fix; --only limits the run to some
// pictures; a resources folder of "-" writes no resource files.

#include "host/log.h"
#include "host/png_codec.h"
#include "pictures/catalogue.h"
#include "pictures/check.h"
#include "pictures/examples.h"
#include "pictures/indexed_png.h"
#include "pictures/sheet.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace pictures;

// How a picture is rendered at one size.
struct Size {
    int side;
    // The narrowest line, in pixels. At 1024 binarisation keeps only pixels at least 60% inked,
    // so a line must be wider than two pixels to stay unbroken on a slant; at 512 pixels only
    // 15% inked already count, so one pixel is enough.
    double min_line_px;
    // Added to every line width; at 512 binarisation thickens lines by about a pixel, so they
    // are drawn that much thinner to keep the look of the large picture.
    double line_offset_px;
    // Pockets between lines up to this many pixels are inked in: too small to tap.
    int pinhole;
};

constexpr Size k_large{1024, 2.4, 0.0, 59};
constexpr Size k_small{512, 1.1, -0.5, 14};
constexpr Size k_thumb{480, 1.1, 0.0, 0};
// The most colours an example may have: its file keeps each at eight or more shades.
constexpr std::size_t k_example_colors = 32;

struct Rendered {
    std::vector<std::uint8_t> large;
    std::vector<std::uint8_t> small;
    std::vector<std::uint8_t> thumb;
    std::vector<std::uint8_t> example_large; // the coloured example at 1024
    std::vector<std::uint8_t> example;       // and at the thumbnails' size
    std::vector<Rgb> example_colors;         // the colours its regions took
    std::string example_error;
    std::string report;
    int regions = 0;
};

std::vector<std::uint8_t> render(const PictureEntry& entry, const Size& size) {
    Canvas canvas(size.side, size.min_line_px, size.line_offset_px);
    entry.draw(canvas);
    std::vector<std::uint8_t> rgba = canvas.rgba();
    if (size.pinhole > 0) {
        (void)seal_pinholes(rgba, size.side, size.pinhole);
    }
    return rgba;
}

// What --check prints for one picture, and its region count at 1024.
std::string check_report(const Rendered& r, int& regions) {
    CheckReport large = check_picture(r.large, k_large.side);
    regions = large.regions;
    std::string out = "large " + describe(large) + "\n    small " +
                      describe(check_picture(r.small, k_small.side));
    std::vector<Spot> differ = compare_sizes(r.large, r.small);
    if (!differ.empty()) {
        out += "\n    differ:";
        for (std::size_t k = 0; k < differ.size() && k < 8; ++k) {
            out += " (" + std::to_string(differ[k].x) + "," + std::to_string(differ[k].y) + " " +
                   std::to_string(differ[k].size) + ")";
        }
    }
    return out;
}

bool write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        host::log_line("pictures: cannot write " + file.string());
        return false;
    }
    return true;
}

bool write_png(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
               int height) {
    auto png = host::encode_png(rgba.data(), width, height, host::RowOrder::TopDown);
    if (!png.ok()) {
        host::log_line("pictures: cannot encode " + file.string() + ": " + png.error());
        return false;
    }
    return write_file(file, *png);
}

std::vector<int> parse_list(const std::string& text, int count) {
    std::vector<int> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        std::string item =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        int n = std::atoi(item.c_str());
        if (n >= 0 && n < count) {
            out.push_back(n);
        }
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::span<const PictureEntry> entries = catalogue();
    auto count = static_cast<int>(entries.size());
    std::string resources;
    std::string sheet;
    std::string examples_sheet;
    std::string grid;
    bool check = false;
    std::vector<int> chosen;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--examples-sheet" && i + 1 < argc) {
            examples_sheet = argv[++i];
        } else if (arg == "--grid" && i + 1 < argc) {
            grid = argv[++i];
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--only" && i + 1 < argc) {
            chosen = parse_list(argv[++i], count);
        } else if (resources.empty()) {
            resources = arg;
        } else {
            host::log_line("pictures: unknown argument " + arg);
            return 2;
        }
    }
    if (resources.empty()) {
        std::fprintf(stderr,
                     "usage: pictures <resources folder|-> [--sheet FILE] "
                     "[--examples-sheet FILE] [--grid FOLDER] [--check] [--only N,M,...]\n");
        return 2;
    }
    if (chosen.empty()) {
        for (int n = 0; n < count; ++n) {
            chosen.push_back(n);
        }
    }

    // Pictures are independent, so they are drawn on several threads; each canvas is its own.
    std::vector<Rendered> rendered(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < chosen.size(); i = next++) {
            auto n = static_cast<std::size_t>(chosen[i]);
            Rendered& r = rendered[n];
            r.large = render(entries[n], k_large);
            r.small = render(entries[n], k_small);
            r.thumb = render(entries[n], k_thumb);
            // The example is coloured over the line art the app fills, and shrunk from it.
            ColoredPicture colored =
                color_regions(r.large, k_large.side, example_recipe(static_cast<int>(n)));
            r.example_error = std::move(colored.error);
            r.example_colors = std::move(colored.colors);
            r.example_large = std::move(colored.rgba);
            r.example = shrink(r.example_large, k_large.side, k_thumb.side);
            if (check) {
                r.report = check_report(r, r.regions);
            }
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    for (std::thread& t : pool) {
        t.join();
    }

    bool ok = true;
    for (int n : chosen) {
        const Rendered& r = rendered[static_cast<std::size_t>(n)];
        if (r.example_colors.size() > k_example_colors) {
            host::log_line("pictures: the example of picture " + std::to_string(n) + " has " +
                           std::to_string(r.example_colors.size()) + " colours, more than " +
                           std::to_string(k_example_colors));
            ok = false;
        }
        if (!r.example_error.empty()) {
            host::log_line("pictures: the example of picture " + std::to_string(n) + ": " +
                           r.example_error);
            ok = false;
        }
    }
    if (resources != "-") {
        std::filesystem::path root(resources);
        for (const char* folder : {"Images", "SmallImages", "LibraryImages", "Inspiration"}) {
            std::filesystem::create_directories(root / folder);
        }
        for (int n : chosen) {
            const Rendered& r = rendered[static_cast<std::size_t>(n)];
            std::string name = std::to_string(n) + ".png";
            ok &= write_png(root / "Images" / name, r.large, k_large.side, k_large.side);
            ok &= write_png(root / "SmallImages" / name, r.small, k_small.side, k_small.side);
            ok &= write_png(root / "LibraryImages" / name, r.thumb, k_thumb.side, k_thumb.side);
            ok &= write_file(root / "Inspiration" / name,
                             encode_indexed_png(r.example, k_thumb.side, r.example_colors));
        }
    }
    if (check) {
        std::string counts;
        for (int n : chosen) {
            const Rendered& r = rendered[static_cast<std::size_t>(n)];
            std::printf("%2d %-26s %s\n", n, entries[static_cast<std::size_t>(n)].subject,
                        r.report.c_str());
            counts += (counts.empty() ? "" : ", ") + std::to_string(r.regions);
        }
        // The line the picture test's table of regions is copied from.
        std::printf("regions at 1024: %s\n", counts.c_str());
    }
    if (!sheet.empty()) {
        std::vector<SheetItem> items;
        for (int n : chosen) {
            const Rendered& r = rendered[static_cast<std::size_t>(n)];
            items.push_back({n, entries[static_cast<std::size_t>(n)].subject, &r.large});
        }
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        make_sheet(items, k_large.side, rgba, width, height);
        ok &= write_png(sheet, rgba, width, height);
    }
    if (!examples_sheet.empty()) {
        std::vector<SheetItem> items;
        for (int n : chosen) {
            const Rendered& r = rendered[static_cast<std::size_t>(n)];
            items.push_back({n, entries[static_cast<std::size_t>(n)].subject, &r.example});
        }
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        make_sheet(items, k_thumb.side, rgba, width, height);
        ok &= write_png(examples_sheet, rgba, width, height);
    }
    if (!grid.empty()) {
        std::filesystem::create_directories(grid);
        for (int n : chosen) {
            std::vector<std::uint8_t> rgba = rendered[static_cast<std::size_t>(n)].example_large;
            draw_grid(rgba, k_large.side);
            ok &= write_png(std::filesystem::path(grid) / (std::to_string(n) + ".png"), rgba,
                            k_large.side, k_large.side);
        }
    }
    return ok ? 0 : 1;
}
