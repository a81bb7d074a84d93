#pragma once

namespace host {
class Node;
class World;
} // namespace host

namespace app::scenes {

// Draw layers: the background and the picture band are drawn by their own cameras, the
// interface by the interface camera.
inline constexpr int k_layer_background = 0;
inline constexpr int k_layer_ui = 5;
inline constexpr int k_layer_picture = 8;

// Registers every scene of the app: "main_scene" and "loading_scene".
void register_scenes(host::World& world);

void build_main_scene(host::World& world, host::Node& root);
void build_loading_scene(host::World& world, host::Node& root);

} // namespace app::scenes
