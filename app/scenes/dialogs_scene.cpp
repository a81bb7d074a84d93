// The dialogs of the main scene, over the screens: each a node with its component, a backdrop
// that keeps touches from the screen beneath, a panel, its texts and its buttons.

#include "app/scenes/color_picker_scene.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/are_you_sure_dialog.h"
#include "dialogs/are_you_sure_dialog_reset_colors.h"
#include "dialogs/continue_progress_dialog.h"
#include "dialogs/dialogs_control.h"
#include "dialogs/low_memo_dialog.h"
#include "dialogs/quit_dialog.h"
#include "dialogs/rate_dialog2.h"
#include "dialogs/settings_dialog.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/language_table.h"
#include "paint_screen/color_picker_dialog.h"

#include <algorithm>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
// Dialogs lie nearer to the interface camera than every screen, so their nodes are hit first.
constexpr float k_dialog_z = -5;
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
// A switch's "on" state: a green deep enough to read on the entry's cream face.
const host::Color k_on{0.20f, 0.45f, 0.25f, 1};
// The panels are drawn at this share of their art's size.
constexpr float k_panel_scale = 0.95f;

// The panels' coloured band, and the answer pills (drawn at their own scale).
constexpr float k_band_pixels = 170;
constexpr float k_pill_pixels = 150;
constexpr float k_pill_scale = 0.82f;

// A length of the panel art, in pixels, as world units at the panels' scale.
constexpr float art(float pixels) {
    return pixels * k_panel_scale / k_art_pixels_per_unit;
}

host::Node& add_pill(host::World& world, host::Node& parent, const std::string& name,
                     const std::string& art_path, host::Vec3 at, float scale) {
    auto& sprite = add_art(world, parent, name, art_path, at, k_layer_ui, 45, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    add_press_look(sprite.node(), 0.9f);
    return sprite.node();
}

// A panel picture that takes the presses meant for it, so they do not reach the backdrop.
host::SpriteRenderer& add_panel(host::World& world, host::Node& node, const std::string& name,
                                const std::string& art_path, host::Vec3 at, float scale) {
    auto& panel = add_art(world, node, name, art_path, at, k_layer_ui, 41, scale);
    panel.node().add_component<host::BoxCollider>().size = {panel.size.x, panel.size.y, 0};
    return panel;
}

// A dialog's node under the switcher, with its component wired and a backdrop that dims the
// screen and takes every touch the panel does not. Tall enough for a dialog moved up or down.
template <typename T>
T& add_dialog(host::Node& holder, const char* name, DialogsControl& control, host::Camera& hud) {
    host::Node& node = holder.add_child(name);
    node.local_position = {k_ui_x, 0, k_dialog_z};
    node.layer = k_layer_ui;
    auto& component = node.add_component<T>();
    component.dialogCon = &control;
    component.HudCamera = &hud;
    auto& block = add_sprite(node, "Block", {0, 0, 0.5f}, {8, 24}, {0.12f, 0.1f, 0.14f, 0.55f},
                             k_layer_ui, 40);
    block.node().add_component<host::BoxCollider>().size = {8, 24, 0};
    return component;
}

struct DialogArt {
    Dialog dialog;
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
    // How far the heading sits below the panel's top, at the plain panel size; a panel whose
    // band carries a picture has its heading below the band.
    float heading_drop = 0.45f;
};

TouchButtons& add_component(const DialogArt& d, host::Node& holder, DialogsControl& control,
                            host::Camera& hud) {
    switch (d.dialog) {
    case Dialog::start_over:
        return add_dialog<AreYouSureDialog>(holder, d.name, control, hud);
    case Dialog::rate:
        return add_dialog<RateDialog2>(holder, d.name, control, hud);
    case Dialog::low_storage:
        return add_dialog<LowMemoDialog>(holder, d.name, control, hud);
    case Dialog::color_picker:
        return add_dialog<ColorPickerDialog>(holder, d.name, control, hud);
    case Dialog::quit:
        return add_dialog<QuitDialog>(holder, d.name, control, hud);
    case Dialog::clear_my_palette:
        return add_dialog<AreYouSureDialogResetColors>(holder, d.name, control, hud);
    case Dialog::continue_or_start_over:
        return add_dialog<ContinueProgressDialog>(holder, d.name, control, hud);
    default:
        return add_dialog<PlainDialog>(holder, d.name, control, hud);
    }
}

// One dialog of a heading, a message, answer pills and a close button on one panel.
host::Node& build_answer_dialog(host::World& world, host::Node& holder, DialogsControl& control,
                                host::Camera& hud, SceneTexts& texts, const DialogArt& d) {
    host::Node& node = add_component(d, holder, control, hud).node();
    // The panel: a heading in its coloured band, the message in the middle of its body,
    // the answers along the bottom and the close button in the top corner.
    const float panel_scale = d.dialog == Dialog::color_picker ? 0.6f : k_panel_scale;
    auto& panel = add_panel(world, node, "panel", d.panel, {0, 0.2f, 0.2f}, panel_scale);
    const float top = 0.2f + panel.size.y / 2;
    const float bottom = 0.2f - panel.size.y / 2;
    // Heading and close button keep their place in the panel's band at every panel size.
    const float band = panel_scale / k_panel_scale;
    // The close button in the band's corner; the heading keeps clear of it on both sides.
    const float close_scale = 0.75f * band;
    const host::Vec3 close_at{panel.size.x / 2 - 0.4f * band, top - 0.4f * band, -0.1f};
    const float close_half = 120 * close_scale / k_art_pixels_per_unit / 2;
    const float heading_half = close_at.x - close_half - 0.06f;
    if (d.title >= 0) {
        const float heading_y = top - d.heading_drop * band;
        auto& heading = add_text(node, "Heading", {0, heading_y, 0}, 0.34f * band, k_ink, 46);
        fit_in_room(heading,
                    edges_box(-heading_half, heading_y - 0.3f * band, heading_half,
                              heading_y + 0.3f * band),
                    1, {d.close});
        texts.add(heading, d.title);
    }
    // The message is centred between the band (or a heading under it) and the answers (or the
    // panel's foot), small enough for its three lines to fit.
    const float answers_y = bottom + 0.75f;
    if (d.message >= 0) {
        const float below = d.answers.empty() ? bottom
                                              : answers_y + k_pill_pixels * k_pill_scale /
                                                                k_art_pixels_per_unit / 2;
        const float above =
            std::min(top - art(k_band_pixels) * band, top - (d.heading_drop + 0.25f) * band);
        const float message_y = (above + below) / 2;
        auto& message = add_text(node, "Message", {0, message_y, 0}, 0.22f, k_ink, 46);
        // Inside the card's edge, between the band and the answers.
        const float inner_half = panel.size.x / 2 - 60 * panel_scale / k_art_pixels_per_unit;
        fit_in_room(message, edges_box(-inner_half, below + 0.04f, inner_half, above), 3);
        texts.add(message, d.message);
        if (auto* rate = node.get_component<RateDialog2>()) {
            rate->rateText = &message;
        }
    }
    add_pill(world, node, d.close, "UI/buttons/close", close_at, close_scale);
    const float gap = 2.02f;
    float x = -gap * static_cast<float>(d.answers.size() - 1) / 2;
    for (const DialogArt::Answer& a : d.answers) {
        host::Node& pill =
            add_pill(world, node, a.name, a.art, {x, answers_y, -0.1f}, k_pill_scale);
        // Right of the pill's icon, on two lines where the words are long; ink, which every
        // pill's face is light enough to carry.
        add_pill_label(pill, texts, a.text, 0.19f, k_ink);
        x += gap;
    }
    if (d.dialog == Dialog::color_picker) {
        build_color_picker(world, node, hud, texts);
    }
    node.set_active(false);
    return node;
}

// ---- the settings dialog
//
// The panel's top edge is the dialog's origin, so the heading, the close button and the
// entries keep their places whichever background shows; the dialog moves so that the panel it
// shows is centred on the screen.

constexpr int k_settings_backgrounds = 8;
// The settings panels: the band, then 170 pixels per entry, then the foot.
constexpr float k_entry_pixels = 170;
constexpr float k_foot_pixels = 150;
// The first entry's centre below the top.
constexpr float k_first_entry_pixels = 262;

// The entries by slot: name, icon, label entry. Slot 1 stays empty.
struct Entry {
    int slot;
    const char* name;
    const char* icon; // none for the music entry, whose icon follows the switch
    int text;
};
constexpr int k_music_slot = 4;
constexpr int k_language_slot = 6;
constexpr int k_usage_data_slot = 7;
constexpr int k_reminders_slot = 8;
constexpr Entry k_entries[] = {
    {0, "RateButton", "UI/settings/rate", 22},
    {2, "MoreGamesButton", "UI/settings/more_apps", 15},
    {3, "CreditsButton", "UI/settings/credits", 24},
    {4, "MusicButton", nullptr, 21},
    {5, "TutorialButton", "UI/settings/tutorial", 23},
    {6, "LanguageButton", "UI/settings/language", 7},
    {7, "UsageDataButton", "UI/settings/usage_data", 140},
    {8, "RemindersButton", "UI/settings/reminders", 147},
};

// Places within an entry (row art of 760 x 150 pixels, centred), as pixels of the art.
constexpr float k_icon_x = -292;
constexpr float k_icon_y = 8;
constexpr float k_label_x = -205;
constexpr float k_extra_x = 270; // the switch state or the flag at the entry's right end
// The row's face for its texts, as pixels from the art's centre.
constexpr float k_row_right = 338;
constexpr float k_row_top = -60;
constexpr float k_row_bottom = 52;
// Where the label of an entry with a switch state or a flag at its right end stops.
constexpr float k_label_right_with_extra = 212;

// A box of the row art, in pixels from its centre (y down), in the entry's local units.
host::LocalBox row_box(float left, float right, float top, float bottom) {
    return edges_box(art(left), -art(bottom), art(right), -art(top));
}

host::Node& add_entry_icon(host::World& world, host::Node& entry, const std::string& name,
                           const std::string& icon) {
    return add_art(world, entry, name, icon, {art(k_icon_x), art(k_icon_y), -0.05f}, k_layer_ui, 47,
                   0.75f)
        .node();
}

host::TextLabel& add_entry_label(host::Node& entry, const std::string& name, float y,
                                 float char_size, host::Color color, int order) {
    auto& label = add_text(entry, name, {art(k_label_x), y, -0.05f}, char_size, color, order);
    label.align = host::TextAlign::Left;
    return label;
}

// A switch entry's two looks, on and off: the switch state at the entry's right end and, when
// given, an icon of its own for each look.
void build_switch_looks(host::World& world, host::Node& entry, SceneTexts& texts,
                        const char* const (&names)[2], const char* const (&icons)[2],
                        std::array<host::Node*, 2>& looks) {
    for (int i = 0; i < 2; ++i) {
        host::Node& look = entry.add_child(names[i]);
        if (icons[i]) {
            add_entry_icon(world, look, "Icon", icons[i]);
        }
        auto& state = add_text(look, "State", {art(k_extra_x + 60), 0, -0.05f}, 0.22f,
                               i == 0 ? k_on : k_ink, 48);
        state.align = host::TextAlign::Right;
        fit_in_room(state, row_box(k_extra_x - 80, k_row_right, k_row_top, k_row_bottom))
            .holder_up = 2;
        texts.add(state, i == 0 ? 27 : 28);
        looks[static_cast<std::size_t>(i)] = &look;
    }
}

// The language entry's second line, the current language's name over its shadow, and the
// flags, one per language, of which the dialog shows the current one.
void build_language_looks(host::World& world, host::Node& entry, SettingsDialog& dialog) {
    const float y = -art(28);
    const host::LocalBox lower = row_box(k_label_x - 4, k_label_right_with_extra, 2, k_row_bottom);
    dialog.imeJezika1 =
        &add_entry_label(entry, "LanguageNameShadow", y, 0.18f, {1, 1, 1, 0.9f}, 47);
    const host::Vec3 shadow{0.012f, -0.012f, 0};
    dialog.imeJezika1->node().local_position = dialog.imeJezika1->node().local_position + shadow;
    fit_in_room(*dialog.imeJezika1,
                {{lower.center.x + shadow.x, lower.center.y + shadow.y}, lower.size});
    dialog.imeJezika =
        &add_entry_label(entry, "LanguageName", y, 0.18f, host::Color{0.45f, 0.36f, 0.62f, 1}, 48);
    fit_in_room(*dialog.imeJezika, lower, 1, {"Label", "Flag*"});
    for (std::string_view name : k_language_names) {
        auto& flag =
            add_art(world, entry, "Flag" + std::string(name), "UI/flags/" + std::string(name),
                    {art(k_extra_x), art(4), -0.05f}, k_layer_ui, 47, 0.38f);
        dialog.flags.push_back(&flag.node());
    }
}

host::Node& build_settings_dialog(host::World& world, host::Node& holder, DialogsControl& control,
                                  host::Camera& hud, SceneTexts& texts) {
    auto& dialog = add_dialog<SettingsDialog>(holder, "SettingsDialog", control, hud);
    host::Node& node = dialog.node();
    for (int n = 1; n <= k_settings_backgrounds; ++n) {
        const float height = art(k_band_pixels + k_foot_pixels + k_entry_pixels * n);
        auto& background = add_panel(world, node, "SettingsBackground" + std::to_string(n),
                                     "UI/dialogs/settings_" + std::to_string(n),
                                     {0, -height / 2, 0.2f}, k_panel_scale);
        background.node().set_active(false);
        dialog.backgrounds.push_back(&background.node());
        // A little above the middle, as the other dialogs sit.
        dialog.holderPositions.push_back({k_ui_x, height / 2 + 0.2f, k_dialog_z});
        dialog.pozBut.push_back({0, -art(k_first_entry_pixels + k_entry_pixels * (n - 1)), -0.1f});
    }
    const float half_width = art(920) / 2;
    const float band_middle = -art(92);
    // The heading sits right of the middle, clear of the two buttons at the band's left.
    auto& heading = add_text(node, "Heading", {0.25f, band_middle, 0}, 0.3f, k_ink, 46);
    fit_in_room(heading, edges_box(-1.04f, band_middle - 0.3f, 1.56f, band_middle + 0.3f), 1,
                {"CloseButton", "SubscribeButton", "ResetColorsButton"});
    texts.add(heading, 6);
    add_pill(world, node, "CloseButton", "UI/buttons/close", {half_width - 0.4f, -0.4f, -0.1f},
             0.75f);
    // The crown leads to the subscriptions, which only a store that sells inside the app has;
    // elsewhere it is not shown and the reset button takes its place.
    host::AppStore* store = world.platform().app_store;
    const bool subscriptions = store && store->sells_in_app();
    host::Node& subscribe = add_pill(world, node, "SubscribeButton", "UI/settings/subscribe",
                                     {-half_width + 0.45f, band_middle, -0.1f}, 0.6f);
    subscribe.set_active(subscriptions);
    add_pill(world, node, "ResetColorsButton", "UI/settings/reset_colours",
             {-half_width + (subscriptions ? 0.98f : 0.45f), band_middle, -0.1f}, 0.6f);

    dialog.buttons.assign(9, nullptr);
    for (const Entry& e : k_entries) {
        host::Node& entry =
            add_pill(world, node, e.name, "UI/settings/row", {0, 0, -0.1f}, k_panel_scale);
        const bool language = e.slot == k_language_slot;
        const bool extra = language || e.slot == k_music_slot || e.slot == k_usage_data_slot;
        auto& label = add_entry_label(entry, "Label", language ? art(30) : 0, 0.26f, k_ink, 48);
        // Right of the icon, up to the switch state or the flag; the language's name takes the
        // lower half of its row.
        fit_in_room(label,
                    row_box(k_label_x - 4, extra ? k_label_right_with_extra : k_row_right,
                            k_row_top, language ? -6 : k_row_bottom),
                    1,
                    {"Icon", "MusicOn", "MusicOff", "UsageDataOn", "UsageDataOff", "Flag*",
                     "LanguageName"});
        texts.add(label, e.text);
        if (e.icon) {
            add_entry_icon(world, entry, "Icon", e.icon);
        }
        if (e.slot == k_music_slot) {
            build_switch_looks(world, entry, texts, {"MusicOn", "MusicOff"},
                               {"UI/settings/music_on", "UI/settings/music_off"},
                               dialog.musicOnOff);
        } else if (e.slot == k_usage_data_slot) {
            build_switch_looks(world, entry, texts, {"UsageDataOn", "UsageDataOff"},
                               {nullptr, nullptr}, dialog.usageOnOff);
        } else if (e.slot == k_reminders_slot) {
            build_switch_looks(world, entry, texts, {"RemindersOn", "RemindersOff"},
                               {nullptr, nullptr}, dialog.remindersOnOff);
        }
        if (language) {
            build_language_looks(world, entry, dialog);
        }
        dialog.buttons[static_cast<std::size_t>(e.slot)] = &entry;
    }
    node.set_active(false);
    return node;
}

} // namespace

DialogsControl& build_dialogs(host::World& world, host::Node& root, host::Camera& hud,
                              SceneTexts& texts) {
    host::Node& holder = root.add_child("DialogsControl");
    auto& control = holder.add_component<DialogsControl>();
    control.dialogs.assign(10, nullptr);
    const std::vector<DialogArt> dialogs = {
        {Dialog::start_over,
         "AreYouSureDialog",
         "UI/dialogs/confirm",
         122,
         29,
         "CloseButton",
         {{"YesButton", "UI/pills/yes", 30}, {"NoButton", "UI/pills/no", 31}}},
        {Dialog::rate,
         "RateDialog2",
         "UI/dialogs/rate",
         98,
         120,
         "CloseButton",
         {{"YesButton", "UI/pills/yes", 44}, {"NoButton", "UI/pills/no", 45}},
         1.25f},
        {Dialog::low_storage,
         "LowMemoDialog",
         "UI/dialogs/notice",
         37,
         38,
         "CloseButton",
         {{"OkButton", "UI/pills/ok", 39}}},
        {Dialog::color_picker,
         "ColorPickerDialog",
         "UI/dialogs/colour_picker",
         57,
         -1,
         "closeDialogButton",
         {}},
        {Dialog::quit,
         "QuitDialog",
         "UI/dialogs/confirm",
         123,
         36,
         "CloseButtonExit",
         {{"YesButtonExit", "UI/pills/yes", 30}, {"NoButtonExit", "UI/pills/no", 31}}},
        {Dialog::clear_my_palette,
         "AreYouSureDialogResetColors",
         "UI/dialogs/confirm",
         124,
         32,
         "CloseButton",
         {{"YesButton", "UI/pills/yes", 30}, {"NoButton", "UI/pills/no", 31}}},
        {Dialog::continue_or_start_over,
         "ContinueProgressDialog",
         "UI/dialogs/continue",
         121,
         33,
         "CloseButtonProgressDialog",
         {{"ContinueProgress", "UI/pills/continue", 34}, {"StartOver", "UI/pills/start_over", 35}}},
    };
    control.dialogs[index(Dialog::settings)] =
        &build_settings_dialog(world, holder, control, hud, texts);
    for (const DialogArt& d : dialogs) {
        control.dialogs[static_cast<std::size_t>(index(d.dialog))] =
            &build_answer_dialog(world, holder, control, hud, texts, d);
    }
    if (host::Node* rate = control.dialogs[index(Dialog::rate)]) {
        rate->get_component<RateDialog2>()->mainCam = root.find_in_children("mainCam");
    }
    return control;
}

} // namespace app::scenes
