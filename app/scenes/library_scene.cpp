// The library screen of the main scene: the paper, the scrolling grid of picture boxes, the
// band at the top with the back, settings and store buttons, and the tab bar at the bottom.

#include "app/scenes/list_screen_parts.h"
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

} // namespace

host::Node& build_library(host::World& world, host::Node& screens, host::Camera& hud,
                          ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts) {
    host::Node& node = screens.add_child("LibraryScreen");
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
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
        screen.boxElement.push_back(
            &add_picture_box(world, holder, "PaintsBoxes" + std::to_string(n)));
    }
    auto& scroll = node.add_component<ScrollView>();
    scroll.content = &content;
    scroll.camera = &hud;
    scroll.view_top = 5;
    scroll.view_bottom = k_list_bottom_band;
    scroll.limit =
        library_grid::scroll_limit(KonstanteZaMenjanje::brojSlika, 5 - k_list_bottom_band);
    screen.rectScroll = &scroll;

    // The top band: settings at the left (placed again when shown), the heading, the store
    // and back (quit) at the right; the tab bar with the library and my-works tabs.
    // Two tabs only: they are drawn large, so that long single words keep their size.
    const ListTab tabs[] = {{"LibraryButton", "UI/tabs/library", 3, -1.3f},
                            {"MyWorksButton", "UI/tabs/my_works", 4, 1.3f}};
    const ListFrame frame = add_list_frame(world, node, texts, 3, 0, 2.2f, tabs, 0.92f, 0.17f);
    host::Node& top = *frame.top;
    add_art_button(world, top, "BackButton", "UI/buttons/back", {2.3f, frame.top_y, 0}, 22, 0.62f);
    screen.settingsButton = &add_art_button(world, top, "SettingsButton", "UI/buttons/settings",
                                            {1.5f, frame.top_y, 0}, 22, 0.62f);
    add_art_button(world, top, "MoreGamesButton", "UI/buttons/more_apps", {1.5f, frame.top_y, 0},
                   22, 0.62f);
    screen.buttons = frame.tabs;
    node.set_active(false);
    return node;
}

} // namespace app::scenes
