/*
 * Replaces Xlib's two process-wide error handlers and detects a destroyed window, either in Xlib's
 * own queue or in an event SDL passes on. Xlib hands its handlers no context of ours, so what they
 * need is kept in globals.
 */
#include "host/desktop/x11_window.h"

#include "host/log.h"

// SDL's window-manager header brings the Xlib declarations with it on X11.
#include <SDL_syswm.h>
#include <cstdlib>
#include <string>

namespace host {
namespace {

XErrorHandler g_previous = nullptr;
bool g_installed = false;
// Not reset by restore_x_error_handler, so one line is logged in the whole run.
bool g_logged = false;

int ignore_error(Display*, XErrorEvent* e) {
    if (!g_logged) {
        g_logged = true;
        log_warning("window: X error " + std::to_string(static_cast<int>(e->error_code)) +
                    " ignored (the window may have been destroyed)");
    }
    return 0;
}

void (*g_on_lost)() = nullptr;
bool g_losing = false;

int end_on_lost_display(Display*) {
    if (g_losing) {
        std::_Exit(0);
    }
    // Set before the callback, which may itself touch the dead display and land here again.
    g_losing = true;
    log_error("window: the connection to the X display was lost; saving and ending");
    if (g_on_lost) {
        g_on_lost();
    }
    // _Exit skips destructors and exit handlers, which could still use the lost connection.
    std::_Exit(0);
}

} // namespace

void install_x_io_error_handler(void (*on_lost)()) {
    g_on_lost = on_lost;
    XSetIOErrorHandler(end_on_lost_display);
}

void install_x_error_handler() {
    // A second install would otherwise save ignore_error as the previous handler, and the real one
    // would be lost.
    if (!g_installed) {
        g_previous = XSetErrorHandler(ignore_error);
        g_installed = true;
    }
}

void restore_x_error_handler() {
    if (g_installed) {
        XSetErrorHandler(g_previous);
        g_installed = false;
    }
}

void* x_display_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        return info.info.x11.display;
    }
    return nullptr;
}

void sync_x_display(void* display) {
    if (display) {
        // False keeps the events already queued; True would discard them.
        XSync(static_cast<Display*>(display), False);
    }
}

bool x_window_destroy_pending(void* display, std::uint64_t window) {
    if (!display || window == 0) {
        return false;
    }
    auto* x = static_cast<Display*>(display);
    XEvent event;
    // Reads what the server has sent so far; the event found is put back for SDL to take.
    if (XCheckTypedWindowEvent(x, static_cast<Window>(window), DestroyNotify, &event)) {
        XPutBackEvent(x, &event);
        return true;
    }
    return false;
}

bool is_destroy_of(const SDL_Event& event, std::uint64_t window) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == static_cast<Window>(window);
}

} // namespace host
