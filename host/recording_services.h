#pragma once

// Platform services that record every call instead of reaching a device, for the headless
// host and for tests. Each call adds one line to `calls` ("share file=... target=...") and the
// same call with its arguments by name to `recorded`; the answers the app gets are fields that
// tests set.

#include "host/audio.h"
#include "host/platform.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace host {

// One call the app made of the platform: its name and its arguments, in the order given.
struct RecordedCall {
    std::string name;
    std::vector<std::pair<std::string, std::string>> arguments;
};

// The call as one JSON object: {"call":"share","file":"...","text":"...","target":"..."}.
[[nodiscard]] std::string recorded_call_json(const RecordedCall& call);

class RecordingPlatform : public ShareSheet,
                          public Gallery,
                          public Toast,
                          public InstalledApps,
                          public Reachability,
                          public FreeStorage,
                          public OutsideAddresses,
                          public AppStore,
                          public InAppReview,
                          public DeviceLanguage,
                          public LocalNotifications,
                          public Analytics,
                          public LogService,
                          public AudioService {
public:
    // Answers given to the app.
    std::set<std::string> installed;
    bool reachable = true;
    std::int64_t free = std::int64_t{8} << 30;
    std::string device_language = "en";
    bool gallery_succeeds = true;
    bool review_shown = true;
    bool permission_granted = true;
    bool analytics_ready = true;
    // The share sheet: whether there is one, and the apps the app's own chooser lists.
    bool share_sheet_available = true;
    std::vector<ShareTarget> share_targets;
    bool open_with_succeeds = true;
    // What the app store is: a phone's (its web pages, subscriptions sold in the app), a
    // desktop's software centre (pages by application id, nothing sold) or none at all.
    enum class Store { Phone, SoftwareCentre, None };
    Store store = Store::Phone;

    // Everything the app asked for, in order: as text lines, and by name with arguments.
    std::vector<std::string> calls;
    std::vector<RecordedCall> recorded;

    // Fills a services table with this recorder (the main-thread queue is left to the world).
    void install(PlatformServices& services);

    void share(const std::string& file_path, const std::string& text, const std::string& target_app,
               std::function<void()> unavailable) override;
    std::vector<ShareTarget> targets(const std::string& file_path) override;
    bool open_with(const std::string& target_id, const std::string& file_path) override;
    void show_in_folder(const std::string& file_path) override;
    void save_image(const std::string& file_path, const std::string& album,
                    std::function<void(bool, const std::string&)> done) override;
    // Kept apart from `calls`: the albums the app asked to clean, in order.
    std::vector<std::string> cleaned_albums;
    void clean_album(const std::string& album) override { cleaned_albums.push_back(album); }
    void show(const std::string& text) override;
    bool is_installed(const std::string& package) override;
    bool internet_reachable() override;
    std::int64_t free_bytes() override;
    void open(const std::string& address) override;
    std::string app_page(const std::string& app_id) override;
    std::string maker_page(const std::string& maker_id, const std::string& app_id) override;
    bool sells_in_app() override;
    void request(std::function<void(bool)> done) override;
    std::string language_code() override;
    void create_channel(const std::string& id, const std::string& name) override;
    void schedule(int id, const std::string& channel, const std::string& title,
                  const std::string& text, double seconds_from_now) override;
    void cancel_all() override;
    void request_permission(std::function<void(bool)> done) override;
    void initialise(std::function<void(bool)> ready) override;
    void log_event(const std::string& name,
                   const std::map<std::string, std::string>& parameters) override;
    void write(const std::string& line) override;
    std::unique_ptr<AudioPlayer> make_player(const std::string& resource_path) override;

    // Records one call in both forms.
    void note(std::string line, RecordedCall call);
};

} // namespace host
