#pragma once

// The app's side of the host contract: its scenes, and what the runner's `open` and `state`
// commands see of it.

#include "host/app_definition.h"

namespace app {

host::AppDefinition definition();

} // namespace app
