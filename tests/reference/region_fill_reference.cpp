/*
 * Recolours the connected area around a start point, working through a queue of points until it is
 * empty. Each point is run along its row to the right and then to the left, and every pixel
 * painted queues its unvisited neighbours above and below. The visited marks stop a pixel from
 * being painted twice, even when it was queued several times.
 */
#include "reference/region_fill_reference.h"

#include <algorithm>
#include <cstdint>
#include <deque>

namespace app {
namespace {

// Puts y in the upper 16 bits and x in the lower, so (2, 3) becomes 196610. Coordinates must fit
// in a signed 16-bit number to survive the round trip through unpack.
std::int32_t pack(int x, int y) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int16_t>(y))
                                         << 16 |
                                     (static_cast<std::uint32_t>(x) & 0xffffu));
}

void unpack(std::int32_t p, int& x, int& y) {
    x = static_cast<std::int16_t>(p & 0xffff);
    y = p >> 16;
}

} // namespace

void region_fill_reference(std::span<host::Color> picture, std::span<const host::Color> line_art,
                           int width, int height, int x0, int y0, host::Color g,
                           DiagonalLeak leak) {
    std::vector<std::uint8_t> visited(picture.size(), 0);
    std::deque<std::int32_t> queue{pack(x0, y0)};
    auto boundary = [&](std::size_t k) {
        const host::Color& l = line_art[k];
        return (l.r + l.g + l.b) / 3.0f <= 0.3f;
    };
    // One run; returns false when it stopped at once.
    auto step = [&](int i, int y) {
        const std::size_t k = static_cast<std::size_t>(y) * width + i;
        if (visited[k] || boundary(k)) {
            return false;
        }
        const host::Color& l = line_art[k];
        // Multiplying by the line art keeps its soft grey edges: a fill of 0.8 over 0.5 gives 0.4.
        picture[k] = {g.r * l.r, g.g * l.g, g.b * l.b, g.a * l.a};
        visited[k] = 1;
        if (y + 1 < height && !visited[k + width]) {
            queue.push_back(pack(i, y + 1));
        }
        if (y >= 1 && !visited[k - width]) {
            queue.push_back(pack(i, y - 1));
        }
        return true;
    };
    bool first = true;
    while (!queue.empty()) {
        int x = 0;
        int y = 0;
        unpack(queue.front(), x, y);
        queue.pop_front();
        for (int i = x; i < width; ++i) {
            if (!step(i, y)) {
                break;
            }
        }
        const bool skip_left = leak == DiagonalLeak::Mended && !first && x >= 0 && x < width &&
                               boundary(static_cast<std::size_t>(y) * width + x);
        first = false;
        if (skip_left) {
            continue;
        }
        for (int i = std::min(x, width) - 1; i >= 0; --i) {
            if (!step(i, y)) {
                break;
            }
        }
    }
}

} // namespace app
