// The Dealer Gambit decisions: the score standing, the block of the dealer's joker and the power
// the dealer chooses, each weighed by the strong computers against the standing.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "computer/computer_player.h"
#include "computer_fixture.h"
#include "platform/core/routine_scheduler.h"

namespace RummyLibrary {
namespace {

// Supplies a Dealer Gambit table on which seat 1, the computer under test, is to move and seat 0
// is the dealer unless a test changes it. The dealer's joker 0J is set aside, and the mover holds
// 1J to block it with.
class DealerGambitTest : public ComputerTest {
protected:
    static Layout Table(Difficulty difficulty, std::vector<int32_t> scores) {
        Layout layout;
        layout.mode = GameMode::DealerGambit;
        layout.difficulty = difficulty;
        layout.stage = GameStage::Meld;
        // No two of 5D, 9S and KC fit together, so even with the joker this hand has no meld to
        // lay.
        layout.hands = {Filler(9), "1J,5D,9S,KC"};
        layout.dealerJoker = "0J";
        layout.scores = std::move(scores);
        return layout;
    }
};

TEST_F(DealerGambitTest, TheStandingComparesWithTheBestOtherColumnAndAtLeastZero) {
    struct Case {
        std::vector<int32_t> scores;  // seat 1 is to move
        bool ahead;
        bool behind;
    };
    // A lead or deficit must exceed 75: 176 against 100 is ahead, 175 is not. The other column
    // counts as at least zero, so -100 against -200 is behind, being 100 below zero.
    const Case cases[] = {
        {{100, 176}, true, false},   {{100, 175}, false, false}, {{176, 100}, false, true},
        {{175, 100}, false, false},  {{-200, 80}, true, false},  {{-200, -100}, false, true},
        {{-300, -200}, false, true}, {{0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.scores));
        const RummyBoardPtr board = Lay(Table(Difficulty::Hard, c.scores));
        EXPECT_EQ(ComputerPlayer::IsPlayerAhead(*board), c.ahead);
        EXPECT_EQ(ComputerPlayer::IsPlayerBehind(*board), c.behind);
    }
}

TEST_F(DealerGambitTest, BlocksFollowTheStandingAndSpareTheJokerAgainstADoublingDealer) {
    struct Case {
        std::string name;
        Difficulty difficulty;
        std::vector<int32_t> scores;
        JokerType power;
        int32_t percent;  // blocks in a hundred
    };
    // A difference of 100 is past the 75-point margin. The last two rows differ only in strength:
    // Medium keeps to 50 percent where Hard never blocks.
    const Case cases[] = {
        {"even", Difficulty::Hard, {0, 0}, JokerType::Wild, 50},
        {"ahead", Difficulty::Hard, {0, 100}, JokerType::Wild, 75},
        {"behind", Difficulty::Expert, {100, 0}, JokerType::Wild, 85},
        {"behind a doubling dealer", Difficulty::Hard, {100, 0}, JokerType::Double, 0},
        {"weak and behind a doubling dealer", Difficulty::Medium, {100, 0}, JokerType::Double, 50},
    };
    constexpr int32_t kTrials = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = Table(c.difficulty, c.scores);
        layout.jokerType = c.power;
        int32_t blocks = 0;
        for (uint64_t seed = 1; seed <= kTrials; ++seed) {
            // Seeding before each board is laid makes every trial repeatable and independent of
            // the trials before it.
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(layout);
            // Without this the zero-percent case would also pass on a table where blocking was
            // impossible.
            ASSERT_TRUE(board->CanBlockDealerJoker());
            ComputerPlayer player(board);
            // An empty result means the computer chose not to block.
            if (const auto block = player.ComputeJokerBlockMove(*board)) {
                // The block is paid for with the joker from the mover's own hand, not the dealer's
                // 0J.
                EXPECT_EQ(block->card->ToShortString(), "1J");
                EXPECT_EQ(block->player, PlayerId::Two);
                ++blocks;
            }
        }
        // The tolerance is 25 blocks either way: at 85 percent 255 are expected, and 230 to 280
        // pass.
        EXPECT_NEAR(blocks, kTrials * c.percent / 100, kTrials / 12);
    }
}

TEST_F(DealerGambitTest, AWeakComputerWithNoMeldBlocksOrDiscards) {
    Layout layout = Table(Difficulty::Easy, {0, 0});
    std::map<MoveType, int32_t> moves;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Platform::Random::SeedShared(seed);
        const RummyBoardPtr board = Lay(layout);
        ComputerPlayer player(board);
        Platform::RoutineScheduler scheduler;
        MovePtr result;
        int32_t calls = 0;
        // The routine hands its move to the callback instead of returning it; counting the calls
        // shows both when it arrives and that it arrives once.
        scheduler.Start(player.ComputeMeldMove(board, [&](MovePtr move) {
            result = std::move(move);
            ++calls;
        }));
        EXPECT_EQ(calls, 0);  // one frame first
        scheduler.RunFrame(1.0 / 30);
        // Stops the test here if nothing was delivered, since result is dereferenced next.
        ASSERT_EQ(calls, 1);
        ++moves[result->moveType];
        EXPECT_EQ(player.BaseChance(), 10);
    }
    EXPECT_GT(moves[MoveType::JokerBlock], 0);
    EXPECT_GT(moves[MoveType::Discard], 0);
    // Together the two kinds account for all 40 seeds, so no other type of move was ever chosen. A
    // kind that never came up would read as zero from the map.
    EXPECT_EQ(moves[MoveType::JokerBlock] + moves[MoveType::Discard], 40);
}

TEST_F(DealerGambitTest, TheDealersPowerFollowsTheStanding) {
    struct Case {
        std::string name;
        Difficulty difficulty;
        std::vector<int32_t> scores;  // the dealer, seat 1, is to move
        std::map<JokerType, int32_t> percent;
    };
    // Each row's shares add up to 100. Only strong computers shift them with the standing: Medium,
    // 200 points behind, chooses as evenly as Hard does at 0 to 0.
    const Case cases[] = {
        {"strong and behind",
         Difficulty::Hard,
         {200, 0},
         {{JokerType::Wild, 25}, {JokerType::DiscardSplit, 25}, {JokerType::Double, 50}}},
        {"strong and ahead",
         Difficulty::Expert,
         {0, 200},
         {{JokerType::Wild, 60}, {JokerType::DiscardSplit, 20}, {JokerType::Double, 20}}},
        {"strong and even",
         Difficulty::Hard,
         {0, 0},
         {{JokerType::Wild, 34}, {JokerType::DiscardSplit, 33}, {JokerType::Double, 33}}},
        {"weak and behind",
         Difficulty::Medium,
         {200, 0},
         {{JokerType::Wild, 34}, {JokerType::DiscardSplit, 33}, {JokerType::Double, 33}}},
    };
    constexpr int32_t kTrials = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout = Table(c.difficulty, c.scores);
        // The power is chosen in its own stage and by the dealer, so both the stage and the dealer
        // set by Table are replaced; the seat to move is already Two.
        layout.stage = GameStage::DealerSelect;
        layout.dealer = PlayerId::Two;
        // Starts empty for each case, so counts do not carry over from one standing to the next.
        std::map<JokerType, int32_t> chosen;
        for (uint64_t seed = 1; seed <= kTrials; ++seed) {
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(layout);
            ComputerPlayer player(board);
            Platform::RoutineScheduler scheduler;
            ComputerPlayer::DealerJokerMovePtr result;
            scheduler.Start(player.ComputeDealerJokerMove(
                board, [&](ComputerPlayer::DealerJokerMovePtr move) { result = std::move(move); }));
            EXPECT_FALSE(result);  // one frame first
            scheduler.RunFrame(1.0 / 30);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->player, PlayerId::Two);
            ++chosen[result->jokerType];
        }
        for (const auto& [power, percent] : c.percent) {
            // With 400 trials the tolerance is 33: a 50 percent share expects 200 and accepts 167
            // to 233. A power never chosen reads as zero and fails, as the smallest share expects
            // 80.
            EXPECT_NEAR(chosen[power], kTrials * percent / 100, kTrials / 12) << EnumName(power);
        }
    }
}

}  // namespace
}  // namespace RummyLibrary
