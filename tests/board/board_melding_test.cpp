// Meld moves on the board: new melds, layoffs and their target, the layoff checks, card groups,
// meld identifiers after a reload, and layoffs whose cards fit only in the order they were found.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "rules/game_modes.h"
#include "rules/known_cards.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

std::string TableText(const RummyBoard& board) {
    std::string text;
    for (const auto& meld : board.Melds()) {
        text += meld->ToShortString() + " | ";
    }
    return text;
}

class BoardMeldingTest : public BoardTest {
protected:
    // Seat 0 to meld, with the given hand and table.
    RummyBoardPtr Table(std::string hand, std::vector<std::pair<PlayerId, std::string>> melds,
                        GameMode mode = GameMode::Regular) {
        Layout layout;
        layout.mode = mode;
        layout.hands = {std::move(hand)};
        // The other seats hold a card each, so that no hand is empty.
        const char* others[] = {"2S", "3S", "4S"};
        for (int32_t seat = 1; seat < PlayerCountOf(mode); ++seat) {
            layout.hands.emplace_back(others[seat - 1]);
        }
        layout.deck = "KS";
        layout.discard = "QS";
        layout.melds = std::move(melds);
        layout.stage = GameStage::Meld;
        return Lay(layout);
    }
};

TEST_F(BoardMeldingTest, ANewMeldGoesOnTheTableSortedAndCommitted) {
    RummyBoardPtr board = Table("QH,KH,0J,2C", {});
    // As the user builds it: the joker placed by choice as the ace above the king.
    RummyMeldPtr meld = MeldOf("KH,QH,0J");
    meld->ApplyWildTransform(meld->Cards()[2], 1, PlayingCardSuit::Hearts);
    auto move = std::make_shared<MeldMove>(PlayerId::One, meld);
    board->ApplyMove(move);
    ASSERT_EQ(board->Melds().size(), 1U);
    const RummyMeldPtr& laid = board->Melds()[0];
    EXPECT_EQ(laid, meld);
    EXPECT_EQ(laid->ToShortString(), "QH,KH,AH");
    EXPECT_EQ(laid->Cards()[2]->Type(), CardType::Commited);
    EXPECT_TRUE(laid->WildMaps().empty());
    EXPECT_EQ(laid->Player(), PlayerId::One);
    for (const auto& card : *laid) {
        EXPECT_EQ(card->Group(), 1);
    }
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "2C");
    EXPECT_EQ(board->MeldPoints()[0], 10 + 10 + 15);
    EXPECT_EQ(board->HandPoints()[0], 2);
    EXPECT_EQ(board->MeldCount(), 1);
    ExpectSound(*board);
}

TEST_F(BoardMeldingTest, LayoffsNeedEveryCardToFitOneMeld) {
    RummyBoardPtr board =
        Table("6H,7H,9C", {{PlayerId::Two, "3H,4H,5H"}, {PlayerId::Two, "9D,9H,9S"}});
    struct Case {
        const char* cards;
        bool valid;
        size_t takers;
    };
    const Case cases[] = {
        {"6H,7H", true, 1},  // the 7 fits once the 6 is on
        {"7H,6H", true, 1}, {"7H", false, 0},
        {"9C", true, 1},    {"6H,9C", false, 0},  // no single meld takes both
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const RummyMeldPtr layoff = MeldOf(c.cards, MeldType::Layoff);
        EXPECT_EQ(board->IsValidLayoff(*layoff), c.valid) << c.cards;
        EXPECT_EQ(board->GetPossibleMeldsForLayoff(*layoff).size(), c.takers) << c.cards;
    }
    // The checks work on copies: the table is as it was.
    EXPECT_EQ(TableText(*board), "3H,4H,5H | 9D,9S,9H | ");
}

TEST_F(BoardMeldingTest, ALayoffLandsOnTheMeldItNames) {
    // 8H extends the run and completes the eights: both melds take it.
    const auto table = std::vector<std::pair<PlayerId, std::string>>{{PlayerId::Two, "5H,6H,7H"},
                                                                     {PlayerId::Two, "8C,8D,8S"}};
    RummyBoardPtr board = Table("8H,2C", table);
    const RummyMeldPtr layoff = MeldOf("8H", MeldType::Layoff);
    const auto takers = board->GetPossibleMeldsForLayoff(*layoff);
    ASSERT_EQ(takers.size(), 2U);
    EXPECT_EQ(takers[0], board->Melds()[0]);
    EXPECT_EQ(takers[1], board->Melds()[1]);

    auto named = std::make_shared<MeldMove>(PlayerId::One, layoff);
    named->layoffId = board->Melds()[1]->UniqueId();
    board->ApplyMove(named);
    EXPECT_EQ(TableText(*board), "5H,6H,7H | 8C,8D,8S,8H | ");
    EXPECT_EQ(board->Melds()[1]->Cards()[3]->Group(), 1);
    EXPECT_EQ(board->MeldPoints()[0], 8);
    EXPECT_EQ(board->MeldPoints()[1], 18 + 24);
    ExpectSound(*board);

    RummyBoardPtr other = Table("8H,2C", table);
    auto any = std::make_shared<MeldMove>(PlayerId::One, MeldOf("8H", MeldType::Layoff));
    other->ApplyMove(any);
    EXPECT_EQ(TableText(*other), "5H,6H,7H,8H | 8C,8D,8S | ");
    EXPECT_EQ(any->layoffId, other->Melds()[0]->UniqueId());
}

TEST_F(BoardMeldingTest, ALayoffThatFitsNothingMovesNoCard) {
    RummyBoardPtr board = Table("2C,KD", {{PlayerId::Two, "5H,6H,7H"}});
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("2C", MeldType::Layoff)));
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "2C,KD");
    EXPECT_EQ(TableText(*board), "5H,6H,7H | ");
    EXPECT_EQ(board->MeldCount(), 1);
    ExpectSound(*board);
}

// Found valid in the order joker, 4, 3 (the joker goes between 4 and 6), these cards would, sorted
// for display and appended blindly, place the joker as the 4 and then refuse the real 4.
TEST_F(BoardMeldingTest, ALayoffGoesOnWholeInTheOrderItWasFoundToFit) {
    RummyBoardPtr board = Table("0J,3H,4H,KC", {{PlayerId::Two, "6H,7H,8H"}});
    const RummyMeldPtr layoff = MeldOf("0J,4H,3H", MeldType::Layoff);
    ASSERT_TRUE(board->IsValidLayoff(*layoff));
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, layoff));
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "KC");
    EXPECT_EQ(TableText(*board), "3H,4H,5H(0J),6H,7H,8H | ");
    ExpectSound(*board);
}

// A joker laid waiting at the open ends of 9-K must not take the face of a card still to come.
TEST_F(BoardMeldingTest, AWaitingJokerOnTheTableLeavesRoomForTheLayoff) {
    RummyBoardPtr board = Table("7H,8H,2C", {{PlayerId::Two, "9H,10H,JH,QH,KH,1J"}});
    ASSERT_EQ(board->Melds()[0]->UnmappedJokers().Count(), 1);
    const RummyMeldPtr layoff = MeldOf("7H,8H", MeldType::Layoff);
    ASSERT_TRUE(board->IsValidLayoff(*layoff));
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, layoff));
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "2C");
    EXPECT_EQ(board->Melds()[0]->Count(), 8);
    ExpectSound(*board);
}

TEST_F(BoardMeldingTest, AMoveNamingCopiesTakesTheHandsOwnCards) {
    RummyBoardPtr board = Table("5C,6C,0J,KD", {});
    const PlayingCardPtr joker = board->PlayerHands()[0]->Cards()[2];
    // A candidate of the hand analysis: copies of other identities, the joker shown as the 7.
    RummyMeldPtr meld = MeldOf("5C,6C");
    const PlayingCardPtr mapped = std::make_shared<PlayingCard>("0J");
    mapped->ApplyWildTransform(PlayingCardSuit::Clubs, 7);
    meld->AppendCard(mapped);
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
    EXPECT_EQ(Texts(*board->PlayerHands()[0]), "KD");
    EXPECT_EQ(mapped->UniqueId(), joker->UniqueId());
    EXPECT_EQ(board->Melds()[0]->ToShortString(), "5C,6C,7C");
    ExpectSound(*board);
}

TEST_F(BoardMeldingTest, TeamsLayCardsOfTheirGroup) {
    Layout layout;
    layout.mode = GameMode::Partnership;
    layout.hands = {"2C", "3C", "4H,5H,6H,KS", "7D,8D,9D,KC"};
    layout.deck = "QS";
    layout.discard = "QC";
    layout.stage = GameStage::Meld;
    layout.current = PlayerId::Three;
    RummyBoardPtr board = Lay(layout);
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::Three, MeldOf("4H,5H,6H")));
    board->SetCurrentPlayer(PlayerId::Four);
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::Four, MeldOf("7D,8D,9D")));
    EXPECT_EQ(board->Melds()[0]->Cards()[0]->Group(), 1);
    EXPECT_EQ(board->Melds()[1]->Cards()[0]->Group(), 2);
    // The team totals stand with seats 0 and 1.
    EXPECT_EQ(board->MeldPoints(), (std::vector<int32_t>{15, 24, 0, 0}));
    ExpectSound(*board);
}

TEST_F(BoardMeldingTest, ANewMeldNeverSharesAnIdentifierAfterAReload) {
    RummyBoardPtr board = Table("5C,6C,7C,8D,9D,10D,KH", {});
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("5C,6C,7C")));
    board->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, MeldOf("8D,9D,10D")));
    const int32_t first = board->Melds()[0]->UniqueId();
    const int32_t second = board->Melds()[1]->UniqueId();

    // After a restart the counter starts at 0 again, so new melds take identifiers in use.
    RummyBoardPtr reloaded = Reload();
    ASSERT_TRUE(reloaded);
    reloaded->PlayerHands()[0]->AppendCardsFromCollection(CardCollection("AH,2H,3H"));
    reloaded->RefreshHandPoints();
    RummyMeldPtr meld = MeldOf("AH,2H,3H");
    meld->SetUniqueId(second);
    reloaded->ApplyMove(std::make_shared<MeldMove>(PlayerId::One, meld));
    EXPECT_GT(meld->UniqueId(), std::max(first, second));
    EXPECT_GT(RummyMeld::CurrentId(), meld->UniqueId());
    ExpectSound(*reloaded);
    // A layoff names its target by identifier, which is unique again.
    reloaded->PlayerHands()[0]->AppendCard(std::make_shared<PlayingCard>("4H"));
    auto layoff = std::make_shared<MeldMove>(PlayerId::One, MeldOf("4H", MeldType::Layoff));
    layoff->layoffId = meld->UniqueId();
    reloaded->ApplyMove(layoff);
    EXPECT_EQ(reloaded->Melds()[2]->ToShortString(), "AH,2H,3H,4H");
}

TEST_F(BoardMeldingTest, MeldIdentifiersAndTheCounter) {
    RummyBoardPtr board = Table("2C", {{PlayerId::Two, "5H,6H,7H"}, {PlayerId::Two, "8C,8D,8S"}});
    board->Melds()[0]->SetUniqueId(7);
    board->Melds()[1]->SetUniqueId(41);
    RummyMeld::SetCurrentId(3);
    EXPECT_EQ(board->GetMeldForIdentifier(41), board->Melds()[1]);
    EXPECT_EQ(board->GetMeldForIdentifier(40), nullptr);
    board->UpdateCurrentMeldId();
    EXPECT_EQ(RummyMeld::CurrentId(), 42);
    RummyMeld::SetCurrentId(50);
    board->UpdateCurrentMeldId();
    EXPECT_EQ(RummyMeld::CurrentId(), 50);
}

}  // namespace
}  // namespace RummyLibrary
