#include "app/scenes/sounds_scene.h"

#include "dialogs/sound_control.h"
#include "host/world.h"

#include <cassert>

namespace app::scenes {

void build_sounds(host::World& world, host::Node& root) {
    if (world.find_any("Sounds")) {
        return;
    }
    host::Node& node = root.add_child("Sounds");
    // Keeping a node keeps its whole top node, so the player has to be a top node itself.
    assert(node.parent() == nullptr && "build_sounds takes the scene's root");
    auto& sounds = node.add_component<SoundControl>();
    // By sound index; 3 has no sound. The music loops, the effects play once.
    sounds.clips = {
        {.resource = "Sounds/0"},
        {.resource = "Sounds/1"},
        {.resource = "Sounds/2", .loop = true},
        {},
        {.resource = "Sounds/4"},
        {.resource = "Sounds/5"},
    };
    world.keep_across_loads(node);
}

} // namespace app::scenes
