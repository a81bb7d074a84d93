// "loading_scene": a calm screen with one label while the main scene loads behind it.

#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "fitting/fix_iphone_x_camera.h"
#include "host/camera.h"
#include "host/node.h"
#include "host/world.h"
#include "localisation/xml_parser_loading_scene.h"
#include "screens/loader.h"

namespace app::scenes {

// The label and its camera share x 100, as the main scene's interface does. Both cameras use the
// same paper colour, so the screen looks like one plain sheet.
void build_loading_scene(host::World&, host::Node& root) {
    const host::Color paper{0.96f, 0.94f, 0.90f, 1};
    add_paper_camera(root, paper);
    auto& cam = add_camera(root, "HUDCamera", {100, 0, -10}, 5, 1, k_layer_ui);
    cam.background = paper;
    cam.node().add_component<FixIphoneXCamera>();
    auto& label = add_text(root.add_child("Texts"), "Loading", {100, 0, 0}, 0.4f,
                           {0.30f, 0.22f, 0.20f, 1}, 1);
    // Leaves the label 5.3 units across and 1 unit high, centred on the camera.
    fit_in_room(label, edges_box(100 - 2.65f, -0.5f, 100 + 2.65f, 0.5f));
    auto& provider = root.add_child("xmlParserLoadingScene").add_component<xmlParserLoadingScene>();
    // The two lists run in parallel: the label at index 0 takes text entry 1. A further label
    // needs an element in both, at the same index.
    provider.Tekstovi = {&label};
    provider.brojkeZaTekstove = {1};
    root.add_child("LoaderScena").add_component<LoaderScena>();
}

// Hands over the builders as functions without calling them here.
void register_scenes(host::World& world) {
    world.register_scene("start_scene", build_start_scene);
    world.register_scene("loading_scene", build_loading_scene);
    world.register_scene("main_scene", build_main_scene);
}

} // namespace app::scenes
