#include "host/headless/runner.h"

#include "host/camera.h"
#include "host/headless/headless_display.h"
#include "host/json.h"
#include "host/launch.h"
#include "host/log.h"
#include "host/png_codec.h"
#include "host/recording_services.h"
#include "host/renderers.h"
#include "host/settings_store.h"
#include "host/utf8.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace host {
namespace {

constexpr float k_frame_time = 1.0f / 60.0f;
// The longest run one command may ask for: ten million frames (about 46 hours at 60 frames a
// second), and one day of host time for `wait`. Anything larger is taken as a typing mistake.
constexpr long long k_max_frames = 10'000'000;
constexpr float k_max_wait_seconds = 24 * 60 * 60;

// The fields of the `state` line, in the order they are printed.
const char* const k_state_fields[] = {
    "screen",     "dialog",     "textureNum", "korak",           "zoom",           "plane",
    "fill_color", "BucketMode", "canClick",   "pipetaSeleceted", "korak1",         "korak2",
    "korak3",     "korak4",     "korak5",     "korak6",          "watchedTutorial"};

// Thrown by Runner's commands and caught in run_script, which puts the line number in front of the
// text.
struct ScriptError {
    std::string text;
};

// Splits at any run of whitespace. There is no quoting, so a node name or file name with a space
// in it arrives as several words and fails the argument count.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The whole word must be a number: "12x" stops at the x and is refused, as are a leading "+" and a
// value too large for int. On failure out may already hold the leading digits, so callers must not
// use it.
bool parse_int(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parse_float(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which must not reach coordinates or times.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A frame count: a whole number from 0 to k_max_frames.
bool parse_frames(const std::string& s, int& out) {
    long long n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0 || n > k_max_frames) {
        return false;
    }
    // The range check above makes this narrowing lossless.
    out = static_cast<int>(n);
    return true;
}

// Seconds of host time: a finite number from 0 to k_max_wait_seconds.
bool parse_seconds(const std::string& s, float& out) {
    return parse_float(s, out) && out >= 0 && out <= k_max_wait_seconds;
}

// The keys a script may release: the named ones and single letters (in either case).
bool is_key_name(const std::string& s) {
    static const char* const k_named[] = {"back", "plus", "minus", "ctrl+z"};
    for (const char* name : k_named) {
        if (s == name) {
            return true;
        }
    }
    // The cast matters because isalpha is undefined for negative char values, which bytes outside
    // ASCII can be.
    return s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0]));
}

// The standard base64 alphabet with "=" padding.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char k_alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Up to three bytes are packed into 24 bits from the top, then read as four 6-bit indexes.
        // A lone byte 0x4D gives 0x4D0000, so indexes 19 and 16, "TQ", and the two absent bytes
        // become "==".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= bytes[i + 2];
        }
        out += k_alphabet[(group >> 18) & 63];
        out += k_alphabet[(group >> 12) & 63];
        out += left > 1 ? k_alphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? k_alphabet[group & 63] : '=';
    }
    return out;
}

// One settings value as JSON: a number, a string (invalid UTF-8 replaced by U+FFFD, so the
// line stays valid JSON whatever the database holds), or {"blob":"<base64>"}.
std::string prefs_value(const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return json_string(repair_utf8(*text));
    }
    return "{\"blob\":\"" + base64(std::get<SettingBlob>(value).bytes) + "\"}";
}

class Runner {
public:
    Runner(const AppDefinition& app, const LaunchOptions& options, std::ostream& out)
        : m_app(app), m_options(options), m_out(out) {}

    Result<void> start() {
        auto display = HeadlessDisplay::create(m_options.width, m_options.height);
        if (!display) {
            return fail(display.error());
        }
        m_display = std::move(display.value());
        return launch();
    }

    // Runs one command; returns false when the script asked to quit.
    bool run(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        if (cmd == "quit") {
            expect(w.size() == 1, "quit");
            return false;
        }
        if (!time_command(w) && !pointer_command(w) && !report_command(w) && !app_command(w)) {
            throw ScriptError{"unknown command '" + cmd + "'"};
        }
        m_out.flush();
        return true;
    }

    void finish() {
        // Null when a restart dropped the old launch and could not make a new one.
        if (m_launch) {
            m_launch->quit();
        }
    }

private:
    // `frames` and `wait`: the app runs on, frame by frame. False for another command.
    bool time_command(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        auto args = w.size() - 1;
        if (cmd == "frames") {
            int n = 0;
            expect(args == 1 && parse_frames(w[1], n), "frames N, N from 0 to 10000000");
            frames(n);
        } else if (cmd == "wait") {
            float s = 0;
            expect(args == 1 && parse_seconds(w[1], s), "wait S, S from 0 to 86400");
            frames(static_cast<int>(std::ceil(s / k_frame_time - 1e-4)));
        } else {
            return false;
        }
        return true;
    }

    // The mouse, touches, taps, the wheel and keys, given to the app's input. False for
    // another command.
    bool pointer_command(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        auto args = w.size() - 1;
        if (cmd == "mouse") {
            Vec2 p;
            expect(args == 3 && point(w[2], w[3], p), "mouse down|move|up X Y");
            if (w[1] == "down") {
                input().mouse_down(p);
            } else if (w[1] == "move") {
                input().mouse_move(p);
            } else if (w[1] == "up") {
                input().mouse_up(p);
            } else {
                expect(false, "mouse down|move|up X Y");
            }
        } else if (cmd == "tap") {
            Vec2 p;
            expect(args == 2 && point(w[1], w[2], p), "tap X Y");
            tap(p);
        } else if (cmd == "touch") {
            int id = 0;
            Vec2 p;
            expect(args == 4 && parse_int(w[2], id) && id >= 0 && point(w[3], w[4], p),
                   "touch down|move|up ID X Y");
            if (w[1] == "down") {
                input().finger_down(id, p);
            } else if (w[1] == "move") {
                input().finger_move(id, p);
            } else if (w[1] == "up") {
                input().finger_up(id, p);
            } else {
                expect(false, "touch down|move|up ID X Y");
            }
        } else if (cmd == "click") {
            expect(args == 1, "click NAME");
            auto at = locate(w[1]);
            if (!at) {
                throw ScriptError{"click: no active node " + w[1] + " with a collider"};
            }
            tap(*at);
        } else if (cmd == "wheel") {
            Vec2 p;
            float notches = 0;
            expect(args == 3 && point(w[1], w[2], p) && parse_float(w[3], notches), "wheel X Y N");
            input().mouse_move(p);
            input().mouse_wheel(notches);
            frames(1);
        } else if (cmd == "key") {
            expect(args == 1 && is_key_name(w[1]), "key back|plus|minus|ctrl+z|LETTER");
            std::string name = w[1];
            if (name.size() == 1) {
                name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            }
            input().key_released(name);
        } else {
            return false;
        }
        return true;
    }

    // What the script reads back: a node's place, a shot, the state, the settings and the
    // platform calls. False for another command.
    bool report_command(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        auto args = w.size() - 1;
        if (cmd == "locate") {
            expect(args == 1, "locate NAME");
            auto at = locate(w[1]);
            if (at) {
                m_out << w[1] << ' ' << std::lround(at->x) << ' '
                      << std::lround(m_options.height - at->y) << '\n';
            } else {
                m_out << w[1] << " none\n";
            }
        } else if (cmd == "shot") {
            expect(args == 1, "shot FILE");
            shot(w[1]);
        } else if (cmd == "state") {
            expect(args == 0, "state");
            print_state();
        } else if (cmd == "prefs") {
            expect(args == 0, "prefs");
            print_prefs();
        } else if (cmd == "calls") {
            expect(args == 0, "calls");
            print_calls();
        } else {
            return false;
        }
        return true;
    }

    // The app's life: paused and resumed, a picture opened, a restart over the same data.
    // False for another command.
    bool app_command(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        auto args = w.size() - 1;
        if (cmd == "pause" || cmd == "resume") {
            expect(args == 0, cmd);
            m_launch->pause_notice(cmd == "pause");
        } else if (cmd == "open") {
            int n = 0;
            expect(args == 1 && parse_int(w[1], n), "open N");
            if (!m_app.open_picture) {
                throw ScriptError{"open: the app has no paint screen yet"};
            }
            if (auto problem = m_app.open_picture(m_launch->world(), n)) {
                throw ScriptError{"open: " + *problem};
            }
        } else if (cmd == "restart") {
            expect(args == 0, "restart");
            m_launch->quit();
            m_launch.reset();
            keep_unread_calls();
            if (m_app.reset_statics) {
                m_app.reset_statics();
            }
            if (auto r = launch(); !r) {
                throw ScriptError{"restart: " + r.error()};
            }
        } else {
            return false;
        }
        return true;
    }

    // Shared by the first start and by restart. The recording platform is new each time, so
    // nothing recorded in an earlier launch remains in it.
    Result<void> launch() {
        m_platform = std::make_unique<RecordingPlatform>();
        PlatformServices services;
        m_platform->install(services);
        // Short notices are drawn by the app, so shots show them as a desktop window would.
        services.in_app_toast = true;
        auto made =
            Launch::create(m_app, m_options, &m_display->renderer(), m_platform.get(), services);
        if (!made) {
            return fail(made.error());
        }
        m_launch = std::move(made.value());
        return {};
    }

    InputCollector& input() { return m_launch->input(); }

    static void expect(bool ok, const std::string& usage) {
        if (!ok) {
            throw ScriptError{"bad arguments, expected: " + usage};
        }
    }

    // Converts a script position, measured from the top-left, to the bottom-left origin of the
    // input code: with a height of 600, y 150 becomes 450. Points outside the screen are accepted,
    // and out is left alone on failure.
    bool point(const std::string& x, const std::string& y, Vec2& out) const {
        float fx = 0;
        float fy = 0;
        if (!parse_float(x, fx) || !parse_float(y, fy)) {
            return false;
        }
        out = {fx, static_cast<float>(m_options.height) - fy};
        return true;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The step is the same however long a frame takes to compute, so app time depends on
            // the frame count and not on the machine's speed.
            m_launch->frame(k_frame_time);
        }
    }

    // The press gets a frame of its own before the release is queued, and the second frame
    // delivers that release, so the tap is complete on return.
    void tap(Vec2 p) {
        input().mouse_down(p);
        frames(1);
        input().mouse_up(p);
        frames(1);
    }

    // Screen point (bottom-left origin) of the centre of an active node's collider, as the
    // interface camera sees it (or the nearest-drawn camera that draws the node's layer).
    std::optional<Vec2> locate(const std::string& name) {
        World& world = m_launch->world();
        Node* node = world.find(name);
        if (!node) {
            return std::nullopt;
        }
        auto* box = node->get_component<BoxCollider>();
        if (!box || !box->active()) {
            return std::nullopt;
        }
        Camera* chosen = nullptr;
        for (Camera* cam : world.cameras()) {
            if (cam->target || !cam->draws_layer(node->layer)) {
                continue;
            }
            // The named interface camera wins wherever it stands in the list. If cameras of depth
            // 0, 1 and 2 all draw the layer and none has that name, the one of depth 2 is left in
            // chosen.
            if (cam->node().name() == m_app.interface_camera) {
                chosen = cam;
                break;
            }
            chosen = cam; // cameras come by ascending depth: the last drawn is on top
        }
        if (!chosen) {
            return std::nullopt;
        }
        // The collider's centre is an offset in the node's own units, so it is scaled before it is
        // added to the world position.
        Vec3 centre = node->world_position() + scale_by(node->world_scale(), box->center);
        Vec3 s = chosen->world_to_screen(centre);
        return Vec2{s.x, s.y};
    }

    void shot(const std::string& file) {
        auto pixels = m_display->renderer().screenshot();
        if (!pixels) {
            throw ScriptError{"shot: " + pixels.error()};
        }
        auto png =
            encode_png(pixels->rgba.data(), pixels->width, pixels->height, RowOrder::TopDown);
        if (!png) {
            throw ScriptError{"shot: " + png.error()};
        }
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png->data()),
                static_cast<std::streamsize>(png->size()));
        // Closing before the check matters: buffered bytes may be written only now, so a full disk
        // shows up here. A failed open leaves the stream in error too and is reported by the same
        // test.
        f.close();
        if (!f) {
            throw ScriptError{"shot: cannot write " + file};
        }
    }

    void print_state() {
        std::map<std::string, std::string> values;
        if (m_app.state) {
            values = m_app.state(m_launch->world());
        }
        std::string line = "{";
        bool first = true;
        for (const char* field : k_state_fields) {
            auto it = values.find(field);
            line += first ? "" : ",";
            // The app's values are inserted as they are, so they must already be JSON text, with
            // strings quoted. A field the app does not supply prints null, which keeps the fields
            // and their order the same in each line. Keys outside the list are not printed.
            line += json_string(field) + ":" + (it == values.end() ? "null" : it->second);
            first = false;
        }
        m_out << line << "}\n";
    }

    void print_prefs() {
        std::string line = "{";
        bool first = true;
        for (const auto& [key, value] : m_launch->storage().settings->all()) {
            line += first ? "" : ",";
            first = false;
            line += json_string(repair_utf8(key)) + ":" + prefs_value(value);
        }
        m_out << line << "}\n";
    }

    // The platform calls recorded since the last `calls`, one JSON object a line. Calls of an
    // earlier launch that no `calls` printed come first.
    void print_calls() {
        keep_unread_calls();
        for (const RecordedCall& call : m_unread_calls) {
            m_out << recorded_call_json(call) << '\n';
        }
        m_unread_calls.clear();
    }

    // Moves the platform's calls that no `calls` has printed yet out of it, before a restart
    // replaces the platform (its quit is recorded too) and before printing.
    void keep_unread_calls() {
        auto& recorded = m_platform->recorded;
        m_unread_calls.insert(m_unread_calls.end(), std::make_move_iterator(recorded.begin()),
                              std::make_move_iterator(recorded.end()));
        recorded.clear();
    }

    const AppDefinition& m_app;
    LaunchOptions m_options;
    std::ostream& m_out;
    std::unique_ptr<HeadlessDisplay> m_display;
    std::unique_ptr<RecordingPlatform> m_platform;
    std::unique_ptr<Launch> m_launch;
    std::vector<RecordedCall> m_unread_calls;
};

} // namespace

// Returns 0 when the script ends or quits, and also when the data is already in use; 1 when the
// app cannot start; 2 for a script error. Reaching the end of the input counts as a quit.
int run_script(const AppDefinition& app, const LaunchOptions& options, std::istream& script,
               std::ostream& out, std::ostream& err) {
    Runner runner(app, options, out);
    if (auto started = runner.start(); !started) {
        if (started.error() == k_already_running) {
            // Not a failure: the user's app is open on this data; a second one stays out.
            err << "vintaro: " << already_running_message(options.data_dir) << '\n';
            return 0;
        }
        err << "vintaro: cannot start: " << started.error() << '\n';
        return 1;
    }
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counted before blank and comment lines are skipped, so error messages match the line
        // numbers an editor shows.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        auto words = split_words(line);
        if (words.empty()) {
            continue;
        }
        try {
            if (!runner.run(words)) {
                break;
            }
        } catch (const ScriptError& e) {
            err << "line " << number << ": " << e.text << '\n';
            // The launch is quit after a script error just as at a normal end.
            runner.finish();
            return 2;
        }
    }
    runner.finish();
    return 0;
}

} // namespace host
