#pragma once

// The contact sheet: every picture of the catalogue on one neutral grey page, grouped by
// folder and labelled with its file name, for a person to judge the set as a whole.

#include "host/result.h"
#include "ui_art/catalogue.h"
#include "ui_art/output.h"

#include <string>
#include <vector>

namespace tools::ui_art {

[[nodiscard]] host::Result<void> write_sheet(const std::string& path, const Catalogue& catalogue,
                                             const std::vector<Picture>& pictures);

} // namespace tools::ui_art
