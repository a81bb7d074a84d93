/*
 * Turns a checked resource path into the first matching file under the root, reads that file
 * whole, and shares the pictures made from such files. Existence checks, reads and pictures all
 * resolve through file_for(), so a refused path looks the same to callers as a missing file.
 * Pictures sit in a mutex-guarded table of weak pointers, which by itself keeps none of them
 * alive.
 */
#include "host/resources.h"

#include "host/log.h"
#include "host/texture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

namespace host {
namespace {

// The extensions tried, in order, for a resource path.
constexpr std::array<const char*, 7> k_extensions{".png", ".xml",  ".ogg", ".wav",
                                                  ".txt", ".json", ""};
// 64 MiB, or 67,108,864 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t k_max_resource_bytes = 64u << 20;

} // namespace

Resources::Resources(std::filesystem::path root) : m_root(std::move(root)) {}

bool Resources::valid_path(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    char previous = '/';
    for (char c : path) {
        // A '.' is refused, so a path can neither climb with ".." nor carry its own extension.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '/';
        // "a//b" fails here at its second slash, where `previous` is still '/'.
        if (!ok || (c == '/' && previous == '/')) {
            return false;
        }
        previous = c;
    }
    return true;
}

std::filesystem::path Resources::file_for(std::string_view path) const {
    if (!valid_path(path)) {
        return {};
    }
    // The first hit wins: with both Images/3.png and Images/3.xml present, "Images/3" gives the
    // .png.
    for (const char* ext : k_extensions) {
        std::filesystem::path candidate = m_root / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

bool Resources::exists(std::string_view path) const {
    return !file_for(path).empty();
}

Result<std::vector<std::uint8_t>> Resources::read(std::string_view path) const {
    std::filesystem::path file = file_for(path);
    if (file.empty()) {
        return fail("no built-in resource " + std::string(path));
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > k_max_resource_bytes) {
        return fail("built-in resource unreadable or too large: " + std::string(path));
    }
    // One read of the whole file into a buffer of its size.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken fails here, while an empty one succeeds with no
    // bytes.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return fail("built-in resource read failed: " + std::string(path));
    }
    return bytes;
}

std::shared_ptr<Texture2D> Resources::picture(std::string_view path) {
    // Held through the read as well, so two threads asking for the same path cannot each make a
    // texture.
    std::lock_guard lock(m_pictures_mutex);
    std::string key(path);
    // Indexing adds an empty entry for a new key; the sweep below skips it, and both failure paths
    // erase it.
    if (auto held = m_pictures[key].lock()) {
        return held;
    }
    // Entries whose pictures were freed go, so the table stays as small as what is held.
    std::erase_if(m_pictures,
                  [&](const auto& entry) { return entry.first != key && entry.second.expired(); });
    auto bytes = read(path);
    if (!bytes) {
        m_pictures.erase(key);
        return nullptr;
    }
    // Decoded when first drawn or read: much of the art (dialogs, pages not shown) waits
    // unseen for most of a run.
    auto texture = Texture2D::decoded_when_used(std::move(*bytes));
    if (!texture) {
        m_pictures.erase(key);
        return nullptr;
    }
    (*texture)->apply();
    m_pictures[key] = *texture;
    return *texture;
}

std::size_t Resources::pictures_held() {
    std::lock_guard lock(m_pictures_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_pictures.begin(), m_pictures.end(),
                      [](const auto& entry) { return !entry.second.expired(); }));
}

} // namespace host
