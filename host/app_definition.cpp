#include "host/app_definition.h"

#include "host/data_folder.h"
#include "host/log.h"
#include "host/settings_store.h"

#include <cstdlib>

namespace host {

Storage::Storage() = default;
Storage::~Storage() = default;
Storage::Storage(Storage&&) noexcept = default;
Storage& Storage::operator=(Storage&&) noexcept = default;

Result<Storage> open_storage(const std::filesystem::path& data_dir) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) {
        return fail("cannot make data directory " + data_dir.string() + ": " + ec.message());
    }
    Storage storage;
    auto settings = SettingsStore::open(data_dir / "settings.db");
    if (!settings) {
        return fail(settings.error());
    }
    storage.settings = std::move(settings.value());
    storage.data = std::make_unique<DataFolder>(data_dir / "files");
    int stale = storage.data->clean_stale_temporaries();
    if (stale > 0) {
        log_line("data folder: removed " + std::to_string(stale) + " stale temporary files");
    }
    return storage;
}

std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "vintaro";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "vintaro";
    }
    return std::filesystem::current_path() / "vintaro-data";
}

} // namespace host
