#include "app/scenes/scene_parts.h"

#include "host/camera.h"
#include "host/node.h"
#include "host/renderers.h"

namespace app::scenes {

host::Camera& add_camera(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                         float depth, int layer) {
    host::Node& n = parent.add_child(name);
    n.local_position = at;
    auto& cam = n.add_component<host::Camera>();
    cam.orthographic_size = size;
    cam.depth = depth;
    cam.layer_mask = 1u << layer;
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
    n.add_component<host::BoxCollider>().size = {size.x, size.y, 0};
    return n;
}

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

} // namespace app::scenes
