#pragma once

// Built-in resources by their path without extension ("Images/3", "Lokalizacija/Engleski"),
// mapped to files under the resources folder. A path is made of letters, digits, '_', '-'
// and '/' between non-empty parts; anything else is refused.

#include "host/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class Texture2D;

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    [[nodiscard]] bool exists(std::string_view path) const;
    // The file behind a resource path, empty when there is none.
    [[nodiscard]] std::filesystem::path file_for(std::string_view path) const;
    [[nodiscard]] Result<std::vector<std::uint8_t>> read(std::string_view path) const;

    // The PNG picture behind a resource path, applied, its pixels decoded the first time they
    // are drawn or read; null when there is none or its header does not read. A picture is
    // decoded at most once while anything holds it: every caller gets the same texture, so
    // callers must never change its pixels (a tint belongs on the sprite). Once nothing holds
    // it any more it is freed, and a later call reads it again.
    [[nodiscard]] std::shared_ptr<Texture2D> picture(std::string_view path);
    // How many pictures are held now (for tests).
    [[nodiscard]] std::size_t pictures_held();

    [[nodiscard]] static bool valid_path(std::string_view path);

private:
    std::filesystem::path m_root;
    std::mutex m_pictures_mutex;
    std::unordered_map<std::string, std::weak_ptr<Texture2D>> m_pictures;
};

} // namespace host
