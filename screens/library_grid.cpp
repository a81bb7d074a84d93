/*
 * Computes the library list's layout, scrolling and thumbnails from its arguments alone, keeping
 * no state between calls. Positions go down as negative y, while scroll offsets are positive
 * distances from 0 to the limit.
 */
#include "screens/library_grid.h"

#include "host/texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace app::library_grid {

host::Vec3 slot_position(int k) {
    // Two positions share a row through the integer division below: k = 5 is odd, so right column,
    // and 5 / 2 = 2 gives y = -2.56 - 2 * 2.68 = -7.92.
    const float x = k % 2 == 0 ? k_left_x : k_right_x;
    return {x, k_first_y - k_row_step * static_cast<float>(k / 2), -1};
}

float scroll_limit(int item_count, float view_height) {
    if (item_count <= 0) {
        return 0;
    }
    // Rounds up, so an odd last item still gets its row. Five items make 3 rows and 2.56 + 2 *
    // 2.68 + 1.54 = 9.46 of content; a view 8 high can then scroll 1.46.
    const int rows = (item_count + 1) / 2;
    const float content = -k_first_y + k_row_step * static_cast<float>(rows - 1) + k_bottom_room;
    return std::max(0.0f, content - view_height);
}

float clamp_offset(float offset, float limit) {
    // std::clamp needs its lower bound not above its upper one, hence the floor on a negative
    // limit.
    return std::clamp(offset, 0.0f, std::max(0.0f, limit));
}

float slowed_speed(float speed, float dt) {
    // Raising the rate to the elapsed time makes the slowing independent of the frame rate: two
    // steps of 0.1 s slow as much as one of 0.2 s, until the rest speed cuts in.
    const float slowed = speed * std::pow(k_deceleration_rate, std::max(0.0f, dt));
    return std::abs(slowed) < k_rest_speed ? 0.0f : slowed;
}

std::shared_ptr<host::Texture2D>
shrink_to_thumbnail(const std::shared_ptr<host::Texture2D>& picture, int side) {
    if (!picture) {
        return nullptr;
    }
    const int w = picture->width();
    const int h = picture->height();
    // The shorter side decides, rounded down: 1600 / 480 gives 3 and a side of 533, while 900 /
    // 480 gives 1 and the picture itself is returned, not a copy. `side` must be positive.
    const int factor = std::min(w, h) / side;
    if (factor < 2) {
        return picture;
    }
    const int tw = w / factor;
    const int th = h / factor;
    auto thumb = std::make_shared<host::Texture2D>(tw, th);
    const auto src = picture->pixels32();
    auto dst = thumb->pixels32();
    const int area = factor * factor;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const std::size_t row = static_cast<std::size_t>(y * factor + dy) * w;
                for (int dx = 0; dx < factor; ++dx) {
                    const host::Color32 c = src[row + static_cast<std::size_t>(x * factor + dx)];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            }
            auto mean = [area](int sum) {
                // Adding half the area rounds to nearest: with 4 pixels, a sum of 10 gives 12 / 4
                // = 3 rather than 2.
                return static_cast<std::uint8_t>((sum + area / 2) / area);
            };
            dst[static_cast<std::size_t>(y) * tw + x] = {mean(r), mean(g), mean(b), mean(a)};
        }
    }
    thumb->filter = picture->filter;
    thumb->apply();
    return thumb;
}

} // namespace app::library_grid
