// The inspiration screen of the main scene: the paper, a line of invitation and the scrolling
// grid of coloured examples below it, the band at the top with the settings and back buttons,
// and the tab bar with the library, my-works and inspiration tabs.

#include "app/scenes/list_screen_parts.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/inspiration_screen.h"
#include "screens/library_grid.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"

#include <string>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
// The holder's top: room above the first row for the line of invitation.
constexpr float k_holder_y = 3.9f;
constexpr float k_box_half = 1.25f;
constexpr int k_heading_text = 5;
constexpr int k_invitation_text = 100;

} // namespace

host::Node& build_inspiration(host::World& world, host::Node& screens, host::Camera& hud,
                              ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts) {
    host::Node& node = screens.add_child("InspirationScreen");
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
    auto& screen = node.add_component<InspirationScreen>();
    screen.HudCamera = &hud;
    screen.dialogCon = &dialogs;
    screen.screenControl = &control;

    host::Node& content = node.add_child("Content");
    content.layer = k_layer_ui;
    // The line sits between the band and the first row of boxes.
    const float first_row_top = k_holder_y + library_grid::k_first_y + k_box_half;
    auto& invitation = add_text(content, "Invitation",
                                {0, (k_list_top_band + first_row_top) / 2, 0}, 0.27f, k_ink, 2);
    fit_in_room(invitation, edges_box(-2.6f, first_row_top + 0.02f, 2.6f, k_list_top_band - 0.02f),
                2);
    texts.add(invitation, k_invitation_text);
    host::Node& holder = content.add_child("sliderHolder");
    holder.layer = k_layer_ui;
    holder.local_position = {0, k_holder_y, 0};
    screen.sliderHolder = &holder;
    for (int n = 0; n < KonstanteZaMenjanje::brojSlika; ++n) {
        screen.boxElement.push_back(&add_picture_box(
            world, holder, std::string(InspirationScreen::k_box_prefix) + std::to_string(n)));
    }
    auto& scroll = node.add_component<ScrollView>();
    scroll.content = &content;
    scroll.camera = &hud;
    scroll.view_top = k_list_top_band;
    scroll.view_bottom = k_list_bottom_band;
    screen.rectScroll = &scroll;

    const ListTab tabs[] = {{"LibraryButton", "UI/tabs/library", 3, -1.8f},
                            {"MyWorksButton", "UI/tabs/my_works", 4, 0},
                            {"InspirationButton", "UI/tabs/inspiration", 5, 1.8f}};
    const ListFrame frame =
        add_list_frame(world, node, texts, k_heading_text, 0, 2.6f, tabs, 0.72f, 0.14f);
    host::Node& top = *frame.top;
    screen.settingsButton = &add_art_button(world, top, "SettingsButton", "UI/buttons/settings",
                                            {-2.2f, frame.top_y, 0}, 22, 0.62f);
    screen.backButton = &add_art_button(world, top, "BackButton", "UI/buttons/back",
                                        {2.25f, frame.top_y, 0}, 22, 0.62f);
    screen.buttons = frame.tabs;

    add_corner_pieces(world, node, screen, frame.top_y, frame.bar_y, k_list_band_z - 0.1f);
    node.set_active(false);
    return node;
}

} // namespace app::scenes
