// Extra jokers: the powerup and its limits, the Dealer Gambit deal and power choice, the dealer's
// set-aside joker, blocks laid on it, and discard splits with their undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "platform/core/key_value_store.h"
#include "rules/known_cards.h"

namespace RummyLibrary {

using Persistence::StorageManager;
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardState;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// Plays hand-laid tables through ApplyMove and checks what an extra joker does to hands, points,
// stage, possible moves and the stored text. Two fixtures build Dealer Gambit tables, one ready to
// meld and one ready to draw, so a test varies little more than the joker power or the seat to
// play. Layout hands are listed by seat, PlayerId::One being index 0, and the last card of a
// discard text is the top of the pile. Moves often name a card by a fresh copy, and the board has
// to match it to the card it really holds. ExpectSound follows most moves to check the board as a
// whole.
std::shared_ptr<PowerupMove> Powerup(PlayerId seat, int32_t rank = 2) {
    auto move = std::make_shared<PowerupMove>(seat, PowerupType::Joker);
    // A joker's rank is its number, so the default gives 2J, which cannot be confused with the 0J
    // and 1J used in the layouts.
    move->card = std::make_shared<PlayingCard>(rank, PlayingCardSuit::Jokers);
    return move;
}

// Returns the stored text as it is. The tests compare it only with an earlier value or with the
// empty text, so they notice a save without depending on the format.
std::string StoredGame() {
    return Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey);
}

using BoardJokersTest = BoardTest;

TEST_F(BoardJokersTest, APowerupIsOnePerHandAndNeverForASecondJoker) {
    Layout layout;
    layout.hands = {"0J,5C", "2S,9H"};
    layout.deck = "KS";
    layout.discard = "QS";
    RummyBoardPtr board = Lay(layout);
    // One joker in the hand does not yet bar the powerup; a second one does.
    EXPECT_TRUE(board->CanAddJoker(PlayerId::One));
    board->ApplyMove(Powerup(PlayerId::One));
    EXPECT_TRUE(board->HasJokerPowerup());
    EXPECT_EQ(board->JokerCount(), 1);
    // Jokers are expected behind the other cards, although the layout names 0J first.
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "5C,0J,2J");
    // Each joker counts 15 in this mode, which makes 35 in total.
    EXPECT_EQ(board->HandPoints()[0], 5 + 15 + 15);
    // Two limits now apply at once: the powerup is spent and the hand holds two jokers. The steps
    // below tell them apart.
    EXPECT_FALSE(board->CanAddJoker(PlayerId::One));
    ExpectSound(*board);

    board->StartNewHand();
    // A new hand clears the powerup flag, but the joker count carries on from the hand before.
    EXPECT_FALSE(board->HasJokerPowerup());
    EXPECT_EQ(board->JokerCount(), 1);
    const auto& hand = *board->PlayerHands()[0];
    // The test does not fix the cards of the new deal, so it counts the jokers actually dealt and
    // derives the expected answer from them.
    const bool twoJokers = std::count_if(hand.begin(), hand.end(), [](const PlayingCardPtr& c) {
                               return c->Suit() == PlayingCardSuit::Jokers;
                           }) >= 2;
    EXPECT_EQ(board->CanAddJoker(PlayerId::One), !twoJokers);

    // Two jokers from the layout reach the limit as well, with no powerup played.
    Layout two = layout;
    two.hands = {"0J,1J,5C", "2S,9H"};
    EXPECT_FALSE(Lay(two)->CanAddJoker(PlayerId::One));
}

TEST_F(BoardJokersTest, APowerupDuringTheDrawChangesThePossibleDraws) {
    Layout layout;
    layout.hands = {"5C,6C,KD", "2S,9H"};
    layout.deck = "2H";
    layout.discard = "8C,QH";
    RummyBoardPtr board = Lay(layout);
    // Only the deck and the top card QH can be drawn. 8C lies deeper and makes no meld with 5C and
    // 6C, because the 7 is missing.
    EXPECT_EQ(board->GetPossibleDrawMoves().size(), 2U);
    const std::string before = StoredGame();
    board->ApplyMove(Powerup(PlayerId::One));
    // The draws listed before the powerup are out of date once the joker is in the hand, so the
    // board has to drop them and compute them again.
    EXPECT_TRUE(board->DrawMoves().empty());
    EXPECT_NE(StoredGame(), before);
    const auto draws = board->GetPossibleDrawMoves();
    ASSERT_EQ(draws.size(), 3U);
    // The new joker can stand for 7C, so 5C, 6C, 7C and 8C make a run and the 8C becomes a draw of
    // its own, listed after the deck and the top card.
    EXPECT_EQ(draws[2]->drawType, DrawType::MeldDiscard);
    EXPECT_EQ(draws[2]->card->ToShortString(), "8C");
}

TEST_F(BoardJokersTest, TheDealerGambitDealSetsTheJokerAsideForTheDealersChoice) {
    RummyBoardPtr board = NewGame(GameMode::DealerGambit);
    const auto deal = board->StartNewHand();
    ASSERT_EQ(board->DealerJoker()->Count(), 1);
    const PlayingCardPtr joker = board->DealerJoker()->GetLastCard();
    EXPECT_EQ(joker->ToShortString(), "0J");
    EXPECT_EQ(deal->dealerJoker, joker);
    // The deck recorded in the deal is the 54-card pack less the joker set aside. It still counts
    // the dealt cards, although a hand already holds 13.
    EXPECT_EQ(deal->deck->Count(), 53);
    EXPECT_FALSE(deal->deck->ContainsCard(joker));
    EXPECT_EQ(board->PlayerHands()[0]->Count(), 13);
    // The dealer has to choose a power before the upturn, so the turn stays with the dealer
    // through both stages.
    EXPECT_EQ(board->Stage(), GameStage::DealerSelect);
    EXPECT_EQ(board->CurrentPlayer(), board->Dealer());
    ExpectSound(*board);

    board->ApplyMove(std::make_shared<DealerJokerMove>(board->Dealer(), JokerType::DiscardSplit));
    EXPECT_EQ(board->JokerType(), JokerType::DiscardSplit);
    EXPECT_EQ(board->Stage(), GameStage::UpTurn);
    EXPECT_EQ(board->CurrentPlayer(), board->Dealer());
    EXPECT_EQ(StoredGame(), "");  // the deal and the choice are saved with the upturn
    ExpectSound(*board);
    board->DiscardUpturnCard();
    EXPECT_NE(StoredGame(), "");
    // Play passes to the seat after the dealer only once the upturn is done.
    EXPECT_EQ(board->CurrentPlayer(), board->NextSeat(board->Dealer()));

    // The next deal sets a new joker aside; the power stays until the new dealer chooses.
    board->StartNewHand();
    EXPECT_EQ(board->DealerJoker()->Count(), 1);
    EXPECT_FALSE(board->DealerJoker()->ContainsCard(joker));
    EXPECT_EQ(board->JokerType(), JokerType::DiscardSplit);
}

// The dealer may meld the joker on their own turn unless the power is DiscardSplit, and the other
// seat may block it on theirs. Both need exactly one card in the pile, since a second joker there
// is the mark of a block already made. With no current player neither is possible.
TEST_F(BoardJokersTest, WhoMayUseTheSetAsideJoker) {
    struct Case {
        PlayerId current;
        std::string pile;
        JokerType power;
        bool meld;
        bool block;
    };
    const Case cases[] = {
        {PlayerId::One, "0J", JokerType::Wild, true, false},
        {PlayerId::One, "0J", JokerType::Double, true, false},
        {PlayerId::One, "0J", JokerType::DiscardSplit, false, false},
        {PlayerId::Two, "0J", JokerType::Wild, false, true},
        {PlayerId::Two, "0J", JokerType::DiscardSplit, false, true},
        {PlayerId::One, "0J,1J", JokerType::Wild, false, false},
        {PlayerId::Two, "0J,1J", JokerType::Wild, false, false},
        {PlayerId::None, "0J", JokerType::Wild, false, false},
    };
    for (const Case& c : cases) {
        Layout layout;
        layout.mode = GameMode::DealerGambit;
        // Neither hand holds a joker, yet blocking is still reported as possible in two rows.
        // CanBlockDealerJoker therefore answers for the turn and the pile, not for what the seat
        // holds.
        layout.hands = {"5C", "2S"};
        layout.deck = "KS";
        layout.discard = "QS";
        layout.dealer = PlayerId::One;
        layout.current = c.current;
        layout.dealerJoker = c.pile;
        layout.jokerType = c.power;
        RummyBoardPtr board = Lay(layout);
        EXPECT_EQ(board->CanMeldDealerJoker(), c.meld) << c.pile << " " << EnumName(c.power);
        EXPECT_EQ(board->CanBlockDealerJoker(), c.block) << c.pile << " " << EnumName(c.power);
    }
}

// The default hand has 8D and 9D, which need the set-aside joker at one end to become a run, and a
// KS that fits nothing. A meld found here therefore shows that the joker was counted.
class DealerJokerTest : public BoardTest {
protected:
    // Seat 0 deals and is to meld; the joker is set aside.
    RummyBoardPtr Table(JokerType power, std::string hand = "8D,9D,KS",
                        PlayerId current = PlayerId::One, std::string other = "2S,9H") {
        Layout layout;
        layout.mode = GameMode::DealerGambit;
        layout.hands = {std::move(hand), std::move(other)};
        layout.deck = "KH";
        layout.discard = "QS";
        layout.dealer = PlayerId::One;
        layout.current = current;
        layout.stage = GameStage::Meld;
        layout.dealerJoker = "0J";
        layout.jokerType = power;
        return Lay(layout);
    }
};

TEST_F(DealerJokerTest, TheDealerMeldsTheSetAsideJokerAsIfHeldInTheHand) {
    RummyBoardPtr board = Table(JokerType::Wild);
    // The analysis takes the board as well as the hand, because the joker is not among the hand's
    // cards. It finds two runs, with the joker as 7D or as 10D.
    const auto candidates = board->PlayerHands()[0]->ComputePossibleMelds(*board);
    ASSERT_EQ(candidates.size(), 2U);
    EXPECT_EQ(candidates[0]->ToShortString(), "7D(0J),8D,9D");
    // Under DiscardSplit the same cards give no meld, as this power keeps the joker out of melds.
    RummyBoardPtr split = Table(JokerType::DiscardSplit);
    EXPECT_TRUE(split->PlayerHands()[0]->ComputePossibleMelds(*split).empty());

    // The second candidate uses the joker as 10D. Laying it must take the joker from the dealer's
    // pile and only 8D and 9D from the hand.
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, candidates[1]));
    EXPECT_EQ(board->DealerJoker()->Count(), 0);
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "KS");
    EXPECT_EQ(board->Melds()[0]->ToShortString(), "8D,9D,10D");
    EXPECT_EQ(board->MeldPoints()[0], 17);  // a joker is worth nothing in Dealer Gambit
    ExpectSound(*board);
}

// The 1J could extend 5H,6H,7H at either end, so the run itself has room for it. Only the power
// decides: Wild lets the joker be laid off and Double refuses it.
TEST_F(DealerJokerTest, DoublingJokersJoinOnlyNewMelds) {
    for (const JokerType power : {JokerType::Wild, JokerType::Double}) {
        RummyBoardPtr board = Table(power, "1J,KS");
        board->SetMelds({TableMeld(*board, PlayerId::Two, "5H,6H,7H")});
        auto layoff = std::make_shared<RummyMeld>(MeldType::Layoff);
        layoff->AppendCard(std::make_shared<PlayingCard>("1J"));
        EXPECT_EQ(board->IsValidLayoff(*layoff), power == JokerType::Wild) << EnumName(power);
    }
}

TEST_F(DealerJokerTest, ABlockTurnsTheSetAsideJokerOutOfPlay) {
    RummyBoardPtr board = Table(JokerType::Wild, "8D,9D,KS", PlayerId::Two, "1J,5S,QD");
    ASSERT_TRUE(board->CanBlockDealerJoker());
    // The move names a new 1J, so the board has to find and remove the hand's own joker.
    board->ApplyMove(
        std::make_shared<JokerBlockMove>(PlayerId::Two, std::make_shared<PlayingCard>("1J")));
    ASSERT_EQ(board->DealerJoker()->Count(), 2);
    EXPECT_EQ(board->DealerJoker()->GetLastCard()->ToShortString(), "1J");
    EXPECT_EQ(board->DealerJoker()->GetLastCard()->CurrentState(), CardState::FaceDown);
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), "5S,QD");
    // With the joker gone the hand counts 5 for the 5S and 10 for the QD.
    EXPECT_EQ(board->HandPoints()[1], 15);
    EXPECT_FALSE(board->CanBlockDealerJoker());
    // The turn goes back to the dealer so that the refusal below comes from the block and not from
    // the wrong seat being current.
    board->SetCurrentPlayer(PlayerId::One);
    EXPECT_FALSE(board->CanMeldDealerJoker());
    EXPECT_EQ(board->PlayerHands()[0]->ComputePossibleMelds(*board).size(), 0U);
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    ExpectSound(*board);

    // Here the joker is the seat's last card, so the block empties the hand and ends it at once,
    // where the block above left the stage at Meld.
    RummyBoardPtr last = Table(JokerType::Wild, "8D,9D,KS", PlayerId::Two, "1J");
    last->ApplyMove(
        std::make_shared<JokerBlockMove>(PlayerId::Two, last->PlayerHands()[1]->Cards()[0]));
    EXPECT_EQ(last->Stage(), GameStage::HandOver);
}

// Both tests split the same pile, one with a joker from the hand and one with the joker set aside,
// and then undo the draw.
class DiscardSplitTest : public BoardTest {
protected:
    // Seat 1 to draw from a seven-card pile whose third card from the top makes its sixes.
    RummyBoardPtr Table(PlayerId current) {
        Layout layout;
        layout.mode = GameMode::DealerGambit;
        layout.hands = {"8D,9D,KS", "6S,6H,1J"};
        layout.deck = "KH";
        layout.discard = "2C,3C,9H,KC,6D,JS,QH";
        layout.dealer = PlayerId::One;
        layout.current = current;
        layout.dealerJoker = "0J";
        layout.jokerType = JokerType::DiscardSplit;
        RummyBoardPtr board = Lay(layout);
        // The known pile is a copy, so it changes only when the board updates it. A shared object
        // would follow the real pile and the checks on it would prove nothing.
        board->KnownCards()->SetDiscardPile(board->DiscardPile()->Copy());
        return board;
    }
};

TEST_F(DiscardSplitTest, ASplitTakesTheCardsBeneathOutOfPlayUntilUndone) {
    RummyBoardPtr board = Table(PlayerId::Two);
    // Keeps the card pointers in their order before the move, so the check after the undo demands
    // the same objects in the same places, not just equal faces.
    const CardCollection::CardList pile = board->DiscardPile()->Cards();
    const auto draws = board->GetPossibleDrawMoves();
    ASSERT_EQ(draws.back()->card->ToShortString(), "6D");
    const auto draw = draws.back();
    const PlayingCardPtr handJoker = board->PlayerHands()[1]->Cards()[2];
    // A split is an ordinary draw with the flag set and a joker named to pay for it.
    draw->isSplitDiscard = true;
    draw->joker = std::make_shared<PlayingCard>("1J");
    board->ApplyMove(draw);
    // The 6D comes into the hand with JS and QH, which lay above it, and 1J leaves. The other four
    // of the seven cards go to splitCards.
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), "6S,6H,6D,JS,QH");
    EXPECT_EQ(Texts(*draw->splitCards), "2C,3C,9H,KC");
    EXPECT_EQ(board->DiscardPile()->Count(), 0);
    // The board replaces the copy named in the move with the hand's own joker, so the move refers
    // to the real card when it is undone.
    EXPECT_EQ(draw->joker, handJoker);
    EXPECT_EQ(board->Stage(), GameStage::MeldDiscard);
    EXPECT_EQ(board->KnownCards()->DiscardPile()->Count(), 0);
    ExpectSound(*board);

    board->UndoDrawMove(board->DrawMove());
    EXPECT_EQ(board->DiscardPile()->Cards(), pile);
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), "6S,6H,1J");
    EXPECT_EQ(Texts(*board->KnownCards()->DiscardPile()), Texts(*board->DiscardPile()));
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    ExpectSound(*board);
}

TEST_F(DiscardSplitTest, TheDealerMaySpendTheSetAsideJoker) {
    RummyBoardPtr board = Table(PlayerId::One);
    const PlayingCardPtr joker = board->DealerJoker()->GetLastCard();
    auto draw = std::make_shared<DrawMove>(PlayerId::One, DrawType::Discard,
                                           board->DiscardPile()->GetLastCard());
    draw->isSplitDiscard = true;
    // The dealer's hand holds no joker. This flag tells the board to take it from the dealer's
    // pile instead.
    draw->isDealerJoker = true;
    draw->joker = joker->Copy();
    board->ApplyMove(draw);
    EXPECT_EQ(board->DealerJoker()->Count(), 0);
    // Drawing only the top card QH leaves the other 7 - 1 = 6 cards to be split off.
    EXPECT_EQ(draw->splitCards->Count(), 6);
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "8D,9D,KS,QH");
    EXPECT_EQ(board->DrawnCard()->ToShortString(), "QH");
    ExpectSound(*board);
    board->UndoDrawMove(board->DrawMove());
    // The undo must put back the very joker object that was set aside, not the copy named in the
    // move.
    EXPECT_EQ(board->DealerJoker()->Cards(), CardCollection::CardList{joker});
    EXPECT_EQ(board->DiscardPile()->Count(), 7);
    ExpectSound(*board);
}

}  // namespace
}  // namespace RummyLibrary
