#pragma once
// A test double of the shared key-value store: the in-memory store, calling a handler with itself
// at every flush. The in-memory store's own flush does nothing, so a test that must see a write
// made durable installs this one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/key_value_store.h"

namespace Platform {

class FlushObservedStore : public KeyValueStore {
public:
    explicit FlushObservedStore(std::function<void(const KeyValueStore&)> onFlush)
        : onFlush(std::move(onFlush)) {}

    bool HasKey(const std::string& key) const override { return values->HasKey(key); }
    int64_t GetInt(const std::string& key, int64_t defaultValue) const override {
        return values->GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return values->GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int64_t value) override { values->SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        values->SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { values->DeleteKey(key); }
    void DeleteAll() override { values->DeleteAll(); }
    void Flush() override { onFlush(*this); }
    bool IsPersistent() const override { return false; }
    void BeginTransaction() override {}
    void CommitTransaction() override {}

private:
    std::function<void(const KeyValueStore&)> onFlush;
    std::unique_ptr<KeyValueStore> values = KeyValueStore::InMemory();
};

}  // namespace Platform
