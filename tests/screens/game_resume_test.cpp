// A game closed in the middle of a hand and opened again: the saved game resumed onto the table
// looks exactly like the table it was closed from, and play goes on from there.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cards/enums.h"
#include "game_table_fixture.h"
#include "rules/rummy_board.h"
#include "table/card_controller.h"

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

// The card views a frame drew.
std::set<const Table::CardController*> CardsDrawn(const Platform::DrawFrame& frame) {
    std::set<const Table::CardController*> cards;
    for (const Platform::CanvasLayer& layer : frame.layers) {
        for (const Platform::DrawItem& item : layer.items) {
            if (const auto* card = item.element != nullptr
                                       ? item.element->GetComponentInParent<Table::CardController>()
                                       : nullptr) {
                cards.insert(card);
            }
        }
    }
    return cards;
}

// The first frame of a resumed screen already shows the laid-out table, never the felt alone.
TEST_F(GameTableTest, AResumedTableIsLaidOutInItsFirstFrame) {
    Table::GameView& view = OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil([&] { return view.Board() && AfterDraw(*view.Board()); }, 3600));
    Restart();
    Table::GameView& resumed = OpenScreen(GameMode::Regular, GameSpeed::Zippy, true);
    host->Step();
    ASSERT_NE(resumed.Board(), nullptr);
    const std::set<const Table::CardController*> first = CardsDrawn(host->LastDrawFrame());
    EXPECT_FALSE(first.empty());
    host->Step();
    EXPECT_EQ(CardsDrawn(host->LastDrawFrame()), first);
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
