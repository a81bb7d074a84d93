/*
 * Builds the shared pieces of the interface screens: buttons, picture boxes, paper, bands, tabs
 * and corners. Each builder hangs its nodes under a parent from the caller, and what it hands back
 * points into that scene tree. Headings and tab labels are also entered in SceneTexts with their
 * text entry; the main scene copies that list into its text provider once, after the screens are
 * built, so a text added later would be missed. Draw orders keep the layers apart: paper at -10,
 * picture boxes at 1 to 3, bands and what they carry from 19 up.
 */
#include "app/scenes/list_screen_parts.h"

#include "app/scenes/scenes.h"
#include "fitting/copy_position.h"
#include "host/renderers.h"
#include "host/world.h"
#include "screens/screen_edges.h"

namespace app::scenes {
namespace {

const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_band{0.93f, 0.89f, 0.84f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
// Screens sit to the side of the paint screen's picture, where the interface camera looks.
constexpr float k_ui_x = 100;

} // namespace

// The press area is taken from the sprite that add_art returns, so callers give only the art and a
// scale and the collider follows from them.
host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, host::Vec3 at, int order, float scale) {
    auto& sprite = add_art(world, parent, name, art, at, k_layer_ui, order, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    add_press_look(sprite.node(), 0.9f);
    return sprite.node();
}

const std::vector<std::string>& band_buttons() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The entries are the node names that screens pass to add_art_button, so a button
    // renamed there has to be renamed here too.
    static const std::vector<std::string> names{
        "BackButton", "SettingsButton", "MoreGamesButton",      "MoreAppsButton", "DeleteButton",
        "HomeButton", "ShareButton",    "FinishDeletingButton", "NextButton"};
    return names;
}

host::Node& add_picture_box(host::World& world, host::Node& holder, const std::string& name) {
    constexpr float k_picture_side = 2.3f;
    host::Node& box = holder.add_child(name);
    box.layer = k_layer_ui;
    box.add_component<host::BoxCollider>().size = {2.5f, 2.5f, 0};
    box.add_component<copyPosition>();
    // The order of these three calls fixes the child indices. Draw orders 1, 2 and 3 and the
    // falling z agree, so the card lies at the back and the picture in front.
    add_art(world, box, "Card", "UI/frames/library_box", {0, 0, 0.02f}, k_layer_ui, 1, 0.98f);
    add_sprite(box, "Paper", {0, 0, 0.01f}, {k_picture_side, k_picture_side}, {1, 1, 1, 1},
               k_layer_ui, 2);
    add_sprite(box, "Thumb", {0, 0, 0}, {k_picture_side, k_picture_side}, {1, 1, 1, 1}, k_layer_ui,
               3);
    add_press_look(box, 0.96f);
    return box;
}

host::Node& add_screen_node(host::Node& screens, const std::string& name) {
    host::Node& node = screens.add_child(name);
    node.local_position = {k_ui_x, 0, 2};
    node.layer = k_layer_ui;
    add_sprite(node, "Background", {0, 0, 0}, {12, 10}, k_paper, k_layer_ui, -10);
    return node;
}

host::Node& add_heading_band(host::Node& screen, SceneTexts& texts, int heading, float char_size) {
    host::Node& top = screen.add_child("TopBand");
    top.layer = k_layer_ui;
    top.local_position = {0, 0, -1};
    // At 1.3 high around y 4.35 the strip runs from 3.7 to 5, the same span as the heading's room
    // below.
    add_sprite(top, "TopStrip", {0, k_heading_band_y, 0.05f}, {12, 1.3f}, k_band, k_layer_ui, 20);
    auto& title = add_text(top, "Heading", {0, k_heading_band_y, -0.02f}, char_size, k_ink, 23);
    fit_in_room(title, edges_box(-1.6f, k_heading_band_y - 0.65f, 1.6f, 5), 1, band_buttons());
    texts.add(title, heading);
    return top;
}

ListFrame add_list_frame(host::World& world, host::Node& screen, SceneTexts& texts, int heading,
                         float heading_x, float heading_room, std::span<const ListTab> tabs,
                         float tab_scale, float label_size) {
    ListFrame frame;
    add_sprite(screen, "Background", {0, 0, 0}, {12, 10}, k_paper, k_layer_ui, -10);

    host::Node& top = screen.add_child("TopBand");
    top.layer = k_layer_ui;
    top.local_position = {0, 0, k_list_band_z};
    // The extra 0.1 lets the band overlap the list's top edge: 5 - 3.8 + 0.1 gives a height of
    // 1.3, a middle at 4.35 and a lower edge at 3.7, just under the 3.8 where the list ends.
    const float band_h = 5 - k_list_top_band + 0.1f;
    frame.top_y = 5 - band_h / 2;
    auto& strip =
        add_sprite(top, "TopStrip", {0, frame.top_y, 0.05f}, {12, band_h}, k_band, k_layer_ui, 20);
    // Catches presses on the bare strip between the buttons, which would otherwise reach a picture
    // box scrolled beneath it.
    strip.node().add_component<host::BoxCollider>().size = {12, band_h, 0};
    auto& title = add_text(top, "Heading", {heading_x, frame.top_y, -0.02f}, 0.42f, k_ink, 23);
    // Clear of the buttons on both sides of the band.
    fit_in_room(title,
                edges_box(heading_x - heading_room / 2, frame.top_y - band_h / 2,
                          heading_x + heading_room / 2, 5),
                1, band_buttons());
    texts.add(title, heading);
    frame.top = &top;

    host::Node& bottom = screen.add_child("TabBar");
    bottom.layer = k_layer_ui;
    bottom.local_position = {0, 0, k_list_band_z};
    // With the list ending at -3.9 the bar is 1.1 high and its middle is -4.45, so it stands on y
    // -5. The paper below is 2 higher and centred 1 lower, which keeps its top at -3.9 and runs it
    // down to -7.
    const float bar_h = k_list_bottom_band + 5;
    frame.bar_y = -5 + bar_h / 2;
    // Plain paper under the strip's art, whose edges are soft, so no item shows below it.
    add_sprite(bottom, "BarPaper", {0, frame.bar_y - 1, 0.06f}, {12, bar_h + 2}, k_band, k_layer_ui,
               19);
    auto& bar =
        add_art(world, bottom, "Bar", "UI/tabs/bar", {0, frame.bar_y, 0.05f}, k_layer_ui, 20, 0.5f);
    bar.node().add_component<host::BoxCollider>().size = {12, bar_h, 0};
    // Replaces the size that came from the art at scale 0.5, so the picture spans the same 12 by
    // 1.1 as its collider.
    bar.size = {12, bar_h};
    for (const ListTab& t : tabs) {
        host::Node& tab =
            add_art_button(world, bottom, t.name, t.art, {t.x, frame.bar_y, 0}, 22, tab_scale);
        // The label fills the pill right of the tab's icon, on two lines where the words are
        // long.
        const auto& art = *tab.get_component<host::SpriteRenderer>();
        // Measured on the tab's art: the words get 142 to 318 across, and the icon's box ends at
        // 138, which leaves a gap of 4 between them.
        const host::LocalBox room = art_box(art, 142, 12, 318, 128);
        auto& label =
            add_text(tab, "Label", {room.center.x, room.center.y, -0.02f}, label_size, k_ink, 24);
        fit_in_room(label, room, 2).icons.push_back(art_box(art, 30, 16, 138, 126));
        texts.add(label, t.text);
        // Added after the label so that it becomes child 1. Order 21 puts it over the bar at 20
        // and behind the tab's own art at 22; it starts hidden, and no tab is marked as current
        // here.
        auto& marker = add_art(world, tab, "Marker", "UI/tabs/marker", {0, 0, 0.01f}, k_layer_ui,
                               21, tab_scale);
        marker.node().set_active(false);
        frame.tabs.push_back(&tab);
    }
    return frame;
}

void add_corner_pieces(host::World& world, host::Node& screen, CornerPieces& corners, float top_y,
                       float bottom_y, float z) {
    struct Corner {
        const char* name;
        const char* art;
        float y;
        float inward; // +1 for the left edge, -1 for the right
        // Address of the caller's member, so that the loop can store each new node in the right
        // field of CornerPieces.
        host::Node** field;
    };
    const Corner pieces[] = {
        {"coska_goreLevo", "UI/ornaments/corner_top_left", top_y, 1, &corners.coska_goreLevo},
        {"coska_goreDesno", "UI/ornaments/corner_top_right", top_y, -1, &corners.coska_goreDesno},
        {"coska_doleLevo", "UI/ornaments/corner_bottom_left", bottom_y, 1, &corners.coska_doleLevo},
        {"coska_doleDesno", "UI/ornaments/corner_bottom_right", bottom_y, -1,
         &corners.coska_doleDesno},
    };
    constexpr float k_corner_scale = 0.36f;
    // Half the drawn width of a corner picture, taken as 260 pixels wide. Shifting the art by this
    // much toward the middle puts its outer side on the node's x, so the screen only has to move
    // the node to the edge.
    const float half = 260 * k_corner_scale / k_art_pixels_per_unit / 2;
    for (const Corner& c : pieces) {
        host::Node& piece = screen.add_child(c.name);
        piece.layer = k_layer_ui;
        piece.local_position = {0, c.y, z};
        add_art(world, piece, "Art", c.art, {c.inward * half, 0, 0}, k_layer_ui, 25,
                k_corner_scale);
        *c.field = &piece;
    }
}

} // namespace app::scenes
