// The colour controls' scene: the colour picker dialog's wheel, gradient bar and preview, and
// the shade knob on the paint screen's shade panel.
//
// Each bar is drawn twice over: its sprites sit at a spot of their own, far from the screens,
// stretched over the whole view of a camera that draws them into a 1024 x 1024 render target;
// the bar on screen shows that target. So a texture coordinate on the bar shown is the same
// coordinate in the capture its knob samples, and the knob offers exactly the colour shown.

#include "app/scenes/color_picker_scene.h"

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "dialogs/dialogs_control.h"
#include "host/camera.h"
#include "host/log.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"
#include "paint_screen/color_picker.h"
#include "paint_screen/gradient_knob.h"
#include "paint_screen/paint_screen.h"
#include "paint_screen/shade_knob.h"

namespace app::scenes {
namespace {

// Layers of the captures, each drawn by its capture camera alone, and of surfaces that are
// only read, which no camera draws.
constexpr int k_layer_gradient_capture = 12;
constexpr int k_layer_shade_capture = 13;
constexpr int k_layer_samples = 14;

const host::Color k_white{1, 1, 1, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
// What a capture shows where its bar is transparent (the bar's rounded ends).
const host::Color k_capture_background{1, 1, 1, 0};

// The dialog, in its node's units (its centre is at world x 100): the wheel's centre lies at
// world y 0.7238425, where the wheel knob measures its reach from.
constexpr float k_wheel_y = 0.7238425f;
constexpr float k_wheel = 1.85f; // the wheel's side
constexpr float k_wheel_knob = 0.3f;
constexpr float k_bar_y = -0.62f;
constexpr host::Vec2 k_gradient_bar{2.5f, 2.5f * 88 / 840}; // the art's proportions
constexpr float k_row_y = -1.38f;                           // preview and set-colour button

// The shade bar as the shade panel draws it (its art at 0.55 of its drawn size).
constexpr host::Vec2 k_shade_bar{900 * 0.55f / k_art_pixels_per_unit,
                                 72 * 0.55f / k_art_pixels_per_unit};

// A capture spot: a node far from every screen holding the bar's sprites stretched over a
// 2 x 2 view, and the camera that draws them into a 1024 x 1024 target.
struct Capture {
    host::Node* spot;
    std::shared_ptr<host::RenderTexture> target;
};

Capture add_capture(host::Node& parent, const std::string& name, host::Vec3 world_at, int layer) {
    host::Node& spot = parent.add_child(name);
    spot.set_world_position(world_at);
    auto target = std::make_shared<host::RenderTexture>(k_capture_side, k_capture_side);
    host::Camera& camera = add_camera(spot, name + "Camera", {0, 0, -10}, 1, -5, layer);
    camera.target = target;
    camera.background = k_capture_background;
    return {&spot, target};
}

host::SpriteRenderer& add_sized_art(host::World& world, host::Node& parent, const std::string& name,
                                    const std::string& art, host::Vec3 at, host::Vec2 size,
                                    int layer, int order) {
    host::SpriteRenderer& s = add_art(world, parent, name, art, at, layer, order);
    s.size = size;
    return s;
}

// The bar shown on screen: the capture's target, with the collider its knob samples through.
host::SpriteRenderer& add_bar_view(host::Node& parent, const std::string& name, host::Vec3 at,
                                   host::Vec2 size, int order,
                                   std::shared_ptr<host::RenderTexture> target) {
    host::SpriteRenderer& view = add_sprite(parent, name, at, size, k_white, k_layer_ui, order);
    view.render_texture = std::move(target);
    view.node().add_component<host::BoxCollider>().size = {size.x, size.y, 0};
    return view;
}

} // namespace

namespace {

// The wheel with its knob; the hue shows in the knob's middle.
struct WheelNodes {
    host::Node* plane;
    host::SpriteRenderer* wheel;
    host::Node* knob;
    host::SpriteRenderer* knob_color;
};

WheelNodes build_wheel(host::World& world, host::Node& dialog) {
    // Its quad, hit as "Plane", holds the pixels that are sampled and is drawn by no camera;
    // the sprite colorPaleta draws the same picture.
    auto wheel_picture = ui_texture(world, "UI/wheel/colour_wheel");
    add_sized_art(world, dialog, "WheelRim", "UI/wheel/wheel_rim", {0, k_wheel_y, 0.05f},
                  {k_wheel * 560 / 512, k_wheel * 560 / 512}, k_layer_ui, 42);
    host::Node& plane = dialog.add_child("Plane");
    plane.local_position = {0, k_wheel_y, 0};
    plane.layer = k_layer_samples;
    plane.add_component<host::BoxCollider>().size = {k_wheel, k_wheel, 0};
    auto& quad = plane.add_component<host::TexturedQuad>();
    quad.size = {k_wheel, k_wheel};
    quad.material = std::make_shared<host::Material>();
    quad.material->main_texture = wheel_picture;
    auto& wheel =
        add_sprite(plane, "colorPaleta", {0, 0, 0}, {k_wheel, k_wheel}, k_white, k_layer_ui, 43);
    wheel.texture = wheel_picture;

    // The wheel knob, at world depth 0 where its moves put it.
    host::Node& knob =
        add_sized_art(world, dialog, "ColorPickerKnob", "UI/wheel/knob", {0, k_wheel_y, 0},
                      {k_wheel_knob, k_wheel_knob}, k_layer_ui, 45)
            .node();
    knob.set_world_position({knob.world_position().x, knob.world_position().y, 0});
    auto& knob_color = add_sized_art(world, knob, "ColorPickerKnobColor", "UI/tint/circle_small",
                                     {0, 0, 0}, {0.2f, 0.2f}, k_layer_ui, 44);
    return {&plane, &wheel, &knob, &knob_color};
}

// The gradient bar: tinted with the hue at its capture spot, shown from the capture, with the
// ends of its track and its knob.
struct GradientNodes {
    std::shared_ptr<host::RenderTexture> target;
    host::SpriteRenderer* gradient;
    host::SpriteRenderer* view;
    host::Node* levo;
    host::Node* desno;
    host::Node* knob;
};

GradientNodes build_gradient_bar(host::World& world, host::Node& dialog) {
    Capture capture = add_capture(dialog, "GradientCapture", {300, 0, 0}, k_layer_gradient_capture);
    auto& gradient = add_sized_art(world, *capture.spot, "gradient", "UI/wheel/gradient_bar",
                                   {0, 0, 0}, {2, 2}, k_layer_gradient_capture, 0);
    add_sized_art(world, *capture.spot, "GradientLight", "UI/wheel/gradient_bar_light",
                  {0, 0, -0.01f}, {2, 2}, k_layer_gradient_capture, 1);
    host::Node& bar = dialog.add_child("GradientBar");
    bar.local_position = {0, k_bar_y, 0};
    add_sized_art(world, bar, "track", "UI/wheel/gradient_track", {0, 0, 0.02f},
                  {k_gradient_bar.x * 880 / 840, k_gradient_bar.y * 128 / 88}, k_layer_ui, 42);
    host::SpriteRenderer& view =
        add_bar_view(bar, "GradientBarView", {0, 0, 0}, k_gradient_bar, 43, capture.target);
    const float end = k_gradient_bar.x / 2 - k_gradient_bar.y / 2;
    host::Node& levo = bar.add_child("levo");
    levo.local_position = {-end, 0, 0};
    host::Node& desno = bar.add_child("desno");
    desno.local_position = {end, 0, 0};
    // The knob's holder squeezes depth a hundredfold, so that the knob's depth of -10 sets it
    // just in front of the bar, where the press finds it first.
    host::Node& track = bar.add_child("MoveSliderTrack");
    track.local_position = {0, 0, -0.1f};
    track.local_scale = {1, 1, 0.01f};
    host::Node& slider_knob = add_sized_art(world, track, "MoveSlider", "UI/wheel/slider_knob",
                                            {0, 0, k_knob_depth}, {0.31f, 0.31f}, k_layer_ui, 45)
                                  .node();
    slider_knob.add_component<host::BoxCollider>().size = {0.31f, 0.31f, 0};
    return {capture.target, &gradient, &view, &levo, &desno, &slider_knob};
}

// The preview: the hue, and the colour to store with its caption; the set-colour button.
struct PreviewNodes {
    host::SpriteRenderer* hue;
    host::SpriteRenderer* preview;
    host::SpriteRenderer* preview_mid;
};

PreviewNodes build_preview_row(host::World& world, host::Node& dialog, SceneTexts& texts) {
    auto& hue = add_sized_art(world, dialog, "PickerHue", "UI/tint/circle_large",
                              {-1.1f, k_row_y, 0}, {0.46f, 0.46f}, k_layer_ui, 43);
    auto& preview = add_sized_art(world, dialog, "PickerPreview", "UI/tint/active_bg",
                                  {-0.5f, k_row_y, 0}, {0.62f, 0.62f}, k_layer_ui, 43);
    auto& preview_mid = add_sized_art(world, dialog, "PickerPreviewMid", "UI/tint/active_mid",
                                      {-0.5f, k_row_y, -0.01f}, {0.45f, 0.45f}, k_layer_ui, 44);
    // Between the shade bar and the preview's discs, left of the set-colour button.
    auto& your_color = add_text(dialog, "YourColor", {-0.8f, -0.95f, 0}, 0.14f, k_ink, 46);
    fit_in_room(your_color, edges_box(-1.45f, -1.06f, -0.15f, -0.77f));
    texts.add(your_color, 112);
    host::Node& set_color =
        add_sized_art(world, dialog, "ButtonSetColor", "UI/pills/set_colour",
                      {0.72f, k_row_y, -0.1f}, {1.35f, 1.35f * 150 / 440}, k_layer_ui, 45)
            .node();
    set_color.add_component<host::BoxCollider>().size = {1.35f, 1.35f * 150 / 440, 0};
    add_press_look(set_color, 0.9f);
    // The label clears the tick drawn at the pill's left; ink, as on every pill.
    add_pill_label(set_color, texts, 58, 0.16f, k_ink);
    return {&hue, &preview, &preview_mid};
}

} // namespace

void build_color_picker(host::World& world, host::Node& dialog, host::Camera& hud,
                        SceneTexts& texts) {
    const WheelNodes wheel = build_wheel(world, dialog);
    const GradientNodes bar = build_gradient_bar(world, dialog);
    const PreviewNodes row = build_preview_row(world, dialog, texts);

    auto& slider = bar.knob->add_component<MoveSlider>();
    slider.levo = bar.levo;
    slider.desno = bar.desno;
    slider.mainCam = &hud;
    slider.myRenderTexture = bar.target;
    slider.bar = &bar.view->node();
    slider.color_bg_active = row.preview;
    slider.color_bg_active_mid = row.preview_mid;

    auto& picker = wheel.knob->add_component<ColorPicker>();
    picker.color_bg_active = row.preview;
    picker.color_bg_active_mid = row.preview_mid;
    picker.gradient = bar.gradient;
    picker.colorPaleta = wheel.wheel;
    picker.zaBojuKrugMali = wheel.knob_color;
    picker.zaBojuKrugVeci = row.hue;
    picker.plane = wheel.plane;
    picker.mainCam = &hud;
    picker.moveSlider = &slider;
}

host::SpriteRenderer* color_picker_preview(DialogsControl& dialogs) {
    constexpr auto k_picker = static_cast<std::size_t>(index(Dialog::color_picker));
    host::Node* dialog = k_picker < dialogs.dialogs.size() ? dialogs.dialogs[k_picker] : nullptr;
    auto* slider = dialog ? dialog->get_component_in_children<MoveSlider>() : nullptr;
    if (!slider) {
        host::log_line("scene: no colour picker for the set-colour command");
        return nullptr;
    }
    return slider->color_bg_active;
}

void build_shade_knob(host::World& world, PaintScreen& screen, host::Camera& hud) {
    host::Node* panel = screen.testZaAnim();
    host::Node* bar = panel ? panel->find_in_children("ShadeBar") : nullptr;
    host::Node* holder = bar ? bar->find_in_children("ShadeKnob") : nullptr;
    host::Node* levo = bar ? bar->find_in_children("levo") : nullptr;
    host::Node* desno = bar ? bar->find_in_children("desno") : nullptr;
    host::Node* knob = screen.shade_panel().knob();
    host::SpriteRenderer* shades = screen.active_color().sprites()[3];
    if (!holder || !levo || !desno || !knob || !screen.shade_panel().magnifier() || !shades) {
        host::log_line("scene: the shade panel has no bar, knob or magnifier for the shade knob");
        return;
    }

    // The shade bar, tinted with the current colour by the paint screen, moves to its capture
    // spot under the light fade that makes its left half run from white to the colour; the bar
    // shows the capture where the sprite was.
    const host::Vec3 bar_at = shades->node().local_position;
    Capture capture =
        add_capture(screen.node(), "ShadeCapture", {400, 0, 0}, k_layer_shade_capture);
    host::Node& shade_node = shades->node();
    shade_node.set_parent(capture.spot);
    shade_node.local_position = {0, 0, 0};
    shade_node.layer = k_layer_shade_capture;
    shades->size = {2, 2};
    shades->sort_order = 0;
    add_sized_art(world, *capture.spot, "ShadeLight", "UI/wheel/shade_bar_light", {0, 0, -0.01f},
                  {2, 2}, k_layer_shade_capture, 1);
    host::SpriteRenderer& view =
        add_bar_view(*bar, "ShadeBarView", bar_at, k_shade_bar, 9, capture.target);

    // The track runs between the centres of the bar's rounded ends, so that every point of it
    // lies on the bar.
    const float end = k_shade_bar.x / 2 - k_shade_bar.y / 2;
    levo->local_position.x = -end;
    desno->local_position.x = end;

    // The knob: in front of the bar through its holder's squeezed depth, above the bar in the
    // drawing order, and no taller than the bar where it is grabbed, so that the height a press
    // fixes for the samples lies on the bar. The large circle in its middle shows the shade taken.
    holder->local_scale.z = 0.02f;
    knob->local_position.z = k_knob_depth;
    if (auto* sprite = knob->get_component<host::SpriteRenderer>()) {
        sprite->sort_order = 11;
    }
    if (auto* box = knob->get_component<host::BoxCollider>()) {
        box->size.y = k_shade_bar.y;
    }
    auto& large = add_sized_art(world, *knob, "ShadeKnobColor", "UI/tint/circle_large", {0, 0, 0},
                                {0.22f, 0.22f}, k_layer_ui, 10);

    // The magnifier rides at the knob's height; its picture and the small circle that shows
    // through its window sit above that point.
    host::Node& ride = holder->add_child("krug");
    host::Node& magnifier = *screen.shade_panel().magnifier();
    magnifier.set_name("magnifier");
    magnifier.set_parent(&ride);
    magnifier.local_position = {0, 0.55f, 0};
    magnifier.set_active(true);
    auto& small = add_sized_art(world, ride, "ShadeLoupeColor", "UI/tint/circle_small",
                                {0, 0.55f + 0.0875f, 0}, {0.3f, 0.3f}, k_layer_ui, 11);
    ride.set_active(false);
    screen.shade_panel().attach_knob(knob, &ride);

    auto& slider = knob->add_component<MoveSlider2>();
    slider.levo = levo;
    slider.desno = desno;
    slider.mainCam = &hud;
    slider.paintControll = screen.paintControl;
    slider.krug = &ride;
    slider.myRenderTexture = capture.target;
    slider.bar = &view.node();
    slider.zaBojuKrugMali = &small;
    slider.zaBojuKrugVeci = &large;
    slider.indicator = {screen.active_color().sprites()[0], screen.active_color().sprites()[1],
                        screen.active_color().sprites()[2]};
}

} // namespace app::scenes
