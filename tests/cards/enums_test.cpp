/*
 * Checks the lookup between enumeration members, their names and their numbers. A shared template
 * runs the full round trip over each card enumeration, and the other tests cover input that
 * matches no member: exceptions from Parse, a default or empty result from TryParse, and an empty
 * result from FromNumber.
 */
#include "cards/enums.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "cards/card_enums.h"
#include "cards/deck.h"

namespace CardLibrary {
namespace {

using RummyLibrary::Enums;

// E appears in no parameter, so each call has to name it. An insert into a set reports false in
// second when the entry already exists, which is how duplicates are noticed.
template <typename E>
void ExpectWellFormedTable() {
    std::set<std::string_view> names;
    std::set<int64_t> values;
    for (const auto& member : Enums::Members<E>()) {
        EXPECT_TRUE(names.insert(member.name).second) << "duplicate name " << member.name;
        EXPECT_TRUE(values.insert(static_cast<int64_t>(member.value)).second)
            << "duplicate value of " << member.name;
        EXPECT_EQ(Enums::Parse<E>(member.name), member.value);
        EXPECT_EQ(Enums::Name(member.value), member.name);
        EXPECT_EQ(Enums::FromNumber<E>(static_cast<int64_t>(member.value)), member.value);
    }
    // With an empty table the loop would check nothing and the test would pass.
    EXPECT_FALSE(names.empty());
}

TEST(EnumsTest, EveryCardEnumerationNamesEachMemberOnce) {
    ExpectWellFormedTable<PlayingCardSuit>();
    ExpectWellFormedTable<CardType>();
    ExpectWellFormedTable<CardState>();
    ExpectWellFormedTable<CardSort>();
    ExpectWellFormedTable<DeckType>();
    // The sizes are pinned, so adding or removing a member requires a change here.
    EXPECT_EQ(Enums::Members<PlayingCardSuit>().size(), 6u);
    EXPECT_EQ(Enums::Members<DeckType>().size(), 10u);
}

TEST(EnumsTest, ParseTakesExactNamesOnly) {
    EXPECT_EQ(Enums::Parse<PlayingCardSuit>("Hearts"), PlayingCardSuit::Hearts);
    EXPECT_EQ(Enums::Parse<CardType>("Commited"), CardType::Commited);
    // Case, surrounding blanks, digits and shortened names all count as a mismatch.
    for (const char* bad : {"hearts", "HEARTS", " Hearts", "Hearts ", "", "3", "Heart"}) {
        EXPECT_THROW(Enums::Parse<PlayingCardSuit>(bad), std::invalid_argument) << bad;
    }
}

TEST(EnumsTest, TryParseGivesTheDefaultOnFailure) {
    PlayingCardSuit parsed = PlayingCardSuit::Clubs;
    EXPECT_TRUE(Enums::TryParse("Spades", PlayingCardSuit::None, parsed));
    EXPECT_EQ(parsed, PlayingCardSuit::Spades);
    // parsed still holds Spades from the call above; a failed call must overwrite it with the
    // given default.
    EXPECT_FALSE(Enums::TryParse("Swords", PlayingCardSuit::None, parsed));
    EXPECT_EQ(parsed, PlayingCardSuit::None);
    EXPECT_EQ(Enums::TryParse<CardSort>("SuitRank"), CardSort::SuitRank);
    EXPECT_FALSE(Enums::TryParse<CardSort>("RankRank").has_value());
}

TEST(EnumsTest, NumbersWithoutAMemberHaveNoName) {
    EXPECT_FALSE(Enums::FromNumber<PlayingCardSuit>(5).has_value());
    EXPECT_FALSE(Enums::FromNumber<PlayingCardSuit>(-2).has_value());
    // Cut to 32 bits this number would become 0, so the lookup has to compare at full width.
    EXPECT_FALSE(Enums::FromNumber<CardState>(int64_t{1} << 32).has_value());
    EXPECT_EQ(Enums::FromNumber<PlayingCardSuit>(-1), PlayingCardSuit::None);
    // A value without a member is printed as its number.
    EXPECT_EQ(RummyLibrary::EnumName(static_cast<PlayingCardSuit>(7)), "7");
    EXPECT_EQ(RummyLibrary::EnumName(PlayingCardSuit::Jokers), "Jokers");
}

}  // namespace
}  // namespace CardLibrary
