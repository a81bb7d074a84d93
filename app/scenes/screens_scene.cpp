// The screen switcher of the main scene and the screens it shows, by index. Each screen with
// behaviour of its own is built on its own; the subscribe panel is a plain panel: a paper
// background, a heading and a line below it, and a way back to the screen it was opened over.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "screens/panel_screen.h"
#include "screens/screens_control.h"
#include "screens/tutorial_panel.h"

#include <cstddef>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
// Indexes 0 to 11; 7 and 8 stay empty.
constexpr std::size_t k_screen_count = index(Screen::photo_effects) + 1;
const host::Color k_panel{0.96f, 0.94f, 0.90f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};

using Back = PanelScreen::Back;

struct Panel {
    Screen screen;
    const char* name;
    int heading;  // text entry of the heading
    int subtitle; // text entry of a line below it, or -1
    Back back;
};

// Text entries of the panels.
constexpr int k_subscribe_heading = 25;   // SUBSCRIBE
constexpr int k_nothing_to_buy = 143;     // every picture and colour is free
constexpr int k_tutorial_heading = 101;   // HOW TO COLOR
constexpr int k_tutorial_gestures = 102;  // tap to fill, pinch to zoom ...
constexpr int k_tutorial_next_time = 141; // plays on the next picture opened
constexpr int k_tutorial_start_now = 142; // START NOW

// Indexes 7 and 8 stay empty: nothing opens them. The panels opened over another screen lead
// back to it.
const Panel k_panels[] = {
    {Screen::subscribe, "SubscribePanel", k_subscribe_heading, k_nothing_to_buy, Back::LastScreen},
};

// A panel's page: the paper, the heading, a line below it when `subtitle` is an entry, and a
// back button when `back_button` is set. Inactive, on the interface layer.
host::Node& add_panel_page(host::World& world, host::Node& screens, SceneTexts& texts,
                           const char* name, int heading, int subtitle, bool back_button) {
    host::Node& node = screens.add_child(name);
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
    // Wide enough to cover the interface camera's view at every aspect ratio.
    add_sprite(node, "Background", {0, 0, 0}, {12, 10}, k_panel, k_layer_ui, -10);
    auto& title = add_text(node, "Heading", {0, 4.2f, 0}, 0.45f, k_ink, 2);
    // Clear of the back button at the left, as far from the middle on the right.
    fit_in_room(title, edges_box(-1.85f, 3.7f, 1.85f, 4.9f), 1, {"BackButton"});
    texts.add(title, heading);
    if (subtitle >= 0) {
        auto& line = add_text(node, "Subtitle", {0, 0, 0}, 0.32f, k_ink, 2);
        fit_in_room(line, edges_box(-2.6f, -1.5f, 2.6f, 1.5f), 3);
        texts.add(line, subtitle);
    }
    if (back_button) {
        auto& button = add_art(world, node, "BackButton", "UI/buttons/back", {-2.2f, 4.66f, -0.1f},
                               k_layer_ui, 5, 0.62f);
        button.node().add_component<host::BoxCollider>().size = {button.size.x, button.size.y, 0};
        add_press_look(button.node(), 0.88f);
    }
    node.set_active(false);
    return node;
}

// The tutorial panel (screen 10): what the gestures are, that the tutorial plays again on the
// next picture opened, and a button that opens one at once.
host::Node& build_tutorial_panel(host::World& world, host::Node& screens, host::Camera& hud,
                                 ScreensControl& control, DialogsControl& dialogs,
                                 SceneTexts& texts, PaintScreen& paint) {
    host::Node& node =
        add_panel_page(world, screens, texts, "TutorialPanel", k_tutorial_heading, -1, true);
    auto& gestures = add_text(node, "Gestures", {0, 1.9f, 0}, 0.32f, k_ink, 2);
    fit_in_room(gestures, edges_box(-2.6f, 1.15f, 2.6f, 3.65f), 2);
    texts.add(gestures, k_tutorial_gestures);
    auto& next = add_text(node, "NextPicture", {0, 0.5f, 0}, 0.3f, k_ink, 2);
    fit_in_room(next, edges_box(-2.6f, -0.45f, 2.6f, 1.12f), 2);
    texts.add(next, k_tutorial_next_time);
    auto& start = add_art(world, node, "StartTutorialButton", "UI/pills/start_coloring",
                          {0, -1.0f, -0.1f}, k_layer_ui, 3, 1.2f);
    start.node().add_component<host::BoxCollider>().size = {start.size.x, start.size.y, 0};
    add_press_look(start.node(), 0.92f);
    // Ink, as on every pill.
    add_pill_label(start.node(), texts, k_tutorial_start_now, 0.24f, k_ink, 4);
    auto& panel = node.add_component<TutorialPanel>();
    panel.HudCamera = &hud;
    panel.dialogCon = &dialogs;
    panel.screenControl = &control;
    panel.paintScreen = &paint;
    return node;
}

} // namespace

host::Node& build_panel(host::World& world, host::Node& screens, host::Camera& hud,
                        ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                        const PanelLook& look) {
    host::Node& node = add_panel_page(world, screens, texts, look.name, look.heading, look.subtitle,
                                      look.back != Back::None);
    auto& panel = node.add_component<PanelScreen>(look.back);
    panel.HudCamera = &hud;
    panel.dialogCon = &dialogs;
    panel.screenControl = &control;
    return node;
}

ScreensControl& build_screens(host::World& world, host::Node& screens, PaintScreen& paint,
                              DialogsControl& dialogs, SceneTexts& texts) {
    auto& control = screens.add_component<ScreensControl>();
    control.dialogCon = &dialogs;
    control.paintControl = paint.paintControl;
    control.paintLayout = &paint;
    control.screens.assign(k_screen_count, nullptr);
    auto slot = [&control](Screen screen) -> host::Node*& {
        return control.screens[static_cast<std::size_t>(index(screen))];
    };
    slot(Screen::paint) = &paint.node();
    paint.screenControl = &control;

    host::Camera& hud = *paint.HudCamera;
    slot(Screen::library) = &build_library(world, screens, hud, control, dialogs, texts);
    slot(Screen::my_works) = &build_my_works(world, screens, hud, control, dialogs, texts);
    slot(Screen::inspiration) = &build_inspiration(world, screens, hud, control, dialogs, texts);
    slot(Screen::language) = &build_language_screen(world, screens, hud, control, dialogs, texts);
    slot(Screen::about) = &build_about_screen(world, screens, hud, control, dialogs, texts);
    slot(Screen::share) = &build_share_screen(world, screens, hud, control, dialogs, texts);
    slot(Screen::photo_effects) =
        &build_photo_filters(world, screens, hud, control, dialogs, texts, paint);
    slot(Screen::tutorial) =
        &build_tutorial_panel(world, screens, hud, control, dialogs, texts, paint);
    for (const Panel& p : k_panels) {
        host::Node& node = build_panel(world, screens, hud, control, dialogs, texts,
                                       {p.name, p.heading, p.subtitle, p.back});
        if (auto* panel = node.get_component<PanelScreen>()) {
            panel->paintControl = paint.paintControl;
        }
        slot(p.screen) = &node;
    }
    return control;
}

} // namespace app::scenes
