// The dialogs of the main scene, over the screens: each a node with its component, a backdrop
// that keeps touches from the screen beneath, a panel, its texts and its buttons.

#include "app/scenes/color_picker_scene.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/are_you_sure_dialog.h"
#include "dialogs/are_you_sure_dialog_reset_colors.h"
#include "dialogs/continue_progress_dialog.h"
#include "dialogs/dialogs_control.h"
#include "dialogs/quit_dialog.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/color_picker_dialog.h"

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
// Dialogs lie nearer to the interface camera than every screen, so their nodes are hit first.
constexpr float k_dialog_z = -5;
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};

host::Node& add_pill(host::World& world, host::Node& parent, const std::string& name,
                     const std::string& art, host::Vec3 at, float scale) {
    auto& sprite = add_art(world, parent, name, art, at, k_layer_ui, 45, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    add_press_look(sprite.node(), 0.9f);
    return sprite.node();
}

struct DialogArt {
    int index;
    const char* name;
    const char* panel;
    int title;   // text entry of the heading, or -1
    int message; // text entry of the message, or -1
    const char* close;
    // The answer buttons: name, art, text entry.
    struct Answer {
        const char* name;
        const char* art;
        int text;
    };
    std::vector<Answer> answers;
};

} // namespace

DialogsControl& build_dialogs(host::World& world, host::Node& root, host::Camera& hud,
                              SceneTexts& texts) {
    host::Node& holder = root.add_child("DialogsControl");
    auto& control = holder.add_component<DialogsControl>();
    control.dialogs.assign(10, nullptr);
    const std::vector<DialogArt> dialogs = {
        {1, "SettingsDialog", "UI/dialogs/settings_1", 6, -1, "CloseButton", {}},
        {2,
         "AreYouSureDialog",
         "UI/dialogs/confirm",
         122,
         29,
         "CloseButton",
         {{"YesButton", "UI/pills/yes", 30}, {"NoButton", "UI/pills/no", 31}}},
        {4, "RateDialog2", "UI/dialogs/rate", 98, 120, "CloseButton", {}},
        {5,
         "LowMemoDialog",
         "UI/dialogs/notice",
         37,
         38,
         "CloseButton",
         {{"OkButton", "UI/pills/ok", 39}}},
        {6, "ColorPickerDialog", "UI/dialogs/colour_picker", 57, -1, "closeDialogButton", {}},
        {7,
         "QuitDialog",
         "UI/dialogs/confirm",
         123,
         36,
         "CloseButtonExit",
         {{"YesButtonExit", "UI/pills/yes", 30}, {"NoButtonExit", "UI/pills/no", 31}}},
        {8,
         "AreYouSureDialogResetColors",
         "UI/dialogs/confirm",
         124,
         32,
         "CloseButton",
         {{"YesButton", "UI/pills/yes", 30}, {"NoButton", "UI/pills/no", 31}}},
        {9,
         "ContinueProgressDialog",
         "UI/dialogs/continue",
         121,
         33,
         "CloseButtonProgressDialog",
         {{"ContinueProgress", "UI/pills/continue", 34}, {"StartOver", "UI/pills/start_over", 35}}},
    };
    for (const DialogArt& d : dialogs) {
        host::Node& node = holder.add_child(d.name);
        node.local_position = {k_ui_x, 0, k_dialog_z};
        node.layer = k_layer_ui;
        TouchButtons* component = nullptr;
        if (d.index == 2) {
            component = &node.add_component<AreYouSureDialog>();
        } else if (d.index == 8) {
            component = &node.add_component<AreYouSureDialogResetColors>();
        } else if (d.index == 6) {
            component = &node.add_component<ColorPickerDialog>();
        } else if (d.index == 7) {
            component = &node.add_component<QuitDialog>();
        } else if (d.index == 9) {
            component = &node.add_component<ContinueProgressDialog>();
        } else {
            component = &node.add_component<PlainDialog>();
        }
        component->dialogCon = &control;
        component->HudCamera = &hud;
        // The backdrop dims the screen and takes every touch the panel does not.
        auto& block = add_sprite(node, "Block", {0, 0, 0.5f}, {8, 12}, {0.12f, 0.1f, 0.14f, 0.55f},
                                 k_layer_ui, 40);
        block.node().add_component<host::BoxCollider>().size = {8, 12, 0};
        // The panel: a heading in its coloured band, the message in the middle of its body,
        // the answers along the bottom and the close button in the top corner.
        const float panel_scale = d.index == 6 ? 0.6f : 0.95f;
        auto& panel =
            add_art(world, node, "panel", d.panel, {0, 0.2f, 0.2f}, k_layer_ui, 41, panel_scale);
        panel.node().add_component<host::BoxCollider>().size = {panel.size.x, panel.size.y, 0};
        const float top = 0.2f + panel.size.y / 2;
        const float bottom = 0.2f - panel.size.y / 2;
        // Heading and close button keep their place in the panel's band at every panel size.
        const float band = panel_scale / 0.95f;
        if (d.title >= 0) {
            texts.add(
                add_text(node, "Heading", {0, top - 0.45f * band, 0}, 0.34f * band, k_ink, 46),
                d.title);
        }
        if (d.message >= 0) {
            texts.add(
                add_text(node, "Message", {0, (top + bottom) / 2 - 0.05f, 0}, 0.24f, k_ink, 46),
                d.message);
        }
        add_pill(world, node, d.close, "UI/buttons/close",
                 {panel.size.x / 2 - 0.4f * band, top - 0.4f * band, -0.1f}, 0.75f * band);
        const float gap = 2.0f;
        float x = -gap * static_cast<float>(d.answers.size() - 1) / 2;
        for (const DialogArt::Answer& a : d.answers) {
            host::Node& pill =
                add_pill(world, node, a.name, a.art, {x, bottom + 0.75f, -0.1f}, 0.75f);
            // White on the bright pills, ink on the pale "no" pill.
            const bool pale = std::string(a.name).find("No") != std::string::npos;
            texts.add(add_text(pill, "Label", {0.18f, 0, -0.05f}, 0.24f,
                               pale ? k_ink : host::Color{1, 1, 1, 1}, 47),
                      a.text);
            x += gap;
        }
        if (d.index == 6) {
            build_color_picker(world, node, hud, texts);
        }
        node.set_active(false);
        control.dialogs[static_cast<std::size_t>(d.index)] = &node;
    }
    return control;
}

} // namespace app::scenes
