/*
 * Registers a single builder under the name "main_scene"; the builder fills the root it is given
 * with a camera, a text label and a thin sprite, all three centred on x = 100.
 */
#include "app/scenes/empty_main_scene.h"

#include "host/camera.h"
#include "host/renderers.h"
#include "host/world.h"

namespace app {

void register_scenes(host::World& world) {
    world.register_scene("main_scene", [](host::World&, host::Node& root) {
        host::Node& hud = root.add_child("HUDCamera");
        // The label and the band share this x, so moving one of the three alone takes it off the
        // view's middle.
        hud.local_position = {100, 0, -10};
        auto& cam = hud.add_component<host::Camera>();
        cam.orthographic_size = 5;
        cam.background = {0.98f, 0.96f, 0.92f, 1};

        host::Node& title = root.add_child("Title");
        title.local_position = {100, 0.6f, 0};
        auto& label = title.add_component<host::TextLabel>();
        label.text = "Vintaro";
        label.char_size = 0.9f;
        label.color = {0.25f, 0.22f, 0.3f, 1};

        host::Node& band = root.add_child("Band");
        // One unit below the title, and at z = 1 farther from the camera at z = -10 than the
        // label.
        band.local_position = {100, -0.4f, 1};
        auto& sprite = band.add_component<host::SpriteRenderer>();
        sprite.size = {3.5f, 0.08f};
        sprite.tint = {0.85f, 0.45f, 0.4f, 1};
    });
}

} // namespace app
