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
constexpr float k_text_half = 2.65f;  // texts keep this far from the middle, inside the edges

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
    // Below the band, above the row of buttons.
    const float about_bottom = 0.9f;
    const float about_top = k_band_bottom_y - 0.02f;
    auto& about =
        add_text(content, "AboutText", {0, (about_bottom + about_top) / 2, 0}, 0.2f, k_page_ink, 2);
    fit_in_room(about, edges_box(-k_text_half, about_bottom, k_text_half, about_top), 14);
    texts.add(about, k_about_text);
    screen.aboutText = &about;

    for (const Link& link : k_links) {
        host::Node& button =
            add_art_button(world, content, link.name, link.art, link.x, link.y, 3, k_icon_scale);
        // The caption is the button's child, so it goes with the button when it is hidden.
        auto& caption =
            add_text(button, "Caption", {0, -k_caption_gap, -0.01f}, 0.15f, k_page_ink, 4);
        // Under the button, within its column, on two lines where it is long.
        fit_in_room(caption, edges_box(-0.85f, -0.78f, 0.85f, -0.3f), 2, {"."});
        texts.add(caption, link.caption);
        if (std::string_view(link.name) == "RateThisAppButton") {
            screen.rateDugme = &button;
        }
    }

    // The lines below, each in its strip across the screen, between the buttons' captions.
    struct Line {
        const char* name;
        float y;
        float char_size;
        int entry; // -1 for the music's name, which is not translated
        float bottom;
        float top;
        int lines;
    };
    const Line lines[] = {
        {"MusicHeading", -0.75f, 0.3f, k_music_heading, -0.95f, -0.3f, 1},
        {"MusicName", -1.15f, 0.19f, -1, -1.32f, -0.97f, 1},
        {"MusicLines", -1.9f, 0.19f, k_music_lines, -2.56f, -1.34f, 3},
        {"PicturesLine", -3.85f, 0.2f, k_pictures_line, -4.06f, -3.66f, 1},
        {"LastLine", -4.3f, 0.22f, k_last_line, -4.55f, -4.07f, 1},
    };
    for (const Line& l : lines) {
        auto& label = add_text(content, l.name, {0, l.y, 0}, l.char_size, k_page_ink, 2);
        fit_in_room(label, edges_box(-k_text_half, l.bottom, k_text_half, l.top), l.lines);
        if (l.entry >= 0) {
            texts.add(label, l.entry);
        } else {
            label.text = k_music_line;
        }
    }
    // The app's name and version, the same in every language, under the closing line.
    auto& version_line = add_text(content, "Version", {0, -4.7f, 0}, 0.15f, k_page_ink, 2);
    fit_in_room(version_line, edges_box(-k_text_half, -4.86f, k_text_half, -4.56f));
    version_line.text = "Vintaro " + std::string(version());

    node.set_active(false);
    return node;
}

} // namespace app::scenes
