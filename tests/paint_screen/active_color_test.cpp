// The active colour driven alone: four sprites, one of them missing.

#include "host/renderers.h"
#include "paint_screen/active_color.h"
#include "part_tree.h"

#include <gtest/gtest.h>

namespace {

// Three of the sprite entries get a renderer and the fourth stays as constructed; show must then
// tint those three and leave the stored Color32 alone.
TEST(ActiveColorTest, ShowingTintsTheIndicatorAndLeavesTheChosenColor) {
    app_test::PartTree tree;
    app::ActiveColor active;
    for (std::size_t i = 0; i < 3; ++i) {
        active.sprites()[i] = &tree.root().add_child("part").add_component<host::SpriteRenderer>();
    }
    active.color() = {1, 2, 3, 255};
    const host::Color teal{0, 0.5f, 0.5f, 1};
    active.show(teal);
    for (std::size_t i = 0; i < 3; ++i) {
        // Both sides go through to_color32, so the comparison is made in 8-bit channels.
        EXPECT_EQ(host::to_color32(active.sprites()[i]->tint), host::to_color32(teal)) << i;
    }
    EXPECT_EQ(active.color(), (host::Color32{1, 2, 3, 255})) << "a shade is shown, not chosen";
}

} // namespace
