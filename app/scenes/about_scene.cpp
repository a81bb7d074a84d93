// The about screen of the main scene: the frame with the back button, the about text, a row
// of buttons to rate the app, visit the maker's web site and read the privacy policy, the
// credits of the app's music with its author's page and its licence, two closing lines and the
// app's version.

#include "app/app_hooks.h"
#include "app/scenes/page_frame.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/about_app_screen.h"

#include <string>

namespace app::scenes {
namespace {

constexpr int k_heading = 8;
constexpr int k_about_text = 94;
constexpr int k_music_heading = 92;
constexpr int k_music_lines = 96;
constexpr int k_pictures_line = 136;
constexpr int k_last_line = 137;
constexpr float k_icon_scale = 0.8f;
constexpr float k_caption_gap = 0.5f; // from an icon's middle down to its caption

// The music is the app's own; its name is a proper name and stays as it is in every language.
constexpr const char* k_music_line = "Music: \"Calm Loop in D\" by the Vintaro team";

struct Link {
    const char* name;
    const char* art;
    int caption;
    float x;
    float y;
};

const Link k_links[] = {
    {"RateThisAppButton", "UI/buttons/rate", 91, -1.8f, 0.5f},
    {"OurWebsiteButton", "UI/buttons/website", 90, 0, 0.5f},
    {"PrivacyPolicyButton", "UI/buttons/privacy", 89, 1.8f, 0.5f},
    {"Author", "UI/buttons/author", 93, -0.9f, -2.9f},
    {"MusicLicence", "UI/buttons/licence", 95, 0.9f, -2.9f},
};

} // namespace

host::Node& build_about_screen(host::World& world, host::Node& screens, host::Camera& hud,
                               ScreensControl& control, DialogsControl& dialogs,
                               SceneTexts& texts) {
    host::Node& node = screens.add_child("AboutAppScreen");
    auto& screen = node.add_component<AboutAppScreen>();
    build_page_frame(world, node, screen, hud, control, dialogs, texts, k_heading);

    host::Node& content = node.add_child("Content");
    content.layer = k_layer_ui;
    content.local_position = {0, 0, -0.5f};
    // Mapped as well, so that the provider gives it the Thai font with the other labels.
    auto& about = add_text(content, "AboutText", {0, 2.2f, 0}, 0.2f, k_page_ink, 2);
    texts.add(about, k_about_text);
    screen.aboutText = &about;

    for (const Link& link : k_links) {
        host::Node& button =
            add_art_button(world, content, link.name, link.art, link.x, link.y, 3, k_icon_scale);
        // The caption is the button's child, so it goes with the button when it is hidden.
        texts.add(add_text(button, "Caption", {0, -k_caption_gap, -0.01f}, 0.15f, k_page_ink, 4),
                  link.caption);
        if (std::string_view(link.name) == "RateThisAppButton") {
            screen.rateDugme = &button;
        }
    }

    texts.add(add_text(content, "MusicHeading", {0, -0.75f, 0}, 0.3f, k_page_ink, 2),
              k_music_heading);
    add_text(content, "MusicName", {0, -1.15f, 0}, 0.19f, k_page_ink, 2).text = k_music_line;
    texts.add(add_text(content, "MusicLines", {0, -1.9f, 0}, 0.19f, k_page_ink, 2), k_music_lines);
    texts.add(add_text(content, "PicturesLine", {0, -3.85f, 0}, 0.2f, k_page_ink, 2),
              k_pictures_line);
    texts.add(add_text(content, "LastLine", {0, -4.3f, 0}, 0.22f, k_page_ink, 2), k_last_line);
    // The app's name and version, the same in every language, under the closing line.
    add_text(content, "Version", {0, -4.7f, 0}, 0.15f, k_page_ink, 2).text =
        "Vintaro " + std::string(version());

    node.set_active(false);
    return node;
}

} // namespace app::scenes
