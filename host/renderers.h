#pragma once

// What nodes draw and how they are hit: sprites, textured quads with a material, text
// labels, box colliders, and animators with boolean parameters.
//
// Sizes are in local units of the node; the node's world scale multiplies them. Quads and
// labels are centred on the node (pivot 0.5, 0.5). Within one camera, renderers draw in
// ascending sort order, then farther (larger z) before nearer, then in scene order.

#include "host/color.h"
#include "host/math.h"
#include "host/node.h"
#include "host/text_style.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Texture2D;
class RenderTexture;

// Axis-aligned box in the node's local space (centre offset and size), hit by ray casts.
class BoxCollider : public Copyable<BoxCollider> {
public:
    Vec3 center;
    Vec3 size{1, 1, 0};
};

// How much of a sprite is drawn, for progress bars: the left part of the given fraction.
enum class FillMethod { None, Horizontal };

class SpriteRenderer : public Copyable<SpriteRenderer> {
public:
    std::shared_ptr<Texture2D> texture; // null draws a plain rectangle in the tint
    // Draws a render target's contents instead of a texture, when set.
    std::shared_ptr<RenderTexture> render_texture;
    Color tint{1, 1, 1, 1};
    Vec2 size{1, 1};
    int sort_order = 0;
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1; // 0..1, used with FillMethod::Horizontal
};

// A material holds the main texture that quads using it show. Several quads may share one.
struct Material {
    std::shared_ptr<Texture2D> main_texture;
    Color color{1, 1, 1, 1};
};

class TexturedQuad : public Copyable<TexturedQuad> {
public:
    std::shared_ptr<Material> material;
    Vec2 size{1, 1};
    int sort_order = 0;
};

// A line (or lines, split by '\n') of UTF-8 text. `char_size` is the line height in local
// units; `scale` multiplies it (the language files give each text a scale).
class TextLabel : public Copyable<TextLabel> {
public:
    std::string text;
    FontFace font = FontFace::Ordinary;
    float char_size = 0.5f;
    float scale = 1;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    int sort_order = 0;
    // The widest the text may be drawn, and the tallest its letters may stand about the
    // label's middle (half above, half below), in world units at the node's scale; 0 for no
    // limit. A text of one line that overruns them is broken into up to `max_lines` lines at
    // its spaces; what still overruns is drawn smaller to fit.
    float max_width = 0;
    float max_height = 0;
    int max_lines = 1;
};

// Boolean parameters that drive looks of the node. Each binding maps one parameter to a
// target scale factor, a tint, or a child node shown while the parameter is true; the
// animator eases scale towards the target with the easing step used across the app.
class Animator : public Copyable<Animator> {
public:
    struct Binding {
        std::string parameter;
        float scale_when_true = 1;  // multiplies the node's resting scale while true
        std::string show_child;     // child shown while true (and hidden while false)
        std::string hide_child;     // child hidden while true (and shown while false)
        float speed = 20;           // easing speed of the scale
        float scale_when_false = 1; // multiplies the resting scale while false
    };
    std::vector<Binding> bindings;

    void set_bool(const std::string& parameter, bool value);
    [[nodiscard]] bool get_bool(const std::string& parameter) const;

    void on_created() override;
    void on_frame() override;
    // A hidden node forgets its parameters and comes back in its resting look, so that a
    // button hidden while pressed is not shown pressed again.
    void on_hidden() override;

private:
    void apply_children();
    [[nodiscard]] Vec3 target_scale() const;
    std::map<std::string, bool> m_parameters;
    Vec3 m_rest_scale{1, 1, 1};
    bool m_have_rest = false;
};

} // namespace host
