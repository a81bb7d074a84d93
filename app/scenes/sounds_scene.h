#pragma once

namespace host {
class Node;
class World;
} // namespace host

namespace app::scenes {

// Makes the node "Sounds" with the sound player and its clips, kept across scene loads, unless
// a node of that name exists already (the main scene is built anew on every load).
void build_sounds(host::World& world, host::Node& root);

} // namespace app::scenes
