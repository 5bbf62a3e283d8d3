#pragma once
// The board services of the store: a board saves itself through the game access layer, reads the
// mode and the tutorial settings from the settings the user chose, its player's level from the
// player manager, and records hands, games and experience in the statistics. The storage manager
// installs them while it is the shared instance.

#include "rules/board_services.h"

namespace Persistence {

class StoreBoardServices final : public RummyLibrary::BoardServices {
public:
    void SaveGame(const RummyLibrary::RummyBoardPtr& game) override;
    RummyLibrary::GameMode CurrentGameMode() override;
    RummyLibrary::Difficulty TutorialDifficulty() override;
    std::pair<int32_t, int32_t> TutorialScores() override;
    bool TutorialBetterHands() override;
    int32_t CurrentLevel() override;
    int32_t ExperienceForLevel(int32_t level) override;
    void RecordHandStatistics(RummyLibrary::GameMode variant, RummyLibrary::Difficulty difficulty,
                              bool won, int32_t score) override;
    void RecordGameStatistics(RummyLibrary::GameMode variant, RummyLibrary::Difficulty difficulty,
                              bool won, int32_t score) override;
    void RecordExperience(int32_t experience) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
};

}  // namespace Persistence
