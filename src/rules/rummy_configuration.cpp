/*
 * Loads a game's configuration from the key-value store and writes later choices back. Enum values
 * pass two guards, StoredNumber for width and StoredMember for membership, so a bad number becomes
 * 0 with a warning; the difficulty level passes only the first. Variant and seat count bypass the
 * store and change together in UpdateVariant.
 */
#include "rules/rummy_configuration.h"

#include <limits>
#include <string>

#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "rules/board_services.h"
#include "rules/game_modes.h"

namespace RummyLibrary {
namespace {

using Platform::KeyValueStore;

// The stored number under `key`, or 0 when it is absent or does not fit an int32_t.
int32_t StoredNumber(const char* key) {
    const int64_t stored = KeyValueStore::Shared().GetInt(key, 0);
    // Tested before narrowing: 2147483648 is one past the maximum and gives 0, where the cast
    // alone would yield -2147483648.
    if (stored < std::numeric_limits<int32_t>::min() ||
        stored > std::numeric_limits<int32_t>::max()) {
        Platform::Log::Warning("Ignoring the stored value " + std::to_string(stored) + " of \"" +
                               key + "\": out of range.");
        return 0;
    }
    return static_cast<int32_t>(stored);
}

// E needs a member numbered 0, since absent and rejected values both end up there.
template <NamedEnum E>
E StoredMember(const char* key) {
    const int32_t stored = StoredNumber(key);
    if (const auto member = Enums::FromNumber<E>(stored)) {
        return *member;
    }
    Platform::Log::Warning("Ignoring the stored value " + std::to_string(stored) + " of \"" + key +
                           "\": not a known value.");
    return static_cast<E>(0);
}

void Store(const char* key, int32_t value) {
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt(key, value);
    store.Flush();
}

}  // namespace

// The variant keeps its in-class default, Regular, so the seat count is taken for that mode to
// match.
RummyConfiguration::RummyConfiguration()
    : type(StoredMember<RummyLibrary::GameType>(kGameTypeKey)),
      difficulty(StoredMember<RummyLibrary::Difficulty>(kDifficultyKey)),
      difficultyLevel(StoredNumber(kDifficultyLevelKey)),
      playerCount(PlayerCountOf(GameMode::Regular)) {}

RummyConfiguration::RummyConfiguration(GameMode mode) : RummyConfiguration() {
    UpdateVariant(mode);
}

// Assigns the field directly because SetType would overwrite the player's stored choice.
RummyConfiguration::RummyConfiguration(RummyLibrary::GameType gameType) : RummyConfiguration() {
    type = gameType;
    UpdateVariant(BoardServices::Shared().CurrentGameMode());
}

void RummyConfiguration::SetType(RummyLibrary::GameType value) {
    type = value;
    Store(kGameTypeKey, static_cast<int32_t>(value));
}

void RummyConfiguration::SetDifficulty(RummyLibrary::Difficulty value) {
    difficulty = value;
    Store(kDifficultyKey, static_cast<int32_t>(value));
}

void RummyConfiguration::SetDifficultyLevel(int32_t value) {
    difficultyLevel = value;
    Store(kDifficultyLevelKey, value);
}

// The seat count must follow the variant, as boards keep one entry per seat.
void RummyConfiguration::UpdateVariant(GameMode mode) {
    variant = mode;
    playerCount = PlayerCountOf(mode);
}

}  // namespace RummyLibrary
