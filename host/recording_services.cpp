/*
 * Answers the app from public fields and writes its requests as lines of text into `calls`, so a
 * test can set the fields, run the app and then check the lines in order. Players made here append
 * to the same list through a reference, which keeps audio lines in sequence with the rest.
 * Callbacks run inside the call that receives them, after its line is added, so whatever they
 * trigger is recorded later. Queries for reachability, free space and language leave no line.
 */
#include "host/recording_services.h"

#include "host/log.h"

namespace host {
namespace {

// A player that only remembers its state and tells the recorder what happened.
class RecordingPlayer : public AudioPlayer {
public:
    // The recorder must outlive its players, since they keep a reference to it.
    RecordingPlayer(RecordingPlatform& owner, std::string clip)
        : m_owner(owner), m_clip(std::move(clip)) {}
    void play() override {
        m_playing = true;
        m_owner.calls.push_back("audio play " + m_clip);
    }
    void stop() override {
        m_playing = false;
        m_owner.calls.push_back("audio stop " + m_clip);
    }
    // Leaves the same state as stop; only the recorded line tells the two apart.
    void pause() override {
        m_playing = false;
        m_owner.calls.push_back("audio pause " + m_clip);
    }
    // No clip ever runs out here: once played, it reports true until stop or pause.
    bool is_playing() const override { return m_playing; }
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

// The table receives plain pointers to this object, so the recorder must stay alive and in place
// while the table is used. Audio is not entered here.
void RecordingPlatform::install(PlatformServices& s) {
    s.share_sheet = this;
    s.gallery = this;
    s.toast = this;
    s.installed_apps = this;
    s.reachability = this;
    s.free_storage = this;
    s.outside_addresses = this;
    s.in_app_review = this;
    s.device_language = this;
    s.notifications = this;
    s.analytics = this;
    s.log = this;
}

void RecordingPlatform::share(const std::string& file_path, const std::string& text,
                              const std::string& target_app, std::function<void()> unavailable) {
    calls.push_back("share file=" + file_path + " text=" + text + " target=" + target_app);
    // Calling an empty std::function throws, so a missing callback is skipped.
    if (!share_sheet_available && unavailable) {
        unavailable();
    }
}

std::vector<ShareTarget> RecordingPlatform::targets(const std::string& file_path) {
    calls.push_back("share targets file=" + file_path);
    return share_targets;
}

bool RecordingPlatform::open_with(const std::string& target_id, const std::string& file_path) {
    calls.push_back("open with app=" + target_id + " file=" + file_path);
    return open_with_succeeds;
}

void RecordingPlatform::save_image(const std::string& file_path, const std::string& album,
                                   std::function<void(bool, const std::string&)> done) {
    calls.push_back("gallery save file=" + file_path + " album=" + album);
    if (done) {
        done(gallery_succeeds, gallery_succeeds ? "saved" : "not saved");
    }
}

void RecordingPlatform::show(const std::string& text) {
    calls.push_back("toast " + text);
}

bool RecordingPlatform::is_installed(const std::string& package) {
    calls.push_back("installed? " + package);
    return installed.count(package) > 0;
}

bool RecordingPlatform::internet_reachable() {
    return reachable;
}

std::int64_t RecordingPlatform::free_bytes() {
    return free;
}

void RecordingPlatform::open(const std::string& address) {
    calls.push_back("open " + address);
}

void RecordingPlatform::request(std::function<void(bool)> done) {
    calls.push_back("review");
    if (done) {
        done(review_shown);
    }
}

std::string RecordingPlatform::language_code() {
    return device_language;
}

void RecordingPlatform::create_channel(const std::string& id, const std::string& name) {
    calls.push_back("channel " + id + " " + name);
}

void RecordingPlatform::schedule(int id, const std::string& channel, const std::string& title,
                                 const std::string& text, double seconds_from_now) {
    // std::to_string prints a double with six decimals, so a delay of 60 ends the line with
    // "after=60.000000".
    calls.push_back("notify " + std::to_string(id) + " channel=" + channel + " title=" + title +
                    " text=" + text + " after=" + std::to_string(seconds_from_now));
}

void RecordingPlatform::cancel_all() {
    calls.push_back("notify cancel all");
}

void RecordingPlatform::request_permission(std::function<void(bool)> done) {
    calls.push_back("notify permission");
    if (done) {
        done(permission_granted);
    }
}

void RecordingPlatform::initialise(std::function<void(bool)> ready) {
    calls.push_back("analytics init");
    if (ready) {
        ready(analytics_ready);
    }
}

void RecordingPlatform::log_event(const std::string& name,
                                  const std::map<std::string, std::string>& parameters) {
    std::string line = "event " + name;
    // A map iterates in key order, so insertion order does not matter: adding b=2 and then a=1
    // still gives "a=1 b=2".
    for (const auto& [k, v] : parameters) {
        line += " " + k + "=" + v;
    }
    calls.push_back(line);
}

void RecordingPlatform::write(const std::string& line) {
    // Goes to the host's log and leaves `calls` untouched.
    log_line(line);
}

std::unique_ptr<AudioPlayer> RecordingPlatform::make_player(const std::string& resource_path) {
    // Making a player adds no line; the path becomes the clip name in its later ones, such as
    // "audio play Sounds/tap".
    return std::make_unique<RecordingPlayer>(*this, resource_path);
}

} // namespace host
