// Interface art generator: draws every button, icon, flag, hint, bar and background of the
// app and writes them as PNG files under <resources>/UI, with an index of what each is for.
// The output is the same byte for byte on every run.
//
//   ui_art <resources folder> [--sheet <file.png>]
//   ui_art --sheet <file.png>

#include "host/log.h"
#include "ui_art/catalogue.h"
#include "ui_art/output.h"
#include "ui_art/sheet.h"

#include <string>

int main(int argc, char** argv) {
    std::string resources;
    std::string sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (resources.empty() && !arg.starts_with("--")) {
            resources = arg;
        } else {
            host::log_line("ui_art: unknown argument " + arg);
            return 2;
        }
    }
    if (resources.empty() && sheet.empty()) {
        host::log_line("usage: ui_art <resources folder> [--sheet <file.png>]");
        return 2;
    }

    const tools::ui_art::Catalogue catalogue = tools::ui_art::full_catalogue();
    const auto rendered = tools::ui_art::render_all(catalogue);
    if (!rendered.ok()) {
        host::log_line("ui_art: " + rendered.error());
        return 1;
    }
    if (!resources.empty()) {
        const auto written = tools::ui_art::write_all(resources, catalogue, rendered.value());
        if (!written.ok()) {
            host::log_line("ui_art: " + written.error());
            return 1;
        }
        host::log_line("ui_art: wrote " + std::to_string(catalogue.size()) + " pictures to " +
                       resources + "/UI");
    }
    if (!sheet.empty()) {
        const auto made = tools::ui_art::write_sheet(sheet, catalogue, rendered.value());
        if (!made.ok()) {
            host::log_line("ui_art: " + made.error());
            return 1;
        }
        host::log_line("ui_art: contact sheet " + sheet);
    }
    return 0;
}
