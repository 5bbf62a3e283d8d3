/*
 * Checks the vocabulary of the rules and the move objects built from it. Enum tables are walked
 * member by member and round-tripped between text and value, while the per-mode functions for
 * seats, hand sizes and score columns are compared with a table written out in the test. The move
 * tests then build each kind of move, first with data and then empty, and look at its fields, its
 * text and which objects it shares with its caller. The tests share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cards/card_collection.h"
#include "cards/deck.h"
#include "rules/game_enums.h"
#include "rules/game_modes.h"
#include "rules/moves.h"
#include "rules/player.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;

// Walks the table of one enum and checks that text and value lead back to each other. It uses
// EXPECT rather than ASSERT, so one bad member does not hide the ones after it.
template <typename E>
void ExpectWellFormedTable() {
    std::set<std::string_view> names;
    // Values are widened to int64_t so that the same set type serves whichever enum the template
    // is given.
    std::set<int64_t> values;
    for (const auto& member : Enums::Members<E>()) {
        // insert().second is false when the name is already in the set. With a repeated name,
        // parsing could not return both members, so the round trip below would fail for one of
        // them too.
        EXPECT_TRUE(names.insert(member.name).second) << "duplicate name " << member.name;
        EXPECT_TRUE(values.insert(static_cast<int64_t>(member.value)).second)
            << "duplicate value of " << member.name;
        EXPECT_EQ(Enums::Parse<E>(member.name), member.value);
        EXPECT_EQ(EnumName(member.value), member.name);
    }
}

TEST(VocabularyTest, EveryEnumerationNamesEachMemberOnce) {
    ExpectWellFormedTable<GameMode>();
    ExpectWellFormedTable<GameType>();
    ExpectWellFormedTable<GameStage>();
    ExpectWellFormedTable<MoveType>();
    ExpectWellFormedTable<DrawType>();
    ExpectWellFormedTable<PlayerId>();
    ExpectWellFormedTable<PlayerType>();
    ExpectWellFormedTable<Difficulty>();
    ExpectWellFormedTable<JokerType>();
    ExpectWellFormedTable<PowerupType>();
    ExpectWellFormedTable<OutcomeType>();
    ExpectWellFormedTable<MeldType>();
    ExpectWellFormedTable<GameSpeed>();
    ExpectWellFormedTable<StatisticType>();
    ExpectWellFormedTable<UnlockType>();
    ExpectWellFormedTable<Theme>();
    ExpectWellFormedTable<MenuCardType>();
    ExpectWellFormedTable<InstructionsType>();
    // The numbers of an enum may have gaps, and a number in a gap has to give an empty result
    // instead of a value without a name.
    EXPECT_FALSE(Enums::FromNumber<MenuCardType>(1).has_value()) << "1 is not a menu card type";
    EXPECT_EQ(Enums::Parse<StatisticType>("HighScore"), StatisticType::HighScore);
    EXPECT_EQ(EnumName(UnlockType::JokerPack2), "JokerPack2");
}

TEST(VocabularyTest, EachModeFixesSeatsCardsAndScoreColumns) {
    struct Case {
        GameMode mode;
        int32_t seats;
        int32_t cards;
        int32_t columns;
        // Rows with fewer than four seats leave the remaining entries zero. The loop below stops
        // at the row's seat count, so that padding is not compared.
        int32_t columnOfSeat[4];
    };
    const Case cases[] = {
        {GameMode::Regular, 2, 13, 2, {0, 1}},      {GameMode::ThreePlayers, 3, 7, 3, {0, 1, 2}},
        {GameMode::Speed, 2, 13, 2, {0, 1}},        {GameMode::Partnership, 4, 7, 2, {0, 1, 0, 1}},
        {GameMode::Persian, 4, 7, 2, {0, 1, 0, 1}}, {GameMode::DealerGambit, 2, 13, 2, {0, 1}},
    };
    // A mode added to the enum without a row here stops the test. Only the number of rows is
    // compared, so each mode must be listed once.
    ASSERT_EQ(std::size(cases), Enums::Members<GameMode>().size());
    for (const auto& c : cases) {
        const std::string name = EnumName(c.mode);
        EXPECT_EQ(PlayerCountOf(c.mode), c.seats) << name;
        EXPECT_EQ(HandCountOf(c.mode), c.cards) << name;
        EXPECT_EQ(ScoreColumnCountOf(c.mode), c.columns) << name;
        // Teams go with four seats: true for Partnership and Persian, false for the two- and
        // three-seat modes.
        EXPECT_EQ(HasTeams(c.mode), c.seats == 4) << name;
        for (int32_t seat = 0; seat < c.seats; ++seat) {
            // With teams, the columns alternate round the table: seats 0 and 2 share column 0,
            // seats 1 and 3 share column 1. Without teams each seat has its own column.
            EXPECT_EQ(ScoreColumnOfSeat(c.mode, seat), c.columnOfSeat[seat]) << name << seat;
            EXPECT_LT(ScoreColumnOfSeat(c.mode, seat), c.columns);
        }
    }
}

TEST(VocabularyTest, PlayerStartsAsTheUser) {
    const Player player(PlayerId::Three);
    EXPECT_EQ(player.playerId, PlayerId::Three);
    EXPECT_EQ(player.type, PlayerType::User);
    EXPECT_EQ(player.name, "Me");
}

TEST(DealMoveTest, DealsTheModesNumberOfCards) {
    // Three cards are fewer than any mode deals, so a matching handCount must come from the mode
    // and not from the size of the deck.
    const CardCollection deck("AS,2S,3S");
    for (const auto& member : Enums::Members<GameMode>()) {
        const DealMove move(deck, PlayerId::Two, member.value);
        EXPECT_EQ(move.handCount, HandCountOf(member.value)) << member.name;
    }
    // The loop compares against HandCountOf and would not notice a wrong number there; these two
    // lines pin the numbers themselves.
    EXPECT_EQ(DealMove(deck, PlayerId::One, GameMode::DealerGambit).handCount, 13);
    EXPECT_EQ(DealMove(deck, PlayerId::One, GameMode::Partnership).handCount, 7);
}

TEST(DealMoveTest, KeepsItsOwnListOfTheSameCards) {
    const CardLibrary::CardCollectionPtr deck = CardLibrary::Deck::NewStandardJokerDeck(1);
    DealMove move(*deck, PlayerId::Two, GameMode::Regular);
    EXPECT_EQ(move.moveType, MoveType::Deal);
    EXPECT_EQ(move.player, PlayerId::Two);
    EXPECT_EQ(move.dealer, PlayerId::Two);
    EXPECT_FALSE(move.dealerJoker);
    // 52 suited cards and two jokers. A different count stops the test before the loop indexes
    // both lists.
    ASSERT_EQ(move.deck->Count(), 54);
    for (int32_t i = 0; i < deck->Count(); ++i) {
        // Comparing addresses shows that the list is separate but the cards in it are shared, so a
        // change to a card is seen through both.
        EXPECT_EQ((*move.deck)[i].get(), (*deck)[i].get()) << "the same card objects, in order";
    }

    const std::string dealtOrder = move.deck->ToShortString();
    // DealCard returns a null card once the deck is empty, which ends the loop.
    while (deck->DealCard()) {
    }
    EXPECT_EQ(move.deck->ToShortString(), dealtOrder) << "dealing from the board's deck";

    CardCollection source("KC,QC,JC");
    // The opposite direction: taking a card from the move's list must leave the source whole. The
    // move is const, but that does not extend to the collection its pointer leads to.
    const DealMove fromSource(source, PlayerId::One, GameMode::Speed);
    fromSource.deck->DealCard();
    EXPECT_EQ(source.ToShortString(), "KC,QC,JC") << "dealing from the move's list";
}

TEST(MoveTest, ConstructorsSetTheirKindAndDefaults) {
    const auto card = std::make_shared<PlayingCard>(5, CardLibrary::PlayingCardSuit::Hearts);

    const UpturnMove upturn(card);
    EXPECT_EQ(upturn.player, PlayerId::None);
    EXPECT_EQ(upturn.card, card);
    EXPECT_EQ(HandScoreMove(card).player, PlayerId::None);

    const DrawMove draw(PlayerId::Two, DrawType::MeldDiscard, card);
    EXPECT_EQ(draw.player, PlayerId::Two);
    EXPECT_EQ(draw.drawType, DrawType::MeldDiscard);
    EXPECT_EQ(draw.card, card);
    // Both collections must exist before the next lines dereference them.
    ASSERT_TRUE(draw.handCards && draw.splitCards);
    // Counts are not negative, so a sum of zero means that both are empty.
    EXPECT_EQ(draw.handCards->Count() + draw.splitCards->Count(), 0);
    // Two separate collections; if they were one object, a card added to the hand would show up in
    // the split cards as well.
    EXPECT_NE(draw.handCards, draw.splitCards);
    EXPECT_FALSE(draw.isSplitDiscard || draw.isDealerJoker);
    EXPECT_FALSE(draw.joker);

    EXPECT_EQ(MeldMove(PlayerId::One, nullptr).layoffId, -1);
    const PowerupMove powerup(PlayerId::One, PowerupType::Joker);
    EXPECT_EQ(powerup.powerupType, PowerupType::Joker);
    EXPECT_FALSE(powerup.card);
    EXPECT_EQ(DealerJokerMove(PlayerId::Two, JokerType::DiscardSplit).jokerType,
              JokerType::DiscardSplit);
    EXPECT_EQ(JokerBlockMove(PlayerId::Two, card).card, card);
    EXPECT_EQ(DiscardMove(PlayerId::Four, card).player, PlayerId::Four);
}

TEST(MoveTest, EveryKindHasAnEmptyFormForTheReader) {
    struct Case {
        // A factory builds the move inside the loop and returns it as the base pointer, so
        // ToString below is reached through Move and must still give the text of the derived kind.
        std::function<MovePtr()> make;
        MoveType type;
        // Discard and Powerup print their fields, the other kinds just their qualified name. A
        // missing card prints as nothing after "Card=".
        const char* text;
    };
    const Case cases[] = {
        {[] { return std::make_shared<DealMove>(); }, MoveType::Deal, "RummyLibrary.DealMove"},
        {[] { return std::make_shared<UpturnMove>(); }, MoveType::Upturn,
         "RummyLibrary.UpturnMove"},
        {[] { return std::make_shared<DrawMove>(); }, MoveType::Draw, "RummyLibrary.DrawMove"},
        {[] { return std::make_shared<MeldMove>(); }, MoveType::Meld, "RummyLibrary.MeldMove"},
        {[] { return std::make_shared<DiscardMove>(); }, MoveType::Discard, "[DiscardMove: Card=]"},
        {[] { return std::make_shared<HandScoreMove>(); }, MoveType::HandScore,
         "RummyLibrary.HandScoreMove"},
        {[] { return std::make_shared<PowerupMove>(); }, MoveType::Powerup,
         "[PowerupMove: Type=None, Card=]"},
        {[] { return std::make_shared<DealerJokerMove>(); }, MoveType::DealerJoker,
         "RummyLibrary.DealerJokerMove"},
        {[] { return std::make_shared<JokerBlockMove>(); }, MoveType::JokerBlock,
         "RummyLibrary.JokerBlockMove"},
    };
    for (const auto& c : cases) {
        const MovePtr move = c.make();
        EXPECT_EQ(move->moveType, c.type) << c.text;
        EXPECT_EQ(move->player, PlayerId::None) << c.text;
        EXPECT_EQ(move->ToString(), c.text);
    }
    EXPECT_EQ(Move().ToString(), "RummyLibrary.Move");
    const DealMove deal;
    // An empty deal move holds an empty collection rather than a null pointer, so code filling it
    // in can add cards straight away.
    ASSERT_TRUE(deal.deck);
    EXPECT_EQ(deal.deck->Count(), 0);
    const DrawMove draw;
    EXPECT_TRUE(draw.handCards && draw.splitCards);
    EXPECT_EQ(MeldMove().layoffId, -1);
}

TEST(MoveTest, TextFormsShowTheCard) {
    const auto card = std::make_shared<PlayingCard>("7C(0J)");
    card->SetGroup(1);
    const MovePtr discard = std::make_shared<DiscardMove>(PlayerId::One, card);
    // The text nests the card's own form, including the group set above. The part of the card's
    // short form in parentheses does not appear in it.
    EXPECT_EQ(discard->ToString(),
              "[DiscardMove: Card=[PlayingCard: Rank=7, Suit=Clubs, Group=1, Played=False]]");

    PowerupMove powerup(PlayerId::One, PowerupType::Joker);
    // The constructor leaves the card null, so it is assigned afterwards. Its group was not set
    // and prints as 0.
    powerup.card = std::make_shared<PlayingCard>(2, CardLibrary::PlayingCardSuit::Jokers);
    EXPECT_EQ(powerup.ToString(),
              "[PowerupMove: Type=Joker, Card=[PlayingCard: Rank=2, Suit=Jokers, Group=0, "
              "Played=False]]");
}

}  // namespace
}  // namespace RummyLibrary
