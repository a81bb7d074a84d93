#pragma once

// The frame the two list screens (the library and my works) share: the paper, the band at the
// top with its heading, and the tab bar at the bottom with one tab per screen. Both bands lie
// nearer to the camera than the list, so presses on them never reach an item, and they draw
// over the items that scroll beneath them.

#include "app/scenes/scene_parts.h"

#include <span>
#include <string>
#include <vector>

namespace host {
class Node;
class World;
} // namespace host

namespace app {
struct CornerPieces;
}

namespace app::scenes {

inline constexpr float k_list_band_z = -1.5f;
inline constexpr float k_list_top_band = 3.8f;     // the list shows below this world y
inline constexpr float k_list_bottom_band = -3.9f; // and above this one

// Interface art with a collider of its size and a press look: a button.
host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, host::Vec3 at, int order, float scale);

// The names of the buttons that bands and bars carry, which their texts leave clear.
[[nodiscard]] const std::vector<std::string>& band_buttons();

// A picture's box in a two-column list (the library, inspiration), named `name`, with a
// collider of its size and a press look. Children: 0 the card, 1 the paper under the picture,
// 2 the picture's sprite (its texture is the screen's to set).
host::Node& add_picture_box(host::World& world, host::Node& holder, const std::string& name);

// A screen's node under "Screens", where the interface camera looks, with the paper over the
// whole view.
host::Node& add_screen_node(host::Node& screens, const std::string& name);

// The band across the top of a screen, with its heading (text entry `heading`) in the middle;
// the buttons at its ends are the caller's. Returns the band's node.
host::Node& add_heading_band(host::Node& screen, SceneTexts& texts, int heading, float char_size);
inline constexpr float k_heading_band_y = 4.35f; // the band's middle, in world y

// The four corner pieces at the ends of the top band (`top_y`) and the bottom one
// (`bottom_y`). Each node sits on the screen's edge (the screen places it there) and its
// picture lies just inside.
void add_corner_pieces(host::World& world, host::Node& screen, CornerPieces& corners, float top_y,
                       float bottom_y, float z);

struct ListTab {
    const char* name;
    const char* art;
    int text; // text entry of its label
    float x;
};

struct ListFrame {
    host::Node* top = nullptr; // the top band, for the screen's own buttons
    float top_y = 0;           // the middle of the top band
    float bar_y = 0;           // the middle of the tab bar
    // The tabs in the given order; child 0 of each is its label, child 1 its marker.
    std::vector<host::Node*> tabs;
};

// The paper over the whole view, the top band with the heading (text entry `heading`, at most
// `heading_room` wide), and the tab bar with `tabs` at `tab_scale` of their drawn size.
ListFrame add_list_frame(host::World& world, host::Node& screen, SceneTexts& texts, int heading,
                         float heading_x, float heading_room, std::span<const ListTab> tabs,
                         float tab_scale, float label_size);

} // namespace app::scenes
