#pragma once

// A private folder outside the data folder, for the few files that a run whose data folder
// cannot be written must still hand to other programs (a finished picture to save in the
// pictures folder or to share). It is made on first use in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the system's temporary folder), readable by the user alone, and
// removed with everything in it when the process ends.

#include "host/data_folder.h"

namespace host {

// The folder, made when first asked for; null (with a log line) when it cannot be made.
[[nodiscard]] DataFolder* scratch_folder();

} // namespace host
