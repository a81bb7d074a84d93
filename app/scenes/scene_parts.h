#pragma once

// Small builders for scene nodes, shared by the scene builders.

#include "host/color.h"
#include "host/math.h"

#include <string>

namespace host {
class Camera;
class Node;
class SpriteRenderer;
} // namespace host

namespace app::scenes {

host::Camera& add_camera(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                         float depth, int layer);
host::SpriteRenderer& add_sprite(host::Node& parent, const std::string& name, host::Vec3 at,
                                 host::Vec2 size, host::Color tint, int layer, int order = 0);
// A sprite with a box collider of its size: something the interface camera can hit.
host::Node& add_button(host::Node& parent, const std::string& name, host::Vec3 at, host::Vec2 size,
                       host::Color tint, int layer, int order = 0);
// A pen or colour-memory slot: the node, a child holding the idle and selected looks.
host::Node& add_slot(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                     host::Color tint, int layer);

} // namespace app::scenes
