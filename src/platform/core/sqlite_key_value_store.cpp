#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/key_value_store.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

// The kind column: which of the two value kinds a row holds.
enum class ValueKind : int32_t { Integer = 1, Text = 2 };

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why an open failed decides what happens to the file: a damaged or foreign file is moved aside,
// anything else (no permission, a locked file, a missing folder) leaves the file alone.
enum class OpenFailure { None, NotSound, Unavailable };

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

// The integrity check lists every damaged page; the log gets the start of it on one line.
std::string OneLine(std::string text) {
    constexpr size_t kLongest = 200;
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    if (text.size() > kLongest) {
        text.resize(kLongest);
        text += "...";
    }
    return text;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Resets a statement and clears its bindings when the call that used it ends, whatever the outcome,
// so no read transaction stays open and no bound text outlives the call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

class SqliteKeyValueStore final : public KeyValueStore {
public:
    explicit SqliteKeyValueStore(std::filesystem::path file) : file(std::move(file)) {}

    OpenResult Open();

    bool HasKey(const std::string& key) const override {
        StatementUse use(select.get());
        return BindKey(select.get(), key) && sqlite3_step(select.get()) == SQLITE_ROW;
    }

    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        StatementUse use(select.get());
        if (!SelectRow(key, ValueKind::Integer, SQLITE_INTEGER)) {
            return defaultValue;
        }
        return sqlite3_column_int64(select.get(), 1);
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        StatementUse use(select.get());
        if (!SelectRow(key, ValueKind::Text, SQLITE_TEXT)) {
            return defaultValue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const int length = sqlite3_column_bytes(select.get(), 1);
        return text ? std::string(text, static_cast<size_t>(length)) : std::string();
    }

    void SetInt(const std::string& key, int64_t value) override {
        StatementUse use(upsert.get());
        const bool bound =
            BindKey(upsert.get(), key) &&
            sqlite3_bind_int(upsert.get(), 2, static_cast<int>(ValueKind::Integer)) == SQLITE_OK &&
            sqlite3_bind_int64(upsert.get(), 3, value) == SQLITE_OK;
        Execute(upsert.get(), bound, "write", key);
    }

    void SetString(const std::string& key, const std::string& value) override {
        StatementUse use(upsert.get());
        const bool bound =
            BindKey(upsert.get(), key) &&
            sqlite3_bind_int(upsert.get(), 2, static_cast<int>(ValueKind::Text)) == SQLITE_OK &&
            sqlite3_bind_text64(upsert.get(), 3, value.data(), value.size(), SQLITE_TRANSIENT,
                                SQLITE_UTF8) == SQLITE_OK;
        Execute(upsert.get(), bound, "write", key);
    }

    void DeleteKey(const std::string& key) override {
        StatementUse use(remove.get());
        Execute(remove.get(), BindKey(remove.get(), key), "delete", key);
    }

    void DeleteAll() override {
        StatementUse use(removeAll.get());
        Execute(removeAll.get(), true, "delete", "every key");
    }

    void Flush() override {
        // With synchronous NORMAL a commit reaches the WAL but is not synced; a checkpoint syncs
        // the WAL and then the database file, which is what survives a power loss.
        const int code =
            sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (code != SQLITE_OK) {
            Log::Error("Key-value store " + file.string() +
                       ": flush failed: " + sqlite3_errmsg(db.get()));
        }
    }

    bool IsPersistent() const override { return true; }

private:
    bool BindKey(sqlite3_stmt* statement, const std::string& key) const {
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8) == SQLITE_OK;
    }

    // True when the key holds a value of the wanted kind; the row is then current in `select`.
    bool SelectRow(const std::string& key, ValueKind kind, int columnType) const {
        if (!BindKey(select.get(), key)) {
            return false;
        }
        const int code = sqlite3_step(select.get());
        if (code != SQLITE_ROW) {
            if (code != SQLITE_DONE) {
                Log::Error("Key-value store " + file.string() + ": could not read \"" + key +
                           "\": " + sqlite3_errmsg(db.get()));
            }
            return false;
        }
        return sqlite3_column_int(select.get(), 0) == static_cast<int>(kind) &&
               sqlite3_column_type(select.get(), 1) == columnType;
    }

    void Execute(sqlite3_stmt* statement, bool bound, std::string_view action,
                 std::string_view key) {
        if (bound && sqlite3_step(statement) == SQLITE_DONE) {
            return;
        }
        Log::Error("Key-value store " + file.string() + ": could not " + std::string(action) +
                   " \"" + std::string(key) + "\": " + sqlite3_errmsg(db.get()));
    }

    OpenResult Fail(int code, std::string_view step) {
        const std::string message = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return {IsDamage(code) ? OpenFailure::NotSound : OpenFailure::Unavailable,
                std::string(step) + ": " + message};
    }

    OpenResult Prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK ? OpenResult{} : Fail(code, "preparing the store's statements");
    }

    // The first text column of a one-row query, or nothing with the failure in `result`.
    std::optional<std::string> QueryText(const char* sql, std::string_view step,
                                         OpenResult& result) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (code == SQLITE_OK) {
            code = sqlite3_step(raw);
        }
        if (code != SQLITE_ROW) {
            result = Fail(code, step);
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return text ? std::string(text) : std::string();
    }

    std::filesystem::path file;
    Database db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

OpenResult SqliteKeyValueStore::Open() {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (code != SQLITE_OK) {
        return Fail(code, "opening");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // SQLite quietly opens a file it may not write read-only; every later write would fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {OpenFailure::Unavailable, "the file can only be read"};
    }
    // Another running copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db.get(), 2000);

    // Both checks only read, so a file that fails them is moved aside exactly as it was found.
    OpenResult result;
    const auto verdict = QueryText("PRAGMA quick_check", "checking", result);
    if (!verdict) {
        return result;
    }
    if (*verdict != "ok") {
        return {OpenFailure::NotSound, "integrity check: " + OneLine(*verdict)};
    }
    const auto shape =
        QueryText("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('kv')",
                  "reading the table's shape", result);
    if (!shape) {
        return result;
    }
    if (!shape->empty() && *shape != "key:1,kind:0,value:0") {
        // A sound database, but its kv table is not ours.
        return {OpenFailure::NotSound, "the kv table has the columns " + *shape};
    }

    char* error = nullptr;
    code = sqlite3_exec(db.get(),
                        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, value);",
                        nullptr, nullptr, &error);
    sqlite3_free(error);
    if (code != SQLITE_OK) {
        return Fail(code, "setting up");
    }

    for (auto [statement, sql] : {
             std::pair{&select, "SELECT kind, value FROM kv WHERE key = ?1"},
             std::pair{&upsert,
                       "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                       "UPDATE SET kind = excluded.kind, value = excluded.value"},
             std::pair{&remove, "DELETE FROM kv WHERE key = ?1"},
             std::pair{&removeAll, "DELETE FROM kv"},
         }) {
        result = Prepare(*statement, sql);
        if (result.failure != OpenFailure::None) {
            return result;
        }
    }
    return {};
}

// The first name `<file>.corrupt-<n>` that is free, for the file and its journal files alike.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code error;
        bool taken = false;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path name = candidate;
            name += suffix;
            taken |= std::filesystem::exists(std::filesystem::symlink_status(name, error));
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Moves the file and its WAL and shared-memory files aside, so a fresh store does not replay the
// old journal. Returns the new name of the main file, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& failure) {
    const std::filesystem::path aside = AsideName(file);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
            continue;
        }
        std::filesystem::rename(from, to, error);
        if (error) {
            failure = "could not move " + from.string() + " aside: " + error.message();
            return {};
        }
    }
    return aside;
}

std::unique_ptr<KeyValueStore> InMemoryFallback(const std::filesystem::path& file,
                                                const std::string& reason) {
    Log::Error("Key-value store " + file.string() + " cannot be used (" + reason +
               "); keeping values in memory for this run only");
    return KeyValueStore::InMemory();
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenSqlite(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            return InMemoryFallback(file, "cannot create the folder " +
                                              file.parent_path().string() + ": " + error.message());
        }
    }

    auto store = std::make_unique<SqliteKeyValueStore>(file);
    OpenResult result = store->Open();
    if (result.failure == OpenFailure::None) {
        return store;
    }
    store.reset();
    if (result.failure == OpenFailure::Unavailable) {
        return InMemoryFallback(file, result.reason);
    }

    std::string moveFailure;
    const std::filesystem::path aside = MoveAside(file, moveFailure);
    if (aside.empty()) {
        return InMemoryFallback(file, result.reason + "; " + moveFailure);
    }
    Log::Error("Key-value store " + file.string() + " is not a sound database (" + result.reason +
               "); moved it aside to " + aside.string() + " and started a fresh store");

    store = std::make_unique<SqliteKeyValueStore>(file);
    result = store->Open();
    if (result.failure != OpenFailure::None) {
        return InMemoryFallback(file, "a fresh store could not be created: " + result.reason);
    }
    return store;
}

}  // namespace Platform
