#pragma once
// A fresh in-memory key-value store per test, the game's own data tables, a capture of the log,
// and helpers to start (and restart) the storage manager over that store and to count posted
// notifications.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "persistence/game_access_layer.h"
#include "persistence/storage_manager.h"
#include "persistence/stored_form.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/notification_manager.h"
#include "platform/core/resources.h"

// Failures show stored values in their stored form.
namespace Persistence::Stored {
inline void PrintTo(const Dictionary& value, std::ostream* out) {
    *out << ToJson(value);
}
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << ToJson(value);
}
}  // namespace Persistence::Stored

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Platform::Resources::SetAssetsRoot(RUMMY_SOURCE_DIR "/assets");
        Persistence::GameAccessLayer::Reset();
    }

    void TearDown() override {
        Platform::NotificationManager::RemoveObserver(this);
        manager.reset();
        Persistence::GameAccessLayer::Reset();
    }

    // Creates the storage manager, which loads the store.
    Persistence::StorageManager& StartUp() {
        manager = std::make_unique<Persistence::StorageManager>();
        return *manager;
    }
    // As after closing and reopening the game: a new manager over the same store.
    Persistence::StorageManager& Restart() {
        manager.reset();
        return StartUp();
    }

    static Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Shared(); }

    // Counts the posts of `name` from now on.
    void Observe(std::string_view name) {
        const std::string key(name);
        posts[key] = 0;
        Platform::NotificationManager::AddObserver(
            name, this, [this, key](const Platform::Notification&) { ++posts[key]; });
    }
    int Posts(std::string_view name) const {
        const auto found = posts.find(std::string(name));
        return found != posts.end() ? found->second : 0;
    }

    Platform::ScopedLogCapture log;
    std::unique_ptr<Persistence::StorageManager> manager;
    std::map<std::string, int> posts;
};
