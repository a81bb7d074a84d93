/*
 * Builds the cameras, sprites, buttons, slots and labels that the scene builders place under a
 * parent node. The richer builders stand on the plain ones: art and buttons start as plain
 * sprites, and a pill's caption is a text label fitted into a box measured from the pill's art.
 * Boxes pass between these functions as a centre and a size in local units. A label has to be
 * positioned, scaled and aligned before it is fitted, because the fit reads all three once.
 */
#include "app/scenes/scene_parts.h"

#include "app/scenes/scenes.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/node.h"
#include "host/renderers.h"
#include "host/resources.h"
#include "host/texture.h"
#include "host/world.h"

#include <algorithm>
#include <cmath>

namespace app::scenes {

host::Camera& add_camera(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                         float depth, int layer) {
    host::Node& n = parent.add_child(name);
    n.local_position = at;
    auto& cam = n.add_component<host::Camera>();
    cam.orthographic_size = size;
    cam.depth = depth;
    // One bit per layer, so the camera sees a single layer: layer 5 gives mask 32.
    cam.layer_mask = 1u << layer;
    return cam;
}

host::Camera& add_paper_camera(host::Node& parent, host::Color paper) {
    host::Node& n = parent.add_child("paperCam");
    auto& cam = n.add_component<host::Camera>();
    cam.depth = -10;
    cam.layer_mask = 0;
    cam.background = paper;
    return cam;
}

host::SpriteRenderer& add_sprite(host::Node& parent, const std::string& name, host::Vec3 at,
                                 host::Vec2 size, host::Color tint, int layer, int order) {
    host::Node& n = parent.add_child(name);
    n.local_position = at;
    n.layer = layer;
    auto& s = n.add_component<host::SpriteRenderer>();
    s.size = size;
    s.tint = tint;
    s.sort_order = order;
    return s;
}

host::Node& add_button(host::Node& parent, const std::string& name, host::Vec3 at, host::Vec2 size,
                       host::Color tint, int layer, int order) {
    host::Node& n = add_sprite(parent, name, at, size, tint, layer, order).node();
    // The collider copies the size given here, so resizing the sprite later leaves the hit area as
    // it was.
    n.add_component<host::BoxCollider>().size = {size.x, size.y, 0};
    return n;
}

// The collider sits on the slot itself at full size, so the hit area stays the same whichever look
// is shown. The idle look is drawn at 0.8 of that size, and the selected look starts inactive.
host::Node& add_slot(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                     host::Color tint, int layer) {
    host::Node& slot = parent.add_child(name);
    slot.local_position = at;
    slot.layer = layer;
    slot.add_component<host::BoxCollider>().size = {size, size, 0};
    host::Node& looks = slot.add_child("looks");
    add_sprite(looks, "idle", {0, 0, 0}, {size * 0.8f, size * 0.8f}, tint, layer, 2);
    add_sprite(looks, "selected", {0, 0, 0}, {size, size}, tint, layer, 2).node().set_active(false);
    return slot;
}

void add_scale_binding(host::Node& node, const std::string& parameter, float when_true,
                       float when_false, float speed) {
    // An existing animator is reused, so one node can hold bindings for several parameters. Each
    // call appends; a second call for the same parameter does not replace the first.
    auto* animator = node.get_component<host::Animator>();
    if (!animator) {
        animator = &node.add_component<host::Animator>();
    }
    host::Animator::Binding b;
    b.parameter = parameter;
    b.scale_when_true = when_true;
    b.scale_when_false = when_false;
    b.speed = speed;
    animator->bindings.push_back(b);
}

void add_press_look(host::Node& node, float scale) {
    add_scale_binding(node, "buttonPressed", scale, 1);
}

host::TextLabel& add_text(host::Node& parent, const std::string& name, host::Vec3 at,
                          float char_size, host::Color color, int order) {
    host::Node& n = parent.add_child(name);
    n.local_position = at;
    n.layer = k_layer_ui;
    auto& label = n.add_component<host::TextLabel>();
    label.char_size = char_size;
    label.color = color;
    label.sort_order = order;
    return label;
}

// Pixel rows count downwards while local y grows upwards, so y is flipped. On a 440 x 150 pill
// drawn at 192 pixels per unit, pixels 134 to 412 become x from about -0.45 to 1.0.
host::LocalBox art_box(const host::SpriteRenderer& art, float x0, float y0, float x1, float y1) {
    const float w = art.texture ? static_cast<float>(art.texture->width()) : 1;
    const float h = art.texture ? static_cast<float>(art.texture->height()) : 1;
    const float left = (x0 / w - 0.5f) * art.size.x;
    const float right = (x1 / w - 0.5f) * art.size.x;
    const float top = (0.5f - y0 / h) * art.size.y;
    const float bottom = (0.5f - y1 / h) * art.size.y;
    return edges_box(left, bottom, right, top);
}

// Only shifts the centre; the node's scale and rotation are not applied.
host::LocalBox in_parent(const host::LocalBox& box, const host::Node& node) {
    return {{box.center.x + node.local_position.x, box.center.y + node.local_position.y}, box.size};
}

host::LocalBox edges_box(float left, float bottom, float right, float top) {
    return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

// Call it once per label, since each call adds another LabelRoom.
host::LabelRoom& fit_in_room(host::TextLabel& label, const host::LocalBox& room, int lines,
                             std::vector<std::string> icons) {
    host::Node& node = label.node();
    auto& fit = node.add_component<host::LabelRoom>();
    fit.room = room;
    fit.icon_children = std::move(icons);
    const host::Vec3 at = node.local_position;
    const float left = room.center.x - room.size.x / 2;
    const float right = room.center.x + room.size.x / 2;
    const float bottom = room.center.y - room.size.y / 2;
    const float top = room.center.y + room.size.y / 2;
    // Centred text grows both ways, so the nearer edge limits it. A label at x 1.25 in a room from
    // -1.7 to 1.75 gets 2 * 0.5 = 1.0 when centred, but 2.95 when right-aligned.
    float width = 2 * std::min(at.x - left, right - at.x);
    if (label.align == host::TextAlign::Left) {
        width = right - at.x;
    } else if (label.align == host::TextAlign::Right) {
        width = at.x - left;
    }
    // Dividing by the node's scale turns the parent's units into the label's own, so that scale
    // must not be zero. The floor of 0.01 keeps the limit positive when the label stands on or
    // outside the room's edge.
    label.max_width = std::max(0.01f, width / std::fabs(node.local_scale.x));
    label.max_lines = lines;
    label.max_height =
        std::max(0.01f, 2 * std::min(at.y - bottom, top - at.y) / std::fabs(node.local_scale.y));
    return fit;
}

// The pill must already carry its SpriteRenderer, with texture and size set, as both boxes are
// measured from it.
host::TextLabel& add_pill_label(host::Node& pill, SceneTexts& texts, int entry, float char_size,
                                host::Color color, int order) {
    const auto& art = *pill.get_component<host::SpriteRenderer>();
    const host::LocalBox room = art_box(art, 134, 14, 412, 124);
    auto& label =
        add_text(pill, "Label", {room.center.x, room.center.y, -0.05f}, char_size, color, order);
    // The label stands at the room's centre, so it can use the full width. The second box marks
    // the icon disc, in the same pill space as the room.
    fit_in_room(label, room, 2).icons.push_back(art_box(art, 26, 18, 130, 120));
    texts.add(label, entry);
    return label;
}

std::shared_ptr<host::Texture2D> ui_texture(host::World& world, const std::string& path) {
    // Shared by every sprite that shows the same art: tints are the sprites' own.
    auto t = world.resources().picture(path);
    if (!t && !world.resources().exists(path)) {
        host::log_line("scene: no interface art " + path);
    }
    return t;
}

// Without a texture the sprite is still made, at 1 x 1 and ignoring `scale`, so callers always get
// a valid reference to size colliders from. Otherwise 440 pixels at scale 1.2 come to 2.75 units.
host::SpriteRenderer& add_art(host::World& world, host::Node& parent, const std::string& name,
                              const std::string& art, host::Vec3 at, int layer, int order,
                              float scale) {
    auto texture = ui_texture(world, art);
    host::Vec2 size{1, 1};
    if (texture) {
        size = {static_cast<float>(texture->width()) / k_art_pixels_per_unit * scale,
                static_cast<float>(texture->height()) / k_art_pixels_per_unit * scale};
    }
    auto& sprite = add_sprite(parent, name, at, size, {1, 1, 1, 1}, layer, order);
    sprite.texture = texture;
    return sprite;
}

} // namespace app::scenes
