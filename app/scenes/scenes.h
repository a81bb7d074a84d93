#pragma once

#include "screens/panel_screen.h"

namespace host {
class Camera;
class Node;
class World;
} // namespace host

namespace app {
class DialogsControl;
class PaintScreen;
class ScreensControl;
} // namespace app

namespace app::scenes {

struct SceneTexts;

// Draw layers: the background and the picture band are drawn by their own cameras, the
// interface by the interface camera.
inline constexpr int k_layer_background = 0;
inline constexpr int k_layer_ui = 5;
inline constexpr int k_layer_picture = 8;

// Registers every scene of the app: "start_scene", "loading_scene" and "main_scene".
void register_scenes(host::World& world);

void build_main_scene(host::World& world, host::Node& root);
// Parts of the main scene.
PaintScreen& build_paint_screen(host::World& world, host::Node& screens, host::Camera& main_cam,
                                host::Camera& hud, SceneTexts& texts);
DialogsControl& build_dialogs(host::World& world, host::Node& root, host::Camera& hud,
                              SceneTexts& texts);
// The screen switcher on the node "Screens", and the screens beside the paint screen.
ScreensControl& build_screens(host::World& world, host::Node& screens, PaintScreen& paint,
                              DialogsControl& dialogs, SceneTexts& texts);
// The library screen (screen 0) under "Screens".
host::Node& build_library(host::World& world, host::Node& screens, host::Camera& hud,
                          ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts);
// A screen whose own behaviour is still to come (PanelScreen): a paper background, a heading,
// an optional line below it and, unless it leads nowhere, a back button. Built inactive.
struct PanelLook {
    const char* name;
    int heading;  // text entry of the heading
    int subtitle; // text entry of a line below it, or -1
    PanelScreen::Back back;
};
host::Node& build_panel(host::World& world, host::Node& screens, host::Camera& hud,
                        ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                        const PanelLook& look);

// The my-works screen (screen 1), the language screen (screen 5) and the about screen
// (screen 9) under "Screens", each inactive.
host::Node& build_my_works(host::World& world, host::Node& screens, host::Camera& hud,
                           ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts);
// The inspiration screen (screen 2) under "Screens", inactive.
host::Node& build_inspiration(host::World& world, host::Node& screens, host::Camera& hud,
                              ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts);
host::Node& build_language_screen(host::World& world, host::Node& screens, host::Camera& hud,
                                  ScreensControl& control, DialogsControl& dialogs,
                                  SceneTexts& texts);
host::Node& build_about_screen(host::World& world, host::Node& screens, host::Camera& hud,
                               ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts);
// The photo-effects screen (screen 11) under "Screens", inactive.
host::Node& build_photo_filters(host::World& world, host::Node& screens, host::Camera& hud,
                                ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                                PaintScreen& paint);
// The share screen (screen 4) under "Screens", inactive.
host::Node& build_share_screen(host::World& world, host::Node& screens, host::Camera& hud,
                               ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts);
void build_start_scene(host::World& world, host::Node& root);
void build_loading_scene(host::World& world, host::Node& root);

} // namespace app::scenes
