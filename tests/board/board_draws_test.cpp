// Draws: the list of possible draws, deep draws from the discard pile and their undo, the
// drawn-card and meld-card rules, and cards named by copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "rules/known_cards.h"

namespace RummyLibrary {

namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;

// The cards are made afresh from the text, so a meld built here names the board's cards by face,
// not by identity. The board has to match them to its own.
std::shared_ptr<RummyMeld> MeldOf(std::string_view cards) {
    auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
    for (const auto& card : CardCollection(cards)) {
        meld->AppendCard(card);
    }
    return meld;
}

// Keeps the list's order, so a comparison checks the order of the draws as well as their content.
std::string DrawsText(const std::vector<RummyBoard::DrawMovePtr>& draws) {
    std::string text;
    for (const auto& draw : draws) {
        text += EnumName(draw->drawType) + " " + draw->card->ToShortString() + "; ";
    }
    return text;
}

class BoardDrawsTest : public BoardTest {
protected:
    // Seat 1, a computer seat (its hand keeps the order cards arrive in), to draw from a pile whose
    // third card from the top completes its sevens.
    RummyBoardPtr DeepDrawTable(PlayerId seat = PlayerId::Two) {
        Layout layout;
        layout.hands = {"2S,3S,9S", "2S,3S,9S"};
        layout.hands[static_cast<size_t>(seat)] = "7S,7D,4H,5H,6H";
        // The two seats are indexes 0 and 1, so 1 - seat is the other one.
        layout.hands[1 - static_cast<size_t>(seat)] = "2S,3S,9S";
        layout.deck = "KS,QS";
        layout.discard = "2C,7C,9H,KD";
        layout.current = seat;
        RummyBoardPtr board = Lay(layout);
        // The test that undoes a deep draw compares this record with the real pile. It is a copy,
        // so a change to one pile does not show up in the other by itself.
        board->KnownCards()->SetDiscardPile(board->DiscardPile()->Copy());
        return board;
    }
};

TEST_F(BoardDrawsTest, PossibleDrawsAreTheDeckThenTheTakeableDiscards) {
    RummyBoardPtr board = DeepDrawTable();
    const auto& draws = board->GetPossibleDrawMoves();
    EXPECT_EQ(&draws, &board->DrawMoves());
    // Piles are written bottom to top, so QS and KD are the top cards. 7C joins 7S and 7D; 9H is
    // left out because it makes no meld with this hand and the KD above it.
    EXPECT_EQ(DrawsText(draws), "Deck QS; Discard KD; MeldDiscard 7C; ");
    for (const auto& draw : draws) {
        EXPECT_EQ(draw->player, PlayerId::Two);
    }
    board->Deck()->RemoveAllCards();
    EXPECT_EQ(DrawsText(board->GetPossibleDrawMoves()), "Discard KD; MeldDiscard 7C; ");
}

TEST_F(BoardDrawsTest, ADeepDrawTakesTheCardsAboveAndItsUndoRestoresThePile) {
    RummyBoardPtr board = DeepDrawTable();
    // Copied by value, since the draw changes the pile. The later comparisons need the original
    // card objects, with 7C at index 1 above 2C.
    const CardCollection::CardList pile = board->DiscardPile()->Cards();
    const auto draw = board->GetPossibleDrawMoves()[2];
    board->ApplyMove(draw);
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), "7S,7D,4H,5H,6H,7C,9H,KD");
    // The move lists the cards above the chosen one from the top down, KD then 9H, while the hand
    // receives them in pile order after 7C.
    EXPECT_EQ(Texts(*draw->handCards), "KD,9H");
    EXPECT_EQ(Texts(*board->DiscardPile()), "2C");
    EXPECT_EQ(board->MeldCard(), pile[1]);
    EXPECT_EQ(board->DrawnCard(), nullptr);
    EXPECT_EQ(board->DrawMove(), draw);
    EXPECT_EQ(board->Stage(), GameStage::MeldDiscard);
    EXPECT_TRUE(board->DrawMoves().empty());
    EXPECT_EQ(Texts(*board->KnownCards()->PlayerHands()[1]), "7C,KD,9H");
    ExpectSound(*board);

    // The undo has to bring back the same card objects in the same order, and clear the meld card,
    // the stored move and the known cards of the seat as well.
    board->UndoDrawMove(board->DrawMove());
    EXPECT_EQ(board->DiscardPile()->Cards(), pile);
    EXPECT_EQ(Texts(*board->PlayerHands()[1]), "7S,7D,4H,5H,6H");
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    EXPECT_EQ(board->MeldCard(), nullptr);
    EXPECT_EQ(board->DrawMove(), nullptr);
    EXPECT_EQ(board->MeldCount(), 0);
    EXPECT_EQ(board->KnownCards()->PlayerHands()[1]->Count(), 0);
    EXPECT_EQ(Texts(*board->KnownCards()->DiscardPile()), Texts(*board->DiscardPile()));
    ExpectSound(*board);
}

TEST_F(BoardDrawsTest, TheUsersHandIsSortedAfterADraw) {
    RummyBoardPtr board = DeepDrawTable(PlayerId::One);
    board->ApplyMove(board->GetPossibleDrawMoves()[2]);
    // Cards are grouped by suit, clubs, diamonds, spades, hearts, and rise within each. In order
    // of arrival the hand would read 7S,7D,4H,5H,6H,7C,9H,KD.
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "7C,7D,KD,7S,4H,5H,6H,9H");
    EXPECT_EQ(board->HandPoints()[0], board->ComputeDeadwoodForCards(*board->PlayerHands()[0]));
}

TEST_F(BoardDrawsTest, TheMeldCardMustBeMeldedToLeaveTheMeldDiscardStage) {
    RummyBoardPtr board = DeepDrawTable();
    board->ApplyMove(board->GetPossibleDrawMoves()[2]);
    // This meld is valid but lacks 7C, so the stage must hold; only the sevens release it.
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::Two, MeldOf("4H,5H,6H")));
    EXPECT_EQ(board->Stage(), GameStage::MeldDiscard);
    EXPECT_TRUE(board->MeldCard());
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::Two, MeldOf("7S,7D,7C")));
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    EXPECT_EQ(board->MeldCard(), nullptr);
    EXPECT_EQ(board->MeldCount(), 2);
    ExpectSound(*board);
}

TEST_F(BoardDrawsTest, TheDrawnTopCardIsReleasedOnlyAsTheLastCardOfTheHand) {
    Layout layout;
    layout.hands = {"4H,5H,6H,JC,QD", "2S,3S,9S"};
    layout.deck = "KS";
    layout.discard = "2C,8S";
    layout.melds = {{PlayerId::Two, "JD,JH,JS"}, {PlayerId::Two, "QC,QH,QS"}};
    RummyBoardPtr board = Lay(layout);
    // Index 0 is the deck's KS and index 1 the top discard, 8S. Taking just the top card sets
    // DrawnCard, not MeldCard, and goes straight to the Meld stage.
    board->ApplyMove(board->GetPossibleDrawMoves()[1]);
    ASSERT_TRUE(board->DrawnCard());
    EXPECT_EQ(board->DrawnCard()->ToShortString(), "8S");
    EXPECT_EQ(board->Stage(), GameStage::Meld);

    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("4H,5H,6H")));
    EXPECT_TRUE(board->DrawnCard());
    // After the hearts the hand is JC, QD, 8S. JC goes to the other seat's jacks and QD to its
    // queens; the check at the top of each pass shows 8S still held until QD has gone.
    for (const char* card : {"JC", "QD"}) {
        EXPECT_TRUE(board->DrawnCard());
        auto layoff = std::make_shared<RummyMeld>(MeldType::Layoff);
        layoff->AppendCard(std::make_shared<PlayingCard>(card));
        ASSERT_TRUE(board->IsValidLayoff(*layoff)) << card;
        board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, layoff));
    }
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "8S");
    EXPECT_EQ(board->DrawnCard(), nullptr);
    ExpectSound(*board);
}

TEST_F(BoardDrawsTest, ADeckDrawAndItsUndo) {
    RummyBoardPtr board = DeepDrawTable();
    const auto draw = board->GetPossibleDrawMoves()[0];
    board->ApplyMove(draw);
    EXPECT_EQ(Texts(*board->Deck()), "KS");
    EXPECT_EQ(board->PlayerHands()[1]->GetLastCard()->ToShortString(), "QS");
    EXPECT_EQ(board->Stage(), GameStage::Meld);
    // A card from the deck is not seen by the other seat, so nothing is recorded as known, unlike
    // the cards of a deep draw.
    EXPECT_EQ(board->KnownCards()->PlayerHands()[1]->Count(), 0);
    board->UndoDrawMove(board->DrawMove());
    EXPECT_EQ(Texts(*board->Deck()), "KS,QS");
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    ExpectSound(*board);
}

TEST_F(BoardDrawsTest, ADrawNamingACopyTakesTheBoardsOwnCard) {
    RummyBoardPtr board = DeepDrawTable();
    // As after a reload: the same face with another identity.
    const PlayingCardPtr own = board->DiscardPile()->Cards()[1];
    auto draw = std::make_shared<DrawMove>(PlayerId::Two, DrawType::MeldDiscard,
                                           std::make_shared<PlayingCard>("7C"));
    board->ApplyMove(draw);
    // Applying the move replaces the copy in it with the board's own card, so the move and
    // MeldCard point to the object that lay in the pile.
    EXPECT_EQ(draw->card, own);
    EXPECT_EQ(board->MeldCard(), own);
    EXPECT_EQ(Texts(*board->DiscardPile()), "2C");
    ExpectSound(*board);
}

}  // namespace
}  // namespace RummyLibrary
