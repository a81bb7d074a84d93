/*
 * The services hub, on a node that is kept across scene loads. Being created makes it the current
 * hub and usage-event link and adds its helper components; its start then sets the screen values
 * and runs the routines that clear per-launch keys and store the language. The continue button
 * stores the first-run values and loads the next scene, while start_direct() does these storing
 * steps at once without the button. Later calls open outside pages, ask for a rating, plan
 * reminders when the app is left and pass usage events on. Platform services are reached through
 * pointers that are checked before use.
 */
#include "shell/communication.h"

#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/platform.h"
#include "host/settings_store.h"
#include "host/world.h"
#include "localisation/language_table.h"
#include "localisation/xml_parser.h"
#include "localisation/xml_parser_pre_first_scene.h"
#include "shell/notification_controller.h"
#include "shell/reminders.h"
#include "shell/usage_events.h"

#include <array>
#include <cstdint>
#include <random>
#include <utility>

namespace app {
namespace {

namespace ws = work_storage;

// The maker's addresses. Where the app and the maker's other apps are in the store is the
// platform's to say (a phone store's pages, a desktop's software centre); where the platform
// has no store page, the links lead to the website.
constexpr const char* k_privacy_policy_address = "https://vintaro.app/privacy";
constexpr const char* k_website_address = "https://vintaro.app";
constexpr const char* k_app_identifier = "app.vintaro.coloring";
constexpr const char* k_maker_identifier = "Vintaro";

// The number of the text that OpenURL() shows when there is no connection.
constexpr int k_no_internet_text = 135;
// A review prompt the store declines faster than this was never seen by the user.
constexpr double k_quick_decline_seconds = 1.5;
// 100 shifted left by 20 bits is 100 MiB, or 104857600 bytes.
constexpr std::int64_t k_low_storage_bytes = std::int64_t{100} << 20;
// A height of 899 counts as small, 900 does not.
constexpr int k_small_screen_height = 900;

// Language codes of the app's languages, by stored name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> k_codes{{
    {"en", "Engleski"},    {"fr", "Francuski"},    {"es", "Spanski"},      {"ru", "Ruski"},
    {"pt", "Portugalski"}, {"de", "Nemacki"},      {"ar", "Arapski"},      {"nl", "Holandski"},
    {"tr", "Turski"},      {"da", "Danski"},       {"it", "Italijanski"},  {"vi", "Vijetnamski"},
    {"ms", "Malezijski"},  {"id", "Indonezanski"}, {"in", "Indonezanski"}, {"th", "Tajlandski"},
    {"pl", "Poljski"},     {"sr", "Srpski"},       {"hr", "Hrvatski"},     {"zh", "Kineski"},
    {"no", "Norveski"},    {"nb", "Norveski"},     {"nn", "Norveski"},     {"sv", "Svedski"},
    {"ja", "Japanski"},    {"cs", "Ceski"},        {"ko", "Koreanski"},    {"hu", "Madjarski"},
    {"ro", "Rumunski"},
}};

} // namespace

// Gives the stored name of a locale's language, or an empty view when its code is not in the
// table. The result points at the table's literals, so it outlives `locale`. The comparison is
// case-sensitive: "pt" is found, "PT" is not.
std::string_view language_for_locale(std::string_view locale) {
    // "pt_BR.UTF-8@euro": the language is what comes before the territory, codeset and
    // modifier.
    const std::size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and substr() keeps the whole text, so "de" works as well
    // as "de_AT".
    const std::string_view code = locale.substr(0, end);
    for (const auto& [c, name] : k_codes) {
        if (c == code) {
            return name;
        }
    }
    return {};
}

// Goes through a colon-separated list, most preferred first, and returns the first language the
// app has. "xx_YY:sr_RS:en" finds nothing for "xx" and returns "Srpski" for "sr". An empty list,
// or one without a known language, gives k_english.
std::string_view language_for_preferences(std::string_view preferences) {
    while (!preferences.empty()) {
        const std::size_t colon = preferences.find(':');
        if (std::string_view name = language_for_locale(preferences.substr(0, colon));
            !name.empty()) {
            return name;
        }
        // The last entry has to be handled apart: npos + 1 wraps round to 0, which would keep the
        // same text and loop for ever.
        preferences =
            colon == std::string_view::npos ? std::string_view{} : preferences.substr(colon + 1);
    }
    return k_english;
}

std::string Communication::event_name(std::string_view text) {
    return EventLoggingController::event_name(text);
}

void Communication::on_created() {
    Current<Communication>::make_current(this);
    // The hub is also the usage-event link, so what other layers report through usage_event()
    // arrives at LogFlurryEvent().
    Current<UsageEventsLink>::make_current(this);
    // The reminder set-up and the usage events live as long as the hub, on its node.
    if (!node().get_component<NotificationController>()) {
        node().add_component<NotificationController>();
    }
    if (!node().get_component<AnalyticsStarter>()) {
        node().add_component<AnalyticsStarter>();
    }
    if (!node().get_component<EventLoggingController>()) {
        node().add_component<EventLoggingController>();
    }
}

void Communication::on_destroyed() {
    Current<Communication>::release(this);
    Current<UsageEventsLink>::release(this);
}

void Communication::on_started() {
    // The hub has to outlive the scene change that it starts itself in LoadSceneWithDelay().
    world().keep_across_loads(node());
    numOfImages = KonstanteZaMenjanje::brojSlika;
    world().keep_screen_awake = true;
    // on_paused() does nothing until this is set, so a pause before the start plans no reminders.
    pauza = true;
    smallScreen = world().screen_height() < k_small_screen_height;
    start_routine("SetUpOnStart", SetUpOnStart());
    start_routine("StartGame", StartGame());
    // Withdraws the reminders planned when the app was last left, since the user is back.
    CancelAllNotif();
    CleanGalleryAlbum();
    // The cross-promotion list stays empty: the shipped configuration names no apps.
    LogFlurryEvent("UpaljenIgra");
    CheckInstalledApps();
    if (const host::DataFolder* data = world().services().data; data && data->read_only()) {
        start_routine("SayNothingIsSaved", SayNothingIsSaved());
    }
}

// Creates a hub under the kept root for a run that does not pass the continue button. The steps
// that are otherwise spread over SetUpOnStart(), StartGame() and ClickOnContinueButton() are done
// here in the same order, so the keys are settled when the caller gets the hub.
Communication& Communication::start_direct(host::World& world) {
    host::Node& node = world.kept_root().add_child("Communication");
    auto& hub = node.add_component<Communication>();
    hub.forget_per_launch_keys();
    hub.store_device_language();
    hub.store_first_run_values();
    if (AnalyticsStarter* analytics = hub.node().get_component<AnalyticsStarter>()) {
        analytics->start_now();
    }
    return hub;
}

void Communication::forget_per_launch_keys() {
    // The share counter and the storage check count per launch.
    auto& settings = world().settings();
    settings.remove(ws::k_broj_sherova);
    settings.remove(ws::k_check_memory);
}

void Communication::store_device_language() {
    std::string preferred;
    if (auto* language = world().platform().device_language) {
        preferred = language->language_code();
    }
    const std::string name(language_for_preferences(preferred));
    if (startTexts) {
        // Stores the name when no language is stored yet, and shows the start scene in it.
        startTexts->JeziTelefona(name);
    } else if (!world().settings().has(ws::k_jezik)) {
        world().settings().set_string(ws::k_jezik, name);
    }
}

void Communication::store_first_run_values() {
    auto& settings = world().settings();
    // One key guards both markers: music is switched on in the first run only, so a later change
    // of that setting is not overwritten at the next start.
    if (!settings.has(ws::k_first_time_in_game)) {
        ws::set_marker(settings, ws::k_first_time_in_game);
        ws::set_marker(settings, ws::k_music_on);
    }
}

host::Routine Communication::SetUpOnStart() {
    forget_per_launch_keys();
    co_await host::next_frame();
}

host::Routine Communication::StartGame() {
    store_device_language();
    if (loader) {
        loader->set_active(true);
    }
    // The share screen's targets are checked here once the share screen exists.
    co_await host::next_frame();
}

void Communication::UpaliContinueDugme() {
    if (loaderButton) {
        loaderButton->set_active(true);
    }
}

void Communication::ClickOnContinueButton() {
    store_first_run_values();
    start_routine("LoadSceneWithDelay", LoadSceneWithDelay());
}

host::Routine Communication::LoadSceneWithDelay() {
    co_await host::end_of_frame();
    co_await host::seconds(0.5);
    world().load_scene("loading_scene");
}

// A platform without a reachability service counts as offline, so OpenURL() then opens nothing and
// shows its text.
bool Communication::IsOnline() {
    auto* reachability = world().platform().reachability;
    return reachability && reachability->internet_reachable();
}

void Communication::OpenURL(const std::string& URL) {
    if (URL.empty()) {
        return;
    }
    if (IsOnline()) {
        if (auto* addresses = world().platform().outside_addresses) {
            addresses->open(URL);
        }
        // Returns even when the platform cannot open addresses, because the no-internet text below
        // would be untrue while online.
        return;
    }
    if (xmlParser::instance) {
        show_toast(xmlParser::instance->VratiMiTekst(k_no_internet_text));
    }
}

std::string Communication::store_page(StorePage page) {
    std::string address;
    if (host::AppStore* store = world().platform().app_store) {
        address = page == StorePage::App ? store->app_page(k_app_identifier)
                                         : store->maker_page(k_maker_identifier, k_app_identifier);
    }
    // The address is empty when there is no store or the store has no such page; the website
    // stands in, so callers get an address either way.
    return address.empty() ? k_website_address : address;
}

void Communication::MoreGames() {
    OpenURL(store_page(StorePage::Maker));
    LogFlurryEvent("MoreGames");
}

void Communication::PrivacyPolicy() {
    OpenURL(k_privacy_policy_address);
}

void Communication::OurWebsite() {
    OpenURL(k_website_address);
}

void Communication::RateGame(bool fromSettings) {
    // A request still waiting for its answer is replaced, so at most one of these routines runs.
    // The start time is taken here, so the wait for the answer counts towards the quick-decline
    // limit.
    stop_routines("RateRequest");
    start_routine("RateRequest", rating_request(fromSettings, world().time().unscaled_since_start));
}

host::Routine Communication::rating_request(bool from_settings, double started) {
    auto* review = world().platform().in_app_review;
    if (!review) {
        host::log_line("rating: the platform has no review prompt");
        co_return;
    }
    // The answer may come at once or on a later frame; the routine waits for it.
    auto answer = std::make_shared<std::optional<bool>>();
    // The callback holds its own share of `answer`, so a reply that comes after the routine was
    // stopped still writes to live memory.
    review->request([answer](bool shown) { *answer = shown; });
    while (!answer->has_value()) {
        co_await host::next_frame();
    }
    if (**answer) {
        co_return;
    }
    host::log_line("rating: the store did not show its review prompt");
    // From the settings, a refusal after 0.4 seconds opens the app's store page, so the user's tap
    // has a visible result; one after 2 seconds does not. Requests from elsewhere end without
    // opening anything.
    if (from_settings && world().time().unscaled_since_start - started < k_quick_decline_seconds) {
        if (auto* addresses = world().platform().outside_addresses) {
            addresses->open(store_page(StorePage::App));
        }
    }
}

// True means that space is short. Exactly 100 MiB is still enough, and a negative count or a
// platform without the service is not reported as short.
bool Communication::CheckAvailableMem() {
    auto* storage = world().platform().free_storage;
    if (!storage) {
        return false;
    }
    const std::int64_t free = storage->free_bytes();
    return free >= 0 && free < k_low_storage_bytes;
}

void Communication::on_paused(bool paused) {
    if (!pauza) {
        return;
    }
    // Leaving plans the reminders and coming back withdraws them, so that they do not appear while
    // the app is in use.
    if (paused) {
        ScheudleNotif();
    } else {
        CancelAllNotif();
        // Apps may have been installed or removed while the app was away.
        CheckInstalledApps();
    }
}

void Communication::ScheudleNotif() {
    // The presence of the key is what counts, not its value.
    if (world().settings().has(k_reminders_off)) {
        return; // the user switched reminders off
    }
    NotificationController* controller = NotificationController::instance;
    if (!controller) {
        host::log_line("reminders: no reminder set-up to schedule with");
        return;
    }
    // Static, so the generator is seeded once per run and goes on from there at each later call.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the - 1: with 5 texts the index runs from 0 to 4.
    const int text_index = std::uniform_int_distribution<int>(0, k_reminder_text_count - 1)(random);
    for (const PlannedReminder& r :
         reminders_on_leaving(world().services().resources, world().settings(), text_index)) {
        controller->ScheduleNotification(r.text, r.delay_seconds, r.id);
    }
}

void Communication::CancelAllNotif() {
    if (NotificationController* controller = NotificationController::instance) {
        controller->CancelAllNotif();
    }
}

void Communication::QuitFromApp() {
    // Planned before the quit is requested, while the settings and the controller can still be
    // reached. Unlike on_paused(), this path does not look at `pauza`.
    ScheudleNotif();
    world().request_quit();
}

void Communication::LogFlurryEvent(std::string_view arg) {
    // Without a logging controller the event is dropped, so callers need not check for one.
    if (EventLoggingController* events = EventLoggingController::instance) {
        events->FlurryDogadjaj(arg);
    }
}

} // namespace app
