// The Persian variant: the 56-card deal, melds in which a joker never stands for another card,
// the Persian hand searches and layoff checks, the powerup limit, look-ahead copies and resuming.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "rules/persian_hand.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

PlayingCardPtr Card(std::string_view text) {
    return std::make_shared<PlayingCard>(text);
}

TEST(PersianMeldTest, JokersMeldOnlyTogether) {
    struct Case {
        const char* cards;
        MeldType type;
        bool valid;
    };
    // Type and validity are separate answers. "7C,7D,0J" is still of type Rank and "0J,1J" of type
    // Jokers, though neither may be laid: the first mixes in a joker and the second has fewer than
    // three cards.
    const Case cases[] = {
        {"7C,7D,7S", MeldType::Rank, true},      {"7C,7D,0J", MeldType::Rank, false},
        {"5H,6H,0J", MeldType::Series, false},   {"4S,5S,6S", MeldType::Series, true},
        {"0J,1J,2J", MeldType::Jokers, true},    {"0J,1J", MeldType::Jokers, false},
        {"0J,1J,2J,3J", MeldType::Jokers, true}, {"7C,0J,1J", MeldType::Unknown, false},
    };
    for (const Case& c : cases) {
        const PersianMeldPtr meld = MeldOf<PersianMeld>(c.cards);
        EXPECT_EQ(meld->Variant(), GameMode::Persian);
        // MeldOf starts these melds as Unknown, so the expected type has to come from the cards
        // themselves.
        EXPECT_EQ(meld->Type(), c.type) << c.cards;
        EXPECT_EQ(meld->IsValidMeld(), c.valid) << c.cards;
    }
    EXPECT_EQ(PersianMeld().Variant(), GameMode::Persian);
    // Converting an ordinary meld must switch the variant as well, or the copy would be judged by
    // the wrong rules.
    EXPECT_EQ(PersianMeld(RummyMeld(MeldType::Rank)).Variant(), GameMode::Persian);
    // A layoff keeps its type whatever it holds.
    EXPECT_EQ(MeldOf<PersianMeld>("0J,1J", MeldType::Layoff)->Type(), MeldType::Layoff);
}

TEST(PersianMeldTest, AJokerJoinsOnlyJokers) {
    struct Case {
        const char* meld;
        const char* card;
        bool accepted;
    };
    // The digit tells the jokers apart: "0J,1J,2J" takes 3J but refuses a second 2J. An empty meld
    // takes a joker, and a lone joker takes another, so a joker meld can be built up card by card.
    const Case cases[] = {
        {"0J,1J,2J", "3J", true},  {"0J,1J,2J", "7C", false}, {"4S,5S,6S", "0J", false},
        {"4S,5S,6S", "7S", true},  {"7C,7D,7S", "0J", false}, {"7C,7D,7S", "7H", true},
        {"", "0J", true},          {"0J", "1J", true},        {"7C", "0J", false},
        {"0J,1J,2J", "2J", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeldOf<PersianMeld>(c.meld)->CanAddCard(Card(c.card)), c.accepted)
            << c.meld << " + " << c.card;
    }
}

class PersianBoardTest : public BoardTest {
protected:
    // Only the first seat's hand varies; the other three get one card each because Persian is laid
    // out with four hands. The stage is already Meld, so a test can meld or lay off without a draw
    // first.
    RummyBoardPtr Table(std::string hand, std::vector<std::pair<PlayerId, std::string>> melds) {
        Layout layout;
        layout.mode = GameMode::Persian;
        layout.hands = {std::move(hand), "2D", "3D", "4D"};
        layout.deck = "KS";
        layout.discard = "QS";
        layout.melds = std::move(melds);
        layout.stage = GameStage::Meld;
        return Lay(layout);
    }
};

TEST_F(PersianBoardTest, APersianDealUsesFiftySixCardsWithFourJokers) {
    RummyBoardPtr board = NewGame(GameMode::Persian);
    ASSERT_TRUE(std::dynamic_pointer_cast<PersianBoard>(board));
    const auto deal = board->StartNewHand();
    EXPECT_EQ(deal->deck->Count(), 56);
    EXPECT_EQ(deal->handCount, 7);
    std::string jokers;
    for (const auto& card : *deal->deck) {
        if (card->Suit() == PlayingCardSuit::Jokers) {
            // The ranks are collected as digits and sorted, so the order of the deck does not
            // matter. "0123" shows four different jokers, which a plain count of four would not.
            jokers += std::to_string(card->Rank());
        }
    }
    std::sort(jokers.begin(), jokers.end());
    EXPECT_EQ(jokers, "0123");
    for (const auto& hand : board->PlayerHands()) {
        EXPECT_TRUE(std::dynamic_pointer_cast<PersianHand>(hand));
        EXPECT_EQ(hand->Count(), 7);
    }
    // Four hands of seven take 28 cards. The deal's own deck still counts 56 above, so it is not
    // the pile the board draws from.
    EXPECT_EQ(board->Deck()->Count(), 56 - 28);
    ExpectSound(*board);
}

TEST_F(PersianBoardTest, LayoffsFollowThePersianRules) {
    RummyBoardPtr board = Table(
        "3J,7H,9S",
        {{PlayerId::Two, "4S,5S,6S"}, {PlayerId::Two, "7C,7D,7S"}, {PlayerId::Two, "0J,1J,2J"}});
    struct Case {
        const char* cards;
        size_t takers;
    };
    // A layoff must fit one meld as a whole. 7H fits the sevens, but "7H,9S" has no taker because
    // 9S fits nothing: the spade run ends at 6S, so 7S and 8S are missing. An empty layoff has no
    // taker either.
    const Case cases[] = {{"3J", 1}, {"7H", 1}, {"7H,9S", 0}, {"9S", 0}, {"", 0}};
    for (const Case& c : cases) {
        const PersianMeldPtr layoff = MeldOf<PersianMeld>(c.cards, MeldType::Layoff);
        const auto takers = board->GetPossibleMeldsForLayoff(*layoff);
        EXPECT_EQ(takers.size(), c.takers) << c.cards;
        EXPECT_EQ(board->IsValidLayoff(*layoff), c.takers > 0) << c.cards;
    }
    const auto jokerTakers =
        board->GetPossibleMeldsForLayoff(*MeldOf<PersianMeld>("3J", MeldType::Layoff));
    ASSERT_EQ(jokerTakers.size(), 1U);
    // The takers are the table's own meld objects, in this case the third meld laid out.
    EXPECT_EQ(jokerTakers[0], board->Melds()[2]);

    // The hand's own layoff search agrees: the joker onto the jokers, the seven onto the sevens.
    std::string found;
    // Each move found carries in layoffId the unique id of the meld it goes to, and the comparison
    // below also fixes the order in which the moves are found.
    for (const auto& move : board->PlayerHands()[0]->ComputePossibleLayoffs(*board)) {
        found += move->meld->ToShortString() + "@" + std::to_string(move->layoffId) + " ";
        EXPECT_EQ(move->meld->Type(), MeldType::Layoff);
        EXPECT_TRUE(std::dynamic_pointer_cast<PersianMeld>(move->meld));
    }
    EXPECT_EQ(found, "3J@" + std::to_string(board->Melds()[2]->UniqueId()) + " 7H@" +
                         std::to_string(board->Melds()[1]->UniqueId()) + " ");

    // No layoffId is set here, so the board has to find the target itself; the joker meld is the
    // only one that takes 3J, and it grows from 3 to 4.
    auto move =
        std::make_shared<MeldMove>(PlayerId::One, MeldOf<PersianMeld>("3J", MeldType::Layoff));
    board->ApplyMove(move);
    EXPECT_EQ(board->Melds()[2]->Count(), 4);
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "7H,9S");
    ExpectSound(*board);
}

TEST_F(PersianBoardTest, AHandMeldsItsJokersOnlyWithEachOther) {
    RummyBoardPtr board = Table("0J,1J,2J,4S,5S,6S", {});
    const auto candidates = board->PlayerHands()[0]->ComputePossibleMelds(*board);
    std::string texts;
    for (const auto& meld : candidates) {
        texts += meld->ToShortString() + " ";
        EXPECT_TRUE(std::dynamic_pointer_cast<PersianMeld>(meld));
    }
    // The order matters to the rest of the test, which takes candidates[1] as the joker meld.
    EXPECT_EQ(texts, "4S,5S,6S 0J,1J,2J ");
    EXPECT_EQ(candidates[1]->Type(), MeldType::Jokers);

    // A laid candidate stays a Persian meld on the table.
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, candidates[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<PersianMeld>(board->Melds()[0]));
    // Three jokers at 20 points each.
    EXPECT_EQ(board->MeldPoints()[0], 60);
    ExpectSound(*board);
}

TEST_F(PersianBoardTest, ADeepJokerIsWorthTakingForAJokerMeld) {
    Layout layout;
    layout.mode = GameMode::Persian;
    layout.hands = {"0J,1J,5C", "2S", "3S", "4S"};
    layout.deck = "KS";
    // The last card listed is the top of the pile, so 2J lies beneath 9D. Together with 0J and 1J
    // in the hand it makes a joker meld of three, which is why the deep draw is offered.
    layout.discard = "2J,9D";
    RummyBoardPtr board = Lay(layout);
    std::string draws;
    for (const auto& draw : board->GetPossibleDrawMoves()) {
        draws += EnumName(draw->drawType) + " " + draw->card->ToShortString() + "; ";
    }
    EXPECT_EQ(draws, "Deck KS; Discard 9D; MeldDiscard 2J; ");
}

TEST_F(PersianBoardTest, APowerupIsAllowedWithUpToThreeJokers) {
    EXPECT_TRUE(Table("0J,1J,2J,5C", {})->CanAddJoker(PlayerId::One));
    EXPECT_FALSE(Table("0J,1J,2J,3J,5C", {})->CanAddJoker(PlayerId::One));
    RummyBoardPtr board = Table("5C", {});
    auto powerup = std::make_shared<PowerupMove>(PlayerId::One, PowerupType::Joker);
    // The deck's jokers have ranks 0 to 3, so rank 4 keeps the added one distinct.
    powerup->card = std::make_shared<PlayingCard>(4, PlayingCardSuit::Jokers);
    board->ApplyMove(powerup);
    // The hand now holds a single joker, well under the limit, so the refusal comes from the
    // powerup already applied and not from the number of jokers.
    EXPECT_FALSE(board->CanAddJoker(PlayerId::One));
    EXPECT_EQ(board->HandPoints()[0], 5 + 20);
    ExpectSound(*board);
}

TEST_F(PersianBoardTest, ALookAheadCopyKeepsPersianMelds) {
    RummyBoardPtr board = Table("5C", {{PlayerId::Two, "0J,1J,2J"}, {PlayerId::Two, "7C,7D,7S"}});
    const RummyBoardPtr copy = board->LookAheadCopy();
    ASSERT_TRUE(std::dynamic_pointer_cast<PersianBoard>(copy));
    ASSERT_EQ(copy->Melds().size(), 2U);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(std::dynamic_pointer_cast<PersianMeld>(copy->Melds()[k]));
        // The copy has its own meld objects but keeps their ids, so a layoffId worked out on one
        // board names the same meld on the other.
        EXPECT_NE(copy->Melds()[k], board->Melds()[k]);
        EXPECT_EQ(copy->Melds()[k]->UniqueId(), board->Melds()[k]->UniqueId());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<PersianHand>(copy->PlayerHands()[0]));
    EXPECT_TRUE(copy->IsValidLayoff(*MeldOf<PersianMeld>("3J", MeldType::Layoff)));
    // Each of the two cards would fit a meld alone, but not the same one.
    EXPECT_FALSE(copy->IsValidLayoff(*MeldOf<PersianMeld>("7H,3J", MeldType::Layoff)));
}

TEST_F(PersianBoardTest, AResumedGameShowsPlainJokersAndPersianMelds) {
    RummyBoardPtr board = Table("0J,5C,KD", {{PlayerId::Two, "7C,7D,7S"}});
    // Both changes are made before the save, so that the stored game holds a meld marked Regular
    // and a joker posing as 6C. Reading it back must undo both: the joker is 0J again and the meld
    // is Persian.
    board->Melds()[0]->SetVariant(GameMode::Regular);
    board->PlayerHands()[0]->Cards()[0]->ApplyWildTransform(PlayingCardSuit::Clubs, 6);
    board->SaveGame();
    RummyBoardPtr reloaded = Reload();
    ASSERT_TRUE(std::dynamic_pointer_cast<PersianBoard>(reloaded));
    EXPECT_EQ(Texts(*reloaded->PlayerHands()[0]), "0J,5C,KD");
    EXPECT_EQ(reloaded->PlayerHands()[0]->Cards()[0]->Type(), CardType::Regular);
    EXPECT_EQ(reloaded->Melds()[0]->Variant(), GameMode::Persian);
    EXPECT_TRUE(std::dynamic_pointer_cast<PersianMeld>(reloaded->Melds()[0]));
    ExpectSound(*reloaded);
}

}  // namespace
}  // namespace RummyLibrary
