#pragma once

// Rendering the catalogue and writing it out: one PNG per asset under <resources>/UI and the
// index INDEX.md beside them. PNG files under UI that the catalogue no longer names are
// removed, so the folder always matches the generator.

#include "host/result.h"
#include "ui_art/catalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools::ui_art {

// Straight RGBA pixels of one asset, rows from the top down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

[[nodiscard]] host::Result<std::vector<Picture>> render_all(const Catalogue& catalogue);

[[nodiscard]] host::Result<void> write_all(const std::string& resources, const Catalogue& catalogue,
                                           const std::vector<Picture>& pictures);

// The text of INDEX.md.
[[nodiscard]] std::string index_text(const Catalogue& catalogue);

// Writes `bytes` to `path`, creating its folder.
[[nodiscard]] host::Result<void> write_file(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes);

} // namespace tools::ui_art
