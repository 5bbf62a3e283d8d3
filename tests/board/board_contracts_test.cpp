// A broken contract of the board's callers changes nothing and is loud: logged, and fatal in the
// test build. The table of cases names the broken contracts the board checks.
//
// hands: seat 0 2S 3S 9D | seat 1 (to discard) 4H 5H 9S | deck: KS QS | discard: 2C

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board_fixture.h"

namespace RummyLibrary {
namespace {

struct BrokenMove {
    const char* name;
    std::function<MovePtr()> make;
    const char* condition;  // as the log names it
};

CardLibrary::PlayingCardPtr Card(const char* text) {
    return CardLibrary::CardCollection(text)[0];
}

class BoardContractsTest : public BoardTest {
protected:
    RummyBoardPtr DiscardTable() {
        Layout layout;
        layout.hands = {"2S,3S,9D", "4H,5H,9S"};
        layout.deck = "KS,QS";
        layout.discard = "2C";
        layout.stage = GameStage::MeldDiscard;
        layout.current = PlayerId::Two;
        return Lay(layout);
    }

    static std::string State(const RummyBoard& board) {
        std::string text = std::string(EnumName(board.Stage())) + " " +
                           std::string(EnumName(board.CurrentPlayer()));
        for (const auto& hand : board.PlayerHands()) {
            text += " | " + Texts(*hand);
        }
        return text + " | " + Texts(*board.DiscardPile());
    }
};

TEST_F(BoardContractsTest, ABrokenContractChangesNothingAndIsLoud) {
    const BrokenMove cases[] = {
        {"a draw tagged as a discard",
         [] {
             auto draw = std::make_shared<DrawMove>(PlayerId::Two, DrawType::Deck, Card("KS"));
             draw->moveType = MoveType::Discard;
             return draw;
         },
         "Broken contract: typed"},
        {"a discard of a card the hand does not hold",
         [] { return std::make_shared<DiscardMove>(PlayerId::Two, Card("KH")); },
         "Broken contract: own"},
    };
    for (const BrokenMove& c : cases) {
        SCOPED_TRACE(c.name);
        RummyBoardPtr board = DiscardTable();
        const std::string before = State(*board);
        const MovePtr move = c.make();
#ifdef RUMMY_CHECKED_CONTRACTS
        EXPECT_DEATH(board->ApplyMove(move), c.condition);
#else
        board->ApplyMove(move);
        EXPECT_TRUE(log->ContainsFragment(c.condition));
#endif
        EXPECT_EQ(State(*board), before);
    }
}

}  // namespace
}  // namespace RummyLibrary
