#pragma once
// The engine's key-value store (player preferences): string keys holding an integer or a text.
// Reading a key as the other kind, or a missing key, gives the default. Backends: SQLite (one file)
// and in memory. The process has one shared store, an in-memory one until the start-up code
// installs the real one.
//
// Commits. Outside a transaction every write is its own atomic commit. Inside one, the writes
// become one commit when the outermost transaction ends: after a crash at any instant the file
// holds all of them or none. Transactions nest (an inner one joins the outer one), and reads see
// the writes made so far.
//
// Failed writes. When the SQLite store cannot commit (a full disk, a file-size limit), the writes
// are kept in memory, read back from there, and written with the next commit that works, so the
// file always holds a prefix of the history of commits. The first failure of an outage is logged
// once, later ones at the 10th, 100th... failure, and the recovery once; `SavingChanged` is raised
// at both ends so a screen can tell the player.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/event.h"

namespace Platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int64_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable against power loss, not only against a killed process.
    // Inside a transaction the flush happens when the outermost transaction ends.
    virtual void Flush() = 0;
    // False for the in-memory store, including the fallback of a store that could not be opened.
    virtual bool IsPersistent() const = 0;

    virtual void BeginTransaction() = 0;
    // Ends the innermost transaction; the outermost one commits.
    virtual void CommitTransaction() = 0;

    // Why changes cannot be saved at the moment; nothing while they can.
    virtual std::optional<std::string> SavingFailure() const { return std::nullopt; }

    // One transaction for the life of the object, on the store it began on.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store = Shared()) : store(store) {
            store.BeginTransaction();
        }
        ~Transaction() { store.CommitTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore& store;
    };

    // Raised when saving stops working and when it works again (ask SavingFailure which).
    static Event<>& SavingChanged();

    static std::unique_ptr<KeyValueStore> InMemory();
    // Opens (creating when absent) the SQLite store at `file`. A file that is not a sound database
    // is moved aside together with its -wal and -shm files, exactly as found, and a fresh store is
    // created; a folder that cannot be written gives an in-memory store. Both are logged with the
    // reason; the caller always gets a working store. From then on the process ignores SIGXFSZ, so
    // a file-size limit fails a write instead of killing the game.
    static std::unique_ptr<KeyValueStore> OpenSqlite(const std::filesystem::path& file);

    static KeyValueStore& Shared();
    // Installs the process-wide store (the previous one is flushed and closed).
    static void SetShared(std::unique_ptr<KeyValueStore> store);
};

}  // namespace Platform
