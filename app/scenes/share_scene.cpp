// The share screen of the main scene: the band with settings, the heading and home; the work
// in its frame; the row of share targets; back to the effects and on to the next picture along
// the bottom; and, over it all when needed, the app's own "open with" chooser.

#include "app/scenes/list_screen_parts.h"
#include "app/scenes/page_frame.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "finishing/share_chooser.h"
#include "finishing/share_screen.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/screens_control.h"

#include <string>

namespace app::scenes {
namespace {

const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_band{0.93f, 0.89f, 0.84f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
constexpr float k_top_y = k_heading_band_y;
constexpr float k_bottom_y = -4.2f;
constexpr float k_picture_y = 1.05f;
constexpr float k_picture_side = 4.0f;
constexpr float k_button_scale = 0.92f; // 176-pixel art at 0.84 world units
constexpr int k_chooser_rows = 6;
constexpr float k_half_width = 2.8125f; // of the interface on a 9:16 screen
constexpr int k_most_targets = 5;       // saving, three social apps and the share sheet

struct Target {
    const char* name;
    const char* art;
    int label; // text entry under the button, or -1
};

// The entries of `Buttons`: saving, the three social apps (shown when installed), the share
// sheet. Saving and the share sheet are always shown.
const Target k_targets[] = {
    {"SaveShareButton", "UI/share/save", 14},       {"FaceShareButton", "UI/share/like", -1},
    {"TwitterShareButton", "UI/share/chat", -1},    {"InstagramButton", "UI/share/camera", -1},
    {"DefaultShareButton", "UI/share/any_app", 13},
};

void build_chooser(host::World& world, host::Node& screen_node, ShareScreen& screen,
                   SceneTexts& texts) {
    host::Node& node = screen_node.add_child("ShareChooser");
    node.layer = k_layer_ui;
    node.local_position = {0, 0, -3};
    auto& chooser = node.add_component<ShareChooser>();
    chooser.HudCamera = screen.HudCamera;
    chooser.dialogCon = screen.dialogCon;
    // A tap beside the panel closes it; nothing beneath takes it.
    auto& backdrop = add_sprite(node, "ChooserBackdrop", {0, 0, 0.05f}, {12, 10}, {0, 0, 0, 0.45f},
                                k_layer_ui, 70);
    backdrop.node().add_component<host::BoxCollider>().size = {12, 10, 0};

    constexpr float k_row_height = 0.58f;
    constexpr float k_width = 4.6f;
    const float top = 0.5f * k_row_height * k_chooser_rows + 0.75f;
    host::Node& panel = node.add_child("ChooserPanel");
    panel.layer = k_layer_ui;
    const float height = k_row_height * k_chooser_rows + 2.3f;
    auto& body = add_sprite(panel, "Body", {0, 0, 0}, {k_width, height}, k_paper, k_layer_ui, 71);
    body.node().add_component<host::BoxCollider>().size = {k_width, height, 0};
    auto& heading = add_text(panel, "Heading", {0, top, -0.02f}, 0.3f, k_ink, 73);
    fit_in_room(heading,
                edges_box(-k_width / 2 + 0.25f, top - 0.3f, k_width / 2 - 0.25f, top + 0.3f));
    texts.add(heading, 48);
    for (int i = 0; i < k_chooser_rows; ++i) {
        const float y = top - 0.75f - k_row_height * static_cast<float>(i);
        host::Node& row =
            add_button(panel, "ShareApp-" + std::to_string(i), {0, y, -0.02f},
                       {k_width - 0.5f, k_row_height - 0.08f}, k_band, k_layer_ui, 72);
        add_press_look(row, 0.96f);
        auto& name = add_text(row, "Name", {0, 0, -0.01f}, 0.22f, k_ink, 73);
        fit_in_room(name, edges_box(-k_width / 2 + 0.4f, -0.24f, k_width / 2 - 0.4f, 0.24f));
        chooser.rows.push_back(&row);
        chooser.names.push_back(&name);
    }
    // Where no app opens pictures: it says so and offers the picture in its folder.
    host::Node& none = panel.add_child("NoApps");
    none.layer = k_layer_ui;
    auto& none_text = add_text(none, "Text", {0, 0.9f, -0.02f}, 0.22f, k_ink, 73);
    fit_in_room(none_text, edges_box(-k_width / 2 + 0.3f, 0.4f, k_width / 2 - 0.3f, 1.4f), 3);
    texts.add(none_text, 144);
    host::Node& folder = add_button(none, "ShowInFolderButton", {0, -0.1f, -0.02f},
                                    {k_width - 0.5f, k_row_height - 0.08f}, k_band, k_layer_ui, 72);
    add_press_look(folder, 0.96f);
    auto& folder_label = add_text(folder, "Label", {0, 0, -0.01f}, 0.22f, k_ink, 73);
    fit_in_room(folder_label, edges_box(-k_width / 2 + 0.4f, -0.24f, k_width / 2 - 0.4f, 0.24f));
    texts.add(folder_label, 145);
    chooser.noApps = &none;
    host::Node& cancel = add_art_button(world, panel, "CancelShareButton", "UI/pills/no",
                                        {0, -height / 2 + 0.6f, -0.02f}, 72, 0.6f);
    // Ink on the pale pill, as on every pill.
    add_pill_label(cancel, texts, 61, 0.2f, k_ink, 74);
    screen.chooser = &chooser;
    node.set_active(false);
}

} // namespace

host::Node& build_share_screen(host::World& world, host::Node& screens, host::Camera& hud,
                               ScreensControl& control, DialogsControl& dialogs,
                               SceneTexts& texts) {
    host::Node& node = add_screen_node(screens, "ShareScreen");

    auto& screen = node.add_component<ShareScreen>();
    screen.HudCamera = &hud;
    screen.dialogCon = &dialogs;
    screen.screenControl = &control;

    // The band: settings at the left, the heading, home at the right (the screen places both).
    host::Node& top = add_heading_band(node, texts, 49, 0.34f);
    screen.settingsButton = &add_art_button(world, top, "SettingsButton", "UI/buttons/settings",
                                            {-2.25f, k_top_y, 0}, 22, 0.62f);
    screen.homeButton = &add_art_button(world, top, "HomeButton", "UI/buttons/home",
                                        {2.25f, k_top_y, 0}, 22, 0.62f);

    // The work in its frame, and the line under it.
    add_art(world, node, "PictureFrame", "UI/frames/big_picture", {0, k_picture_y, 0.02f},
            k_layer_ui, 1, (k_picture_side + 0.3f) * k_art_pixels_per_unit / 1000);
    screen.sharePlaneMat =
        &add_sprite(node, "SharePlane", {0, k_picture_y, 0}, {k_picture_side, k_picture_side},
                    {1, 1, 1, 1}, k_layer_ui, 2);
    auto& subtitle = add_text(node, "Subtitle", {0, -1.3f, 0}, 0.22f, k_ink, 5);
    // Between the picture's frame and the row of targets.
    fit_in_room(subtitle, edges_box(-2.65f, -1.66f, 2.65f, -1.12f));
    texts.add(subtitle, 50);

    // The share targets; the screen puts them in their row.
    host::Node& row = node.add_child("Targets");
    row.layer = k_layer_ui;
    for (const Target& t : k_targets) {
        host::Node& button = add_art_button(world, row, t.name, t.art, {0, ShareScreen::k_row_y, 0},
                                            6, k_button_scale);
        if (t.label >= 0) {
            auto& label = add_text(button, "Label", {0, -0.62f, 0}, 0.15f, k_ink, 7);
            // Under the button, within the narrowest cell the row gives a target (all five
            // shown), on two lines where the words are long.
            const float half_cell =
                (2 * k_half_width - 2 * ShareScreen::k_row_inset) / k_most_targets / 2;
            fit_in_room(label, edges_box(-half_cell + 0.02f, -1.15f, half_cell - 0.02f, -0.44f), 2,
                        {"."});
            texts.add(label, t.label);
        }
        screen.Buttons.push_back(&button);
    }

    // The way back to the effects and on to the next picture.
    auto& divider = add_sprite(node, "Divider", {0, -3.35f, 0}, {12, 0.03f},
                               {0.30f, 0.22f, 0.20f, 0.25f}, k_layer_ui, 5);
    screen.lineDivider = &divider.node();
    add_art_button(world, node, "BackButton", "UI/buttons/back", {-2.1f, k_bottom_y, -0.5f}, 22,
                   0.62f);
    add_art_button(world, node, "NextButton", "UI/buttons/next", {2.1f, k_bottom_y, -0.5f}, 22,
                   0.62f);
    auto& next_label = add_text(node, "NextLabel", {1.25f, k_bottom_y, -0.5f}, 0.2f, k_ink, 22);
    next_label.align = host::TextAlign::Right;
    fit_in_room(next_label, edges_box(-1.7f, k_bottom_y - 0.3f, 1.75f, k_bottom_y + 0.3f), 1,
                {"BackButton", "NextButton"});
    texts.add(next_label, 12);

    add_corner_pieces(world, node, screen, k_top_y, k_bottom_y, -1.1f);
    build_chooser(world, node, screen, texts);
    node.set_active(false);
    return node;
}

} // namespace app::scenes
