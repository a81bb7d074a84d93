#pragma once

// The services hub: one per run, on a node kept across scene loads. It does the start-up work
// (first-run values, the language from the desktop, the per-launch keys), drives the start
// scene's loader and continue button, and offers the services several screens share: outside
// addresses, the rating request, the online test, the storage check and usage events. Screens
// reach it through `_instanca` and skip its part when it is absent (a main scene started on its
// own, as scripts do).

#include "host/handle.h"
#include "host/node.h"
#include "session/app_statics.h"
#include "session/current.h"
#include "session/usage_events_link.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {
struct ShareTarget;
class Texture2D;
} // namespace host

namespace app {

class ToastNotice;
class xmlParserPreFirstScene;

// The app's own chooser of apps to open a shared file with, for a platform without a share
// sheet of its own; the share screen provides it.
class ShareChooserLink {
public:
    virtual ~ShareChooserLink() = default;
    virtual void offer(const std::string& file_path,
                       const std::vector<host::ShareTarget>& targets) = 0;
};

class Communication : public host::Component, public CommunicationStatics, public UsageEventsLink {
public:
    static inline Communication*& _instanca = Current<Communication>::slot;

    // The loader of the start scene and its continue button; null in a launch that goes
    // straight to the main scene, and once the start scene is gone (the hub outlives it).
    host::Handle<host::Node> loader;
    host::Handle<host::Node> loaderButton;
    // The start scene's text provider, which shows the start scene in the language found.
    host::Handle<xmlParserPreFirstScene> startTexts;
    bool pauza = false;

    // Shows the continue button.
    void UpaliContinueDugme();
    // Stores the first-run values, then goes on to "loading_scene".
    void ClickOnContinueButton();

    // Opens an outside address when online; otherwise a short notice says there is no
    // internet. An empty address does nothing.
    void OpenURL(const std::string& URL);
    void MoreGames();
    void PrivacyPolicy();
    void OurWebsite();
    // Asks the store for its review prompt. From a settings or about button, a prompt that
    // the store declines within 1.5 s opens the app's store page instead.
    void RateGame(bool fromSettings);
    [[nodiscard]] bool IsOnline();
    // True when the data folder's file system has less than 100 MB free.
    [[nodiscard]] bool CheckAvailableMem();
    // Schedules the reminders that bring the user back: 103 in a week when no picture is in
    // progress, else 102 in a day, and 101 in three days in the user's language.
    void ScheudleNotif();
    // Cancels every reminder, scheduled or shown.
    void CancelAllNotif();
    // The platform's way out: schedules the reminders, then ends the app.
    void QuitFromApp();
    // Reports a usage event: spaces, then colons, become underscores.
    void LogFlurryEvent(std::string_view arg) override;

    // Sharing and saving. Each action takes the full path of an image file and does nothing
    // but a log line when there is no file there.
    ShareChooserLink* shareChooser = nullptr;
    // Offers the file (or, when given, the image as "Image.png") to other apps, to the app with
    // the package identifier only when it is not empty.
    void ShareThroughSheet(const std::string& screenShotPath, const std::string& package,
                           const host::Texture2D* textureForShare);
    void FaceImageShare(const std::string& path);
    void TwitterImageShare(const std::string& path);
    void InstagramImageShare(const std::string& path);
    void VKImageShare(const std::string& path);
    void PinterestImageShare(const std::string& path);
    void DefaultImageShare(const std::string& path);
    // Saves a copy into the gallery album; a short notice says so when it worked.
    void SaveImage(const std::string& existingMediaPath);
    // Asks the gallery to remove what saves into the album left when a run was stopped during
    // one; done at every start, not only at the next save.
    void CleanGalleryAlbum();
    // Refreshes the installed flags of the share targets on the main thread, soon.
    void CheckInstalledApps();
    [[nodiscard]] bool IsAppInstalled(const std::string& bundleID);
    // A short notice over the screen: the platform's, and the app's own where the platform
    // draws none.
    void show_toast(const std::string& text);
    // Once at the start of a run whose data folder cannot be written: a notice, drawn by the
    // app where the platform draws none, that the user's changes cannot be saved.
    static constexpr int k_nothing_saved_text = 148;

    // A hub for a launch that goes straight to the main scene (scripts, a picture opened from
    // the command line): it is made on a kept node and does at once what the start scene and
    // its continue button would have done, so the main scene starts as after them.
    static Communication& start_direct(host::World& world);

    // The name an event text is sent under.
    [[nodiscard]] static std::string event_name(std::string_view text);

    void on_created() override;
    void on_started() override;
    void on_paused(bool paused) override;
    void on_destroyed() override;

private:
    void forget_per_launch_keys();
    void store_device_language();
    void store_first_run_values();
    host::Routine SetUpOnStart();
    host::Routine StartGame();
    host::Routine LoadSceneWithDelay();
    host::Routine rating_request(bool from_settings, double started);
    // The store's page of the app or of its maker, or the website where the platform has none.
    enum class StorePage { App, Maker };
    [[nodiscard]] std::string store_page(StorePage page);
    host::Routine SetupShareApps();
    host::Routine SayNothingIsSaved();
    void share_with(std::string_view event, const std::string& path, const std::string& package);

    ToastNotice* m_toast = nullptr;
};

// The stored name of the first of the device's preferred languages (locale names separated by
// colons, most preferred first) that is one of the app's languages; English when none is.
[[nodiscard]] std::string_view language_for_preferences(std::string_view preferences);
// The stored name of a locale or language code ("pt_BR.UTF-8", "sr@latin", "zh_TW", "nb"),
// empty when it is none of the app's languages.
[[nodiscard]] std::string_view language_for_locale(std::string_view locale);

} // namespace app
