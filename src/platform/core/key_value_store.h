#pragma once
// The engine's key-value store (player preferences): string keys holding an integer or a text.
// Reading a key as the other kind, or a missing key, gives the default. Backends: SQLite (one file,
// every write its own atomic commit) and in memory. The process has one shared store, an in-memory
// one until the start-up code installs the real one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
    virtual void Flush() = 0;
    // False for the in-memory store, including the fallback of a store that could not be opened.
    virtual bool IsPersistent() const = 0;

    static std::unique_ptr<KeyValueStore> InMemory();
    // Opens (creating when absent) the SQLite store at `file`. A file that is not a sound database
    // is moved aside and a fresh store is created; a folder that cannot be written gives an
    // in-memory store. Both are logged with the reason; the caller always gets a working store.
    static std::unique_ptr<KeyValueStore> OpenSqlite(const std::filesystem::path& file);

    static KeyValueStore& Shared();
    // Installs the process-wide store (the previous one is flushed and closed).
    static void SetShared(std::unique_ptr<KeyValueStore> store);
};

}  // namespace Platform
