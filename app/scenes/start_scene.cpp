// The start scene: the app's picture and name, the loading bar with its percentage, and the
// continue button that appears when the bar is full. It holds the services hub, which stays
// for the whole run.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "app/scenes/sounds_scene.h"
#include "fitting/fix_iphone_x_camera.h"
#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"
#include "localisation/xml_parser_pre_first_scene.h"
#include "screens/loader.h"
#include "shell/communication.h"

namespace app::scenes {
namespace {

constexpr float k_ui_x = 100;
const host::Color k_paper{0.96f, 0.94f, 0.90f, 1};
const host::Color k_ink{0.30f, 0.22f, 0.20f, 1};
constexpr float k_bar_y = -2.2f;
constexpr float k_text_half = 2.65f; // texts keep this far from the middle, inside the edges

} // namespace

void build_start_scene(host::World& world, host::Node& root) {
    build_sounds(world, root);
    add_paper_camera(root, k_paper);
    auto& hud = add_camera(root, "HUDCamera", {k_ui_x, 0, -10}, 5, 1, k_layer_ui);
    hud.background = k_paper;
    hud.node().add_component<FixIphoneXCamera>();

    host::Node& screen = root.add_child("StartScreen");
    screen.layer = k_layer_ui;
    screen.local_position = {k_ui_x, 0, 2};
    add_art(world, screen, "AppPicture", "UI/app_icon/icon_512", {0, 2.0f, 0}, k_layer_ui, 1, 1.1f);
    auto& name = add_text(screen, "AppName", {0, -0.3f, 0}, 0.62f, k_ink, 2);
    name.text = "Vintaro";
    fit_in_room(name, edges_box(-k_text_half, -0.68f, k_text_half, 0.5f));
    auto& subtitle = add_text(screen, "Subtitle", {0, -0.95f, 0}, 0.26f, k_ink, 2);
    fit_in_room(subtitle, edges_box(-k_text_half, -1.2f, k_text_half, -0.7f));

    // The loader, shown by the hub once it has started.
    host::Node& loader_node = screen.add_child("Loader");
    loader_node.layer = k_layer_ui;
    auto& loader = loader_node.add_component<Loader>();
    loader.HudCamera = &hud;
    auto& preparing = add_text(loader_node, "Preparing", {0, k_bar_y + 0.62f, 0}, 0.24f, k_ink, 2);
    fit_in_room(preparing, edges_box(-k_text_half, k_bar_y + 0.28f, k_text_half, k_bar_y + 0.96f));
    auto& empty = add_art(world, loader_node, "EmptyImage", "UI/loading/bar_frame",
                          {0, k_bar_y, 0.01f}, k_layer_ui, 3, 0.95f);
    auto& filled = add_art(world, loader_node, "FilledImage", "UI/loading/bar_fill",
                           {0, k_bar_y, 0}, k_layer_ui, 4, 0.95f);
    filled.fill_method = host::FillMethod::Horizontal;
    filled.fill_amount = 0;
    auto& percentage =
        add_text(loader_node, "Percentage", {0, k_bar_y - 0.55f, 0}, 0.26f, k_ink, 5);
    percentage.text = "0 %";
    fit_in_room(percentage, edges_box(-k_text_half, k_bar_y - 0.8f, k_text_half, k_bar_y - 0.27f));
    auto& go = add_art(world, loader_node, "GoButton", "UI/buttons/go", {0, -3.6f, -0.1f},
                       k_layer_ui, 6, 0.85f);
    go.node().add_component<host::BoxCollider>().size = {go.size.x, go.size.y, 0};
    add_press_look(go.node(), 0.9f);
    // The caption sits under the round button, which carries its own play mark.
    auto& start = add_text(go.node(), "Label", {0, -0.74f, -0.02f}, 0.28f, k_ink, 7);
    fit_in_room(start, edges_box(-k_text_half, -1.0f, k_text_half, -0.54f), 1, {"."});
    go.node().set_active(false);
    auto& splash = add_art(world, loader_node, "AdditionalLoaderImage", "UI/loading/splash",
                           {0, -3.0f, 0}, k_layer_ui, 3, 0.6f);
    splash.node().set_active(false);
    loader.loaderPreko = &filled;
    loader.percentageText = &percentage;
    loader.goButton = &go.node();
    loader.EmptyImage = &empty.node();
    loader.FilledImage = &filled.node();
    loader.additionalLoaderImage = &splash.node();
    loader_node.set_active(false);

    // The scene's texts: the subtitle, the line over the bar and the continue button.
    host::Node& texts = root.add_child("xmlParserPreFirstScene");
    auto& provider = texts.add_component<xmlParserPreFirstScene>();
    provider.Tekstovi = {&subtitle, &preparing, &start};
    provider.brojkeZaTekstove = {130, 131, 132};

    // The hub stays for the whole run; a later start scene would find it already there.
    if (!Communication::_instanca) {
        host::Node& hub_node = root.add_child("Communication");
        auto& hub = hub_node.add_component<Communication>();
        hub.loader = &loader_node;
        hub.loaderButton = &go.node();
        hub.startTexts = &provider;
        loader.com = &hub;
    } else {
        loader.com = Communication::_instanca;
    }
}

} // namespace app::scenes
