// The my-works screen of the main scene: the paper, the scrolling grid of work tiles (copies of
// a template), the band at the top with the settings, more-apps and delete buttons, the label
// and button shown when there are no works, the notice that offers to undo a delete, and the
// tab bar with its three tabs.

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
#include "screens/undo_notice.h"

#include <string>

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
constexpr float k_cell = 1.8f;
constexpr float k_picture_side = 1.5f;
// The undo notice: the short-notice band of the app, just above the tab bar and nearer to the
// camera than the list and the bands, so that it draws over them and takes the taps on it.
constexpr float k_notice_y = -3.3f;
constexpr float k_notice_z = k_list_band_z - 0.3f;
constexpr host::Vec2 k_notice_size{4.7f, 0.86f};
const host::Color k_notice_plain{0.40f, 0.27f, 0.24f, 0.95f};
const host::Color k_notice_text{1, 1, 1, 1};
const host::Color k_notice_action{1.0f, 0.80f, 0.52f, 1};
constexpr int k_deleted_text = 146;
constexpr int k_undo_text = 62;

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

// "Deleted · UNDO": the band, its text and the button that takes the delete back.
UndoNotice& add_undo_notice(host::World& world, host::Node& screen, SceneTexts& texts) {
    host::Node& holder = screen.add_child("UndoNotice");
    holder.layer = k_layer_ui;
    holder.local_position = {0, k_notice_y, k_notice_z};
    auto& notice = holder.add_component<UndoNotice>();

    host::Node& panel = add_button(holder, "DeletedNotice", {0, 0, 0}, k_notice_size,
                                   k_notice_plain, k_layer_ui, 40);
    auto* backdrop = panel.get_component<host::SpriteRenderer>();
    if (auto art = ui_texture(world, "UI/dialogs/toast")) {
        backdrop->texture = std::move(art);
        backdrop->tint = {1, 1, 1, 1};
    }
    // The words meet at the dot: the text ends left of it, the button's caption starts right
    // of it, and the button takes the taps over the whole right part of the band.
    // Each within the band's face, inside its rounded ends (the art's band is 788 x 118 of its
    // 820 x 150 pixels, a little above its middle).
    const float face_half = k_notice_size.y * 0.36f;
    const float face_y = k_notice_size.y * 0.04f;
    const float end = k_notice_size.x / 2 - 0.3f;
    auto& deleted = add_text(panel, "Text", {0.25f, 0, -0.02f}, 0.3f, k_notice_text, 41);
    deleted.align = host::TextAlign::Right;
    fit_in_room(deleted, edges_box(-end, face_y - face_half, 0.38f, face_y + face_half), 1,
                {"Dot"});
    texts.add(deleted, k_deleted_text);
    auto& dot = add_text(panel, "Dot", {0.5f, 0, -0.02f}, 0.3f, k_notice_text, 41);
    dot.text = "\u00b7";
    fit_in_room(dot, edges_box(0.38f, face_y - face_half, 0.62f, face_y + face_half));

    host::Node& undo = panel.add_child("UndoDeleteButton");
    undo.layer = k_layer_ui;
    undo.local_position = {1.35f, 0, -0.05f};
    undo.add_component<host::BoxCollider>().size = {1.5f, k_notice_size.y, 0};
    add_press_look(undo, 0.9f);
    auto& caption = add_text(undo, "Label", {-0.6f, 0, -0.01f}, 0.3f, k_notice_action, 42);
    caption.align = host::TextAlign::Left;
    fit_in_room(caption, edges_box(-0.6f, face_y - face_half, end - undo.local_position.x,
                                   face_y + face_half));
    texts.add(caption, k_undo_text);

    notice.panel = &panel;
    notice.backdrop = backdrop;
    notice.labels = {&deleted, &dot, &caption};
    panel.set_active(false);
    return notice;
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
    if (host::Node* library = control.screens[index(Screen::library)]) {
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
    // Ink, as on every pill.
    add_pill_label(start, texts, 18, 0.24f, k_ink, 4);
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

    screen.deletedNotice = &add_undo_notice(world, node, texts);

    add_corner_pieces(world, node, screen, top_y, frame.bar_y, k_list_band_z - 0.1f);
    node.set_active(false);
    return node;
}

} // namespace app::scenes
