// The photo-effects screen of the main scene: the band with the back and share buttons, the
// large picture in its frame, and the strip of effect previews that glides and follows a drag.

#include "app/scenes/list_screen_parts.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "finishing/photo_effect_items.h"
#include "finishing/photo_filters_screen.h"
#include "host/renderers.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"
#include "screens/screens_control.h"

#include <string>

namespace app::scenes {
namespace {

const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
constexpr float k_picture_y = 0.85f;
constexpr float k_picture_side = 4.7f;
constexpr float k_strip_y = -3.1f;
// Strip items in the container's units (a hundredth of a world unit).
constexpr float k_item_step = 105;
constexpr float k_preview_side = 82;

// Effect item k: "Filter" k with its collider; child 0 groups the frame (0), the effect layer
// with its blend mode (1, never drawn: it holds the effect texture), and the preview (2).
host::Node& add_item(host::World& world, host::Node& container, const PhotoEffectItem& item) {
    host::Node& node = container.add_child("Filter" + std::to_string(item.index));
    node.layer = k_layer_ui;
    node.local_position = {static_cast<float>(item.index - 2) * k_item_step, 0, 0};
    node.add_component<host::BoxCollider>().size = {95, 95, 0};
    host::Node& group = node.add_child("Look");
    group.layer = k_layer_ui;
    auto& frame = add_art(world, group, "Frame", "UI/frames/effect_frame", {0, 0, 0.01f},
                          k_layer_ui, 31, 100 * k_art_pixels_per_unit / 250 / 100);
    frame.size = {100, 100};
    host::Node& layer = group.add_child("EffectLayer");
    layer.layer = k_layer_ui;
    layer.add_component<host::SpriteRenderer>();
    auto& blend = layer.add_component<BlendLayer>();
    blend.mode = item.blend_mode;
    blend.lines = item.lines;
    layer.set_active(false);
    add_sprite(group, "Preview", {0, 0, 0}, {k_preview_side, k_preview_side}, {1, 1, 1, 1},
               k_layer_ui, 32);
    return node;
}

} // namespace

host::Node& build_photo_filters(host::World& world, host::Node& screens, host::Camera& hud,
                                ScreensControl& control, DialogsControl& dialogs, SceneTexts& texts,
                                PaintScreen& paint) {
    host::Node& node = add_screen_node(screens, "PhotoFiltersScreen");

    auto& screen = node.add_component<PhotoFiltersScreen>();
    screen.HudCamera = &hud;
    screen.dialogCon = &dialogs;
    screen.screenControl = &control;
    screen.paintControl = paint.paintControl;

    // The band: back at the left, the heading, share at the right.
    host::Node& top = add_heading_band(node, texts, 46, 0.36f);
    add_art_button(world, top, "BackButton", "UI/buttons/back", {-2.25f, k_heading_band_y, 0}, 22,
                   0.62f);
    add_art_button(world, top, "ShareButton", "UI/buttons/share", {2.25f, k_heading_band_y, 0}, 22,
                   0.62f);

    // The large picture: the composed look, in its frame; the effect and the line art it is
    // made of are held, not drawn.
    auto& frame =
        add_art(world, node, "PictureFrame", "UI/frames/big_picture", {0, k_picture_y, 0.02f},
                k_layer_ui, 1, (k_picture_side + 0.3f) * k_art_pixels_per_unit / 1000);
    (void)frame;
    screen.spriteColored =
        &add_sprite(node, "spriteColored", {0, k_picture_y, 0}, {k_picture_side, k_picture_side},
                    {1, 1, 1, 1}, k_layer_ui, 2);
    auto& mask = add_sprite(node, "spriteMask", {0, k_picture_y, 0},
                            {k_picture_side, k_picture_side}, {1, 1, 1, 1}, k_layer_ui, 3);
    mask.node().add_component<BlendLayer>();
    mask.node().set_active(false);
    screen.spriteMask = &mask;
    auto& outline = add_sprite(node, "spriteOutline", {0, k_picture_y, 0},
                               {k_picture_side, k_picture_side}, {1, 1, 1, 1}, k_layer_ui, 4);
    outline.node().set_active(false);
    screen.spriteOutline = &outline;

    // The strip.
    auto& hint = add_text(node, "Hint", {0, k_strip_y + 0.85f, 0}, 0.22f, k_ink, 5);
    // Between the picture's frame and the line over the strip.
    fit_in_room(hint, edges_box(-2.65f, k_strip_y + 0.64f, 2.65f,
                                k_picture_y - (k_picture_side + 0.3f) / 2 - 0.02f));
    texts.add(hint, 47);
    auto& divider = add_sprite(node, "Divider", {0, k_strip_y + 0.62f, 0}, {12, 0.03f},
                               {0.30f, 0.22f, 0.20f, 0.25f}, k_layer_ui, 5);
    screen.lineDivider = &divider.node();
    host::Node& strip = node.add_child("Strip");
    strip.layer = k_layer_ui;
    strip.local_position = {0, k_strip_y, 0};
    // The strip's units are a hundredth of a world unit, so the container moves in them.
    strip.local_scale = {0.01f, 0.01f, 1};
    host::Node& container = strip.add_child("Container");
    container.layer = k_layer_ui;
    screen.Container = &container;
    host::Node& holder = container.add_child("filterHolder");
    holder.layer = k_layer_ui;
    screen.filterHolder = &holder;
    for (const PhotoEffectItem& item : k_photo_effect_items) {
        add_item(world, holder, item);
    }
    screen.strip_top = k_strip_y + 0.6f;
    screen.strip_bottom = k_strip_y - 0.6f;

    // Covers the screen while the work is stored and the share screen comes.
    auto& black =
        add_sprite(node, "BlackScreen", {0, 0, -2}, {12, 10}, {0, 0, 0, 1}, k_layer_ui, 60);
    black.node().set_active(false);
    screen.BlackScreen = &black.node();
    node.set_active(false);
    return node;
}

} // namespace app::scenes
