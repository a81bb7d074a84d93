#pragma once

// Built-in resources by their path without extension ("Images/3", "Lokalizacija/Engleski"),
// mapped to files under the resources folder. A path is made of letters, digits, '_', '-'
// and '/' between non-empty parts; anything else is refused.

#include "host/result.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace host {

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    [[nodiscard]] bool exists(std::string_view path) const;
    // The file behind a resource path, empty when there is none.
    [[nodiscard]] std::filesystem::path file_for(std::string_view path) const;
    [[nodiscard]] Result<std::vector<std::uint8_t>> read(std::string_view path) const;

    [[nodiscard]] static bool valid_path(std::string_view path);

private:
    std::filesystem::path m_root;
};

} // namespace host
