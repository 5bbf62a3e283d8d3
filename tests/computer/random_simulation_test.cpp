// Whole games played computer against computer over a table of modes, strengths and seeds. After
// every step the board's invariants hold and every joker laid down is committed to its face; at
// every power of two of the step count the saved game
// is read back through a restarted storage manager, must equal the live board, and play goes on
// with the board read back, as a resumed game does; every game ends within bounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "computer_fixture.h"
#include "persistence/stored_game_check.h"
#include "rules/board_invariants.h"
#include "rules/score_card.h"

namespace RummyLibrary {

using Persistence::CheckStoredGame;
using Persistence::StorageManager;
namespace {

struct SimulationCase {
    GameMode mode;
    Difficulty opponents;
    Difficulty seat0;
    uint64_t seed;
};

std::string CaseName(const SimulationCase& c) {
    return std::string(EnumName(c.mode)) + "_" + std::string(EnumName(c.opponents)) + "_vs_" +
           std::string(EnumName(c.seat0)) + "_" + std::to_string(c.seed);
}

// Jokers the computer lays down keep their faces for good: on the table no card is still only
// provisionally placed, and no committed card is anywhere else.
std::vector<std::string> CardStateProblems(const RummyBoard& board) {
    using CardLibrary::CardType;
    std::vector<std::string> problems;
    for (const auto& meld : board.Melds()) {
        for (const auto& card : *meld) {
            if (card->Type() == CardType::Wild) {
                problems.push_back("provisional wild card on the table: " + meld->ToShortString());
            }
        }
    }
    const auto offTable = [&problems](const CardLibrary::CardCollection& cards, const char* where) {
        for (const auto& card : cards) {
            if (card->Type() != CardType::Regular) {
                problems.push_back(std::string("wild card in ") + where + ": " +
                                   card->ToShortString());
            }
        }
    };
    for (const auto& hand : board.PlayerHands()) {
        offTable(*hand, "a hand");
    }
    offTable(*board.DiscardPile(), "the discard pile");
    offTable(*board.Deck(), "the deck");
    return problems;
}

bool IsPowerOfTwo(int32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

class RandomSimulationTest : public ComputerTest,
                             public ::testing::WithParamInterface<SimulationCase> {
protected:
    // As after closing and reopening the game: a new storage manager over the same store, meld
    // numbers counted from 0 again, the saved game resumed.
    RummyBoardPtr Reload() {
        storage.reset();
        RummyMeld::SetCurrentId(0);
        storage = std::make_unique<StorageManager>();
        RummyBoardPtr saved = StorageManager::SavedGame();
        if (saved) {
            saved->ResumeGame();
        }
        return saved;
    }
};

TEST_P(RandomSimulationTest, PlaysToTheEndKeepingInvariantsAndSurvivingReloads) {
    const SimulationCase& c = GetParam();
    Platform::Random::SeedShared(c.seed);
    constexpr int32_t kStepLimit = 20000;
    auto play =
        std::make_unique<AutoPlay>(CreateBoard(ConfigurationFor(c.mode, c.opponents)), c.seat0);
    int32_t steps = 0;
    while (!play->IsOver() && steps < kStepLimit) {
        const AutoPlay::Step step = play->ApplyCurrentStage();
        ++steps;
        const RummyBoard& board = *play->Board();
        auto problems = CheckBoardInvariants(board);
        for (auto& problem : CardStateProblems(board)) {
            problems.push_back(std::move(problem));
        }
        ASSERT_TRUE(problems.empty()) << "step " << steps << " in " << EnumName(step.stage) << ": "
                                      << ::testing::PrintToString(problems);
        if (!step.saved || !IsPowerOfTwo(steps)) {
            continue;
        }
        const auto stored = CheckStoredGame(board);
        ASSERT_TRUE(stored.empty()) << "step " << steps << ": " << ::testing::PrintToString(stored);
        if (board.Stage() == GameStage::GameOver) {
            continue;
        }
        RummyBoardPtr reloaded = Reload();
        ASSERT_TRUE(reloaded) << "step " << steps;
        const auto differences = CompareBoards(board, *reloaded);
        ASSERT_TRUE(differences.empty())
            << "step " << steps << ": " << ::testing::PrintToString(differences);
        play = std::make_unique<AutoPlay>(reloaded, c.seat0);
    }
    ASSERT_TRUE(play->IsOver()) << "no end within " << kStepLimit << " steps";
    const ScoreCard& scores = *play->Board()->ScoreCard();
    EXPECT_GE(scores.Winner(), 0);
    if (c.mode == GameMode::Persian) {
        EXPECT_EQ(scores.HandCount(), 2);
    }
}

std::vector<SimulationCase> Cases() {
    const GameMode modes[] = {GameMode::Regular, GameMode::ThreePlayers,
                              GameMode::Speed,   GameMode::Partnership,
                              GameMode::Persian, GameMode::DealerGambit};
    const Difficulty strengths[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                    Difficulty::Expert};
    std::vector<SimulationCase> cases;
    uint64_t seed = 7;
    for (const GameMode mode : modes) {
        for (size_t k = 0; k < std::size(strengths); ++k) {
            // Each strength meets the next one up in the user's seat.
            const Difficulty seat0 = strengths[(k + 1) % std::size(strengths)];
            cases.push_back({mode, strengths[k], seat0, seed++});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ModesStrengthsSeeds, RandomSimulationTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return CaseName(param.param); });

}  // namespace
}  // namespace RummyLibrary
