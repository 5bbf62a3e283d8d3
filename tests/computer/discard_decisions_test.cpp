// The discard on small fixed tables: the order by points and the opponent's hand size at each
// strength, the cards kept for the partners that may still come, and the cards never thrown.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "computer/computer_player.h"
#include "computer_fixture.h"

namespace RummyLibrary {
namespace {

class DiscardDecisionsTest : public ComputerTest {
protected:
    // The faces an honest computer may discard here, over several generator seeds.
    static std::set<std::string> Discards(const Layout& layout, std::string_view stillToCome = "",
                                          bool drawnFirstCard = false) {
        std::set<std::string> discarded;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Platform::Random::SeedShared(seed);
            const RummyBoardPtr board = Lay(layout, stillToCome);
            if (drawnFirstCard) {
                board->SetDrawnCard(board->HandOf(layout.current)->Cards()[0]);
            }
            ComputerPlayer player(board);
            discarded.insert(player.ComputeDiscardMove(*board)->card->ToShortString());
        }
        return discarded;
    }
};

// Early in a hand high cards stay; once the opponent is close to going out they go first.
TEST_F(DiscardDecisionsTest, OrderFollowsPointsAndTheOpponentsHand) {
    struct Case {
        Difficulty difficulty;
        int32_t opponentCards;
        std::string hand;
        std::string discard;
    };
    const Case cases[] = {
        {Difficulty::Hard, 1, "KD,4C,9S", "KD"},  // -3 a point
        {Difficulty::Hard, 2, "KD,4C,9S", "KD"},  // -2 a point
        {Difficulty::Hard, 5, "KD,4C,9S", "KD"},  // -10 against -4
        {Difficulty::Hard, 5, "AD,4C,9S", "9S"},  // an ace is kept (40)
        {Difficulty::Hard, 9, "KD,4C,9S", "4C"},  // 2 a point
        {Difficulty::Expert, 7, "KD,4C,9S", "KD"}, {Difficulty::Expert, 8, "KD,4C,9S", "4C"},
        {Difficulty::Medium, 5, "KD,4C,9S", "4C"},  // Medium keeps high cards until 3 are left
        {Difficulty::Medium, 3, "KD,4C,9S", "KD"}, {Difficulty::Medium, 9, "AD,KD,4C", "4C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.difficulty)) + " " + std::to_string(c.opponentCards) +
                     " " + c.hand);
        Layout layout;
        layout.difficulty = c.difficulty;
        layout.stage = GameStage::Meld;
        layout.hands = {Filler(c.opponentCards), c.hand};
        EXPECT_EQ(Discards(layout), std::set<std::string>{c.discard});
    }
}

TEST_F(DiscardDecisionsTest, ScoresAreTheBaseValuePlusTheWeightedConnections) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(9), "7H,8H,KC,7C"};
    // 6H and 9H would join 7H 8H; one more seven could join the two sevens.
    const RummyBoardPtr board = Lay(layout, "6H,9H,7S");
    ComputerPlayer player(board);
    const auto& hand = *board->HandOf(PlayerId::Two);
    // 7H: 2·7 + 3·(10·(L(6H) + L(9H)) + 12·L(7)) = 14 + 3·(20 + 12)
    EXPECT_EQ(player.ScoreDiscard(hand[0], *board), 14 + 3 * 32);
    // 8H: 16 + 3·(10·2)
    EXPECT_EQ(player.ScoreDiscard(hand[1], *board), 16 + 60);
    EXPECT_EQ(player.ScoreDiscard(hand[2], *board), 20);
    // 7C: 14 + 3·12
    EXPECT_EQ(player.ScoreDiscard(hand[3], *board), 14 + 36);
    EXPECT_EQ(player.ComputeDiscardMove(*board)->card->ToShortString(), "KC");
    // With nothing left to come the cheapest card goes.
    layout.hands = {Filler(9), "7H,8H,KC"};
    EXPECT_EQ(Discards(layout), std::set<std::string>{"7H"});
}

TEST_F(DiscardDecisionsTest, StrongComputersReadTheDiscardPileAndTheTable) {
    Layout layout;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(9), "5H,KC"};
    // Of the top three, 5S shares the rank and 3H lies two below; the 5C beneath is not read.
    layout.discard = "5C,5S,3H,9D";
    layout.melds = {{PlayerId::One, "7H,8H,9H"}};
    for (const auto& [difficulty, score] :
         std::map<Difficulty, int32_t>{{Difficulty::Medium, 10 + 3 * 9},
                                       {Difficulty::Hard, 10 + 3 * (9 + 6)},
                                       {Difficulty::Expert, 10 + 3 * (9 + 6 + 14)}}) {
        SCOPED_TRACE(EnumName(difficulty));
        layout.difficulty = difficulty;
        // 6H would join the run after 5H (9·L(6H)), another five the 5S (6·L(5)) and 4H the 3H of
        // the pile at Expert (14·L(4H)).
        const RummyBoardPtr board = Lay(layout, "6H,4H,5D");
        ComputerPlayer player(board);
        EXPECT_EQ(player.ScoreDiscard(board->HandOf(PlayerId::Two)->Cards()[0], *board), score);
    }
}

TEST_F(DiscardDecisionsTest, JokersAndTheDrawnCardAreKept) {
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Hard}) {
        SCOPED_TRACE(EnumName(difficulty));
        Layout layout;
        layout.difficulty = difficulty;
        layout.stage = GameStage::Meld;
        layout.hands = {Filler(9), "5C,0J,7D,QS"};
        // The 5C was just taken from the top of the discard pile.
        const std::set<std::string> discarded = Discards(layout, "", true);
        EXPECT_FALSE(discarded.count("5C"));
        EXPECT_FALSE(discarded.count("0J"));
        if (difficulty == Difficulty::Easy) {
            EXPECT_EQ(discarded, (std::set<std::string>{"7D", "QS"}));  // at random
        }
    }
}

TEST_F(DiscardDecisionsTest, APersianJokerGoesUnlessItCouldJoinAnother) {
    Layout layout;
    layout.mode = GameMode::Persian;
    layout.stage = GameStage::Meld;
    layout.hands = {Filler(9), "0J,5C", Filler(7), Filler(7)};
    EXPECT_EQ(Discards(layout), std::set<std::string>{"0J"});
    layout.hands[1] = "0J,1J,5C";
    EXPECT_EQ(Discards(layout), std::set<std::string>{"5C"});
}

}  // namespace
}  // namespace RummyLibrary
