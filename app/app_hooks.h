#pragma once

// The app's side of the host contract: its scenes, and what the runner's `open` and `state`
// commands see of it; and the app's version.

#include "host/app_definition.h"

#include <string_view>

namespace app {

host::AppDefinition definition();

// The version the build gives the app ("1.0.0"): what --version prints and the about screen
// shows.
[[nodiscard]] std::string_view version();

} // namespace app
