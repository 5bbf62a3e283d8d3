// The public card knowledge: what is counted as still to come after a deal, an upturn, discards and
// draws from the discard pile, what each player is known to hold, and how undone draws and splits
// are followed.

#include "rules/known_cards.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/board_fixture.h"
#include "cards/card_collection.h"
#include "cards/deck.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// Of passes this new object to FindCard as a search key, so the moves in these tests carry the
// deck's own cards and not this one.
PlayingCardPtr Card(std::string_view text) {
    return std::make_shared<PlayingCard>(text);
}

// A record after the deal of a standard deck of 52 cards to two players.
class KnownCardsTest : public ::testing::Test {
protected:
    // Each test gets a fresh deck and a fresh record that has seen one move, the deal. The deck
    // stays in the fixture because Of must find the dealt cards again.
    void SetUp() override {
        deck = CardLibrary::Deck::NewStandardDeck(1);
        known.ApplyMove(DealMove(*deck, PlayerId::Two, GameMode::Regular));
    }

    // The deck's own card of that face.
    PlayingCardPtr Of(std::string_view face) const { return deck->FindCard(Card(face)); }

    void Discard(PlayerId seat, std::string_view face) {
        known.ApplyMove(DiscardMove(seat, Of(face)));
    }

    CardLibrary::CardCollectionPtr deck;
    KnownCards known{2};
    // Passed to the count queries when no hand is to be subtracted.
    CardCollection none;
};

TEST_F(KnownCardsTest, AfterTheDealEveryCardMayStillCome) {
    EXPECT_EQ(known.CardsLeft()->Count(), 52);
    EXPECT_EQ(known.CardsLeftForRank(7, none), 4);
    EXPECT_EQ(known.JokersLeft(none), 0);
    CardCollection hand;
    // Holding 7C and 7H takes two of the four sevens away: the rank count falls from 4 to 2, the
    // heart count from 1 to 0, and the seven of spades still counts as 1.
    hand.AppendCard(Of("7C")->Copy());
    hand.AppendCard(Of("7H")->Copy());
    EXPECT_EQ(known.CardsLeftForRank(7, hand), 2);
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Hearts, hand), 0);
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Spades, hand), 1);
}

TEST_F(KnownCardsTest, OnlyTheTopFiveDiscardsStillCount) {
    known.ApplyMove(UpturnMove(Of("7H")));
    // The repeated upturn must not put a second 7H on the pile.
    known.ApplyMove(UpturnMove(Of("7H")));  // as when the board's upturn is also applied
    EXPECT_EQ(known.DiscardPile()->Count(), 1);
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Hearts, none), 1);
    // With these four on top, 7H is the fifth card from the top of the pile and still counts as 1.
    for (const char* face : {"2C", "3C", "4C", "5C"}) {
        Discard(PlayerId::One, face);
    }
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Hearts, none), 1);
    // The sixth card pushes 7H out of the top five, so its own count drops to 0 and the sevens
    // drop from 4 to 3. The pile still lists all six cards, oldest first.
    Discard(PlayerId::Two, "6C");
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Hearts, none), 0);
    EXPECT_EQ(known.CardsLeftForRank(7, none), 3);
    EXPECT_EQ(Texts(*known.DiscardPile()), "7H,2C,3C,4C,5C,6C");
}

TEST_F(KnownCardsTest, ACardTakenFromThePileIsKnownUntilMeldedOrDiscarded) {
    known.ApplyMove(UpturnMove(Of("9C")));
    DrawMove take(PlayerId::One, DrawType::Discard, Of("9C"));
    known.ApplyMove(take);
    EXPECT_EQ(Texts(*known.PlayerHands()[0]), "9C");
    EXPECT_EQ(known.DiscardPile()->Count(), 0);

    known.ApplyMove(DiscardMove(PlayerId::One, Of("9C")));
    EXPECT_EQ(known.PlayerHands()[0]->Count(), 0);
    EXPECT_EQ(Texts(*known.DiscardPile()), "9C");

    // The discard put 9C back on the pile, so the same move can be applied a second time from the
    // same position.
    known.ApplyMove(take);
    auto meld = std::make_shared<RummyMeld>(MeldType::Rank);
    for (const char* face : {"9C", "9D", "9S"}) {
        meld->AppendCard(Of(face)->Copy());
    }
    // The meld takes 9C out of the known hand and three of the four nines out of the count, which
    // leaves 1.
    known.ApplyMove(MeldMove(PlayerId::One, meld));
    EXPECT_EQ(known.PlayerHands()[0]->Count(), 0);
    EXPECT_EQ(known.CardsLeftForRank(9, none), 1);
}

TEST_F(KnownCardsTest, ADeckDrawRevealsNothing) {
    // The move names KS, yet a draw from the deck is hidden from the other seats: the count stays
    // at 52 and the known hand stays empty.
    known.ApplyMove(DrawMove(PlayerId::One, DrawType::Deck, Of("KS")));
    EXPECT_EQ(known.CardsLeft()->Count(), 52);
    EXPECT_EQ(known.PlayerHands()[0]->Count(), 0);
}

TEST_F(KnownCardsTest, UndoneDrawsAndSplitsAreFollowed) {
    known.ApplyMove(UpturnMove(Of("2D")));
    for (const char* face : {"3D", "4D", "5D", "6D"}) {
        Discard(PlayerId::Two, face);
    }
    // A draw of 4D takes 5D and 6D along; a split takes 2D and 3D out of play.
    DrawMove draw(PlayerId::One, DrawType::MeldDiscard, Of("4D"));
    // The known hand lists the drawn card first and then handCards in the order given here, hence
    // "4D,6D,5D" below.
    draw.handCards->AppendCard(Of("6D"));
    draw.handCards->AppendCard(Of("5D"));
    draw.isSplitDiscard = true;
    draw.splitCards->AppendCard(Of("2D"));
    draw.splitCards->AppendCard(Of("3D"));
    known.ApplyMove(draw);
    EXPECT_EQ(Texts(*known.PlayerHands()[0]), "4D,6D,5D");
    EXPECT_EQ(known.DiscardPile()->Count(), 0);
    EXPECT_EQ(known.CardsLeftForSuit(2, PlayingCardSuit::Diamonds, none), 0);

    // The undo gets the same move with its card lists still filled. It must rebuild the pile in
    // its old order, 2D to 6D, although handCards names 6D before 5D.
    known.UndoDrawMove(draw);
    EXPECT_EQ(known.PlayerHands()[0]->Count(), 0);
    EXPECT_EQ(Texts(*known.DiscardPile()), "2D,3D,4D,5D,6D");
}

TEST(KnownCardsDealTest, ANewDealForgetsTheLastHandForEverySeatCount) {
    for (const int32_t seats : {2, 3, 4}) {
        auto deck = CardLibrary::Deck::NewStandardJokerDeck(1);
        KnownCards known(seats);
        known.ApplyMove(UpturnMove(deck->Cards()[0]));
        for (int32_t seat = 0; seat < seats; ++seat) {
            // Every seat takes the same card so that the record has earlier moves of each seat to
            // drop; the sequence need not be a legal game.
            known.ApplyMove(
                DrawMove(static_cast<PlayerId>(seat), DrawType::Discard, deck->Cards()[0]));
        }
        known.ApplyMove(DiscardMove(PlayerId::One, deck->Cards()[1]));
        // The second deal comes from a separate deck, whose 52 cards and 2 jokers give the 54
        // expected below.
        known.ApplyMove(DealMove(*CardLibrary::Deck::NewStandardJokerDeck(1), PlayerId::One,
                                 GameMode::Regular));
        EXPECT_EQ(known.DiscardPile()->Count(), 0);
        EXPECT_EQ(known.CardsLeft()->Count(), 54);
        EXPECT_EQ(known.JokersLeft(CardCollection()), 2);
        for (int32_t seat = 0; seat < seats; ++seat) {
            EXPECT_EQ(known.PlayerHands()[static_cast<size_t>(seat)]->Count(), 0);
            EXPECT_EQ(known.DiscardedCards()[static_cast<size_t>(seat)]->Count(), 0);
        }
    }
}

// The record keeps cards as they are, whatever the board later does to its own objects.
TEST(KnownCardsDealTest, TheRecordHoldsCopiesOfTheCards) {
    auto deck = CardLibrary::Deck::NewStandardJokerDeck(1);
    KnownCards known(2);
    known.ApplyMove(DealMove(*deck, PlayerId::One, GameMode::Regular));
    // The test relies on the last card of this deck being a joker. Turning it into 7H after the
    // deal must change nothing: the record still counts two jokers and one seven of hearts.
    const PlayingCardPtr joker = deck->Cards().back();
    joker->ApplyWildTransform(PlayingCardSuit::Hearts, 7);
    EXPECT_EQ(known.JokersLeft(CardCollection()), 2);
    EXPECT_EQ(known.CardsLeftForSuit(7, PlayingCardSuit::Hearts, CardCollection()), 1);
}

}  // namespace
}  // namespace RummyLibrary
