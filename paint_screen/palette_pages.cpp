/*
 * Holds the arithmetic of the palette strip: stepping a page, easing the slider, wrapping pages
 * round the ring and sorting gestures. The rest position keeps growing or shrinking with each step
 * while the counter wraps, so wrap_pages must move pages along to keep the ring filled.
 */
#include "paint_screen/palette_pages.h"

#include "host/node.h"

#include <algorithm>
#include <cmath>

namespace app {

float ease_factor(float frame_time) {
    // A frame of 0.02 seconds covers a tenth of the remaining way; from 0.2 seconds on, the clamp
    // prevents overshoot.
    return std::clamp(5 * frame_time, 0.0f, 1.0f);
}

void step_next(int& counter, float& rest, int pages) {
    ++counter;
    rest -= k_page_width;
    if (counter > pages - 1) {
        counter = 0;
    }
}

void step_previous(int& counter, float& rest, int pages) {
    --counter;
    rest += k_page_width;
    if (counter < 0) {
        counter = pages - 1;
    }
}

bool ease_slider(host::Node& slider, float rest, float frame_time) {
    host::Vec3& p = slider.local_position;
    p.x = p.x + (rest - p.x) * ease_factor(frame_time);
    return std::fabs(p.x - rest) > 0.01f;
}

void wrap_pages(std::span<host::Node* const> pages, float low, float high, float width) {
    for (host::Node* page : pages) {
        if (!page) {
            continue;
        }
        if (page->world_position().x < low) {
            page->local_position.x += width;
        }
        if (page->world_position().x > high) {
            page->local_position.x -= width;
        }
    }
}

Swipe classify_swipe(host::Vec3 start, host::Vec3 end, float W, float H, bool allow_left_right,
                     bool allow_top_bottom) {
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    // With W 1000 and H 2000, dx must pass 200 and dy stay within 200. A steep one is not retried
    // as vertical.
    if ((dx > W / 5 || dx < -W / 5) && allow_left_right) {
        const bool flat = -H / 10 < dy && dy < H / 10;
        if (!flat) {
            return Swipe::TooSteep;
        }
        return dx > W / 5 ? Swipe::Left : Swipe::Right;
    }
    if ((dy > H / 25 || dy < -H / 25) && allow_top_bottom) {
        return dy > H / 25 ? Swipe::Down : Swipe::Up;
    }
    return Swipe::None;
}

} // namespace app
