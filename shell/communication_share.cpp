// The hub's sharing services: the share sheet (to any app, or to one app by its package
// identifier), saving into the gallery album, the installed flags of the social apps, and the
// short notice that a save worked.

#include "engine/work_storage.h"
#include "host/data_folder.h"
#include "host/log.h"
#include "host/platform.h"
#include "host/settings_store.h"
#include "host/texture.h"
#include "host/world.h"
#include "localisation/xml_parser.h"
#include "shell/communication.h"
#include "shell/toast_notice.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

namespace ws = work_storage;

// Handed to the share sheet along with every file, whichever app it goes to.
constexpr const char* k_share_text = "Made with Vintaro";
constexpr const char* k_gallery_album = "ColoringPagesGallery";
// Relative to the data folder in spite of the leading slash: both write_file and full_path are
// given it in this form.
constexpr const char* k_attached_image = "/ImagesForSharing/Image.png";
constexpr int k_saved_text = 134;

// Pairs a package identifier with the settings key that marks the app as installed. The
// identifiers are written out again in the share methods below, and the two must agree, or a flag
// would speak for a different app from the one the share goes to.
struct SocialApp {
    std::string_view package;
    std::string_view installed_key;
};

// The apps whose installed flags choose the share screen's buttons, in the order they are
// checked.
constexpr std::array<SocialApp, 4> k_social_apps{{
    {"com.facebook.katana", ws::k_has_facebook},
    {"com.twitter.android", ws::k_has_twitter},
    {"com.vkontakte.android", ws::k_has_vk},
    {"com.instagram.android", ws::k_has_instagram},
}};

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing. A folder is refused too, since only a regular file passes.
bool file_there(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

// A given texture wins over the path, which is then not looked at. Each step that fails logs a
// line and returns, so the caller is not told whether anything was shared.
void Communication::ShareThroughSheet(const std::string& screenShotPath, const std::string& package,
                                      const host::Texture2D* textureForShare) {
    std::string file = screenShotPath;
    if (textureForShare) {
        // An image without a file is shared as one, under a fixed name.
        auto png = textureForShare->encode_png();
        auto& data = world().data();
        if (!png || !data.create_folder(ws::sharing_folder()) ||
            !data.write_file(k_attached_image, *png)) {
            host::log_line("share: the image to share could not be written");
            return;
        }
        // From here on the written image takes the same route as a file passed in, including the
        // check that it exists.
        file = data.full_path(k_attached_image).string();
    }
    if (!file_there(file)) {
        host::log_line("share: there is no file to share at " + file);
        return;
    }
    auto* sheet = world().platform().share_sheet;
    if (!sheet) {
        host::log_line("share: this platform has no share sheet");
        return;
    }
    // The callback is the fallback to the app's own chooser. It holds its own copy of the path,
    // because the caller's string may be gone when it runs, and it looks at shareChooser only
    // then, so a chooser set in the meantime is used.
    sheet->share(file, k_share_text, package, [this, sheet, file] {
        if (!shareChooser) {
            host::log_line("share: no share sheet and no chooser to offer " + file);
            return;
        }
        shareChooser->offer(file, sheet->targets(file));
    });
}

void Communication::share_with(std::string_view event, const std::string& path,
                               const std::string& package) {
    // Reported before the file is checked, so the event counts requests to share, not shares that
    // went through.
    LogFlurryEvent(event);
    ShareThroughSheet(path, package, nullptr);
}

void Communication::FaceImageShare(const std::string& path) {
    share_with("SHARESLIKE: FACEBOOK", path, "com.facebook.katana");
}

void Communication::TwitterImageShare(const std::string& path) {
    share_with("SHARESLIKE: TWITTER", path, "com.twitter.android");
}

void Communication::InstagramImageShare(const std::string& path) {
    // The space after the colon is missing here, and that shows in the reported name: this gives
    // "SHARESLIKE_INSTAGRAM", while "SHARESLIKE: TWITTER" gives "SHARESLIKE__TWITTER". Evening out
    // the texts would change the event names.
    share_with("SHARESLIKE:INSTAGRAM", path, "com.instagram.android");
}

void Communication::VKImageShare(const std::string& path) {
    share_with("SHARESLIKE: VKontakte", path, "com.vkontakte.android");
}

void Communication::PinterestImageShare(const std::string& path) {
    // This app has no entry in k_social_apps, so no installed flag is kept for it here.
    share_with("SHARESLIKE: Pinterest", path, "com.pinterest");
}

void Communication::DefaultImageShare(const std::string& path) {
    share_with("SHARESLIKE:DEFAULT", path, "");
}

void Communication::SaveImage(const std::string& existingMediaPath) {
    if (!file_there(existingMediaPath)) {
        host::log_line("gallery: there is no file to save at " + existingMediaPath);
        return;
    }
    auto* gallery = world().platform().gallery;
    if (!gallery) {
        host::log_line("gallery: this platform has no gallery");
        return;
    }
    gallery->save_image(
        existingMediaPath, k_gallery_album, [this](bool ok, const std::string& where) {
            if (ok) {
                // The notice needs the loaded texts and is skipped without them; the event is
                // reported either way.
                if (xmlParser::instance) {
                    show_toast(xmlParser::instance->VratiMiTekst(k_saved_text));
                }
                LogFlurryEvent("Snimljena Slika u Galeriju");
            }
            host::log_line(std::string("gallery: ") + (ok ? "saved " : "not saved: ") + where);
        });
}

void Communication::CleanGalleryAlbum() {
    if (auto* gallery = world().platform().gallery) {
        gallery->clean_album(k_gallery_album);
    }
}

void Communication::CheckInstalledApps() {
    // Without a main-thread queue nothing is refreshed, and the flags keep their values from an
    // earlier check.
    if (auto* queue = world().platform().main_thread) {
        queue->post([this] { start_routine("SetupShareApps", SetupShareApps()); });
    }
}

host::Routine Communication::SetupShareApps() {
    auto& settings = world().settings();
    // The flags are all updated before the routine first waits, so no frame sees only some of them
    // refreshed.
    for (const SocialApp& app : k_social_apps) {
        if (IsAppInstalled(std::string(app.package))) {
            ws::set_marker(settings, app.installed_key);
        } else {
            // Clears the marker left by an earlier check when the app has been uninstalled since.
            settings.remove(app.installed_key);
        }
    }
    co_await host::next_frame();
}

bool Communication::IsAppInstalled(const std::string& bundleID) {
    // A platform that cannot list apps reports each one as not installed, so SetupShareApps then
    // clears all the flags.
    auto* apps = world().platform().installed_apps;
    return apps && apps->is_installed(bundleID);
}

void Communication::show_toast(const std::string& text) {
    if (auto* toast = world().platform().toast) {
        toast->show(text);
    }
    if (world().platform().in_app_toast) {
        // Made at the first notice and reused afterwards. The pointer stays good across scene
        // loads because the notice sits on a kept node.
        if (!m_toast) {
            m_toast = &ToastNotice::create(world());
        }
        m_toast->show(text);
    }
}

host::Routine Communication::SayNothingIsSaved() {
    // The texts of the user's language come with the main scene (the start scene goes first in
    // a person's launch); the notice lies on a kept node, so it stays over the loads.
    while (!xmlParser::instance) {
        co_await host::next_frame();
    }
    const std::string text = xmlParser::instance->VratiMiTekst(k_nothing_saved_text);
    // Only one notice: the app's own where it draws them, else the platform's. The start log
    // line says the same for the record.
    if (world().platform().in_app_toast) {
        if (!m_toast) {
            m_toast = &ToastNotice::create(world());
        }
        m_toast->show(text, ToastNotice::k_long_shown_seconds);
    } else if (auto* toast = world().platform().toast) {
        toast->show(text);
    }
}

} // namespace app
