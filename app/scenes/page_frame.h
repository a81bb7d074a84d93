#pragma once

// The frame of a screen that the settings dialog opens over another (the language and about
// screens): the paper, the band at the top with its heading and the back button at the left,
// and the four corner pieces. Built inactive under "Screens".

#include "host/color.h"

#include <string>

namespace host {
class Camera;
class Node;
class World;
} // namespace host

namespace app {
class DialogsControl;
class ScreensControl;
class SettingsPage;
} // namespace app

namespace app::scenes {

struct SceneTexts;

inline const host::Color k_page_ink{0.30f, 0.22f, 0.20f, 1};
// World y of the top band's middle, and of its lower edge.
inline constexpr float k_band_middle_y = 4.35f;
inline constexpr float k_band_bottom_y = 3.7f;
// Content lies nearer the camera than the paper, the band's buttons nearer than the band.
inline constexpr float k_band_z = -1.5f;

// A button of interface art with a collider of its size and a press look.
host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, float x, float y, int order, float scale);

// Makes the screen's node with the component, wires the component, and builds the frame.
void build_page_frame(host::World& world, host::Node& node, SettingsPage& page, host::Camera& hud,
                      ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                      int heading);

} // namespace app::scenes
