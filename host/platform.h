#pragma once

// The platform services the app needs, one small interface per kind. The desktop host
// implements them with what a Linux desktop has; the headless host records every call.
// Every answer that a platform gives later arrives on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

// An app that can open a shared file, for the app's own chooser.
struct ShareTarget {
    std::string id;   // how the platform finds it again
    std::string name; // what the user reads
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Offers a file to other apps; `target_app` is a package identifier or empty for any.
    // When the platform has no sheet of its own to show (or it fails to appear),
    // `unavailable` is called on the main thread and the app offers `targets` itself.
    virtual void share(const std::string& file_path, const std::string& text,
                       const std::string& target_app, std::function<void()> unavailable) = 0;
    // The apps that open the file, by name.
    [[nodiscard]] virtual std::vector<ShareTarget> targets(const std::string& file_path) = 0;
    // Opens the file with one of `targets`; false when it could not be started.
    virtual bool open_with(const std::string& target_id, const std::string& file_path) = 0;
    // Shows the file in the platform's file manager (its folder open, the file chosen), for
    // when no app opens it. Returns at once; a failure is logged.
    virtual void show_in_folder(const std::string& file_path) = 0;
};

class Gallery {
public:
    virtual ~Gallery() = default;
    // Saves a copy of an image file into an album, never over an earlier save; `done` gets
    // success and the saved path (or, on failure, what went wrong).
    virtual void save_image(const std::string& file_path, const std::string& album,
                            std::function<void(bool ok, const std::string& message)> done) = 0;
    // Removes what saves into the album left behind when the app was stopped during one (its
    // own temporaries only; a save still running keeps its own). Asked once at every start,
    // since only the app knows the album's name.
    virtual void clean_album(const std::string& /*album*/) {}
};

class Toast {
public:
    virtual ~Toast() = default;
    virtual void show(const std::string& text) = 0;
};

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    [[nodiscard]] virtual bool is_installed(const std::string& package) = 0;
};

class Reachability {
public:
    virtual ~Reachability() = default;
    [[nodiscard]] virtual bool internet_reachable() = 0;
};

class FreeStorage {
public:
    virtual ~FreeStorage() = default;
    // Free bytes for the app's data, or -1 when unknown.
    [[nodiscard]] virtual std::int64_t free_bytes() = 0;
};

class OutsideAddresses {
public:
    virtual ~OutsideAddresses() = default;
    // Opens a web address or a store page outside the app.
    virtual void open(const std::string& address) = 0;
};

// What "the app store" is on this platform: where an app's page and its maker's page are, and
// whether the store sells anything inside the app. A desktop's store is its software centre.
class AppStore {
public:
    virtual ~AppStore() = default;
    // The address of an app's page in the store; empty when the platform has no store page to
    // show (the app then opens its web page instead).
    [[nodiscard]] virtual std::string app_page(const std::string& app_id) = 0;
    // The address of the page that lists a maker's apps; empty when there is none.
    [[nodiscard]] virtual std::string maker_page(const std::string& maker_id,
                                                 const std::string& app_id) = 0;
    // Whether the store sells subscriptions inside the app.
    [[nodiscard]] virtual bool sells_in_app() = 0;
};

class InAppReview {
public:
    virtual ~InAppReview() = default;
    // Asks the store to show its review prompt; `done` tells whether it could.
    virtual void request(std::function<void(bool shown)> done) = 0;
};

class DeviceLanguage {
public:
    virtual ~DeviceLanguage() = default;
    // The device's preferred interface languages, most preferred first, as language codes
    // or locale names separated by colons ("sr_RS.UTF-8:en", "zh-Hant"); empty when unknown.
    [[nodiscard]] virtual std::string language_code() = 0;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void create_channel(const std::string& id, const std::string& name) = 0;
    virtual void schedule(int id, const std::string& channel, const std::string& title,
                          const std::string& text, double seconds_from_now) = 0;
    virtual void cancel_all() = 0;
    virtual void request_permission(std::function<void(bool granted)> done) = 0;
    // The user switched reminders off: every reminder is cancelled, and what delivers them
    // while the app is closed is taken away as well (a desktop's timer units).
    virtual void switch_off() { cancel_all(); }
};

class Analytics {
public:
    virtual ~Analytics() = default;
    // `ready` is told once the service can take events.
    virtual void initialise(std::function<void(bool ready)> ready) = 0;
    virtual void log_event(const std::string& name,
                           const std::map<std::string, std::string>& parameters) = 0;
};

class MainThreadQueue {
public:
    virtual ~MainThreadQueue() = default;
    // Runs the task on the main thread at the start of a later frame. Safe from any thread.
    virtual void post(std::function<void()> task) = 0;
};

class LogService {
public:
    virtual ~LogService() = default;
    virtual void write(const std::string& line) = 0;
};

// The set of services a host hands to the app. Every pointer is set by the host.
struct PlatformServices {
    ShareSheet* share_sheet = nullptr;
    Gallery* gallery = nullptr;
    Toast* toast = nullptr;
    InstalledApps* installed_apps = nullptr;
    Reachability* reachability = nullptr;
    FreeStorage* free_storage = nullptr;
    OutsideAddresses* outside_addresses = nullptr;
    AppStore* app_store = nullptr;
    InAppReview* in_app_review = nullptr;
    DeviceLanguage* device_language = nullptr;
    LocalNotifications* notifications = nullptr;
    Analytics* analytics = nullptr;
    MainThreadQueue* main_thread = nullptr;
    LogService* log = nullptr;
    // The pointer is a mouse with a wheel, as on a desktop: hints then name the mouse's
    // gestures where a phone's would name fingers.
    bool mouse_and_wheel = false;
    // The platform has no notices of its own over the app (a desktop): the app draws its
    // short notices itself, besides telling `toast`.
    bool in_app_toast = false;
    // The letter keys that help a developer try things (cycle the language, open or close the
    // colour picker) are heard. Scripts and tests have them; a window only when asked, so that
    // a child at the keyboard cannot trigger them.
    bool developer_keys = true;
};

} // namespace host
