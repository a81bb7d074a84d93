#pragma once

// The few X11 matters of the window host, kept apart because Xlib's macros clash with
// ordinary names.

#include <SDL.h>
#include <cstdint>

namespace host {

// Makes X protocol errors (a window destroyed from outside, then drawn to) log one line and
// be ignored, instead of ending the process. The previous handler comes back with restore.
void install_x_error_handler();
void restore_x_error_handler();

// On a lost connection to the X display (the server ended), logs one line, calls `on_lost`
// once and exits the process with 0: Xlib allows no other way on from there. A second loss
// while `on_lost` runs exits at once.
void install_x_io_error_handler(void (*on_lost)());

// The X display of a window (null off X11), and a round trip to it so that the errors of
// requests already sent reach the installed handler now.
[[nodiscard]] void* x_display_of(SDL_Window* window);
void sync_x_display(void* display);

// Whether the X server has said that this window was destroyed, in an event not yet handled.
// The event stays queued for the event loop. Drawing to a destroyed window can crash the GL
// driver inside Xlib, so a frame is not shown once this is true.
[[nodiscard]] bool x_window_destroy_pending(void* display, std::uint64_t window);

// Whether a window-manager event says that this X window has been destroyed.
[[nodiscard]] bool is_destroy_of(const SDL_Event& event, std::uint64_t window);

} // namespace host
