/*
 * Keeps the current game type and mode in static fields that are filled from storage on first use.
 * The getters and setters of those two fields call Initialize first, and it reads storage only
 * while `shared` is null. The setters then change the field and write it through to the key-value
 * store. Saved-game calls go to the storage manager, provided its shared instance exists.
 */
#include "persistence/game_access_layer.h"

#include <limits>
#include <optional>
#include <string>

#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "rules/rummy_board.h"

namespace Persistence {

using RummyLibrary::Enums;
using RummyLibrary::GameMode;
using RummyLibrary::GameType;
using RummyLibrary::NamedEnum;
using RummyLibrary::RummyBoardPtr;

std::unique_ptr<GameAccessLayer> GameAccessLayer::shared;
GameType GameAccessLayer::gameType = GameType::None;
GameMode GameAccessLayer::gameVariant = GameMode::Regular;
bool GameAccessLayer::loadSavedGame = true;

namespace {

using Platform::KeyValueStore;

// The stored member under `key`: nothing when the key is absent, or (with a warning) when it holds
// no member of E.
template <NamedEnum E>
std::optional<E> StoredChoice(const char* key) {
    const KeyValueStore& store = KeyValueStore::Shared();
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    // The fallback lies outside the 32-bit range that Store writes, so it cannot be mistaken for a
    // choice saved here.
    const int64_t stored = store.GetInt(key, std::numeric_limits<int64_t>::min());
    if (const auto member = Enums::FromNumber<E>(stored)) {
        return member;
    }
    Platform::Log::Warning(std::string("Ignoring the stored \"") + key + "\": not a known value.");
    return std::nullopt;
}

void Store(const char* key, int32_t value) {
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt(key, value);
    store.Flush();
}

}  // namespace

void GameAccessLayer::Initialize(const std::function<void()>& handler) {
    if (!shared) {
        // Set before the reads below, so a call that comes back into Initialize during them does
        // not start them again.
        shared = std::make_unique<GameAccessLayer>();
        if (const auto variant = StoredChoice<GameMode>(kGameVariantKey)) {
            gameVariant = *variant;
        }
        const RummyBoardPtr saved = SavedGame(GameType::None);
        if (saved && saved->Config()) {
            const GameType savedType = saved->Config()->type;
            gameType = savedType == GameType::Tutorial ? GameType::Single : savedType;
            // For the mode the saved game wins: this replaces the value just taken from the stored
            // key, which therefore counts only when there is no saved game with a configuration.
            gameVariant = saved->Config()->variant;
        } else {
            gameType = GameType::None;
        }
        // For the type the order is reversed: a stored key replaces the saved game's type, and is
        // taken as it stands, without turning Tutorial into Single.
        if (const auto type = StoredChoice<GameType>(kGameTypeKey)) {
            gameType = *type;
        }
    }
    if (handler) {
        handler();
    }
}

void GameAccessLayer::Reset() {
    shared.reset();
    gameType = GameType::None;
    gameVariant = GameMode::Regular;
    loadSavedGame = true;
}

GameType GameAccessLayer::GetCurrentGame() {
    Initialize(nullptr);
    return gameType;
}

GameMode GameAccessLayer::GetCurrentGameMode() {
    Initialize(nullptr);
    return gameVariant;
}

void GameAccessLayer::UpdateCurrentGame(GameType type) {
    Initialize(nullptr);
    gameType = type;
    Store(kGameTypeKey, static_cast<int32_t>(type));
}

void GameAccessLayer::UpdateCurrentGameMode(GameMode type) {
    // Must come before the assignment: if the first read happened later, a saved game's mode would
    // overwrite the new choice.
    Initialize(nullptr);
    gameVariant = type;
    Store(kGameVariantKey, static_cast<int32_t>(type));
}

RummyBoardPtr GameAccessLayer::SavedGame(GameType) {
    return StorageManager::s_sharedManager != nullptr ? StorageManager::SavedGame() : nullptr;
}

void GameAccessLayer::SaveGame(const RummyBoardPtr& game) {
    // Before the storage manager exists the game is dropped silently; the caller gets no sign of
    // it.
    if (StorageManager::s_sharedManager != nullptr) {
        StorageManager::SaveGame(game);
    }
}

void GameAccessLayer::ClearGameOfType(GameType) {
    if (StorageManager::s_sharedManager != nullptr) {
        StorageManager::ClearSavedGame();
    }
}

bool GameAccessLayer::GetLoadSavedGame() {
    return loadSavedGame;
}

void GameAccessLayer::UpdateLoadSavedGame(bool load) {
    loadSavedGame = load;
}

}  // namespace Persistence
