/*
 * Turns the command line into one of four outcomes: an early exit, a reminder delivery, a headless
 * script run or a window. Parsing fills a CommandLine with defaults first and lets the arguments
 * override them, and run then passes it on to the host. The order in run matters: the log keeper
 * and the echo are set up before the host starts, and the cache folder is derived once the data
 * folder is final. The text for a second launch is built apart from this path, from a copy of the
 * settings, and is asked for through a callback.
 */
#include "app/app_main.h"

#include "app/app_hooks.h"
#include "host/app_definition.h"
#include "host/desktop/desktop_events_log.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_language.h"
#include "host/desktop/desktop_reminders.h"
#include "host/headless/runner.h"
#include "host/log.h"
#include "host/log_file.h"
#include "host/resources.h"
#include "host/settings_store.h"
#include "localisation/language_files.h"
#include "shell/communication.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace app {
namespace {

// The picture range, the default folders and the environment variables are written out here by
// hand, so a change to the parser or to those defaults has to be repeated in this text.
constexpr const char* k_usage =
    "usage: vintaro [--data DIR] [--size WxH] [--open N]      open the app in a window\n"
    "       vintaro --headless [--data DIR] [--size WxH] [--intro] [--script FILE]\n"
    "                                                          run a script without a window\n"
    "                                                          (--intro: from the start scene)\n"
    "       vintaro --deliver-reminders [--data DIR]         show the reminders that are due\n"
    "                                                          (run by the app's systemd timer)\n"
    "\n"
    "options:\n"
    "  --data DIR        keep the settings and pictures in DIR\n"
    "                    (default $XDG_DATA_HOME/vintaro, or ~/.local/share/vintaro;\n"
    "                    what can be made again goes under $XDG_CACHE_HOME/vintaro)\n"
    "  --size WxH        the app's screen in pixels, for example 540x960 (the default); a\n"
    "                    window keeps that screen and shows it scaled when resized\n"
    "  --open N          open picture N (0 to 29) at once\n"
    "  --resources DIR   read the built-in pictures, sounds and texts from DIR\n"
    "                    (default share/vintaro/resources beside the installed program)\n"
    "  --headless        run without a window, reading commands (see README.md)\n"
    "  --script FILE     read the commands from FILE instead of standard input\n"
    "  --intro           start a headless run from the start scene\n"
    "  --deliver-reminders  show the reminders that are due, then exit (the app's systemd\n"
    "                    timer runs it)\n"
    "  --developer-keys  hear the developer's letter keys in a window (z: next language,\n"
    "                    d: open the colour picker, f: close every dialog), as scripts do\n"
    "  --verbose         show the diagnostic log on standard error in a window as well\n"
    "                    (so does VINTARO_LOG=1); a headless run always shows it\n"
    "                    (a window keeps its warnings and errors in\n"
    "                    $XDG_STATE_HOME/vintaro/vintaro.log, or ~/.local/state/vintaro,\n"
    "                    and shows its errors on standard error)\n"
    "  --version         print the version and exit\n"
    "  -h, --help        print this help and exit\n"
    "\n"
    "In the window, Escape goes back and F11 switches to the whole screen and back.\n";

// Whether the environment asks for the log: VINTARO_LOG set to anything but "" or "0".
bool log_asked_by_environment() {
    // getenv gives null for an unset variable, so the pointer is tested before it is read. Only
    // the exact text "0" counts as off: "00" or "false" turn the log on.
    const char* value = std::getenv("VINTARO_LOG");
    return value && *value && std::string_view(value) != "0";
}

// The built-in resources: those installed with the program (<prefix>/share/vintaro/resources
// for <prefix>/bin/vintaro), else the source tree the program was built from.
std::filesystem::path default_resources_dir() {
    std::error_code ec;
    // The link names the running program's real file, so the resources are found whatever the
    // working directory is or however the program was called.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            (program.parent_path() / VINTARO_INSTALLED_RESOURCES).lexically_normal();
        // The error_code overload reports a failure as false instead of throwing, so an unreadable
        // folder falls through to the source tree.
        if (std::filesystem::is_directory(installed, ec)) {
            return installed;
        }
    }
    return VINTARO_RESOURCES;
}

// Accepts exactly two whole numbers around the first 'x', each from 1 to 8192. The outputs may
// already be changed when it returns false, so a caller must not go on with them.
bool parse_size(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    auto w = text.substr(0, x);
    auto h = text.substr(x + 1);
    auto r1 = std::from_chars(w.data(), w.data() + w.size(), width);
    auto r2 = std::from_chars(h.data(), h.data() + h.size(), height);
    // Comparing ptr with the end refuses trailing text: for "540x960x2" the second part is
    // "960x2", where reading stops after 960. An empty part such as in "x960" fails through ec,
    // and a minus sign parses but fails the test above zero.
    return r1.ec == std::errc() && r1.ptr == w.data() + w.size() && r2.ec == std::errc() &&
           r2.ptr == h.data() + h.size() && width > 0 && height > 0 && width <= 8192 &&
           height <= 8192;
}

// Keeps the warnings and errors of a desktop run in the user's state folder; without a state
// folder that can be written they reach standard error only.
void keep_desktop_log() {
    const std::filesystem::path folder = host::default_state_dir();
    host::LogFile file(folder.empty() ? folder : folder / "vintaro.log");
    if (file.open()) {
        // The lambda holds its own copy of the file object, because the local one ends with this
        // function while the keeper goes on being called.
        host::set_log_keeper([file](host::LogLevel level, std::string_view line) mutable {
            return file.append(level, line);
        });
    }
}

// The main set's entry of the notification that the app is already running.
constexpr int k_already_running_entry = 149;

} // namespace

// Works on its own settings and resources, so it needs nothing from a started app and can run
// before any world exists.
std::string already_running_text(const std::filesystem::path& data_dir,
                                 const std::filesystem::path& resources_dir,
                                 std::string_view preferences) {
    // A copy in memory of the store that open_storage opens: nothing is written beside the
    // running app's files, and choosing a language here stores nothing.
    auto settings = host::SettingsStore::open_copy_in_memory(data_dir / "settings.db");
    // A stored language wins; the device's preferences count only where none was ever stored. The
    // choice is made before the lookup is built, so the lookup finds a language in the settings.
    if (!settings->has(k_language_key)) {
        settings->set_string(k_language_key, language_for_preferences(preferences));
    }
    const host::Resources resources(resources_dir);
    // The lookup is given pointers to both locals, so they have to be declared before it and
    // outlive it.
    TextLookup lookup(&resources, settings.get(), TextSet::Main, "already running");
    return lookup.entry(k_already_running_entry).text;
}

namespace {

// What the command line asks for.
struct CommandLine {
    bool headless = false;
    bool deliver_reminders = false;
    host::LaunchOptions options;
    // Empty means that the commands come from standard input.
    std::string script;
    // The environment sets the starting value and --verbose can only raise it, so VINTARO_LOG=0
    // does not cancel the flag.
    bool verbose = log_asked_by_environment();
    bool developer_keys = false;
};

// Reads the command line into `line`; returns the exit code when the run ends here (a wrong
// argument, --help, --version).
std::optional<int> parse_command_line(int argc, char** argv, CommandLine& line) {
    // Arguments are read from left to right and the first one that ends the run decides:
    // "--version --bad" prints the version and returns 0, while "--bad --version" returns 2. A
    // repeated option keeps its last value.
    host::LaunchOptions& options = line.options;
    options.data_dir = host::default_data_dir();
    options.resources_dir = default_resources_dir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option that needs a value but stands last matches no branch of its own and ends in
        // the final else, hence "incomplete" in that message. Otherwise the next argument is taken
        // as the value even if it starts with dashes.
        bool has_value = i + 1 < argc;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--data" && has_value) {
            options.data_dir = argv[++i];
        } else if (arg == "--size" && has_value) {
            if (!parse_size(argv[++i], options.width, options.height)) {
                std::cerr << "vintaro: --size wants WIDTHxHEIGHT, for example 540x960\n";
                return 2;
            }
        } else if (arg == "--script" && has_value) {
            line.script = argv[++i];
        } else if (arg == "--open" && has_value) {
            int n = -1;
            std::string_view v = argv[++i];
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // Refuses text that is not wholly a number, such as "7a", as well as numbers out of
            // range. The limit 29 is fixed here, while open_picture checks against brojSlika, so
            // the two must change together.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0 || n > 29) {
                std::cerr << "vintaro: --open wants a picture number from 0 to 29\n";
                return 2;
            }
            options.open_picture = n;
        } else if (arg == "--deliver-reminders") {
            line.deliver_reminders = true;
        } else if (arg == "--intro") {
            options.intro = true;
        } else if (arg == "--resources" && has_value) {
            options.resources_dir = argv[++i];
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--developer-keys") {
            line.developer_keys = true;
        } else if (arg == "--version") {
            std::cout << "vintaro " << version() << '\n';
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << k_usage;
            return 0;
        } else {
            std::cerr << "vintaro: unknown or incomplete argument " << arg << '\n' << k_usage;
            return 2;
        }
    }
    return std::nullopt;
}

int run_window(const host::AppDefinition& app, const CommandLine& line) {
    host::DesktopOptions desktop;
    desktop.launch = line.options;
    // A window starts from the intro scene whether or not --intro was given; the flag makes a
    // difference to headless runs only.
    desktop.launch.intro = true;
    desktop.desktop_services = true;
    desktop.developer_keys = line.developer_keys;
    desktop.single_instance = true;
    const host::LaunchOptions& options = line.options;
    // Captured by reference: the options belong to the CommandLine in run, which outlives
    // run_desktop. The device's language is looked up only if the text is asked for.
    desktop.already_running_text = [&options] {
        host::DesktopLanguage device;
        return already_running_text(options.data_dir, options.resources_dir,
                                    device.language_code());
    };
    return host::run_desktop(app, desktop);
}

int run_headless(const host::AppDefinition& app, const CommandLine& line) {
    if (line.script.empty()) {
        return host::run_script(app, line.options, std::cin, std::cout, std::cerr);
    }
    // A folder opens as a stream on Linux and then reads as empty, which would run nothing
    // and succeed; it is refused like a missing file.
    std::error_code ec;
    std::ifstream in;
    // If the check itself fails it returns false, and the open below then settles whether the file
    // can be read.
    if (!std::filesystem::is_directory(line.script, ec)) {
        in.open(line.script);
    }
    if (!in.is_open()) {
        std::cerr << "vintaro: cannot read script " << line.script << '\n';
        return 2;
    }
    return host::run_script(app, line.options, in, std::cout, std::cerr);
}

} // namespace

int run(int argc, char** argv) {
    CommandLine line;
    // A code of 0 also ends the run here, since the test is whether the optional holds a value,
    // not what the value is.
    if (auto code = parse_command_line(argc, argv, line)) {
        return *code;
    }
    // Comes before the reminder branch, so that a delivery started by the timer keeps its warnings
    // and errors too.
    if (!line.headless) {
        keep_desktop_log();
    }
    // Takes precedence over --headless when both are given.
    if (line.deliver_reminders) {
        // Runs beside a running app too: it reads only the reminder schedule, under its lock.
        return host::run_reminder_delivery(line.options.data_dir, line.options.resources_dir);
    }
    if (!line.headless) {
        // A window is what a person opens: its diagnostics stay off the terminal unless asked.
        host::set_log_echo(line.verbose ? host::LogEcho::Terminal : host::LogEcho::Quiet);
    }
    // Waits until parsing is over because --data may have moved the folder it is derived from.
    line.options.cache_dir = host::default_cache_dir(line.options.data_dir);
    // Logged after the echo is chosen, so a quiet window keeps this line off the terminal.
    host::log_line("resources: " + line.options.resources_dir.string());
    const host::AppDefinition app = definition();
    return line.headless ? run_headless(app, line) : run_window(app, line);
}

} // namespace app
