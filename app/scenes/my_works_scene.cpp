// The my-works screen of the main scene: the paper, the scrolling grid of work tiles (copies of
// a template), the band at the top with the settings, more-apps and delete buttons, the label
// and button shown when there are no works, and the tab bar with its three tabs.

#include "app/scenes/list_screen_parts.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "fitting/copy_position.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/library_screen.h"
#include "screens/my_works_screen.h"
#include "screens/screens_control.h"
#include "screens/scroll_view.h"

#include <string>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
constexpr float k_cell = 1.8f;
constexpr float k_picture_side = 1.5f;

// The tile every work is a copy of. Children: 0 the paper (seen while the picture is made), 1 an
// empty place kept so that the picture and the cross are children 3 and 4 as the screen
// expects, 2 the frame with its own shadow, laid over the picture, 3 the picture, 4 the delete
// cross (shown in delete mode).
host::Node& add_tile_template(host::World& world, host::Node& parent) {
    host::Node& tile = parent.add_child("myWorsTemplate");
    tile.layer = k_layer_ui;
    tile.add_component<host::BoxCollider>().size = {k_picture_side + 0.1f, k_picture_side + 0.1f,
                                                    0};
    tile.add_component<copyPosition>();
    add_sprite(tile, "Paper", {0, 0, 0.02f}, {k_picture_side, k_picture_side}, {1, 1, 1, 1},
               k_layer_ui, 1);
    tile.add_child("Spare").layer = k_layer_ui;
    add_art(world, tile, "Frame", "UI/frames/work_tile", {0, 0, 0}, k_layer_ui, 3,
            (k_picture_side + 0.16f) * k_art_pixels_per_unit / 500);
    add_sprite(tile, "Picture", {0, 0, 0.01f}, {k_picture_side, k_picture_side}, {1, 1, 1, 1},
               k_layer_ui, 2);
    host::Node& cross = add_art_button(world, tile, "DeleteFromMyWorks", "UI/frames/delete_badge",
                                       {0.68f, 0.68f, -0.05f}, 4, 0.85f);
    cross.set_active(false);
    add_press_look(tile, 0.96f);
    tile.set_active(false);
    return tile;
}

} // namespace

host::Node& build_my_works(host::World& world, host::Node& screens, host::Camera& hud,
                           ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts) {
    host::Node& node = screens.add_child("MyWorksScreen");
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
    auto& screen = node.add_component<MyWorksScreen>();
    screen.HudCamera = &hud;
    screen.dialogCon = &dialogs;
    screen.screenControl = &control;
    screen.paintControl = control.paintControl;
    if (host::Node* library = control.screens[0]) {
        screen.libraryScreen = library->get_component<LibraryScreen>();
    }

    host::Node& content = node.add_child("Content");
    content.layer = k_layer_ui;
    host::Node& holder = content.add_child("sliderHolder");
    holder.layer = k_layer_ui;
    // A little room under the band for the delete crosses of the first row.
    holder.local_position = {0, k_list_top_band - 0.2f, 0};
    screen.sliderHolder = &holder;
    screen.columns = 3;
    screen.cell_step_x = k_cell;
    screen.cell_step_y = k_cell;
    screen.myWorsTemplate = &add_tile_template(world, node);
    auto& scroll = node.add_component<ScrollView>();
    scroll.content = &content;
    scroll.camera = &hud;
    scroll.view_top = k_list_top_band;
    scroll.view_bottom = k_list_bottom_band;
    screen.rectScroll = &scroll;

    // With no works: the label and the way to the first picture.
    host::Node& empty = node.add_child("NoWorks");
    empty.layer = k_layer_ui;
    auto& no_works = add_text(empty, "NoWorksText", {0, 0.9f, 0}, 0.3f, k_ink, 2);
    // Across the screen, above the button that leads to the first picture.
    fit_in_room(no_works, edges_box(-2.6f, -0.08f, 2.6f, 3.6f), 3);
    texts.add(no_works, 19);
    host::Node& start = add_art_button(world, empty, "StartColoringButton",
                                       "UI/pills/start_coloring", {0, -0.6f, -0.1f}, 3, 1.2f);
    add_pill_label(start, texts, 18, 0.24f, {1, 1, 1, 1}, 4);
    empty.set_active(false);
    screen.noWorksText = &empty;

    // The top band: settings at the left, the heading, more apps and delete at the right; the
    // tab bar with the library, my-works and inspiration tabs.
    const ListTab tabs[] = {{"LibraryButton", "UI/tabs/library", 3, -1.8f},
                            {"MyWorksButton", "UI/tabs/my_works", 4, 0},
                            {"InspirationButton", "UI/tabs/inspiration", 5, 1.8f}};
    const ListFrame frame = add_list_frame(world, node, texts, 4, -0.4f, 2.6f, tabs, 0.72f, 0.14f);
    host::Node& top = *frame.top;
    const float top_y = frame.top_y;
    screen.settingsButton = &add_art_button(world, top, "SettingsButton", "UI/buttons/settings",
                                            {-2.2f, top_y, 0}, 22, 0.62f);
    add_art_button(world, top, "MoreAppsButton", "UI/buttons/more_apps", {1.45f, top_y, 0}, 22,
                   0.62f);
    screen.deleteButton = &add_art_button(world, top, "DeleteButton", "UI/buttons/delete",
                                          {2.25f, top_y, 0}, 22, 0.62f);
    screen.finishDeletingButton = &add_art_button(
        world, top, "FinishDeletingButton", "UI/buttons/delete_done", {2.25f, top_y, 0}, 22, 0.62f);
    screen.finishDeletingButton->set_active(false);
    // A thin line under the band; the full-height layout moves it out of view.
    auto& line = add_sprite(top, "Divider", {0, k_list_top_band - 0.05f, 0.04f}, {12, 0.03f},
                            {0.30f, 0.22f, 0.20f, 0.25f}, k_layer_ui, 21);
    screen.divider = &line.node();
    screen.buttons = frame.tabs;

    add_corner_pieces(world, node, screen, top_y, frame.bar_y, k_list_band_z - 0.1f);
    node.set_active(false);
    return node;
}

} // namespace app::scenes
