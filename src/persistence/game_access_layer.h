#pragma once
// GameAccessLayer remembers which game type and game mode the user is playing and whether the next
// game scene resumes the saved game, and forwards saving and clearing of the saved game to the
// storage manager (there is one saved game whatever the type).
//
// The stored choices ("GameType", "GameVariant", integers) are read once, by the first use: the
// saved game's type (a saved tutorial counting as a single game) and mode, overridden by the
// stored keys where present; a stored number that names no member is ignored. `loadSavedGame` is
// kept in memory only. Without the storage manager's start-up there is no saved game and saving
// does nothing. Main thread only.

#include <functional>
#include <memory>

#include "rules/game_enums.h"

namespace RummyLibrary {
class RummyBoard;
using RummyBoardPtr = std::shared_ptr<RummyBoard>;
}  // namespace RummyLibrary

namespace Persistence {

class GameAccessLayer {
public:
    static constexpr const char* kGameTypeKey = "GameType";
    static constexpr const char* kGameVariantKey = "GameVariant";

    // Created by the first Initialize: marks that the stored choices were read.
    static std::unique_ptr<GameAccessLayer> shared;
    static RummyLibrary::GameType gameType;
    static RummyLibrary::GameMode gameVariant;
    static bool loadSavedGame;

    // The first call reads the stored choices; every call then calls `handler` (may be empty).
    static void Initialize(const std::function<void()>& handler);
    // Forgets what was read (back to None, Regular, resume), so that the next use reads the store
    // again; for a process that replaces its store.
    static void Reset();

    static RummyLibrary::GameType GetCurrentGame();
    static RummyLibrary::GameMode GetCurrentGameMode();
    // Set the choice, write its key and flush the store.
    static void UpdateCurrentGame(RummyLibrary::GameType type);
    static void UpdateCurrentGameMode(RummyLibrary::GameMode type);

    static RummyLibrary::RummyBoardPtr SavedGame(RummyLibrary::GameType type);
    static void SaveGame(const RummyLibrary::RummyBoardPtr& game);
    // Clears the saved game (the type is not looked at).
    static void ClearGameOfType(RummyLibrary::GameType type);

    static bool GetLoadSavedGame();
    static void UpdateLoadSavedGame(bool load);
};

}  // namespace Persistence
