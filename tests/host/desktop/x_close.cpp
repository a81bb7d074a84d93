#include "x_close.h"

// Kept apart from the tests: Xlib's macros (None, Status ...) clash with GoogleTest.
#include <X11/Xlib.h>

namespace host_test {

bool request_close(std::uint64_t window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        return false;
    }
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(window);
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &ev);
    XFlush(d);
    XCloseDisplay(d);
    return true;
}

} // namespace host_test
