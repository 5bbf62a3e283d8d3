/*
 * Keeps settings in a map that lives as long as the store object, and holds the process-wide slot
 * for whichever store is in use. The slot starts with an in-memory store on first use, so callers
 * of Shared get a working object even before SetShared has run. Each value remembers whether it
 * was written as a number or as text, and reads check that before returning it.
 */
#include <map>
#include <variant>

#include "platform/core/key_value_store.h"

namespace Platform {
namespace {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return values.contains(key); }

    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        auto it = values.find(key);
        // A value of the other type counts as absent: after SetString("a", "5"), GetInt("a", 0)
        // gives 0 although HasKey("a") is true.
        if (it == values.end() || !std::holds_alternative<int64_t>(it->second)) {
            return defaultValue;
        }
        return std::get<int64_t>(it->second);
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) {
            return defaultValue;
        }
        return std::get<std::string>(it->second);
    }

    void SetInt(const std::string& key, int64_t value) override { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    void Flush() override {}
    bool IsPersistent() const override { return false; }
    // Every write lands at once and nothing survives the process, so a transaction has nothing to
    // hold back.
    void BeginTransaction() override {}
    void CommitTransaction() override {}

private:
    std::map<std::string, std::variant<int64_t, std::string>> values;
};

std::unique_ptr<KeyValueStore>& SharedStore() {
    static std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    return store;
}

}  // namespace

// One event serves whichever store is installed, so listeners stay registered across SetShared.
Event<>& KeyValueStore::SavingChanged() {
    static Event<> event;
    return event;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::make_unique<MemoryKeyValueStore>();
}

KeyValueStore& KeyValueStore::Shared() {
    return *SharedStore();
}

void KeyValueStore::SetShared(std::unique_ptr<KeyValueStore> store) {
    auto& shared = SharedStore();
    // The outgoing store is flushed before the assignment below destroys it; references taken
    // earlier from Shared end here.
    shared->Flush();
    shared = store ? std::move(store) : InMemory();
}

}  // namespace Platform
