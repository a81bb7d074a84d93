#pragma once

#include <cstdint>

namespace host_test {

// Asks an X11 window to close the way a window manager does: a WM_DELETE_WINDOW message.
bool request_close(std::uint64_t window);

} // namespace host_test
