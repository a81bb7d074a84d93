#pragma once

// The page strips of the palettes and the swipe test, as plain rules. A palette is a strip of
// pages 7 world units apart on a slider; one page is in view. The pages form a ring: a step
// moves the slider's rest position by 7 and the page counter by one (wrapping), and pages that
// leave a window of world x are moved to the other end of the ring.

#include "host/math.h"

#include <span>

namespace host {
class Node;
}

namespace app {

inline constexpr float k_page_width = 7;

// The easing step of moving interface parts: the share of the remaining way covered in one
// frame.
[[nodiscard]] float ease_factor(float frame_time);

// Next page: counter up (wrapping to 0 past the last page), rest position 7 further left.
void step_next(int& counter, float& rest, int pages);
// Previous page: counter down (wrapping to the last page), rest position 7 further right.
void step_previous(int& counter, float& rest, int pages);

// Moves the slider one easing step towards its rest x; false once it is within 0.01 of it.
[[nodiscard]] bool ease_slider(host::Node& slider, float rest, float frame_time);

// Pages whose world x is below `low` move by +width along x; then those above `high` by -width.
void wrap_pages(std::span<host::Node* const> pages, float low, float high, float width);

// What a release did, from the press point and the release point (pixels, y up), on a screen
// of width W and height H.
enum class Swipe { None, Left, Right, TooSteep, Down, Up };
[[nodiscard]] Swipe classify_swipe(host::Vec3 start, host::Vec3 end, float W, float H,
                                   bool allow_left_right, bool allow_top_bottom);

} // namespace app
