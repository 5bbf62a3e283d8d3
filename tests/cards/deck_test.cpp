/*
 * Checks the decks that Deck builds and the shuffle applied to them. The deck tests compare each
 * position with the expected rank and suit and confirm that the cards are new and distinct. The
 * shuffle tests show that no card is lost, that the result depends on the seed of the shared
 * generator, and that each card is spread evenly over the positions. Because that generator is
 * shared state, tests that depend on a particular outcome seed it themselves.
 */
#include "cards/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/random.h"

namespace CardLibrary {
namespace {

using Suit = PlayingCardSuit;

// The set drops repeated ids, so its size matches the card count only when no two cards share an
// identity. With two packs this also separates the two cards of each face.
void ExpectNewCards(const CardCollection& deck) {
    std::set<Platform::UniqueId> ids;
    for (const auto& card : deck) {
        EXPECT_EQ(card->Type(), CardType::Regular);
        EXPECT_EQ(card->CurrentState(), CardState::FaceDown);
        EXPECT_EQ(card->Group(), 0);
        EXPECT_TRUE(card->Data().empty());
        ids.insert(card->UniqueId());
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(deck.Count())) << "every card has its own identity";
}

TEST(DeckTest, StandardPacksComeSuitBySuitAceToKing) {
    const CardCollectionPtr deck = Deck::NewStandardDeck(2);
    ASSERT_EQ(deck->Count(), 104);
    const Suit suits[] = {Suit::Clubs, Suit::Diamonds, Suit::Spades, Suit::Hearts};
    // Position 66, for example, is 14 within its pack: rank 14 % 13 + 1 = 2 and suit index 14 / 13
    // = 1, the two of diamonds.
    for (int32_t i = 0; i < deck->Count(); ++i) {
        const int32_t inPack = i % 52;
        EXPECT_EQ((*deck)[i]->Rank(), inPack % 13 + 1) << i;
        EXPECT_EQ((*deck)[i]->Suit(), suits[inPack / 13]) << i;
    }
    EXPECT_EQ(deck->GetCardAtIndex(0)->ToShortString(), "AC");
    EXPECT_EQ(deck->GetLastCard()->ToShortString(), "KH");
    ExpectNewCards(*deck);
}

TEST(DeckTest, JokerPacksEndWithJokersZeroAndOne) {
    const CardCollectionPtr deck = Deck::NewStandardJokerDeck(2);
    ASSERT_EQ(deck->Count(), 108);
    // Each pack takes 54 places, so the second starts at 54 and its jokers stand at 106 and 107.
    for (int32_t pack : {0, 54}) {
        EXPECT_EQ((*deck)[pack + 51]->ToShortString(), "KH");
        EXPECT_EQ((*deck)[pack + 52]->ToShortString(), "0J");
        EXPECT_EQ((*deck)[pack + 53]->ToShortString(), "1J");
    }
    ExpectNewCards(*deck);
}

TEST(DeckTest, DeckFromTypeBuildsOnlyTheDecksItKnows) {
    // Walking the whole enumeration means that a member without a case of its own must yield an
    // empty pointer.
    for (const auto& member : RummyLibrary::Enums::Members<DeckType>()) {
        const CardCollectionPtr deck = Deck::DeckFromType(member.value);
        switch (member.value) {
            case DeckType::Cribbage:
            case DeckType::Klondike:
                ASSERT_TRUE(deck);
                EXPECT_EQ(deck->Count(), 52);
                break;
            case DeckType::SpiteMalice:
                ASSERT_TRUE(deck);
                EXPECT_EQ(deck->Count(), 104);
                break;
            case DeckType::StandardJoker:
                ASSERT_TRUE(deck);
                EXPECT_EQ(deck->Count(), 54);
                // "0J,1J" is five characters long, hence the last five of the text.
                EXPECT_EQ(deck->ToShortString().substr(deck->ToShortString().size() - 5), "0J,1J");
                break;
            default:
                EXPECT_FALSE(deck) << member.name;
        }
    }
}

TEST(ShuffleTest, KeepsTheCardsAndLeavesTinyCollectionsAlone) {
    CardCollection empty;
    empty.Shuffle();
    EXPECT_EQ(empty.Count(), 0);

    CardCollection one("QD");
    const PlayingCardPtr only = one[0];
    one.Shuffle();
    ASSERT_EQ(one.Count(), 1);
    EXPECT_EQ(one[0].get(), only.get());

    const CardCollectionPtr deck = Deck::NewStandardJokerDeck(1);
    // These are copies with the same identities, so they can still be looked up in the deck after
    // it has been reordered. With the count unchanged, finding each one shows that none was lost.
    const CardCollection before(*deck);
    deck->Shuffle();
    ASSERT_EQ(deck->Count(), 54);
    for (const auto& card : before) {
        EXPECT_TRUE(deck->ContainsCard(card));
    }
}

TEST(ShuffleTest, FollowsTheSharedGeneratorsSeed) {
    const CardCollectionPtr deck = Deck::NewStandardDeck(1);
    // Each run starts from the same order and seeds right before shuffling, so the seed is the
    // only thing that differs between calls.
    const auto orderAfterSeed = [&deck](uint64_t seed) {
        CardCollection copy(*deck);
        Platform::Random::SeedShared(seed);
        copy.Shuffle();
        return copy.ToShortString();
    };
    EXPECT_EQ(orderAfterSeed(11), orderAfterSeed(11));
    EXPECT_NE(orderAfterSeed(11), orderAfterSeed(12));
    EXPECT_NE(orderAfterSeed(11), deck->ToShortString());
}

TEST(ShuffleTest, EveryCardReachesEveryPositionEquallyOften) {
    constexpr int kCards = 8;
    constexpr int kShuffles = 24000;
    // A fixed seed makes the statistic repeatable, so the test does not fail now and then by
    // chance.
    Platform::Random::SeedShared(2024);
    const CardCollection deck("AC,2C,3C,4C,5C,6C,7C,8C");
    std::array<std::array<int, kCards>, kCards> counts{};
    for (int n = 0; n < kShuffles; ++n) {
        // Every round starts again from the sorted deck. Shuffling the previous result further
        // would blend the rounds and hide a bias.
        CardCollection shuffled(deck);
        shuffled.Shuffle();
        for (int position = 0; position < kCards; ++position) {
            // Ranks run from 1 to 8, so rank - 1 selects the card's row and the position selects
            // the column.
            ++counts[static_cast<size_t>(shuffled[position]->Rank() - 1)]
                    [static_cast<size_t>(position)];
        }
    }
    // Chi-square over the 8x8 table of card and position, 49 degrees of freedom; 85.35 is the
    // 0.1% critical value. A shuffle that never leaves a card in place, or draws j from the whole
    // range, lands far above it.
    const double expected = static_cast<double>(kShuffles) / kCards;
    // Each cell expects 24000 / 8 = 3000 hits. A cell with 3060 would add 60 * 60 / 3000 = 1.2 to
    // the sum.
    double chi = 0;
    for (const auto& row : counts) {
        for (const int count : row) {
            chi += std::pow(count - expected, 2) / expected;
        }
    }
    EXPECT_LT(chi, 85.35);
}

}  // namespace
}  // namespace CardLibrary
