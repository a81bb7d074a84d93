/*
 * Centres a screen in a window at the largest size that keeps its proportions, and maps window
 * points back to screen coordinates with y pointing up. window_to_screen needs the rectangle
 * fit_screen gave for the same screen size.
 */
#include "host/desktop/window_fit.h"

#include <algorithm>
#include <cmath>

namespace host {

WindowRect fit_screen(int window_width, int window_height, int screen_width, int screen_height) {
    window_width = std::max(window_width, 1);
    window_height = std::max(window_height, 1);
    screen_width = std::max(screen_width, 1);
    screen_height = std::max(screen_height, 1);
    // The smaller ratio fits both sides: a 400x300 screen in a 1000x600 window gets min(2.5, 2) =
    // 2, so 800x600 at x = 100.
    const double scale = std::min(static_cast<double>(window_width) / screen_width,
                                  static_cast<double>(window_height) / screen_height);
    WindowRect place;
    place.width = std::clamp(static_cast<int>(std::lround(screen_width * scale)), 1, window_width);
    place.height =
        std::clamp(static_cast<int>(std::lround(screen_height * scale)), 1, window_height);
    place.x = (window_width - place.width) / 2;
    place.y = (window_height - place.height) / 2;
    return place;
}

Vec2 window_to_screen(const WindowRect& place, float x, float y, int screen_width,
                      int screen_height) {
    const float sx =
        static_cast<float>(screen_width) / static_cast<float>(std::max(place.width, 1));
    const float sy =
        static_cast<float>(screen_height) / static_cast<float>(std::max(place.height, 1));
    // Points outside the rectangle are not clamped and fall outside the screen's range.
    return {(x - static_cast<float>(place.x)) * sx,
            static_cast<float>(screen_height) - (y - static_cast<float>(place.y)) * sy};
}

} // namespace host
