/*
 * Hands a board's requests to the static access layers, the player manager and the shared
 * key-value store, and passes their answers back unchanged. The object keeps no state of its own,
 * so an answer reflects what those layers report at the moment of the call. The two transaction
 * calls go straight to the store, past the access layers.
 */
#include "persistence/store_board_services.h"

#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "platform/core/key_value_store.h"
#include "progression/player_manager.h"

namespace Persistence {

using Progression::PlayerManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::RummyBoardPtr;

void StoreBoardServices::SaveGame(const RummyBoardPtr& game) {
    GameAccessLayer::SaveGame(game);
}

GameMode StoreBoardServices::CurrentGameMode() {
    return GameAccessLayer::GetCurrentGameMode();
}

Difficulty StoreBoardServices::TutorialDifficulty() {
    return SettingsAccessLayer::GetFTUEDifficulty();
}

std::pair<int32_t, int32_t> StoreBoardServices::TutorialScores() {
    // The pair is positional: the user's score first, the opponent's second. Both are int32_t, so
    // swapped calls would still compile and give each side the other's score.
    return {SettingsAccessLayer::GetFTUEUserScore(), SettingsAccessLayer::GetFTUEOpponentScore()};
}

bool StoreBoardServices::TutorialBetterHands() {
    return SettingsAccessLayer::GetFTUEBetterHands();
}

int32_t StoreBoardServices::CurrentLevel() {
    return PlayerManager::GetCurrentLevel();
}

int32_t StoreBoardServices::ExperienceForLevel(int32_t level) {
    return PlayerManager::ExperienceForLevel(level);
}

void StoreBoardServices::RecordHandStatistics(GameMode variant, Difficulty difficulty, bool won,
                                              int32_t score) {
    StatisticsAccessLayer::RecordHandStatistics(variant, difficulty, won, score);
}

void StoreBoardServices::RecordGameStatistics(GameMode variant, Difficulty difficulty, bool won,
                                              int32_t score) {
    StatisticsAccessLayer::RecordGameStatistics(variant, difficulty, won, score);
}

void StoreBoardServices::RecordExperience(int32_t experience) {
    StatisticsAccessLayer::RecordExperience(experience);
}

void StoreBoardServices::BeginTransaction() {
    // Nothing here counts or nests transactions; pairing each begin with a commit is up to the
    // caller.
    Platform::KeyValueStore::Shared().BeginTransaction();
}

void StoreBoardServices::CommitTransaction() {
    Platform::KeyValueStore::Shared().CommitTransaction();
}

}  // namespace Persistence
