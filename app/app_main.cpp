#include "app/app_main.h"

#include "app/app_hooks.h"
#include "host/app_definition.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_reminders.h"
#include "host/headless/runner.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace app {
namespace {

constexpr const char* k_usage =
    "usage: vintaro [--data DIR] [--size WxH] [--open N]      open the app in a window\n"
    "       vintaro --headless [--data DIR] [--size WxH] [--intro] [--script FILE]\n"
    "                                                          run a script without a window\n"
    "                                                          (--intro: from the start scene)\n"
    "       vintaro --deliver-reminders [--data DIR]         show the reminders that are due\n"
    "                                                          (run by the app's systemd timer)\n";

bool parse_size(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    auto w = text.substr(0, x);
    auto h = text.substr(x + 1);
    auto r1 = std::from_chars(w.data(), w.data() + w.size(), width);
    auto r2 = std::from_chars(h.data(), h.data() + h.size(), height);
    return r1.ec == std::errc() && r1.ptr == w.data() + w.size() && r2.ec == std::errc() &&
           r2.ptr == h.data() + h.size() && width > 0 && height > 0 && width <= 8192 &&
           height <= 8192;
}

} // namespace

int run(int argc, char** argv) {
    bool headless = false;
    bool deliver_reminders = false;
    host::LaunchOptions options;
    options.data_dir = host::default_data_dir();
    options.resources_dir = VINTARO_RESOURCES;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool has_value = i + 1 < argc;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--data" && has_value) {
            options.data_dir = argv[++i];
        } else if (arg == "--size" && has_value) {
            if (!parse_size(argv[++i], options.width, options.height)) {
                std::cerr << "vintaro: --size wants WIDTHxHEIGHT, for example 540x960\n";
                return 2;
            }
        } else if (arg == "--script" && has_value) {
            script = argv[++i];
        } else if (arg == "--open" && has_value) {
            int n = -1;
            std::string_view v = argv[++i];
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0 || n > 29) {
                std::cerr << "vintaro: --open wants a picture number from 0 to 29\n";
                return 2;
            }
            options.open_picture = n;
        } else if (arg == "--deliver-reminders") {
            deliver_reminders = true;
        } else if (arg == "--intro") {
            options.intro = true;
        } else if (arg == "--resources" && has_value) {
            options.resources_dir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << k_usage;
            return 0;
        } else {
            std::cerr << "vintaro: unknown or incomplete argument " << arg << '\n' << k_usage;
            return 2;
        }
    }
    if (deliver_reminders) {
        // Runs beside a running app too: it reads only the reminder schedule, under its lock.
        return host::run_reminder_delivery(options.data_dir, options.resources_dir);
    }
    options.cache_dir = host::default_cache_dir(options.data_dir);
    host::AppDefinition app = definition();
    if (!headless) {
        host::DesktopOptions desktop;
        desktop.launch = options;
        desktop.launch.intro = true;
        desktop.desktop_services = true;
        return host::run_desktop(app, desktop);
    }
    if (script.empty()) {
        return host::run_script(app, options, std::cin, std::cout, std::cerr);
    }
    // A folder opens as a stream on Linux and then reads as empty, which would run nothing
    // and succeed; it is refused like a missing file.
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(script, ec)) {
        in.open(script);
    }
    if (!in.is_open()) {
        std::cerr << "vintaro: cannot read script " << script << '\n';
        return 2;
    }
    return host::run_script(app, options, in, std::cout, std::cerr);
}

} // namespace app
