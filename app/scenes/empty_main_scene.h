#pragma once

namespace host {
class World;
}

namespace app {

// Registers the app's scenes with a world. Until the app's screens exist, "main_scene" is a
// plain interface camera over the paper colour with the app's name.
void register_scenes(host::World& world);

} // namespace app
