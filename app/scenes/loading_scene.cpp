#include "app/scenes/scene_parts.h"
#include "app/scenes/scenes.h"
#include "host/camera.h"
#include "host/node.h"
#include "host/world.h"

namespace app::scenes {
namespace {

// Loads the main scene in the background after a short pause, so that the way back from a
// picture shows a calm screen instead of a frozen one.
class LoadMainScene : public host::Component {
public:
    void on_started() override { start_routine("Load", load()); }

private:
    host::Routine load() {
        co_await host::seconds(0.2);
        world().load_scene("main_scene", host::LoadMode::Background);
    }
};

} // namespace

void build_loading_scene(host::World&, host::Node& root) {
    auto& cam = add_camera(root, "HUDCamera", {100, 0, -10}, 5, 1, k_layer_ui);
    cam.background = {0.96f, 0.94f, 0.90f, 1};
    root.add_child("Loader").add_component<LoadMainScene>();
}

void register_scenes(host::World& world) {
    world.register_scene("main_scene", build_main_scene);
    world.register_scene("loading_scene", build_loading_scene);
}

} // namespace app::scenes
