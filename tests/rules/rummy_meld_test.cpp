/*
 * Checks a meld as a collection that keeps itself up to date: adding or removing a card settles
 * its type again and gives a face to each joker that has only one place to go. On that rest the
 * other questions asked here, namely whether the meld is valid, which cards it accepts, where a
 * free joker may stand, how it is sorted and what it is worth. The variant and joker type must be
 * set before cards are added, which the Meld helper does. Most tests are tables of short card
 * texts, and one randomized test compares the quick acceptance check with building the longer
 * meld.
 */
#include "rules/rummy_meld.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cards/card_collection.h"
#include "cards/deck.h"
#include "platform/core/random.h"
#include "rules/moves.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// A meld of the given cards (short text forms), appended in order.
RummyMeldPtr Meld(std::string_view cards, GameMode mode = GameMode::Regular,
                  JokerType jokers = JokerType::Wild, MeldType type = MeldType::Unknown) {
    // Mode and joker type come before the cards because each append may already place a joker. Set
    // afterwards, they would leave faces chosen under the default rules.
    auto meld = std::make_shared<RummyMeld>(type);
    meld->SetVariant(mode);
    meld->SetJokerType(jokers);
    for (const auto& card : CardCollection(cards)) {
        meld->AppendCard(card);
    }
    return meld;
}

PlayingCardPtr Card(std::string_view text) {
    return std::make_shared<PlayingCard>(text);
}

// Goes through a CardCollection so that the text has the same form as that of a meld, and an empty
// list gives an empty text.
std::string Texts(const std::vector<PlayingCardPtr>& cards) {
    CardCollection collection;
    collection.SetCards(cards);
    return collection.ToShortString();
}

TEST(RummyMeldTest, TypeAndValidityFollowTheCards) {
    struct Case {
        const char* cards;
        GameMode mode;
        JokerType jokers;
        MeldType type;
        bool valid;
    };
    // Type and validity are separate answers. "7C,7D,8D" is of type Rank though it is not valid,
    // and "7H,0J,1J" is valid though its type stays Unknown, since one natural card and two jokers
    // could become either kind. "AH,6H,7H,0J" fails because a single joker cannot fill the four
    // ranks between ace and six.
    const Case cases[] = {
        {"7C,7D,7S", GameMode::Regular, JokerType::Wild, MeldType::Rank, true},
        {"7C,7D", GameMode::Regular, JokerType::Wild, MeldType::Rank, false},
        {"7C,7D,0J", GameMode::Regular, JokerType::Wild, MeldType::Rank, true},
        {"7C,7D,8D", GameMode::Regular, JokerType::Wild, MeldType::Rank, false},
        {"5H,6H,8H", GameMode::Regular, JokerType::Wild, MeldType::Series, false},
        {"5H,6H,8H,0J", GameMode::Regular, JokerType::Wild, MeldType::Series, true},
        {"5H,6H,7D", GameMode::Regular, JokerType::Wild, MeldType::Series, false},
        {"AH,2H,3H", GameMode::Regular, JokerType::Wild, MeldType::Series, true},
        {"QH,KH,AH", GameMode::Regular, JokerType::Wild, MeldType::Series, true},
        {"AH,6H,7H,0J", GameMode::Regular, JokerType::Wild, MeldType::Series, false},
        {"9S,10S,JS,0J", GameMode::Regular, JokerType::Wild, MeldType::Series, true},
        {"7H,0J,1J", GameMode::Regular, JokerType::Wild, MeldType::Unknown, true},
        {"7H,0J", GameMode::Regular, JokerType::Wild, MeldType::Unknown, false},
        {"7H,0J,1J,2J", GameMode::Regular, JokerType::Wild, MeldType::Unknown, false},
        // Dealer Gambit: a splitting joker never melds; a doubling one joins a meld of four or
        // more, once, and never covers a gap.
        {"5H,6H,0J", GameMode::DealerGambit, JokerType::DiscardSplit, MeldType::Series, false},
        {"5H,6H,7H", GameMode::DealerGambit, JokerType::DiscardSplit, MeldType::Series, true},
        {"5H,6H,7H,0J", GameMode::DealerGambit, JokerType::Double, MeldType::Series, true},
        {"5H,6H,0J", GameMode::DealerGambit, JokerType::Double, MeldType::Series, false},
        {"5H,7H,8H,0J", GameMode::DealerGambit, JokerType::Double, MeldType::Series, false},
        {"5H,6H,7H,0J,1J", GameMode::DealerGambit, JokerType::Double, MeldType::Series, false},
        {"7C,7D,7S,0J", GameMode::DealerGambit, JokerType::Double, MeldType::Rank, true},
        {"7C,7D,0J", GameMode::DealerGambit, JokerType::Double, MeldType::Rank, false},
        {"7C,7D,7S,0J", GameMode::DealerGambit, JokerType::DiscardSplit, MeldType::Rank, false},
        {"5H,7H,0J", GameMode::DealerGambit, JokerType::Wild, MeldType::Series, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " in " + EnumName(c.mode) + "/" + EnumName(c.jokers));
        const RummyMeldPtr meld = Meld(c.cards, c.mode, c.jokers);
        EXPECT_EQ(meld->Type(), c.type);
        EXPECT_EQ(meld->IsValidMeld(), c.valid);
    }
    // The same cards form a valid series when the type is left open. A layoff is only an addition
    // to another meld, so it is not valid by itself.
    const RummyMeldPtr layoff =
        Meld("5H,6H,7H", GameMode::Regular, JokerType::Wild, MeldType::Layoff);
    EXPECT_EQ(layoff->Type(), MeldType::Layoff) << "a layoff keeps its type";
    EXPECT_FALSE(layoff->IsValidMeld());
}

TEST(RummyMeldTest, ValiditySortsASeriesAndReportsItsEnds) {
    const RummyMeldPtr meld = Meld("7H,5H,6H,0J");
    EXPECT_EQ(meld->ToShortString(), "7H,5H,6H,0J");
    // Asking for validity also sorts a series, so the text changes between the two comparisons.
    // The joker could be 4H or 8H and therefore has no face yet; it sorts to the front.
    EXPECT_TRUE(meld->IsValidMeld());
    EXPECT_EQ(meld->ToShortString(), "0J,5H,6H,7H");
    const RummyMeldPtr aceHigh = Meld("KH,AH,QH");
    aceHigh->SortMeld();
    EXPECT_EQ(aceHigh->ToShortString(), "QH,KH,AH");
    // The ends are the ranks of the first and last card after sorting. With the ace on top they
    // are 12 and 1, so code must not assume that the high rank is the larger number.
    EXPECT_EQ(aceHigh->LowRank(), 12);
    EXPECT_EQ(aceHigh->HighRank(), 1) << "the ace sorted above the king";
    EXPECT_EQ(Meld("7C,7D,7S")->LowRank(), 7);
}

TEST(RummyMeldTest, ForcedJokerPlacements) {
    struct Case {
        const char* cards;
        const char* shown;  // the meld after the last append
        int unplaced;
    };
    // A joker gets a face only where there is no choice. In "5H,7H,0J,1J" joker 0 must fill 6H,
    // but joker 1 could be 4H or 8H and keeps waiting, hence one unplaced. In "7C,7D,0J" both
    // hearts and spades are open; a third natural card or a second joker leaves exactly as many
    // suits as jokers and settles them. A placed joker keeps its position in the list until the
    // meld is sorted.
    const Case cases[] = {
        {"5H,6H,8H,0J", "5H,6H,8H,7H(0J)", 0},
        {"5H,6H,0J,8H", "5H,6H,7H(0J),8H", 0},
        {"AC,2C,3C,0J", "AC,2C,3C,4C(0J)", 0},         // the ace below: spare jokers go up
        {"JH,QH,KH,AH,0J", "JH,QH,KH,AH,10H(0J)", 0},  // the ace above: spare jokers go down
        {"QH,KH,AH,0J", "QH,KH,AH,JH(0J)", 0},
        {"9S,10S,JS,0J", "9S,10S,JS,0J", 1},  // two open ends: nothing is forced
        {"5H,7H,0J,1J", "5H,7H,6H(0J),1J", 1},
        {"7C,7D,0J", "7C,7D,0J", 1},  // a rank meld of three leaves its joker
        {"7C,7D,7S,0J", "7C,7D,7S,7H(0J)", 0},
        {"7C,7D,0J,1J", "7C,7D,7H(0J),7S(1J)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const RummyMeldPtr meld = Meld(c.cards);
        EXPECT_EQ(meld->ToShortString(), c.shown);
        EXPECT_EQ(meld->UnmappedJokers().Count(), c.unplaced);
    }
}

TEST(RummyMeldTest, PlacementsAreRecordedWithTheirTrigger) {
    const RummyMeldPtr meld = Meld("5H,6H,0J");
    // After 5H and 6H the joker could be 4H or 7H, so nothing is recorded until the eight arrives.
    ASSERT_TRUE(meld->WildMaps().empty());
    const PlayingCardPtr eight = Card("8H");
    meld->AppendCard(eight);
    ASSERT_EQ(meld->WildMaps().size(), 1U);
    const CardLibrary::WildCardMapping& mapping = meld->WildMaps().front();
    EXPECT_EQ(mapping.card->ToShortString(), "7H(0J)");
    EXPECT_EQ(mapping.rank, 7);
    EXPECT_EQ(mapping.suit, PlayingCardSuit::Hearts);
    // The trigger is the very card that was appended, compared by pointer, so a caller can find
    // out which card forced the placement.
    EXPECT_EQ(mapping.triggerCard, eight);
    EXPECT_EQ(mapping.card, meld->Cards()[2]) << "the mapping holds the meld's own card";

    // A full rank meld places its jokers with no trigger.
    const RummyMeldPtr rank = Meld("7C,7D,0J,1J");
    // Hearts and spades are both open when the second joker comes in, so the two are placed
    // together because the meld is full and not because a natural card left a gap.
    ASSERT_EQ(rank->WildMaps().size(), 2U);
    EXPECT_EQ(rank->WildMaps()[0].triggerCard, nullptr);
}

TEST(RummyMeldTest, AChosenPlaceLastsUntilTheNextChange) {
    const RummyMeldPtr meld = Meld("9S,10S,JS,0J");
    const PlayingCardPtr joker = meld->UnmappedJokers()[0];
    // The joker is handed over as a copy, yet the meld's own joker takes the face. The place has
    // to be chosen because 8S and QS are both possible.
    meld->ApplyWildTransform(joker->Copy(), 12, PlayingCardSuit::Spades);
    EXPECT_EQ(meld->ToShortString(), "9S,10S,JS,QS(0J)");
    EXPECT_EQ(meld->UnmappedJokers().Count(), 0);

    // Each change to the cards judges the jokers afresh. The run is now 8S to JS with 7S and QS
    // open, so the chosen QS is given up.
    meld->AppendCard(Card("8S"));
    EXPECT_EQ(joker->Type(), CardType::Regular) << "nothing forces it any more";
    EXPECT_EQ(meld->UnmappedJokers().Count(), 1);

    const PlayingCardPtr king = Card("KS");
    meld->AppendCard(king);
    EXPECT_EQ(joker->ToShortString(), "QS(0J)") << "the king forces it between";

    // A copy is enough to remove the king, so the card is matched by what it is and not by
    // pointer. With it goes the gap that held the joker at QS.
    meld->RemoveCard(king->Copy());
    EXPECT_EQ(joker->Type(), CardType::Regular);
    // Emptying the meld also resets its type, so it can be filled again as either kind.
    meld->RemoveAllCards();
    EXPECT_EQ(meld->Count(), 0);
    EXPECT_EQ(meld->Type(), MeldType::Unknown);
}

TEST(RummyMeldTest, CommittedJokersKeepTheirFaces) {
    const RummyMeldPtr meld = Meld("5H,6H,8H,0J");
    const PlayingCardPtr joker = meld->Cards()[3];
    // Committing turns the wild face into a fixed one: the text changes from "7H(0J)" to "7H".
    joker->CommitWildTransform();
    meld->SetWildMaps({});
    // Appending judges the wild jokers again. The committed one has to keep its 7H, or 5H,6H,8H,9H
    // would have a gap and the meld would not be valid.
    meld->AppendCard(Card("9H"));
    EXPECT_EQ(meld->ToShortString(), "5H,6H,8H,7H,9H");
    EXPECT_TRUE(meld->IsValidMeld());
    meld->RemoveAllCards();
    EXPECT_EQ(joker->Type(), CardType::Commited) << "only wild cards are reverted";
}

TEST(RummyMeldTest, CanAddCard) {
    struct Case {
        const char* meld;
        const char* card;
        bool accepted;
        GameMode mode = GameMode::Regular;
        JokerType jokers = JokerType::Wild;
    };
    // In "5H,6H,7H,0J" the joker is still free, so 9H is accepted with the joker as 8H; without it
    // the same card is refused. A meld of one natural card and two jokers accepts its own rank or
    // a direct neighbour in suit, so 7D, 6H and 8H join 7H while 9H does not. The ace goes on top
    // of a run ending with the king, but nothing follows it there, which rules out 2H after
    // QH,KH,AH. An incomplete meld such as 5H,6H accepts nothing.
    const Case cases[] = {
        {"7C,7D,7S", "7H", true},
        {"7C,7D,7S", "7C", false},  // the same face again
        {"7C,7D,7S", "8C", false},
        {"7C,7D,7S", "0J", true},
        {"7C,7D,7S,7H", "0J", false},  // a rank meld holds four
        {"7C,7D,0J", "7H", true},
        {"5H,6H,7H", "8H", true},
        {"5H,6H,7H", "4H", true},
        {"5H,6H,7H", "9H", false},
        {"5H,6H,7H", "8D", false},
        {"5H,6H,7H", "0J", true},
        {"5H,6H,7H,0J", "9H", true},  // the joker covers the gap
        {"QH,KH,AH", "JH", true},
        {"QH,KH,AH", "2H", false},
        {"2H,3H,4H,5H,6H,7H,8H,9H,10H,JH,QH,KH", "AH", true},
        {"2H,3H,4H,5H,6H,7H,8H,9H,10H,JH,QH,KH,0J", "1J", false},  // thirteen cards
        {"7H,0J,1J", "7D", true},
        {"7H,0J,1J", "8H", true},
        {"7H,0J,1J", "6H", true},
        {"7H,0J,1J", "9H", false},
        {"7H,0J,1J", "8D", false},
        {"5H,6H", "7H", false},  // not a valid meld yet
        {"5H,6H,7H", "0J", true, GameMode::DealerGambit, JokerType::Double},
        {"5H,6H,7H,0J", "1J", false, GameMode::DealerGambit, JokerType::Double},
        {"5H,6H,7H", "0J", false, GameMode::DealerGambit, JokerType::DiscardSplit},
        {"5H,6H,7H", "8H", true, GameMode::DealerGambit, JokerType::DiscardSplit},
        {"5H,6H,7H", "0J", true, GameMode::DealerGambit, JokerType::Wild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meld) + " + " + c.card);
        const RummyMeldPtr meld = Meld(c.meld, c.mode, c.jokers);
        EXPECT_EQ(meld->CanAddCard(Card(c.card)), c.accepted);
    }
    const RummyMeldPtr layoff =
        Meld("5H,6H,7H", GameMode::Regular, JokerType::Wild, MeldType::Layoff);
    // The eight would fit the run 5H,6H,7H, so it is the layoff type that refuses it.
    EXPECT_FALSE(layoff->CanAddCard(Card("8H")));

    // A doubled meld takes nothing more.
    const RummyMeldPtr doubled = Meld("5H,6H,7H", GameMode::DealerGambit, JokerType::Double);
    doubled->SetMultiplier(2);
    EXPECT_FALSE(doubled->CanAddCard(Card("8H")));
}

TEST(RummyMeldTest, TryingACardLeavesTheMeldAsItWas) {
    const RummyMeldPtr meld = Meld("4D,5D,7D,0J,8D");
    // Validity is asked first because it sorts the series. Had the text been taken earlier, that
    // sorting would look like a change made by CanAddCard.
    ASSERT_TRUE(meld->IsValidMeld());
    const std::string before = meld->ToShortString();
    // The joker stands at 6D here. The cards tried lie below the run, above it and past a gap, and
    // also include the joker's own face and a second joker, so accepting and refusing must both
    // leave the meld unchanged.
    for (const char* card : {"3D", "9D", "10D", "6D", "1J"}) {
        (void)meld->CanAddCard(Card(card));
        EXPECT_EQ(meld->ToShortString(), before) << card;
    }
    EXPECT_EQ(meld->WildMaps().size(), 1U);
}

// The acceptance of a card by a series is judged without building the copy it describes; it must
// agree with building it.
TEST(RummyMeldTest, SeriesAcceptanceAgreesWithATrialCopy) {
    Platform::Random random(20240611);
    const CardCollection deck = *CardLibrary::Deck::NewStandardJokerDeck(1);
    int judged = 0;
    for (int round = 0; round < 600; ++round) {
        const auto suit = static_cast<PlayingCardSuit>(random.Range(0, 4));
        // About a quarter of the melds are in Dealer Gambit, and the joker type is drawn
        // separately from the mode.
        const GameMode mode = random.Range(0, 4) == 0 ? GameMode::DealerGambit : GameMode::Regular;
        const auto jokers = static_cast<JokerType>(random.Range(0, 3));
        auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
        meld->SetVariant(mode);
        meld->SetJokerType(jokers);
        const int size = random.Range(3, 8);
        for (int k = 0; k < size; ++k) {
            // One card in six is a joker on average and the others share one suit, which makes
            // valid series common enough. Ranks may repeat; such melds are mostly invalid and are
            // skipped below.
            const int pick = random.Range(0, 6);
            meld->AppendCard(pick == 0 ? std::make_shared<PlayingCard>(random.Range(0, 2),
                                                                       PlayingCardSuit::Jokers)
                                       : std::make_shared<PlayingCard>(random.Range(1, 14), suit));
        }
        // In about a third of the melds that have a placed joker, the first one is committed, so
        // that fixed and free jokers occur side by side.
        if (random.Range(0, 3) == 0 && !meld->WildMaps().empty()) {
            meld->WildMaps().front().card->CommitWildTransform();
        }
        // Only valid series are compared, as the shortcut under test concerns those. Asking for
        // validity also sorts the meld before it is copied.
        if (meld->Type() != MeldType::Series || !meld->IsValidMeld() || meld->Count() > 12) {
            continue;
        }
        for (const auto& card : deck) {
            // Jokers and cards already in the meld are left to the fixed cases above.
            if (card->Suit() == PlayingCardSuit::Jokers || meld->ContainsCard(card)) {
                continue;
            }
            // The trial has cards of its own, so appending to it cannot move the jokers of the
            // meld that is judged on the next lines.
            RummyMeld trial(*meld);
            trial.AppendCard(card->Copy());
            const bool expected = trial.IsValidMeld();
            ASSERT_EQ(meld->CanAddCard(card), expected)
                << meld->ToString() << " + " << card->ToShortString();
            ++judged;
        }
    }
    // Many rounds are skipped, so this makes sure that enough comparisons took place for the test
    // to mean something.
    EXPECT_GT(judged, 1000) << "the generator should produce enough valid series";
}

TEST(RummyMeldTest, PossiblePlacesForOneJoker) {
    struct Case {
        const char* meld;
        const char* places;
    };
    // The places are those of a single joker, with any other one left where it is. In
    // "5H,7H,0J,1J" joker 0 already fills 6H, so the question is about joker 1, which can be 4H or
    // 8H. For "7H,0J,1J" the kind of meld is still open, so the places in a run are followed by
    // those in a rank meld.
    const Case cases[] = {
        {"9S,10S,JS,0J", "8S(0J),QS(0J)"},
        {"7H,0J,1J", "6H(0J),8H(0J),7D(0J),7S(0J),7C(0J)"},
        {"7C,7D,0J", "7S(0J),7H(0J)"},
        {"5H,7H,0J,1J", "4H(1J),8H(1J)"},
        {"2H,3H,4H,5H,6H,7H,8H,9H,10H,JH,QH,KH,0J", "AH(0J)"},
        {"10D,JD,0J,1J", "9D(0J),QD(0J)"},
        {"5H,0J", ""},  // not valid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meld);
        const RummyMeldPtr meld = Meld(c.meld);
        const auto& waiting = meld->UnmappedJokers();
        // A loose joker is used if none is waiting, so the first element is not read from an empty
        // collection.
        const PlayingCardPtr joker = waiting.Count() > 0 ? waiting[0] : Card("0J");
        const auto places = meld->GetPossibleMappings(joker);
        EXPECT_EQ(Texts(places), c.places);
        for (const auto& place : places) {
            EXPECT_TRUE(place->Equals(joker)) << "a copy of the joker itself";
        }
        EXPECT_EQ(joker->Type(), CardType::Regular) << "the joker itself is not moved";
    }
}

TEST(RummyMeldTest, JointPlacesForTwoJokers) {
    struct Case {
        const char* meld;
        std::vector<std::string> options;
    };
    // Each option places all waiting jokers at once: for 9S,10S both below, both above, or one on
    // each side. With JS,QS,KS only the ace is left above, so the option with both jokers on that
    // side is missing. A single joker simply gives one option for each open end, and a meld that
    // is not valid gives none.
    const Case cases[] = {
        {"9S,10S,0J,1J", {"8S(0J),7S(1J)", "JS(0J),QS(1J)", "8S(0J),JS(1J)"}},
        {"JS,QS,0J,1J", {"10S(0J),9S(1J)", "KS(0J),AS(1J)", "10S(0J),KS(1J)"}},
        // Above a king the ace closes the series: no card comes after it.
        {"JS,QS,KS,0J,1J", {"10S(0J),9S(1J)", "10S(0J),AS(1J)"}},
        {"9S,10S,JS,0J", {"8S(0J)", "QS(0J)"}},
        {"9S,0J", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meld);
        std::vector<std::string> options;
        for (const auto& option : Meld(c.meld)->GetPossibleMappings()) {
            options.push_back(option->ToShortString());
        }
        EXPECT_EQ(options, c.options);
    }
}

TEST(RummyMeldTest, UpdateWildMappingsPlacesOnlyAnOnlyChoice) {
    // Both 8S and QS are possible, so the joker has to keep waiting even when an update is asked
    // for.
    const RummyMeldPtr open = Meld("9S,10S,JS,0J");
    open->UpdateWildMappings();
    EXPECT_EQ(open->UnmappedJokers().Count(), 1);
    // The twelve hearts from two to king leave only the ace, so the joker must end up there,
    // recorded like any other placement.
    const RummyMeldPtr closed = Meld("2H,3H,4H,5H,6H,7H,8H,9H,10H,JH,QH,KH,0J");
    closed->UpdateWildMappings();
    EXPECT_EQ(closed->UnmappedJokers().Count(), 0);
    ASSERT_EQ(closed->WildMaps().size(), 1U);
    EXPECT_EQ(closed->WildMaps().front().card->ToShortString(), "AH(0J)");

    const RummyMeldPtr withJokers = Meld("9S,10S,0J,1J");
    // Clearing takes the jokers out of the meld altogether and out of the waiting list, instead of
    // only removing their faces.
    withJokers->ClearWildcards();
    EXPECT_EQ(withJokers->ToShortString(), "9S,10S");
    EXPECT_EQ(withJokers->UnmappedJokers().Count(), 0);
}

TEST(RummyMeldTest, SortForDisplayPutsTheAceWhereItBelongs) {
    struct Case {
        const char* meld;
        const char* sorted;
    };
    // The ace goes above the king when there is no two, and stays at the bottom otherwise. In the
    // last case the joker takes the king's place and is sorted by that face. Equal ranks are
    // ordered by suit, with clubs before spades and spades before hearts.
    const Case cases[] = {
        {"AH,QH,KH", "QH,KH,AH"}, {"3H,AH,2H", "AH,2H,3H"},
        {"KH,AH,2H", "AH,2H,KH"},  // the two keeps the ace low
        {"7S,7C,7H", "7C,7S,7H"}, {"JD,QD,AD,0J", "JD,QD,KD(0J),AD"},
    };
    for (const Case& c : cases) {
        const RummyMeldPtr meld = Meld(c.meld);
        meld->SortMeld();
        EXPECT_EQ(meld->ToShortString(), c.sorted) << c.meld;
    }
}

TEST(RummyMeldTest, Values) {
    // Points go to the seat whose group number a card carries, so the cards are tagged here before
    // any value is asked for: group 1 counts for seat One and group 2 for seat Two.
    const auto laidBy = [](std::string_view cards, int32_t group, GameMode mode = GameMode::Regular,
                           JokerType jokers = JokerType::Wild) {
        RummyMeldPtr meld = Meld(cards, mode, jokers);
        for (const auto& card : meld->Cards()) {
            card->SetGroup(group);
        }
        return meld;
    };
    const RummyMeldPtr diamonds = laidBy("10D,JD,QD", 1);
    EXPECT_EQ(diamonds->ComputeMeldValueForPlayer(PlayerId::One), 30);
    EXPECT_EQ(diamonds->ComputeMeldValueForPlayer(PlayerId::Two), 0);
    // An ace counts 15 even in a low run: 15 + 2 + 3 = 20.
    EXPECT_EQ(laidBy("AS,2S,3S", 1)->ComputeTotalMeldValue(), 20);
    // The naturals give 5 + 6 + 8 = 19 in all three modes. The joker adds 15 in Regular (34), 20
    // in Persian (39) and nothing in Dealer Gambit (19), whatever face it shows.
    EXPECT_EQ(laidBy("5H,6H,8H,0J", 2)->ComputeMeldValueForPlayer(PlayerId::Two), 34);
    EXPECT_EQ(laidBy("5H,6H,8H,0J", 1, GameMode::Persian)->ComputeTotalMeldValue(), 39);
    EXPECT_EQ(laidBy("5H,6H,8H,0J", 1, GameMode::DealerGambit)->ComputeTotalMeldValue(), 19);

    const RummyMeldPtr doubled =
        laidBy("5H,6H,7H,0J", 1, GameMode::DealerGambit, JokerType::Double);
    // Seat Two laid none of these cards and gets nothing, yet the multiplier reads 2 after its
    // turn. Seat One then gets (5 + 6 + 7) * 2 = 36.
    EXPECT_EQ(doubled->ComputeMeldValueForPlayer(PlayerId::Two), 0);
    EXPECT_EQ(doubled->Multiplier(), 2) << "the doubling joker doubles the meld for every seat";
    EXPECT_EQ(doubled->ComputeMeldValueForPlayer(PlayerId::One), 36);

    const RummyMeldPtr twice = laidBy("9C,9D,9S", 1);
    twice->SetMultiplier(2);
    // A multiplier set by hand works in the same way: 3 * 9 * 2 = 54.
    EXPECT_EQ(twice->ComputeTotalMeldValue(), 54);
}

TEST(RummyMeldTest, CopiesAndEquality) {
    const RummyMeldPtr meld = Meld("5H,6H,8H,0J");
    meld->SetPlayer(PlayerId::Two);
    meld->SetMultiplier(2);
    const RummyMeld copy(*meld);
    // A copy keeps the id, so a layoff that names its target by id still finds the meld in a
    // copied table.
    EXPECT_EQ(copy.UniqueId(), meld->UniqueId());
    EXPECT_EQ(copy.Type(), MeldType::Series);
    EXPECT_EQ(copy.Multiplier(), 2);
    EXPECT_EQ(copy.Player(), PlayerId::None) << "the seat is not copied";
    ASSERT_EQ(copy.Count(), 4);
    for (int k = 0; k < 4; ++k) {
        // The pointers must differ while the cards are equal: giving a joker another face in the
        // copy must not reach the original.
        EXPECT_NE(copy[k], (*meld)[k]);
        EXPECT_TRUE(copy[k]->Equals(*(*meld)[k]));
    }
    ASSERT_EQ(copy.WildMaps().size(), 1U);
    EXPECT_EQ(copy.WildMaps()[0].card, copy[3]) << "the mapping follows the copied card";
    EXPECT_TRUE(copy.Equals(*meld));

    // This form of copying reuses the natural cards and copies only the wild ones, whose faces can
    // change while places are tried out.
    const RummyMeld shared(*meld, RummyMeld::ShareNaturalCards{});
    EXPECT_EQ(shared[0], (*meld)[0]);
    EXPECT_NE(shared[3], (*meld)[3]) << "wild cards are never shared";

    const RummyMeldPtr fresh = Meld("5H,6H,8H,7H");
    EXPECT_TRUE(fresh->Equals(*meld)) << "a joker showing 7H equals a 7H by face";
    EXPECT_FALSE(Meld("5H,6H,7H")->Equals(*meld));
    // Ids belong to a meld and not to its cards, so two melds built alike remain separate targets.
    EXPECT_NE(Meld("5H,6H,7H")->UniqueId(), Meld("5H,6H,7H")->UniqueId());
}

TEST(RummyMeldTest, TextFormAndMeldMoveEquality) {
    const RummyMeldPtr meld = Meld("7C,7D,7S");
    EXPECT_EQ(meld->ToString(),
              "[RummyMeld: Type=Rank, Rank=7, Cards=[CardCollection: Cards=7C,7D,7S]]");
    MeldMove move(PlayerId::One, meld);
    move.layoffId = 4;
    // The other move differs in its seat as well and holds a copy of the meld, so equality rests
    // on the cards alone.
    MeldMove sameCards(PlayerId::Two, std::make_shared<RummyMeld>(*meld));
    EXPECT_TRUE(move.Equals(sameCards)) << "the target is not compared";
    MeldMove other(PlayerId::One, Meld("7C,7D,7H"));
    EXPECT_FALSE(move.Equals(other));
}

}  // namespace
}  // namespace RummyLibrary
