#pragma once

// Small builders for scene nodes, shared by the scene builders.

#include "host/color.h"
#include "host/math.h"

#include <memory>
#include <string>

namespace host {
class Camera;
class Node;
class SpriteRenderer;
class Texture2D;
class World;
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

// Interface art is drawn for a 1080 x 1920 screen, whose height the interface camera shows
// as 10 world units.
inline constexpr float k_art_pixels_per_unit = 192;

// A built-in picture of the interface art ("UI/buttons/undo"); null, with a log line, when
// it is missing.
std::shared_ptr<host::Texture2D> ui_texture(host::World& world, const std::string& path);
// A sprite showing interface art at its drawn size (times `scale`), white-tinted.
host::SpriteRenderer& add_art(host::World& world, host::Node& parent, const std::string& name,
                              const std::string& art, host::Vec3 at, int layer, int order,
                              float scale = 1);

} // namespace app::scenes
