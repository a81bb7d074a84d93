#pragma once

// The app's settings: a small key -> value store kept in one SQLite file. Every write is
// committed before the call returns (WAL journal, synchronous=FULL), so a setting survives
// the process being killed right after it was set. Reads always go to the database, so a
// write that failed on disk never shows up as if it had succeeded. A store is used from one
// thread at a time.

#include "host/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// Bytes stored as an SQLite BLOB. The app never writes one, but a database changed by
// another program may hold some, and listing the store shows them rather than hiding them.
struct SettingBlob {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const SettingBlob&, const SettingBlob&) = default;
};

using SettingValue = std::variant<int, std::string, SettingBlob>;

class SettingsStore {
public:
    // Opens or creates the database file. A file that is corrupt, not a database, or holds
    // some other schema is moved aside (renamed to <path>.corrupt-<unix seconds>, together
    // with its -wal and -shm files) with a log line, and a fresh store is made in its place.
    // Fails only when no store can be made at all.
    [[nodiscard]] static Result<std::unique_ptr<SettingsStore>>
    open(const std::filesystem::path& file);

    // A store held in memory only, for tests.
    static std::unique_ptr<SettingsStore> open_in_memory();

    // A store in memory that starts as a copy of the database file (empty when the file is
    // missing or unreadable), for a run that cannot write to the disk: the app reads what
    // was saved and its changes last until it ends. The file is only read.
    static std::unique_ptr<SettingsStore> open_copy_in_memory(const std::filesystem::path& file);

    // True when this store was made empty at open: there was no database, or the one there
    // was damaged and moved aside.
    [[nodiscard]] bool created_fresh() const { return m_created_fresh; }

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] bool has(std::string_view key) const;
    // The stored int, or `fallback` when the key is absent or holds a string.
    [[nodiscard]] int get_int(std::string_view key, int fallback = 0) const;
    // The stored string, or `fallback` when the key is absent or holds an int.
    [[nodiscard]] std::string get_string(std::string_view key,
                                         std::string_view fallback = "") const;
    // The stored value with its type; none when the key is absent.
    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const;

    // Writes are committed at once. A write that fails is logged and leaves the old value.
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, std::string_view value);
    void remove(std::string_view key);

    // Every key with its value, sorted by key (byte order). Text is returned as stored, which
    // need not be valid UTF-8.
    [[nodiscard]] std::vector<std::pair<std::string, SettingValue>> all() const;

private:
    SettingsStore() = default;

    enum class OpenOutcome { ok, damaged, failed };
    struct Attempt {
        OpenOutcome outcome;
        std::string why;
    };

    Attempt attach(const std::string& location, bool in_memory);
    Attempt check_and_set_up(const std::string& location, bool in_memory);
    Attempt prepare_statements();
    void close();
    void run_write(sqlite3_stmt* statement, std::string_view key, std::string_view action);

    sqlite3* m_db = nullptr;
    bool m_created_fresh = false;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_select_all = nullptr;
};

} // namespace host
