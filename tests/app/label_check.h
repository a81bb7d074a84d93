#pragma once

// Checks the labels a world draws as a person would see them: each label is laid out as the
// renderer lays it out (wrapped and sized to its limits), its text drawn to find its ink, and
// that ink must lie inside the label's room (`host::LabelRoom`) and on the screen, clear of the
// icons beside it, at no less than 60 % of the size the label was designed for. Every fault
// is one line naming the view, the label's node, the language and by how much.

#include "host/label_room.h"
#include "host/sdl/label_layout.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace host {
class Camera;
class Node;
class SpriteRenderer;
class TextEngine;
class TextLabel;
class Texture2D;
class World;
} // namespace host

namespace app_test {

// A box in pixels of a camera's picture, from its top-left.
struct PixelBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};

class LabelCheck {
public:
    static constexpr float k_smallest_share = 0.6f;
    // What a box may be overrun by without it showing.
    static constexpr float k_slack_pixels = 0.75f;

    explicit LabelCheck(host::TextEngine& engine);

    // Checks every label that the world's active cameras draw now. A label already checked
    // with the same text in the same language is skipped, so a screen seen under several
    // dialogs is reported once.
    void check_drawn(host::World& world, const std::string& view, const std::string& language);
    // Checks one label as `camera` draws it; whether any of it shows.
    bool check_label(const host::TextLabel& label, const host::Camera& camera,
                     const std::string& view, const std::string& language);

    [[nodiscard]] const std::vector<std::string>& faults() const { return m_faults; }
    [[nodiscard]] std::size_t checked() const { return m_checked; }
    // Whether a label whose node path ends with `path` has been checked.
    [[nodiscard]] bool was_checked(const std::string& path) const;

    // The box of the sprite's visible pixels on the camera's picture.
    [[nodiscard]] PixelBox sprite_box(const host::SpriteRenderer& sprite,
                                      const host::Camera& camera);
    // A box in a node's local space on the camera's picture.
    [[nodiscard]] static PixelBox local_box(const host::Node& node, const host::LocalBox& box,
                                            const host::Camera& camera);

private:
    [[nodiscard]] PixelBox ink_of(const host::LabelPlacement& placed, const host::TextLabel& label);
    void fault(const std::string& view, const std::string& language, const host::TextLabel& label,
               const std::string& what);

    host::TextEngine& m_engine;
    host::LabelLayout m_layout;
    // Ink of drawn texts (face, size, align, text), relative to the image's corner.
    std::map<std::tuple<int, int, int, std::string>, PixelBox> m_ink;
    // Visible part of textures (by texture), in fractions of the picture from its top-left.
    std::map<const host::Texture2D*, PixelBox> m_visible;
    std::set<std::string> m_seen;
    std::set<std::string> m_checked_paths;
    std::vector<std::string> m_faults;
    std::size_t m_checked = 0;
};

// The node's path from the scene's top, "LibraryScreen/TabBar/MyWorksButton/Label".
[[nodiscard]] std::string node_path(const host::Node& node);

} // namespace app_test
