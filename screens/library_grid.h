#pragma once

// The arithmetic of the library's list, apart from the screen so that tests can drive it: where
// each grid slot lies, how far the list scrolls, how a flick slows down, and how a saved picture
// shrinks to a thumbnail.

#include "host/math.h"

#include <memory>

namespace host {
class Texture2D;
}

namespace app {

namespace library_grid {

inline constexpr float k_left_x = -1.36f;
inline constexpr float k_right_x = 1.36f;
inline constexpr float k_first_y = -2.56f;
inline constexpr float k_row_step = 2.68f;
// Half a box, and a little room below the last one.
inline constexpr float k_bottom_room = 1.34f + 0.2f;
// The side a thumbnail is drawn at; saved pictures shrink to about this.
inline constexpr int k_thumbnail_side = 480;
// A flick keeps this share of its speed after one second.
inline constexpr float k_deceleration_rate = 0.135f;
// Below this speed (world units a second) a flick stops.
inline constexpr float k_rest_speed = 0.05f;
// How far one notch of the mouse wheel scrolls.
inline constexpr float k_wheel_step = 1.34f;

// The local position of the item at layout position k: even positions in the left column,
// odd ones in the right, rows going down.
[[nodiscard]] host::Vec3 slot_position(int k);

// The farthest the list scrolls: the content (items from the holder's top down) less the
// height the view shows below the holder's top; never negative.
[[nodiscard]] float scroll_limit(int item_count, float view_height);

// An offset kept within the list.
[[nodiscard]] float clamp_offset(float offset, float limit);

// The speed of a flick after `dt` seconds more; zero once it has slowed to rest.
[[nodiscard]] float slowed_speed(float speed, float dt);

// A square picture shrunk by the whole factor that brings it nearest above `side`,
// each pixel the mean of its block; a picture that is already small comes back as it is.
[[nodiscard]] std::shared_ptr<host::Texture2D>
shrink_to_thumbnail(const std::shared_ptr<host::Texture2D>& picture, int side = k_thumbnail_side);

} // namespace library_grid

} // namespace app
