#pragma once

// Free storage on a desktop: the space an ordinary user may still write on the file system
// that holds the data folder.

#include "host/platform.h"

#include <filesystem>

namespace host {

class DesktopStorage : public FreeStorage {
public:
    explicit DesktopStorage(std::filesystem::path data_dir) : m_data_dir(std::move(data_dir)) {}

    // -1 when the file system cannot be asked.
    std::int64_t free_bytes() override;

private:
    std::filesystem::path m_data_dir;
};

} // namespace host
