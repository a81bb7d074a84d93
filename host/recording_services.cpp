/*
 * Stands in for a device's platform services: requests are written down and answered at once from
 * public fields that the caller sets beforehand. Most methods pass through note(), which appends a
 * text line and a structured entry; audio players report through the same recorder, so their calls
 * fall in order among the others. Plain queries such as reachability, free space, language and
 * store pages return their answer without leaving an entry. Callbacks run synchronously, after the
 * entry is added and before the method returns.
 */
#include "host/recording_services.h"

#include "host/json.h"
#include "host/log.h"
#include "host/utf8.h"

namespace host {
namespace {

// A player that only remembers its state and tells the recorder what happened.
class RecordingPlayer : public AudioPlayer {
public:
    // Keeps a reference to the recorder, so the player must not be used after the recorder is
    // gone.
    RecordingPlayer(RecordingPlatform& owner, std::string clip)
        : m_owner(owner), m_clip(std::move(clip)) {}
    // No sound runs and no clock ends it, so the player counts as playing until stop() or pause(),
    // even when looping is off.
    void play() override {
        m_playing = true;
        m_owner.note("audio play " + m_clip, {"audio play", {{"clip", m_clip}}});
    }
    void stop() override {
        m_playing = false;
        m_owner.note("audio stop " + m_clip, {"audio stop", {{"clip", m_clip}}});
    }
    // Leaves the same state as stop(), since no position is kept; only the recorded name tells the
    // two apart.
    void pause() override {
        m_playing = false;
        m_owner.note("audio pause " + m_clip, {"audio pause", {{"clip", m_clip}}});
    }
    bool is_playing() const override { return m_playing; }
    // Loop and volume changes leave no entry in the record.
    void set_loop(bool loop) override { m_loop = loop; }
    void set_volume(float volume) override { m_volume = volume; }

private:
    RecordingPlatform& m_owner;
    std::string m_clip;
    bool m_playing = false;
    bool m_loop = false;
    float m_volume = 1;
};

} // namespace

// Writes the name first, then the arguments in their stored order without merging repeated keys. A
// call "toast" with text "hi" becomes {"call":"toast","text":"hi"}.
std::string recorded_call_json(const RecordedCall& call) {
    // Text from the app is repaired to valid UTF-8 so the line is always valid JSON.
    std::string line = "{\"call\":";
    // The name is not repaired like the arguments, because the calls recorded here use fixed
    // literals as names.
    line += json_string(call.name);
    for (const auto& [key, value] : call.arguments) {
        line += ',';
        line += json_string(repair_utf8(key));
        line += ':';
        line += json_string(repair_utf8(value));
    }
    line += '}';
    return line;
}

// Both lists grow together, so the same index in each means the same call. Code that clears or
// trims one must do the same to the other. There is no lock, so calls must not overlap across
// threads.
void RecordingPlatform::note(std::string line, RecordedCall call) {
    calls.push_back(std::move(line));
    recorded.push_back(std::move(call));
}

// The table receives this object's address, so the recorder must outlive every use of the table.
void RecordingPlatform::install(PlatformServices& s) {
    s.share_sheet = this;
    s.gallery = this;
    s.toast = this;
    s.installed_apps = this;
    s.reachability = this;
    s.free_storage = this;
    s.outside_addresses = this;
    s.app_store = this;
    s.in_app_review = this;
    s.device_language = this;
    s.notifications = this;
    s.analytics = this;
    s.log = this;
}

void RecordingPlatform::share(const std::string& file_path, const std::string& text,
                              const std::string& target_app, std::function<void()> unavailable) {
    note("share file=" + file_path + " text=" + text + " target=" + target_app,
         {"share", {{"file", file_path}, {"text", text}, {"target", target_app}}});
    // Noting first keeps the order right if the callback makes further platform calls: those
    // entries follow the share.
    if (!share_sheet_available && unavailable) {
        unavailable();
    }
}

std::vector<ShareTarget> RecordingPlatform::targets(const std::string& file_path) {
    note("share targets file=" + file_path, {"share targets", {{"file", file_path}}});
    return share_targets;
}

bool RecordingPlatform::open_with(const std::string& target_id, const std::string& file_path) {
    note("open with app=" + target_id + " file=" + file_path,
         {"open with", {{"app", target_id}, {"file", file_path}}});
    return open_with_succeeds;
}

void RecordingPlatform::show_in_folder(const std::string& file_path) {
    note("show in folder file=" + file_path, {"show in folder", {{"file", file_path}}});
}

void RecordingPlatform::save_image(const std::string& file_path, const std::string& album,
                                   std::function<void(bool, const std::string&)> done) {
    note("gallery save file=" + file_path + " album=" + album,
         {"gallery save", {{"file", file_path}, {"album", album}}});
    // The file is never opened; the outcome depends on gallery_succeeds alone.
    if (done) {
        done(gallery_succeeds, gallery_succeeds ? "saved" : "not saved");
    }
}

void RecordingPlatform::show(const std::string& text) {
    note("toast " + text, {"toast", {{"text", text}}});
}

bool RecordingPlatform::is_installed(const std::string& package) {
    note("installed? " + package, {"installed", {{"package", package}}});
    return installed.count(package) > 0;
}

bool RecordingPlatform::internet_reachable() {
    return reachable;
}

std::int64_t RecordingPlatform::free_bytes() {
    return free;
}

void RecordingPlatform::open(const std::string& address) {
    note("open " + address, {"open", {{"address", address}}});
}

std::string RecordingPlatform::app_page(const std::string& app_id) {
    switch (store) {
    case Store::Phone:
        return "https://play.google.com/store/apps/details?id=" + app_id;
    case Store::SoftwareCentre:
        return "appstream://" + app_id;
    // With no store the page is an empty string.
    case Store::None:
        break;
    }
    return {};
}

// Only the phone store uses the maker id; a software centre gets the app's own page instead, and
// no store gives an empty string.
std::string RecordingPlatform::maker_page(const std::string& maker_id, const std::string& app_id) {
    if (store == Store::Phone) {
        return "https://play.google.com/store/apps/developer?id=" + maker_id;
    }
    return app_page(app_id);
}

bool RecordingPlatform::sells_in_app() {
    return store == Store::Phone;
}

void RecordingPlatform::request(std::function<void(bool)> done) {
    note("review", {"review", {}});
    if (done) {
        done(review_shown);
    }
}

std::string RecordingPlatform::language_code() {
    return device_language;
}

void RecordingPlatform::create_channel(const std::string& id, const std::string& name) {
    note("channel " + id + " " + name, {"channel", {{"id", id}, {"name", name}}});
}

// Nothing is ever delivered. The text line prints the delay with six decimals, 1.5 as 1.500000,
// while the named argument is formatted by json_number and, being stored as a string, ends up
// quoted in the JSON.
void RecordingPlatform::schedule(int id, const std::string& channel, const std::string& title,
                                 const std::string& text, double seconds_from_now) {
    note("notify " + std::to_string(id) + " channel=" + channel + " title=" + title +
             " text=" + text + " after=" + std::to_string(seconds_from_now),
         {"notify",
          {{"id", std::to_string(id)},
           {"channel", channel},
           {"title", title},
           {"text", text},
           {"after", json_number(seconds_from_now)}}});
}

void RecordingPlatform::cancel_all() {
    note("notify cancel all", {"notify cancel all", {}});
}

void RecordingPlatform::request_permission(std::function<void(bool)> done) {
    note("notify permission", {"notify permission", {}});
    if (done) {
        done(permission_granted);
    }
}

void RecordingPlatform::initialise(std::function<void(bool)> ready) {
    note("analytics init", {"analytics init", {}});
    if (ready) {
        ready(analytics_ready);
    }
}

void RecordingPlatform::log_event(const std::string& name,
                                  const std::map<std::string, std::string>& parameters) {
    std::string line = "event " + name;
    RecordedCall call{"event", {{"event", name}}};
    // The map iterates in key order, so the line does not depend on insertion order: event "win"
    // with b=2 and a=1 gives "event win a=1 b=2".
    for (const auto& [k, v] : parameters) {
        line += " " + k + "=" + v;
        call.arguments.emplace_back(k, v);
    }
    note(std::move(line), std::move(call));
}

// Goes to the host log and not into the record, so log output does not shift the entries tests
// compare.
void RecordingPlatform::write(const std::string& line) {
    log_line(line);
}

// Each request gives a new player with its own state, and creating it is not recorded. Players of
// one clip share its name in the record and cannot be told apart there.
std::unique_ptr<AudioPlayer> RecordingPlatform::make_player(const std::string& resource_path) {
    return std::make_unique<RecordingPlayer>(*this, resource_path);
}

} // namespace host
