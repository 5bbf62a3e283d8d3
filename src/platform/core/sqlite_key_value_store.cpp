#include <sqlite3.h>

#include <array>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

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

// 1, 10, 100...: the failures of an outage that get a log line.
bool IsPowerOfTen(int64_t n) {
    while (n >= 10 && n % 10 == 0) {
        n /= 10;
    }
    return n == 1;
}

class SqliteKeyValueStore final : public KeyValueStore {
public:
    explicit SqliteKeyValueStore(std::filesystem::path file) : file(std::move(file)) {}
    ~SqliteKeyValueStore() override {
        if (db) {
            Commit();
        }
    }
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    OpenResult Open();
    // A file that failed its checks is closed without merging its WAL into it, so both are moved
    // aside as they were found.
    void CloseAsFound() {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        pending.clear();
        db.reset();
    }

    bool HasKey(const std::string& key) const override {
        if (const auto* value = Pending(key)) {
            return value->has_value();
        }
        if (clearPending) {
            return false;
        }
        StatementUse use(select.get());
        return BindKey(select.get(), key) && sqlite3_step(select.get()) == SQLITE_ROW;
    }

    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        if (const auto* value = Pending(key)) {
            return *value && std::holds_alternative<int64_t>(**value) ? std::get<int64_t>(**value)
                                                                      : defaultValue;
        }
        StatementUse use(select.get());
        if (clearPending || !SelectRow(key, ValueKind::Integer, SQLITE_INTEGER)) {
            return defaultValue;
        }
        return sqlite3_column_int64(select.get(), 1);
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        if (const auto* value = Pending(key)) {
            return *value && std::holds_alternative<std::string>(**value)
                       ? std::get<std::string>(**value)
                       : defaultValue;
        }
        StatementUse use(select.get());
        if (clearPending || !SelectRow(key, ValueKind::Text, SQLITE_TEXT)) {
            return defaultValue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const int length = sqlite3_column_bytes(select.get(), 1);
        return text ? std::string(text, static_cast<size_t>(length)) : std::string();
    }

    void SetInt(const std::string& key, int64_t value) override { Write(key, Value(value)); }
    void SetString(const std::string& key, const std::string& value) override {
        Write(key, Value(value));
    }
    void DeleteKey(const std::string& key) override { Write(key, std::nullopt); }
    void DeleteAll() override {
        pending.clear();
        clearPending = true;
        CommitOutsideTransactions();
    }

    void Flush() override {
        if (transactionDepth > 0) {
            flushPending = true;
            return;
        }
        Commit();
        // With synchronous NORMAL a commit reaches the WAL but is not synced; a checkpoint syncs
        // the WAL and then the database file, which is what survives a power loss.
        const int code =
            sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        // A checkpoint that fails leaves the commits in the WAL, so nothing is lost; said once.
        if (code != SQLITE_OK && !flushFailureTold) {
            Log::Error("Key-value store " + file.string() +
                       ": flush failed: " + sqlite3_errmsg(db.get()));
        }
        flushFailureTold = code != SQLITE_OK;
    }

    bool IsPersistent() const override { return true; }

    void BeginTransaction() override { ++transactionDepth; }

    void CommitTransaction() override {
        if (transactionDepth == 0 || --transactionDepth > 0) {
            return;
        }
        if (std::exchange(flushPending, false)) {
            Flush();
        } else {
            Commit();
        }
    }

    std::optional<std::string> SavingFailure() const override { return savingFailure; }

private:
    using Value = std::variant<int64_t, std::string>;

    // The value a write not yet committed gives the key (nothing: deleted), or null when no such
    // write is waiting.
    const std::optional<Value>* Pending(const std::string& key) const {
        const auto it = pending.find(key);
        return it != pending.end() ? &it->second : nullptr;
    }

    void Write(const std::string& key, std::optional<Value> value) {
        pending.insert_or_assign(key, std::move(value));
        CommitOutsideTransactions();
    }

    void CommitOutsideTransactions() {
        if (transactionDepth == 0) {
            Commit();
        }
    }

    // Writes every waiting change in one SQLite transaction; on failure they stay waiting.
    void Commit() {
        if (pending.empty() && !clearPending) {
            return;
        }
        std::string failure;
        const auto attempt = [this, &failure] {
            if (WritePending(failure)) {
                return true;
            }
            if (sqlite3_get_autocommit(db.get()) == 0) {
                sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            }
            return false;
        };
        // A WAL that cannot grow any more can start again from its beginning once its commits are
        // in the database file, so a checkpoint may make room for one more try.
        if (!attempt() && (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                     nullptr, nullptr) != SQLITE_OK ||
                           !attempt())) {
            SavingFailed(failure);
            return;
        }
        pending.clear();
        clearPending = false;
        SavingWorks();
    }

    bool WritePending(std::string& failure) {
        const auto run = [&](sqlite3_stmt* statement, bool bound, const std::string& what) {
            StatementUse use(statement);
            if (bound && sqlite3_step(statement) == SQLITE_DONE) {
                return true;
            }
            failure = "could not " + what + ": " + sqlite3_errmsg(db.get());
            return false;
        };
        if (!run(begin.get(), true, "begin a commit") ||
            (clearPending && !run(removeAll.get(), true, "delete every key"))) {
            return false;
        }
        for (const auto& [key, value] : pending) {
            const std::string what = (value ? "write \"" : "delete \"") + key + "\"";
            if (!value) {
                if (!run(remove.get(), BindKey(remove.get(), key), what)) {
                    return false;
                }
                continue;
            }
            const auto* number = std::get_if<int64_t>(&*value);
            const auto* text = std::get_if<std::string>(&*value);
            const bool bound =
                BindKey(upsert.get(), key) &&
                sqlite3_bind_int(upsert.get(), 2,
                                 static_cast<int>(number ? ValueKind::Integer : ValueKind::Text)) ==
                    SQLITE_OK &&
                (number ? sqlite3_bind_int64(upsert.get(), 3, *number)
                        : sqlite3_bind_text64(upsert.get(), 3, text->data(), text->size(),
                                              SQLITE_STATIC, SQLITE_UTF8)) == SQLITE_OK;
            if (!run(upsert.get(), bound, what)) {
                return false;
            }
        }
        return run(commit.get(), true, "commit");
    }

    void SavingFailed(const std::string& failure) {
        ++failedCommits;
        const bool first = !savingFailure;
        savingFailure = failure;
        if (first) {
            Log::Error("Progress cannot be saved: key-value store " + file.string() + ": " +
                       failure + "; the changes are kept and written as soon as it works again");
            SavingChanged()();
        } else if (IsPowerOfTen(failedCommits)) {
            Log::Error("Progress still cannot be saved: " + std::to_string(failedCommits) +
                       " commits to " + file.string() + " have failed (" + failure + ")");
        }
    }

    void SavingWorks() {
        if (!savingFailure) {
            return;
        }
        Log::Info("Progress is saved again: key-value store " + file.string() +
                  " took the changes kept over " + std::to_string(failedCommits) +
                  " failed commits");
        savingFailure.reset();
        failedCommits = 0;
        SavingChanged()();
    }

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
    // Writes not yet committed, in key order (their order within one commit does not matter);
    // `clearPending` says that every key is deleted before them.
    std::map<std::string, std::optional<Value>> pending;
    bool clearPending = false;
    int32_t transactionDepth = 0;
    bool flushPending = false;
    bool flushFailureTold = false;
    std::optional<std::string> savingFailure;
    int64_t failedCommits = 0;
    // Statements are finalized before the connection closes (members go in reverse order).
    Database db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
};

OpenResult SqliteKeyValueStore::Open() {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (code != SQLITE_OK) {
        return Fail(code, "opening");
    }
    // Until the file has passed its checks, closing must not merge the WAL into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
             std::pair{&begin, "BEGIN IMMEDIATE"},
             std::pair{&commit, "COMMIT"},
         }) {
        result = Prepare(*statement, sql);
        if (result.failure != OpenFailure::None) {
            return result;
        }
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// The files of a store: the database, its WAL and its shared-memory index.
constexpr std::array<std::string_view, 3> kStoreFileSuffixes = {"", "-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path name = file;
    name += suffix;
    return name;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// The first name `<file>.corrupt-<n>` that is free, for the file and its journal files alike.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = false;
        for (const std::string_view suffix : kStoreFileSuffixes) {
            taken |= Exists(WithSuffix(candidate, suffix));
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Which of the store's files exist, in the order of kStoreFileSuffixes.
std::array<bool, kStoreFileSuffixes.size()> StoreFilesFound(const std::filesystem::path& file) {
    std::array<bool, kStoreFileSuffixes.size()> found{};
    for (size_t i = 0; i < found.size(); ++i) {
        found[i] = Exists(WithSuffix(file, kStoreFileSuffixes[i]));
    }
    return found;
}

// Moves the file and its WAL and shared-memory files aside, so a fresh store does not replay the
// old journal. A journal file that the checks created is no part of what was found and is removed
// instead. Returns the new name of the main file, or an empty path when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                const std::array<bool, kStoreFileSuffixes.size()>& found,
                                std::string& failure) {
    const std::filesystem::path aside = AsideName(file);
    for (size_t i = 0; i < kStoreFileSuffixes.size(); ++i) {
        const std::filesystem::path from = WithSuffix(file, kStoreFileSuffixes[i]);
        const std::filesystem::path to = WithSuffix(aside, kStoreFileSuffixes[i]);
        std::error_code error;
        if (!Exists(from)) {
            continue;
        }
        if (!found[i]) {
            std::filesystem::remove(from, error);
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

    std::signal(SIGXFSZ, SIG_IGN);

    const auto found = StoreFilesFound(file);
    auto store = std::make_unique<SqliteKeyValueStore>(file);
    OpenResult result = store->Open();
    if (result.failure == OpenFailure::None) {
        return store;
    }
    store->CloseAsFound();
    store.reset();
    if (result.failure == OpenFailure::Unavailable) {
        return InMemoryFallback(file, result.reason);
    }

    std::string moveFailure;
    const std::filesystem::path aside = MoveAside(file, found, moveFailure);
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
