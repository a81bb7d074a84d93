#pragma once

// Small builders for scene nodes, shared by the scene builders.

#include "host/color.h"
#include "host/label_room.h"
#include "host/math.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class Camera;
class Node;
class SpriteRenderer;
class TextLabel;
class Texture2D;
class World;
} // namespace host

namespace app::scenes {

host::Camera& add_camera(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                         float depth, int layer);
// A camera that draws nothing and only paints the whole screen in `paper`, under the others:
// what the bands beside a letterboxed interface show.
host::Camera& add_paper_camera(host::Node& parent, host::Color paper);
host::SpriteRenderer& add_sprite(host::Node& parent, const std::string& name, host::Vec3 at,
                                 host::Vec2 size, host::Color tint, int layer, int order = 0);
// A sprite with a box collider of its size: something the interface camera can hit.
host::Node& add_button(host::Node& parent, const std::string& name, host::Vec3 at, host::Vec2 size,
                       host::Color tint, int layer, int order = 0);
// A pen or colour-memory slot: the node, a child holding the idle and selected looks.
host::Node& add_slot(host::Node& parent, const std::string& name, host::Vec3 at, float size,
                     host::Color tint, int layer);

// A press look: while "buttonPressed" is true the node shrinks to `scale` of its size.
void add_press_look(host::Node& node, float scale);
// An animator binding that eases the node's scale between two factors of its resting size.
void add_scale_binding(host::Node& node, const std::string& parameter, float when_true,
                       float when_false, float speed = 20);

// A text label on its own node, drawn by the interface camera.
host::TextLabel& add_text(host::Node& parent, const std::string& name, host::Vec3 at,
                          float char_size, host::Color color, int order);

// The box of interface art's pixels from (x0, y0) to (x1, y1), counted from the picture's
// top-left, in the local space of the sprite's node.
host::LocalBox art_box(const host::SpriteRenderer& art, float x0, float y0, float x1, float y1);
// A box of a node's local space in its parent's (the node keeps its own scale of 1).
host::LocalBox in_parent(const host::LocalBox& box, const host::Node& node);
// A box in local units from its edges.
host::LocalBox edges_box(float left, float bottom, float right, float top);

// Gives a label its room and fits it there: the label may take up to `lines` lines, and its
// widest and tallest are what the room leaves it from where it stands (its alignment
// counted). The room is in the local space of the label's parent; `icons` names the parent's
// children that the text must leave clear ("." for the parent's own picture).
host::LabelRoom& fit_in_room(host::TextLabel& label, const host::LocalBox& room, int lines = 1,
                             std::vector<std::string> icons = {});

// The fixed labels of a scene and the text entry each shows, gathered while the scene is
// built and handed to its text provider.
struct SceneTexts {
    std::vector<host::TextLabel*> labels;
    std::vector<int> entries;
    void add(host::TextLabel& label, int entry) {
        labels.push_back(&label);
        entries.push_back(entry);
    }
};

// The caption of a pill button (art of 440 x 150 pixels with an icon disc at its left end):
// in the pill right of the disc, on two lines where the words are long. Shows text entry
// `entry`.
host::TextLabel& add_pill_label(host::Node& pill, SceneTexts& texts, int entry, float char_size,
                                host::Color color, int order = 47);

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
