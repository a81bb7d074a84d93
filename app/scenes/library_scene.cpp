// The library screen of the main scene: the paper, the scrolling grid of picture boxes, the
// band at the top with the back, settings and store buttons, and the tab bar at the bottom.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/library_grid.h"
#include "screens/library_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"

#include <string>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_band{0.93f, 0.89f, 0.84f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
// The bands lie nearer to the camera than the list, so a press on them never reaches a box,
// and draw over the boxes that scroll beneath them.
constexpr float k_band_z = -1.5f;
constexpr float k_top_band = 3.8f;     // the list shows below this world y
constexpr float k_bottom_band = -3.9f; // and above this one
constexpr float k_thumb_side = 2.3f;

host::Node& add_collider_art(host::World& world, host::Node& parent, const std::string& name,
                             const std::string& art, host::Vec3 at, int order, float scale) {
    auto& sprite = add_art(world, parent, name, art, at, k_layer_ui, order, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    add_press_look(sprite.node(), 0.9f);
    return sprite.node();
}

host::Node& add_box(host::World& world, host::Node& holder, int n) {
    host::Node& box = holder.add_child("PaintsBoxes" + std::to_string(n));
    box.layer = k_layer_ui;
    box.add_component<host::BoxCollider>().size = {2.5f, 2.5f, 0};
    // Children: 0 the card, 1 the paper under the picture, 2 the thumbnail.
    add_art(world, box, "Card", "UI/frames/library_box", {0, 0, 0.02f}, k_layer_ui, 1, 0.98f);
    add_sprite(box, "Paper", {0, 0, 0.01f}, {k_thumb_side, k_thumb_side}, {1, 1, 1, 1}, k_layer_ui,
               2);
    add_sprite(box, "Thumb", {0, 0, 0}, {k_thumb_side, k_thumb_side}, {1, 1, 1, 1}, k_layer_ui, 3);
    add_press_look(box, 0.96f);
    return box;
}

} // namespace

host::Node& build_library(host::World& world, host::Node& screens, host::Camera& hud,
                          ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts) {
    host::Node& node = screens.add_child("LibraryScreen");
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
    add_sprite(node, "Background", {0, 0, 0}, {12, 10}, k_paper, k_layer_ui, -10);

    auto& screen = node.add_component<LibraryScreen>();
    screen.HudCamera = &hud;
    screen.dialogCon = &dialogs;
    screen.screenControl = &control;

    host::Node& content = node.add_child("Content");
    content.layer = k_layer_ui;
    host::Node& holder = content.add_child("sliderHolder");
    holder.layer = k_layer_ui;
    holder.local_position = {0, 5, 0};
    screen.sliderHolder = &holder;
    for (int n = 0; n < KonstanteZaMenjanje::brojSlika; ++n) {
        screen.boxElement.push_back(&add_box(world, holder, n));
    }
    auto& scroll = node.add_component<ScrollView>();
    scroll.content = &content;
    scroll.camera = &hud;
    scroll.view_top = 5;
    scroll.view_bottom = k_bottom_band;
    scroll.limit = library_grid::scroll_limit(KonstanteZaMenjanje::brojSlika, 5 - k_bottom_band);
    screen.rectScroll = &scroll;

    // The top band: settings at the left (placed again when shown), the heading, the store
    // and back (quit) at the right.
    host::Node& top = node.add_child("TopBand");
    top.layer = k_layer_ui;
    top.local_position = {0, 0, k_band_z};
    const float band_h = 5 - k_top_band + 0.1f;
    auto& top_strip = add_sprite(top, "TopStrip", {0, 5 - band_h / 2, 0.05f}, {12, band_h}, k_band,
                                 k_layer_ui, 20);
    top_strip.node().add_component<host::BoxCollider>().size = {12, band_h, 0};
    const float top_y = 5 - band_h / 2;
    add_collider_art(world, top, "BackButton", "UI/buttons/back", {2.3f, top_y, 0}, 22, 0.62f);
    screen.settingsButton = &add_collider_art(world, top, "SettingsButton", "UI/buttons/settings",
                                              {1.5f, top_y, 0}, 22, 0.62f);
    add_collider_art(world, top, "MoreGamesButton", "UI/buttons/more_apps", {1.5f, top_y, 0}, 22,
                     0.62f);
    texts.add(add_text(top, "Heading", {0, top_y, -0.02f}, 0.42f, k_ink, 23), 3);

    // The tab bar: the library tab and the my-works tab, each with its marker as child 1.
    host::Node& bottom = node.add_child("TabBar");
    bottom.layer = k_layer_ui;
    bottom.local_position = {0, 0, k_band_z};
    const float bar_h = k_bottom_band + 5;
    // Plain paper under the strip's art, whose edges are soft, so no box shows below it.
    add_sprite(bottom, "BarPaper", {0, -5 + bar_h / 2 - 1, 0.06f}, {12, bar_h + 2}, k_band,
               k_layer_ui, 19);
    auto& bar = add_art(world, bottom, "Bar", "UI/tabs/bar", {0, -5 + bar_h / 2, 0.05f}, k_layer_ui,
                        20, 0.5f);
    bar.node().add_component<host::BoxCollider>().size = {12, bar_h, 0};
    bar.size.x = 12;
    bar.size.y = bar_h;
    struct Tab {
        const char* name;
        const char* art;
        int text;
        float x;
    };
    const Tab tabs[] = {{"LibraryButton", "UI/tabs/library", 3, -1.2f},
                        {"MyWorksButton", "UI/tabs/my_works", 4, 1.2f}};
    for (const Tab& t : tabs) {
        host::Node& tab =
            add_collider_art(world, bottom, t.name, t.art, {t.x, -5 + bar_h / 2, 0}, 22, 0.8f);
        texts.add(add_text(tab, "Label", {0.3f, 0, -0.02f}, 0.17f, k_ink, 24), t.text);
        // Child 0 is the label, child 1 the selection marker.
        auto& marker =
            add_art(world, tab, "Marker", "UI/tabs/marker", {0, 0, 0.01f}, k_layer_ui, 21, 0.8f);
        marker.node().set_active(false);
        screen.buttons.push_back(&tab);
    }
    node.set_active(false);
    return node;
}

} // namespace app::scenes
