#include "app/scenes/page_frame.h"

#include "app/scenes/list_screen_parts.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/settings_page.h"

namespace app::scenes {
namespace {

const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_band{0.93f, 0.89f, 0.84f, 1};
constexpr float k_corner_scale = 0.46f;
constexpr float k_page_width = 40;

// A corner piece: a node that the screen moves to an edge, with the ornament beside it so
// that the ornament's outer corner sits on the edge.
host::Node& add_corner(host::World& world, host::Node& parent, const std::string& name,
                       const std::string& art, float x_sign, float y, float y_sign) {
    host::Node& corner = parent.add_child(name);
    corner.layer = k_layer_ui;
    corner.local_position = {x_sign * 2.8f, y, -0.05f};
    auto& sprite = add_art(world, corner, "Ornament", art, {}, k_layer_ui, -5, k_corner_scale);
    // Set only now because the offset needs the sprite's size. With x_sign -1 and y_sign 1, art of
    // width w and height h moves by +w/2 and -h/2, so its top left corner lands on the node.
    sprite.node().local_position = {-x_sign * sprite.size.x / 2, -y_sign * sprite.size.y / 2, 0};
    return corner;
}

} // namespace

host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, float x, float y, int order, float scale) {
    auto& sprite = add_art(world, parent, name, art, {x, y, 0}, k_layer_ui, order, scale);
    // The collider copies the sprite's size once, so resizing the sprite later leaves the touch
    // area as it was.
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    add_press_look(sprite.node(), 0.9f);
    return sprite.node();
}

void build_page_frame(host::World& world, host::Node& node, SettingsPage& page, host::Camera& hud,
                      ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                      int heading) {
    node.local_position = {100, 0, 2};
    node.layer = k_layer_ui;
    page.HudCamera = &hud;
    page.dialogCon = &dialogs;
    page.screenControl = &control;
    // Wide enough to cover the interface camera's view on a wide window too.
    add_sprite(node, "Background", {0, 0, 0}, {k_page_width, 10}, k_paper, k_layer_ui, -10);

    host::Node& top = node.add_child("TopBand");
    top.layer = k_layer_ui;
    top.local_position = {0, 0, k_band_z};
    const float band_h = 5 - k_band_bottom_y;
    add_sprite(top, "TopStrip", {0, 5 - band_h / 2, 0.05f}, {k_page_width, band_h}, k_band,
               k_layer_ui, 20);
    auto& title = add_text(top, "Heading", {0, k_band_middle_y, -0.02f}, 0.38f, k_page_ink, 23);
    // Between the buttons at the band's ends.
    fit_in_room(title, edges_box(-1.9f, k_band_bottom_y, 1.9f, 5), 1, band_buttons());
    texts.add(title, heading);
    page.settingsButton = &add_art_button(world, top, "BackButton", "UI/buttons/back", -2.25f,
                                          k_band_middle_y, 22, 0.62f);

    // The top pieces hang below the band, the bottom ones stand on the screen's lower edge.
    page.coska_goreLevo = &add_corner(world, node, "CornerTopLeft", "UI/ornaments/corner_top_left",
                                      -1, k_band_bottom_y, 1);
    page.coska_goreDesno = &add_corner(world, node, "CornerTopRight",
                                       "UI/ornaments/corner_top_right", 1, k_band_bottom_y, 1);
    page.coska_doleLevo =
        &add_corner(world, node, "CornerBottomLeft", "UI/ornaments/corner_bottom_left", -1, -5, -1);
    page.coska_doleDesno = &add_corner(world, node, "CornerBottomRight",
                                       "UI/ornaments/corner_bottom_right", 1, -5, -1);
}

} // namespace app::scenes
