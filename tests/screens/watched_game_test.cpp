// A game watched on the table (every seat the computer's) makes exactly the moves of the same
// seeded game played headless the way rummy-sim plays it: the table's deal animations, frames,
// layouts and effects take nothing from the game's random numbers and change nothing on the board,
// and the watching player in the user's seat plays as rummy-sim's seat 0 does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "computer/autoplay.h"
#include "game_table_fixture.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"

namespace {

using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;

struct WatchCase {
    const char* name;
    GameMode mode;
    Difficulty difficulty;
    uint64_t seed;
};

// The strength and game type a new game reads from the store, as the menu leaves them.
void StoreChoice(GameMode mode, Difficulty difficulty) {
    RummyLibrary::RummyConfiguration choice(mode);
    choice.SetType(RummyLibrary::GameType::Single);
    choice.SetDifficulty(difficulty);
}

// rummy-sim play's game: a new board of the stored choice played stage by stage to its end.
std::string SimulatedSignature(const WatchCase& c) {
    Platform::Random::SeedShared(c.seed);
    auto config = std::make_shared<RummyLibrary::RummyConfiguration>(c.mode);
    RummyLibrary::RummyBoardPtr board = RummyLibrary::CreateBoard(config);
    board->SaveGame();
    RummyLibrary::AutoPlay play(board, c.difficulty);
    RummyLibrary::MoveSignature signature;
    while (!play.IsOver()) {
        if (const RummyLibrary::AutoPlay::Step step = play.ApplyCurrentStage(); step.move) {
            signature.Add(*step.move, *board);
        }
    }
    return signature.Text();
}

class WatchedGameTest : public GameTableTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchedGameTest, MakesTheMovesOfTheSimulatorsGame) {
    const WatchCase& c = GetParam();
    StoreChoice(c.mode, c.difficulty);
    Platform::Random::SeedShared(c.seed);
    OpenScreen(c.mode, RummyLibrary::GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil([this] { return Controller()->HasGameOver(); }, 7200));
    const std::string watched = Controller()->Signature().Text();
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Played again alone, on a store as the table found it.
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    Restart();
    StoreChoice(c.mode, c.difficulty);
    EXPECT_EQ(watched, SimulatedSignature(c));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WatchedGameTest,
    ::testing::Values(WatchCase{"RegularEasy", GameMode::Regular, Difficulty::Easy, 5},
                      WatchCase{"SpeedHard", GameMode::Speed, Difficulty::Hard, 3},
                      WatchCase{"ThreePlayersMedium", GameMode::ThreePlayers, Difficulty::Medium,
                                2},
                      WatchCase{"PartnershipExpert", GameMode::Partnership, Difficulty::Expert, 4},
                      WatchCase{"PersianMedium", GameMode::Persian, Difficulty::Medium, 6},
                      WatchCase{"DealerGambitHard", GameMode::DealerGambit, Difficulty::Hard, 8}),
    [](const ::testing::TestParamInfo<WatchCase>& param) { return param.param.name; });

}  // namespace
