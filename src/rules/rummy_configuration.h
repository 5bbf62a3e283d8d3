#pragma once
// The configuration of one game: its kind, variant and computer strength, the number of seats and
// the user's seat. One belongs to each board and is saved with it.
//
// Type, difficulty and difficulty level are also the player's most recent choice: setting them
// through their properties writes the key-value store ("gameType", "difficulty",
// "difficultyLevel") and flushes it at once, and every new configuration starts from those keys
// (each 0 when absent; a stored number that names no member is logged and read as 0).
//
// The fields are the stored members; the stored-form reader fills them directly, which writes
// nothing to the store. Game code uses the properties.

#include <cstdint>

#include "rules/game_enums.h"

namespace RummyLibrary {

class RummyConfiguration {
public:
    static constexpr const char* kGameTypeKey = "gameType";
    static constexpr const char* kDifficultyKey = "difficulty";
    static constexpr const char* kDifficultyLevelKey = "difficultyLevel";

    // The stored choices, variant Regular, two seats, the user in seat One.
    RummyConfiguration();
    // The stored choices and the given variant with its number of seats.
    explicit RummyConfiguration(GameMode mode);
    // The stored choices, then the given kind (kept in this object only; nothing is stored) and
    // the current game mode of the game access layer with its number of seats.
    explicit RummyConfiguration(RummyLibrary::GameType gameType);

    RummyLibrary::GameType Type() const { return type; }
    void SetType(RummyLibrary::GameType value);
    GameMode Variant() const { return variant; }
    RummyLibrary::Difficulty Difficulty() const { return difficulty; }
    void SetDifficulty(RummyLibrary::Difficulty value);
    int32_t DifficultyLevel() const { return difficultyLevel; }
    void SetDifficultyLevel(int32_t value);
    int32_t PlayerCount() const { return playerCount; }
    // Stores nothing.
    RummyLibrary::PlayerId PlayerId() const { return playerId; }
    void SetPlayerId(RummyLibrary::PlayerId value) { playerId = value; }

    // Sets the variant and its number of seats.
    void UpdateVariant(GameMode mode);

    friend bool operator==(const RummyConfiguration&, const RummyConfiguration&) = default;

    RummyLibrary::GameType type = RummyLibrary::GameType::Single;
    GameMode variant = GameMode::Regular;
    RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
    int32_t difficultyLevel = 0;
    int32_t playerCount = 0;
    RummyLibrary::PlayerId playerId = RummyLibrary::PlayerId::One;
};

}  // namespace RummyLibrary
