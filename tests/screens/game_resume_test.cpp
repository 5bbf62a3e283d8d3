// A game closed in the middle of a hand and opened again: the saved game resumed onto the table
// looks exactly like the table it was closed from, and play goes on from there.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cards/enums.h"
#include "game_table_fixture.h"
#include "rules/rummy_board.h"

namespace {

using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;
using RummyLibrary::RummyBoard;

struct ResumeCase {
    const char* name;
    GameMode mode;
    // Where to close the game: the first presented move after which this holds.
    std::function<bool(const RummyBoard&)> closeAt;
};

bool AfterDraw(const RummyBoard& board) {
    return (board.Stage() == GameStage::Meld || board.Stage() == GameStage::MeldDiscard) &&
           board.MeldCount() == 0 && board.Melds().size() >= 2;
}

bool InMelding(const RummyBoard& board) {
    return board.Stage() == GameStage::Meld && board.MeldCount() > 0;
}

bool AfterSplit(const RummyBoard& board) {
    return board.DrawMove() != nullptr && board.DrawMove()->isSplitDiscard &&
           (board.Stage() == GameStage::Meld || board.Stage() == GameStage::MeldDiscard);
}

class GameResumeTest : public GameTableTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(GameResumeTest, LooksLikeTheTableItWasClosedFrom) {
    const ResumeCase& c = GetParam();
    Table::GameView& view = OpenScreen(c.mode, GameSpeed::Zippy);
    std::string before;
    view.GameViewMoveCompleted.Subscribe(this, [&] {
        if (before.empty() && c.closeAt(*View()->Board())) {
            before = DescribeTable(*View());
        }
    });
    ASSERT_TRUE(host->RunUntil([&] { return !before.empty(); }, 3600)) << "never reached";
    ASSERT_TRUE(problems.empty()) << problems.front();

    Restart();
    Table::GameView& resumed = OpenScreen(c.mode, GameSpeed::Zippy, true);
    ASSERT_TRUE(host->RunUntil([&] { return resumed.Board() != nullptr; }, 1));
    EXPECT_EQ(DescribeTable(resumed), before);

    // And the game goes on from there.
    EXPECT_TRUE(PlayMoves(10, 600));
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClosedMidHand, GameResumeTest,
    ::testing::Values(ResumeCase{"RegularAfterADraw", GameMode::Regular, AfterDraw},
                      ResumeCase{"PartnershipInMelding", GameMode::Partnership, InMelding},
                      ResumeCase{"PersianAfterADraw", GameMode::Persian, AfterDraw},
                      ResumeCase{"ThreePlayersInMelding", GameMode::ThreePlayers, InMelding},
                      ResumeCase{"DealerGambitAfterASplit", GameMode::DealerGambit, AfterSplit}),
    [](const ::testing::TestParamInfo<ResumeCase>& param) { return param.param.name; });

}  // namespace
