#include "app/scenes/palette_data.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "engine/paint_control_logic.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/texture.h"
#include "host/world.h"
#include "paint_screen/paint_screen.h"

namespace app::scenes {
namespace {

// The paint surface: 10.5 x 10.5 world units centred at the origin. The picture camera's
// band is 0.75 of the screen's height on a 9:16 screen, so at zoom 7 the picture fills the
// band's width.
constexpr float k_surface = 10.5f;
// The interface is drawn around world x 100, away from the picture.
constexpr float k_ui_x = 100;
const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_band{0.95f, 0.93f, 0.89f, 1};

// The standard pens shown in the palette band until the palette pages are built: one from
// every other page, at its middle shade.
constexpr int k_band_pens[10] = {6, 25, 44, 65, 84, 115, 125, 145, 165, 196};

// A button drawn with interface art, with a collider of its drawn size.
host::Node& add_art_button(host::World& world, host::Node& parent, const std::string& name,
                           const std::string& art, host::Vec3 at, float scale = 1) {
    auto& sprite = add_art(world, parent, name, art, at, k_layer_ui, 5, scale);
    sprite.node().add_component<host::BoxCollider>().size = {sprite.size.x, sprite.size.y, 0};
    return sprite.node();
}

void build_eyedropper(host::World& world, host::Node& screen, PaintControlLogic& engine) {
    host::Node& button = screen.add_child("pipetaButton");
    add_art_button(world, button, "PipetaGO", "UI/buttons/eyedropper", {k_ui_x + 2.2f, 4.62f, 0},
                   0.7f);
    host::Node& controls = screen.add_child("pipeta");
    add_art_button(world, controls, "DoneButton", "UI/buttons/eyedropper_done",
                   {k_ui_x + 1.5f, 4.62f, 0}, 0.7f);
    add_art_button(world, controls, "CancelButton", "UI/buttons/eyedropper_cancel",
                   {k_ui_x + 2.2f, 4.62f, 0}, 0.7f);
    controls.set_active(false);
    // The loupe: its frame, pointing up at the finger, and two discs tinted with the sample.
    host::Node& loupe = screen.add_child("pipetaKrug");
    add_art(world, loupe, "frame", "UI/eyedropper/loupe", {0, 0, 0}, k_layer_ui, 20);
    engine.loupe_swatches = {
        &add_art(world, loupe, "colour", "UI/eyedropper/loupe_fill", {0, -0.13f, 0}, k_layer_ui,
                 22),
        &add_art(world, loupe, "ring", "UI/eyedropper/loupe_ring", {0, -0.13f, 0}, k_layer_ui, 23)};
    loupe.set_active(false);
    engine.pipetaButton = &button;
    engine.pipeta = &controls;
    engine.pipetaKrug = &loupe;
}

void build_memory(host::Node& screen, const char* name, int first_pen, host::Node*& into) {
    host::Node& holder = screen.add_child(name);
    for (int i = 0; i < 10; ++i) {
        add_slot(holder, "Pen" + std::to_string(first_pen + i), {k_ui_x, -4.2f, 0}, 0.6f,
                 {0.92f, 0.92f, 0.92f, 1}, k_layer_ui);
    }
    holder.set_active(false);
    into = &holder;
}

} // namespace

void build_main_scene(host::World& world, host::Node& root) {
    auto& main_cam = add_camera(root, "mainCam", {0, 0, -10}, 5, -2, k_layer_background);
    main_cam.background = k_paper;
    auto& hud = add_camera(root, "HUDCamera", {k_ui_x, 0, -10}, 5, 1, k_layer_ui);
    hud.clear = host::ClearMode::Nothing;

    host::Node& screens = root.add_child("Screens");
    host::Node& paint = screens.add_child("PaintScreen");
    auto& screen = paint.add_component<PaintScreen>();

    // The picture band and its camera; the view blockers ride on the camera.
    auto& rt = add_camera(paint, "rtCamera", {0, 0, -10}, 7, 0, k_layer_picture);
    rt.viewport = {0, 0.19f, 1, 0.75f};
    rt.background = k_band;
    host::Node& col_top = rt.node().add_child("colTop");
    col_top.add_component<host::BoxCollider>().size = {40, 7.3333f, 1};
    host::Node& col_bottom = rt.node().add_child("colBottom");
    col_bottom.add_component<host::BoxCollider>().size = {40, 7.3333f, 1};

    host::Node& plane = paint.add_child("plane");
    plane.layer = k_layer_picture;
    host::Node& surface = plane.add_child("PaintPlaneCol");
    surface.layer = k_layer_picture;
    auto& quad = surface.add_component<host::TexturedQuad>();
    quad.size = {k_surface, k_surface};
    quad.material = std::make_shared<host::Material>();
    quad.material->main_texture =
        std::make_shared<host::Texture2D>(1024, 1024, host::Color32{255, 255, 255, 255});
    surface.add_component<host::BoxCollider>().size = {k_surface, k_surface, 0};

    host::Node& engine_node = paint.add_child("PaintEngine");
    auto& engine = engine_node.add_component<PaintControlLogic>();
    engine.mainCam = &main_cam;
    engine.HUDCamera = &hud;
    engine.rtCamera = &rt;
    engine.plane = &plane;
    engine.paintPlane = &surface;
    engine.colTop = &col_top;
    engine.colBottom = &col_bottom;
    engine.paintScreen = &screen;
    engine.whiteColor = {255, 255, 255, 255};

    // The palette band under the picture, and the header above it.
    add_art(world, paint, "PaletteBand", "UI/panels/palette_tray", {k_ui_x, -4.77f, 1}, k_layer_ui,
            0);
    add_art_button(world, paint, "UndoButton", "UI/buttons/undo", {k_ui_x - 2.2f, 4.62f, 0}, 0.7f);
    host::Node& pens = paint.add_child("BandPens");
    for (int i = 0; i < 10; ++i) {
        const int pen = k_band_pens[i];
        host::Color32 c = k_standard_pen_colours[static_cast<std::size_t>(pen)];
        host::Node& slot =
            add_slot(pens, "Pen" + std::to_string(pen),
                     {k_ui_x - 2.2f + 1.1f * static_cast<float>(i % 5), i < 5 ? -3.65f : -4.5f, 0},
                     0.8f, host::to_color(c), k_layer_ui);
        // The pen looks are drawn in grey so that the tint gives the pen's colour.
        slot.child(0)->child(0)->get_component<host::SpriteRenderer>()->texture =
            ui_texture(world, "UI/pens/pen");
        slot.child(0)->child(1)->get_component<host::SpriteRenderer>()->texture =
            ui_texture(world, "UI/pens/pen_selected");
    }
    build_eyedropper(world, paint, engine);
    host::Node& hint = paint.add_child("TutorialSwipeGoreDole");
    hint.set_active(false);
    engine.TutorialSwipeGoreDole = &hint;
    host::Node& caption = paint.add_child("TutorialText");
    caption.local_position = {k_ui_x, 3.9f, 0};
    caption.layer = k_layer_ui;
    caption.add_component<host::TextLabel>().char_size = 0.35f;
    caption.set_active(false);

    screen.paintControl = &engine;
    screen.HudCamera = &hud;
    screen.penColors.assign(k_standard_pen_colours.begin(), k_standard_pen_colours.end());
    screen.TutorialTextNode = &caption;
    build_memory(paint, "recentPallete", 220, screen.recentPallete);
    build_memory(paint, "pickedPallete", 230, screen.pickedPallete);

    // The title shows while no screen is up (the library comes later).
    host::Node& title = root.add_child("Title");
    title.local_position = {k_ui_x, 0.6f, 0};
    title.layer = k_layer_ui;
    auto& label = title.add_component<host::TextLabel>();
    label.text = "Vintaro";
    label.char_size = 0.9f;
    label.color = {0.25f, 0.22f, 0.3f, 1};

    paint.set_active(false);
}

} // namespace app::scenes
