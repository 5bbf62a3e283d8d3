/*
 * Exercises card collections from text input to printed result: most tests read short card texts
 * through Hand, act on the collection and compare the text it prints. Text shows the faces but not
 * which card object is held, so tests about copies, moves and lookups also compare pointers or use
 * cards with equal faces and separate identities. RecordingCollection logs its virtual card
 * operations, which shows that the higher-level changes are built from them. The last test covers
 * the strict parser, which reports an error where the text constructor skips empty pieces.
 */
#include "cards/card_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace CardLibrary {
namespace {

using Suit = PlayingCardSuit;

// The text must not be null, because building a string_view from a null pointer is undefined.
CardCollection Hand(const char* text) {
    return CardCollection(std::string_view(text));
}

TEST(CardCollectionTest, TextConstructorReadsCardsInOrder) {
    // A default string_view carries a null data pointer while "" points at a terminator; both have
    // length zero and must give an empty collection.
    EXPECT_EQ(CardCollection(std::string_view()).Count(), 0);
    EXPECT_EQ(Hand("").Count(), 0);
    const CardCollection cards = Hand("AS,10H,0J");
    ASSERT_EQ(cards.Count(), 3);
    EXPECT_TRUE(cards[0]->IsSameCard(PlayingCard(1, Suit::Spades)));
    EXPECT_TRUE(cards[1]->IsSameCard(PlayingCard(10, Suit::Hearts)));
    EXPECT_TRUE(cards[2]->IsSameCard(PlayingCard(0, Suit::Jokers)));
    EXPECT_EQ(cards.ToShortString(), "AS,10H,0J");
    EXPECT_EQ(cards.ToString(), "[CardCollection: Cards=AS,10H,0J]");
    EXPECT_EQ(CardCollection().ToString(), "[CardCollection: Cards=]");
    // Empty pieces name no card.
    EXPECT_EQ(Hand("AS,,KH,").ToShortString(), "AS,KH");
    EXPECT_EQ(Hand("7C(0J),8C").ToShortString(), "7C(0J),8C");
    // The index operator throws outside 0 to Count() - 1, unlike GetCardAtIndex, which answers
    // with an empty pointer. The cast to void discards the result explicitly.
    EXPECT_THROW((void)cards[3], std::out_of_range);
    EXPECT_THROW((void)cards[-1], std::out_of_range);
}

TEST(CardCollectionTest, CopiesHoldNewCardObjectsWithTheSameIdentities) {
    const CardCollection original = Hand("AS,7C(0J),KD");
    const CardCollection deep(original);
    const CardCollectionPtr copied = original.Copy();
    // The cast gives both list elements the type const CardCollection*; with two different pointer
    // types the loop's list could not be deduced.
    for (const CardCollection* copy : {&deep, static_cast<const CardCollection*>(copied.get())}) {
        ASSERT_EQ(copy->Count(), original.Count());
        for (int32_t i = 0; i < original.Count(); ++i) {
            // Equal identity together with a different address shows that each card was duplicated
            // rather than shared.
            EXPECT_TRUE((*copy)[i]->Equals(*original[i]));
            EXPECT_NE((*copy)[i].get(), original[i].get());
        }
    }
    // Changing the copy's cards in place reveals any sharing: AS becomes 5S and 7C(0J) falls back
    // to 0J, while the original must still print its old text.
    copied->GetCardAtIndex(0)->SetRank(5);
    copied->GetCardAtIndex(1)->RevertWildTransform();
    EXPECT_EQ(original.ToShortString(), "AS,7C(0J),KD");
    EXPECT_EQ(copied->ToShortString(), "5S,0J,KD");
}

// A subclass whose card operations are recorded, standing in for the meld.
class RecordingCollection : public CardCollection {
public:
    using CardCollection::CardCollection;
    // The override logs first and then calls the base, so a case can check both the sequence of
    // operations and their real effect on the cards.
    void AppendCard(const PlayingCardPtr& card) override {
        calls.push_back("Append " + card->ToShortString());
        CardCollection::AppendCard(card);
    }
    void AppendCardAtIndex(const PlayingCardPtr& card, int32_t index) override {
        calls.push_back("Insert " + card->ToShortString() + " " + std::to_string(index));
        CardCollection::AppendCardAtIndex(card, index);
    }
    void RemoveCard(const PlayingCardPtr& card) override {
        calls.push_back("Remove " + card->ToShortString());
        CardCollection::RemoveCard(card);
    }
    // Operations in the order they ran. The log is empty after construction, because virtual calls
    // made inside the base constructor do not reach these overrides.
    std::vector<std::string> calls;
};

TEST(CardCollectionTest, CopyOfASubclassIsAPlainCollection) {
    const RecordingCollection meld("5H,6H,7H");
    const CardCollectionPtr copy = meld.Copy();
    // typeid on a dereferenced polymorphic object yields its dynamic type, so a copy that was
    // still a RecordingCollection would fail here.
    EXPECT_EQ(typeid(*copy), typeid(CardCollection));
    EXPECT_EQ(copy->ToShortString(), "5H,6H,7H");
}

TEST(CardCollectionTest, EveryChangeGoesThroughTheVirtualSlots) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and
        // therefore convert to it.
        void (*operation)(RecordingCollection&);
        std::vector<std::string> calls;
        const char* after;
    };
    // Moves are a removal followed by an insertion. Taking 3C out of AC,2C,3C leaves AC,2C, and
    // inserting it at 0 gives 3C,AC,2C. Moving AC to 3 leaves only two cards after the removal, so
    // the place lies past the end and the log shows Append instead of Insert.
    const Case cases[] = {
        {"DealCard", [](RecordingCollection& c) { c.DealCard(); }, {"Remove 3C"}, "AC,2C"},
        {"DealCardAtIndex",
         [](RecordingCollection& c) { c.DealCardAtIndex(1); },
         {"Remove 2C"},
         "AC,3C"},
        {"MoveCardToIndex",
         [](RecordingCollection& c) { c.MoveCardToIndex(c[2], 0); },
         {"Remove 3C", "Insert 3C 0"},
         "3C,AC,2C"},
        {"MoveCardToIndex beyond the end",
         [](RecordingCollection& c) { c.MoveCardToIndex(c[0], 3); },
         {"Remove AC", "Append AC"},
         "2C,3C,AC"},
        {"AppendCardsFromCollection",
         [](RecordingCollection& c) { c.AppendCardsFromCollection(Hand("9D,8D")); },
         {"Append 9D", "Append 8D"},
         "AC,2C,3C,9D,8D"},
        {"AppendCardsFromList",
         [](RecordingCollection& c) { c.AppendCardsFromList(Hand("KS").Cards()); },
         {"Append KS"},
         "AC,2C,3C,KS"},
    };
    for (const auto& c : cases) {
        // A new collection for each case keeps the cards and the log of one operation out of the
        // next.
        RecordingCollection collection("AC,2C,3C");
        c.operation(collection);
        EXPECT_EQ(collection.calls, c.calls) << c.name;
        EXPECT_EQ(collection.ToShortString(), c.after) << c.name;
    }
}

TEST(CardCollectionTest, MembershipAndRemovalGoByIdentity) {
    CardCollection hand = Hand("AS,10H,0J");
    const PlayingCardPtr ten = hand[1];
    // tenCopy is another object with the identity of ten; otherTen shows the same face but has an
    // identity of its own. Membership, index and removal must accept the first and ignore the
    // second.
    const PlayingCardPtr tenCopy = ten->Copy();
    const auto otherTen = std::make_shared<PlayingCard>(10, Suit::Hearts);

    EXPECT_TRUE(hand.ContainsCard(tenCopy));
    EXPECT_FALSE(hand.ContainsCard(otherTen));
    EXPECT_FALSE(hand.ContainsCard(nullptr));
    EXPECT_EQ(hand.IndexOfCard(tenCopy), 1);
    EXPECT_EQ(hand.IndexOfCard(otherTen), -1);

    hand.RemoveCard(otherTen);
    EXPECT_EQ(hand.ToShortString(), "AS,10H,0J") << "same face, other card: nothing removed";
    hand.RemoveCard(tenCopy);
    EXPECT_EQ(hand.ToShortString(), "AS,0J");
    // Removing through the copy took out the collection's own object, so the pointer fetched
    // earlier is no longer a member either.
    EXPECT_FALSE(hand.ContainsCard(ten));
}

TEST(CardCollectionTest, MoveCardToIndexKeepsTheCollectionsOwnCard) {
    CardCollection hand = Hand("AS,2S,3S,4S");
    const PlayingCardPtr three = hand[2];
    // The argument only identifies the card. The collection has to put back the object it already
    // held, otherwise other holders of that pointer would lose touch with the card in the hand.
    hand.MoveCardToIndex(three->Copy(), 0);
    EXPECT_EQ(hand.ToShortString(), "3S,AS,2S,4S");
    EXPECT_EQ(hand[0].get(), three.get());

    hand.MoveCardToIndex(hand[1], 1);
    EXPECT_EQ(hand.ToShortString(), "3S,AS,2S,4S") << "moving a card to its own place";
    hand.MoveCardToIndex(hand[0], 3);
    EXPECT_EQ(hand.ToShortString(), "AS,2S,4S,3S") << "the new count is a valid place";
    // Places beyond the end are treated as the end: AS leaves the front of AS,2S,4S,3S and lands
    // behind 3S.
    hand.MoveCardToIndex(hand[0], 99);
    EXPECT_EQ(hand.ToShortString(), "2S,4S,3S,AS");
    hand.MoveCardToIndex(hand[3], -5);
    EXPECT_EQ(hand.ToShortString(), "AS,2S,4S,3S") << "a negative place is the front";
}

TEST(CardCollectionTest, FindCardGoesByFaceAndFindsMappedJokers) {
    CardCollection meld = Hand("6C,0J,8C");
    const PlayingCardPtr joker = meld[1];
    // Copied before the joker is mapped, so this card still reads 0J while the one in the meld
    // reads 7C.
    const PlayingCardPtr unmappedCopy = joker->Copy();
    joker->ApplyWildTransform(Suit::Clubs, 7);

    EXPECT_EQ(meld.FindCard(unmappedCopy).get(), joker.get());
    // The mapped joker prints as a seven of clubs, yet its face is still 0J, so a real 7C finds
    // nothing.
    EXPECT_FALSE(meld.FindCard(std::make_shared<PlayingCard>(7, Suit::Clubs)));
    EXPECT_EQ(meld.FindCard(std::make_shared<PlayingCard>(8, Suit::Clubs)).get(), meld[2].get());
    EXPECT_FALSE(meld.FindCard(nullptr));
}

TEST(CardCollectionTest, DealingAndIndexingAtTheEdges) {
    CardCollection empty;
    // Dealing from or looking into an empty collection gives an empty pointer and does not throw,
    // so callers must test the result.
    EXPECT_FALSE(empty.DealCard());
    EXPECT_FALSE(empty.DealCardAtIndex(0));
    EXPECT_FALSE(empty.GetLastCard());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.ToShortString(), "");

    CardCollection deck = Hand("2D,3D,4D");
    EXPECT_FALSE(deck.GetCardAtIndex(-1));
    EXPECT_FALSE(deck.GetCardAtIndex(3));
    // A deal at an invalid index must leave the deck alone; the next line still finds 4D at the
    // end.
    EXPECT_FALSE(deck.DealCardAtIndex(3));
    EXPECT_EQ(deck.GetLastCard()->ToShortString(), "4D");
    // DealCard takes the last card, so 4D goes first, then index 0 yields 2D and 3D remains.
    EXPECT_EQ(deck.DealCard()->ToShortString(), "4D");
    EXPECT_EQ(deck.DealCardAtIndex(0)->ToShortString(), "2D");
    EXPECT_EQ(deck.ToShortString(), "3D");
}

TEST(CardCollectionTest, AppendsInsertsAndEmpties) {
    CardCollection hand = Hand("AS,KS");
    hand.AppendCardAtIndex(std::make_shared<PlayingCard>("QS"), 1);
    // Index 10 is past the three cards present, so the card is appended.
    hand.AppendCardAtIndex(std::make_shared<PlayingCard>("2S"), 10);
    EXPECT_EQ(hand.ToShortString(), "AS,QS,KS,2S");
    // Source and target are the same object. Only the four cards present at the start may be
    // added; reading on while the collection grows would never finish or would use invalid
    // iterators.
    hand.AppendCardsFromCollection(hand);
    EXPECT_EQ(hand.ToShortString(), "AS,QS,KS,2S,AS,QS,KS,2S") << "appending to itself";
    hand.AppendCardsFromList(hand.Cards());
    EXPECT_EQ(hand.Count(), 16);
    hand.RemoveAllCards();
    EXPECT_EQ(hand.Count(), 0);
}

TEST(CardCollectionTest, SortsByEitherOrderOrACallersComparison) {
    CardCollection hand = Hand("KH,0J,AS,AC,1J,7C(0J),2D");
    // Equal ranks are settled by suit, so the rank 1 cards come as AC, AS, 1J. The mapped joker
    // sorts as a seven.
    hand.Sort(CardSort::RankSuit);
    EXPECT_EQ(hand.ToShortString(), "0J,AC,AS,1J,2D,7C(0J),KH");
    // The suit order is clubs, diamonds, spades, hearts, jokers.
    hand.Sort(CardSort::SuitRank);
    EXPECT_EQ(hand.ToShortString(), "AC,7C(0J),2D,AS,KH,0J,1J");
    // Swapping the arguments reverses the order, which gives the first result read backwards.
    hand.Sort([](const PlayingCardPtr& a, const PlayingCardPtr& b) {
        return PlayingCard::CompareCardsRankSuit(b, a);
    });
    EXPECT_EQ(hand.ToShortString(), "KH,7C(0J),2D,1J,AS,AC,0J");
    // A comparison that is no order at all must not break the collection.
    hand.Sort([](const PlayingCardPtr&, const PlayingCardPtr&) { return -1; });
    // Only the count is checked, because a comparison that always answers "less" defines no
    // expected order.
    EXPECT_EQ(hand.Count(), 7);
}

TEST(CardCollectionStrictParseTest, ReadsListsAndNamesTheBadToken) {
    std::string error;
    // Blanks around a token are accepted here, although PlayingCard::ParseStrict refuses them, so
    // the list parser has to trim each piece first.
    const auto hand = CardCollection::ParseStrict("AS, 10H ,7C(0J)", &error);
    ASSERT_TRUE(hand.has_value()) << error;
    EXPECT_EQ((*hand)->ToShortString(), "AS,10H,7C(0J)");

    // Blank text is an empty list, not an error. An empty piece next to a comma is an error, as
    // the cases below show.
    for (const char* empty : {"", "  "}) {
        const auto none = CardCollection::ParseStrict(empty, &error);
        ASSERT_TRUE(none.has_value());
        EXPECT_EQ((*none)->Count(), 0);
    }

    struct Bad {
        const char* text;
        const char* fragment;
    };
    // Positions count from one. "AS;KH" contains no comma, so the whole text is a single token and
    // is reported as card 1.
    for (const auto& bad :
         {Bad{"AS,ZZ,KH", "card 2: not a card: \"ZZ\""}, Bad{"AS,,KH", "card 2: not a card: \"\""},
          Bad{"AS,", "card 2: not a card: \"\""}, Bad{"AS;KH", "card 1: not a card: \"AS;KH\""},
          Bad{"2C,3C,4X", "card 3: not a card: \"4X\""}}) {
        // Cleared so that a message left by the previous case cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(CardCollection::ParseStrict(bad.text, &error).has_value()) << bad.text;
        EXPECT_NE(error.find(bad.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace CardLibrary
