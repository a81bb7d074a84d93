#include "host/settings_store.h"

#include "host/log.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace host {
namespace {

// Marks a database as ours; a file holding tables but not these two numbers is foreign.
constexpr int k_application_id = 0x56545354;
constexpr int k_schema_version = 1;
constexpr int k_busy_timeout_ms = 5000;

// The value column has no declared type, so SQLite keeps each value's own type (integer or
// text) instead of converting between them. The text is built from constants only.
std::string create_schema_sql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(k_application_id) +
           ";PRAGMA user_version = " + std::to_string(k_schema_version) + ";COMMIT;";
}

constexpr const char* k_select = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* k_upsert = "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* k_delete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* k_select_all = "SELECT key, value FROM settings ORDER BY key";

bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a shared statement when the call that used it returns, so it can be reused and
// holds no pointers to the caller's strings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// Binds text without copying; the data stays valid until the statement is reset. An empty
// view may have a null data pointer, which SQLite would store as NULL, so it binds "".
int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string column_string(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Reads an integer column that fits in an int.
bool column_int(sqlite3_stmt* statement, int column, int& out) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return false;
    }
    const sqlite3_int64 wide = sqlite3_column_int64(statement, column);
    if (wide < INT_MIN || wide > INT_MAX) {
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

// Runs a fixed statement that returns one integer or text row (a pragma query).
int query_single(sqlite3* db, const char* sql, std::string& text, sqlite3_int64& number) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        text = column_string(statement, 0);
        number = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// Renames a damaged database and its companion files to <file>.corrupt-<unix seconds>.
// Returns the new name of the main file; an empty path when it could only be deleted, and
// nothing when it could be neither renamed nor deleted.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file) {
    // Entries are looked at without following links: a link is moved, not what it names.
    auto present = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    };
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 1; present(aside) || present(with_suffix(aside, "-wal")); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (present(file)) {
        std::filesystem::rename(file, aside, ec);
    }
    if (ec) {
        // Could not rename: removing it is the only way left to make a fresh store.
        std::filesystem::remove(file, ec);
        if (ec) {
            return std::nullopt;
        }
        aside.clear();
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const auto from = with_suffix(file, companion);
        if (!present(from)) {
            continue;
        }
        if (!aside.empty()) {
            std::filesystem::rename(from, with_suffix(aside, companion), ec);
        }
        if (aside.empty() || ec) {
            std::filesystem::remove(from, ec);
        }
    }
    return aside;
}

// The first of the database file and its companions that is a symbolic link; none when
// none is.
std::optional<std::filesystem::path> linked_part(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const auto part = with_suffix(file, suffix);
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(part, ec))) {
            return part;
        }
    }
    return std::nullopt;
}

} // namespace

Result<std::unique_ptr<SettingsStore>> SettingsStore::open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            log_line("settings: cannot create folder for " + file.string());
            return fail("cannot create settings folder");
        }
    }
    // A symbolic link in the place of the database or one of its companions would have the
    // store written wherever the link leads, outside the folder it belongs to. The link itself
    // (never what it names) is moved aside as damage is, and a new store is made here.
    if (const auto link = linked_part(file)) {
        const auto aside = move_aside(file);
        if (!aside) {
            log_line("settings: " + link->string() + " is a link and cannot be moved aside");
            return fail("settings file is a link that cannot be moved aside");
        }
        log_line("settings: " + link->string() + " is a link, not a file of its own" +
                 (aside->empty() ? ", removed" : ", moved aside to " + aside->string()));
    }
    // Only a regular file can be damage to move aside; a folder in its place is left alone.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        log_line("settings: cannot open " + file.string() + ": not a file");
        return fail("settings path is not a file");
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    Attempt attempt = store->attach(file.string(), false);
    if (attempt.outcome == OpenOutcome::damaged) {
        store->close();
        const auto aside = move_aside(file);
        const std::string damage = "settings: " + file.string() + " is damaged (" + attempt.why;
        if (!aside) {
            log_line(damage + ") and cannot be moved aside");
            return fail("damaged settings file cannot be moved aside");
        }
        log_line(damage + (aside->empty() ? "), deleted" : "), moved aside to " + aside->string()));
        attempt = store->attach(file.string(), false);
    }
    if (attempt.outcome != OpenOutcome::ok) {
        log_line("settings: cannot open " + file.string() + ": " + attempt.why);
        return fail("cannot open settings store");
    }
    return store;
}

namespace {

// A file name as an SQLite URI path: the characters that URIs give a meaning are escaped.
std::string uri_path(const std::filesystem::path& file) {
    std::string out;
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char k_hex[] = "0123456789ABCDEF";
            out += '%';
            out += k_hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += k_hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Copies the database at `uri` into `into`; false when it cannot be read as a database.
bool backup_into(const std::string& uri, sqlite3* into, int flags) {
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &source, flags | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(into, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        } else {
            rc = SQLITE_ERROR;
        }
    }
    sqlite3_close(source);
    return rc == SQLITE_DONE;
}

// Copies the database and its journal into a private folder of the system's temporary
// folder and from there into `into`, so that what the journal holds is read without making
// anything beside the original. False when that cannot be done.
bool copy_through_private_folder(const std::filesystem::path& file,
                                 const std::filesystem::path& wal, sqlite3* into) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "vintaro-settings-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    const std::filesystem::path folder = pattern;
    const auto copy = folder / "settings.db";
    bool copied = std::filesystem::copy_file(file, copy, ec) && !ec;
    copied = copied && std::filesystem::copy_file(wal, copy.string() + "-wal", ec) && !ec;
    // Opened for writing, as the copy is ours: SQLite then takes the journal's commits in.
    const bool done = copied && backup_into("file:" + uri_path(copy), into, SQLITE_OPEN_READWRITE);
    std::filesystem::remove_all(folder, ec);
    return done;
}

// Copies a database file into `into`; false when the file cannot be read as a database.
// Nothing is made beside the file: a read-only open of a database with a write-ahead journal
// would make its -shm index (and a -wal) there, which a run that cannot write must not.
bool copy_database(const std::filesystem::path& file, sqlite3* into) {
    std::error_code ec;
    const std::filesystem::path wal = file.string() + "-wal";
    const bool journal = std::filesystem::is_regular_file(wal, ec) &&
                         !std::filesystem::is_symlink(wal, ec) &&
                         std::filesystem::file_size(wal, ec) > 0 && !ec;
    // Commits that a stopped run left in the journal are read from a copy of both files.
    if (journal && copy_through_private_folder(file, wal, into)) {
        return true;
    }
    // Otherwise the file holds everything, and is read as an immutable file: no locks, no
    // journal, nothing written.
    return backup_into("file:" + uri_path(file) + "?immutable=1", into, SQLITE_OPEN_READONLY);
}

} // namespace

std::unique_ptr<SettingsStore>
SettingsStore::open_copy_in_memory(const std::filesystem::path& file) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    std::error_code ec;
    // A link is not read either: what it names is not this folder's store.
    const auto link = linked_part(file);
    if (link) {
        log_line("settings: " + link->string() + " is a link, starting with no settings");
    }
    if (sqlite3_open_v2(":memory:", &store->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK &&
        !link && std::filesystem::is_regular_file(file, ec)) {
        if (!copy_database(file, store->m_db)) {
            log_line("settings: cannot read " + file.string() + ", starting with no settings");
        }
    }
    Attempt attempt = store->m_db ? store->check_and_set_up(":memory:", true)
                                  : Attempt{OpenOutcome::failed, "out of memory"};
    if (attempt.outcome == OpenOutcome::damaged) {
        // A copy of something that is not our store: start empty instead.
        store->close();
        return open_in_memory();
    }
    if (attempt.outcome != OpenOutcome::ok) {
        log_line("settings: cannot make the in-memory store: " + attempt.why);
        store->close();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::open_in_memory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    const Attempt attempt = store->attach(":memory:", true);
    if (attempt.outcome != OpenOutcome::ok) {
        // Only possible when out of memory; the store then answers every read with the
        // fallback and logs every write.
        log_line("settings: cannot open in-memory store: " + attempt.why);
        store->close();
    }
    return store;
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::close() {
    for (sqlite3_stmt** statement : {&m_select, &m_upsert, &m_delete, &m_select_all}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

SettingsStore::Attempt SettingsStore::attach(const std::string& location, bool in_memory) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(location.c_str(), &m_db, flags, nullptr);
    auto outcome = [&](int code, const std::string& what) {
        const std::string why = what + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
        return Attempt{is_damage(code) ? OpenOutcome::damaged : OpenOutcome::failed, why};
    };
    if (rc != SQLITE_OK) {
        return outcome(rc, "open");
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, k_busy_timeout_ms);
    // SQLite opens a file it may not write read-only without saying so; such a store would
    // fail every write, so it is refused here and the caller falls back to a copy.
    if (!in_memory && sqlite3_db_readonly(m_db, "main") == 1) {
        return {OpenOutcome::failed, "open: the file is read-only"};
    }
    // Until the file is known to be sound, closing must not delete (or checkpoint) its -wal
    // file: for a damaged file it is moved aside with the rest.
    int persist_wal = 1;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist_wal);
    Attempt checked = check_and_set_up(location, in_memory);
    if (checked.outcome == OpenOutcome::ok) {
        persist_wal = 0;
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist_wal);
    }
    return checked;
}

SettingsStore::Attempt SettingsStore::check_and_set_up(const std::string& location,
                                                       bool in_memory) {
    auto outcome = [&](int code, const std::string& what) {
        const std::string why = what + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
        return Attempt{is_damage(code) ? OpenOutcome::damaged : OpenOutcome::failed, why};
    };
    int rc = SQLITE_OK;

    // The first read of the file happens here; a file that is not a database fails now.
    std::string text;
    sqlite3_int64 number = 0;
    rc = query_single(m_db, "PRAGMA quick_check", text, number);
    if (rc != SQLITE_OK) {
        return outcome(rc, "quick check");
    }
    if (text != "ok") {
        return {OpenOutcome::damaged, "quick check: " + text};
    }
    // A file holding someone else's tables is recognised before anything is written to it,
    // so that the copy moved aside is exactly what was found.
    sqlite3_int64 objects = 0;
    rc = query_single(m_db, "SELECT count(*) FROM sqlite_master", text, objects);
    if (rc != SQLITE_OK) {
        return outcome(rc, "schema");
    }
    if (objects > 0) {
        sqlite3_int64 application_id = 0;
        sqlite3_int64 version = 0;
        rc = query_single(m_db, "PRAGMA application_id", text, application_id);
        if (rc == SQLITE_OK) {
            rc = query_single(m_db, "PRAGMA user_version", text, version);
        }
        if (rc != SQLITE_OK) {
            return outcome(rc, "schema");
        }
        if (application_id != k_application_id || version != k_schema_version) {
            return {OpenOutcome::damaged, "not a settings database"};
        }
    }
    if (!in_memory) {
        rc = query_single(m_db, "PRAGMA journal_mode = WAL", text, number);
        if (rc != SQLITE_OK) {
            return outcome(rc, "journal mode");
        }
        if (text != "wal") {
            log_line("settings: " + location + " cannot use a wal journal, using " + text);
        }
    }
    rc = sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return outcome(rc, "synchronous");
    }
    if (objects == 0) {
        rc = sqlite3_exec(m_db, create_schema_sql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed = outcome(rc, "create schema");
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
        m_created_fresh = true;
    }
    return prepare_statements();
}

SettingsStore::Attempt SettingsStore::prepare_statements() {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&m_select, k_select},
        {&m_upsert, k_upsert},
        {&m_delete, k_delete},
        {&m_select_all, k_select_all},
    };
    for (const Entry& entry : entries) {
        const int flags = SQLITE_PREPARE_PERSISTENT;
        const int rc = sqlite3_prepare_v3(m_db, entry.sql, -1, flags, entry.statement, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = std::string("prepare: ") + sqlite3_errmsg(m_db);
            // Our own statements only fail to prepare on a file whose tables differ.
            const bool damaged = is_damage(rc) || (rc & 0xff) == SQLITE_ERROR;
            return {damaged ? OpenOutcome::damaged : OpenOutcome::failed, why};
        }
    }
    return {OpenOutcome::ok, {}};
}

bool SettingsStore::has(std::string_view key) const {
    if (!m_select) {
        return false;
    }
    StatementUse use(m_select);
    if (bind_text(m_select, 1, key) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        log_line("settings: cannot read key " + std::string(key) + ": " + sqlite3_errmsg(m_db));
    }
    return rc == SQLITE_ROW;
}

int SettingsStore::get_int(std::string_view key, int fallback) const {
    if (!m_select) {
        return fallback;
    }
    StatementUse use(m_select);
    if (bind_text(m_select, 1, key) != SQLITE_OK) {
        return fallback;
    }
    const int rc = sqlite3_step(m_select);
    int value = fallback;
    if (rc == SQLITE_ROW) {
        if (!column_int(m_select, 0, value)) {
            value = fallback;
        }
    } else if (rc != SQLITE_DONE) {
        log_line("settings: cannot read key " + std::string(key) + ": " + sqlite3_errmsg(m_db));
    }
    return value;
}

std::string SettingsStore::get_string(std::string_view key, std::string_view fallback) const {
    if (!m_select) {
        return std::string(fallback);
    }
    StatementUse use(m_select);
    if (bind_text(m_select, 1, key) != SQLITE_OK) {
        return std::string(fallback);
    }
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW && sqlite3_column_type(m_select, 0) == SQLITE_TEXT) {
        return column_string(m_select, 0);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        log_line("settings: cannot read key " + std::string(key) + ": " + sqlite3_errmsg(m_db));
    }
    return std::string(fallback);
}

std::optional<SettingValue> SettingsStore::get(std::string_view key) const {
    if (!m_select) {
        return std::nullopt;
    }
    StatementUse use(m_select);
    if (bind_text(m_select, 1, key) != SQLITE_OK) {
        return std::nullopt;
    }
    const int rc = sqlite3_step(m_select);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            log_line("settings: cannot read key " + std::string(key) + ": " + sqlite3_errmsg(m_db));
        }
        return std::nullopt;
    }
    int number = 0;
    if (column_int(m_select, 0, number)) {
        return number;
    }
    if (sqlite3_column_type(m_select, 0) == SQLITE_BLOB) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_select, 0));
        SettingBlob blob;
        if (data != nullptr) {
            blob.bytes.assign(data, data + sqlite3_column_bytes(m_select, 0));
        }
        return blob;
    }
    return column_string(m_select, 0);
}

void SettingsStore::set_int(std::string_view key, int value) {
    if (!m_upsert) {
        log_line("settings: cannot write key " + std::string(key) + ": store is not open");
        return;
    }
    StatementUse use(m_upsert);
    if (bind_text(m_upsert, 1, key) != SQLITE_OK ||
        sqlite3_bind_int(m_upsert, 2, value) != SQLITE_OK) {
        log_line("settings: cannot write key " + std::string(key) + ": bind failed");
        return;
    }
    run_write(m_upsert, key, "write");
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
    if (!m_upsert) {
        log_line("settings: cannot write key " + std::string(key) + ": store is not open");
        return;
    }
    StatementUse use(m_upsert);
    if (bind_text(m_upsert, 1, key) != SQLITE_OK || bind_text(m_upsert, 2, value) != SQLITE_OK) {
        log_line("settings: cannot write key " + std::string(key) + ": bind failed");
        return;
    }
    run_write(m_upsert, key, "write");
}

void SettingsStore::remove(std::string_view key) {
    if (!m_delete) {
        log_line("settings: cannot remove key " + std::string(key) + ": store is not open");
        return;
    }
    StatementUse use(m_delete);
    if (bind_text(m_delete, 1, key) != SQLITE_OK) {
        log_line("settings: cannot remove key " + std::string(key) + ": bind failed");
        return;
    }
    run_write(m_delete, key, "remove");
}

// Runs one bound write statement as its own transaction. On failure SQLite has already
// undone the statement; if it left a transaction open, that is rolled back too, so the next
// read sees exactly what is on disk.
void SettingsStore::run_write(sqlite3_stmt* statement, std::string_view key,
                              std::string_view action) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return;
    }
    log_line("settings: cannot " + std::string(action) + " key " + std::string(key) + ": " +
             sqlite3_errmsg(m_db));
    sqlite3_reset(statement);
    if (!sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::vector<std::pair<std::string, SettingValue>> SettingsStore::all() const {
    std::vector<std::pair<std::string, SettingValue>> out;
    if (!m_select_all) {
        return out;
    }
    StatementUse use(m_select_all);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_select_all)) == SQLITE_ROW) {
        std::string key = column_string(m_select_all, 0);
        int number = 0;
        if (column_int(m_select_all, 1, number)) {
            out.emplace_back(std::move(key), number);
        } else if (sqlite3_column_type(m_select_all, 1) == SQLITE_TEXT) {
            out.emplace_back(std::move(key), column_string(m_select_all, 1));
        } else if (sqlite3_column_type(m_select_all, 1) == SQLITE_BLOB) {
            const auto* data =
                static_cast<const std::uint8_t*>(sqlite3_column_blob(m_select_all, 1));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_select_all, 1));
            SettingBlob blob;
            if (data != nullptr) {
                blob.bytes.assign(data, data + size);
            }
            out.emplace_back(std::move(key), std::move(blob));
        }
    }
    if (rc != SQLITE_DONE) {
        log_line(std::string("settings: cannot list keys: ") + sqlite3_errmsg(m_db));
    }
    return out;
}

} // namespace host
