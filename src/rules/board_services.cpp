/*
 * Holds the single pointer through which boards reach the outside, and falls back to an object
 * with fixed answers and empty recorders, so callers never have to test for null.
 */
#include "rules/board_services.h"

namespace RummyLibrary {
namespace {

class NeutralBoardServices final : public BoardServices {
public:
    void SaveGame(const RummyBoardPtr&) override {}
    GameMode CurrentGameMode() override { return GameMode::Regular; }
    Difficulty TutorialDifficulty() override { return kTutorialDifficulty; }
    std::pair<int32_t, int32_t> TutorialScores() override {
        return {kTutorialUserScore, kTutorialOpponentScore};
    }
    bool TutorialBetterHands() override { return kTutorialBetterHands; }
    int32_t CurrentLevel() override { return 0; }
    int32_t ExperienceForLevel(int32_t) override { return 0; }
    void RecordHandStatistics(GameMode, Difficulty, bool, int32_t) override {}
    void RecordGameStatistics(GameMode, Difficulty, bool, int32_t) override {}
    void RecordExperience(int32_t) override {}
    void BeginTransaction() override {}
    void CommitTransaction() override {}
};

BoardServices* installed = nullptr;

}  // namespace

BoardServices& BoardServices::Shared() {
    // Built on the first call, so it is ready however early a board asks.
    static NeutralBoardServices neutral;
    return installed != nullptr ? *installed : neutral;
}

void BoardServices::Install(BoardServices* services) {
    // An open Transaction keeps the reference it took, so it still commits on the services it
    // began with.
    installed = services;
}

BoardServices* BoardServices::Installed() {
    return installed;
}

}  // namespace RummyLibrary
