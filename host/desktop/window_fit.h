#pragma once

// How the app's screen sits in a window of another shape. The app keeps the screen size it
// started with for the whole run; the window shows that screen scaled as large as fits, its
// aspect kept and centred, with bands beside or above it. Pointer positions in the window are
// mapped back to the app's screen pixels, so a click lands where it is seen.

#include "host/math.h"

namespace host {

// A rectangle of window pixels, top-left origin.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Where a screen of screen_width x screen_height is shown in a window of
// window_width x window_height pixels.
[[nodiscard]] WindowRect fit_screen(int window_width, int window_height, int screen_width,
                                    int screen_height);

// A window pixel (top-left origin) as a pixel of the app's screen (bottom-left origin).
// Points in the bands map outside the screen, so a drag that leaves it keeps moving.
[[nodiscard]] Vec2 window_to_screen(const WindowRect& place, float x, float y, int screen_width,
                                    int screen_height);

} // namespace host
