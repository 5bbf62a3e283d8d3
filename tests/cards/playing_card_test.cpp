/*
 * Covers a single playing card: its short text, identity, wild transforms, stored data, ordering
 * and strict parsing. A card has a current rank and suit, and, once mapped to another card, an
 * earlier face kept as previousRank and previousSuit in its data. Printing, FaceRank, IsSameCard
 * and RevertWildTransform draw on that earlier face, while the comparison functions use the
 * current one. Equals ignores both and goes by unique id and class, so a copy equals its source
 * even after its face changes.
 */
#include "cards/playing_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/random.h"

namespace CardLibrary {
namespace {

using Suit = PlayingCardSuit;

// One text and what it must parse to. rank and suit are what the card currently stands for;
// faceRank and faceSuit are the card underneath. They differ only for mapped cards: 7C(0J) has
// rank 7 and clubs over face 0 and jokers.
struct ShortFormCase {
    const char* text;
    int32_t rank;
    Suit suit;
    CardType type;
    int32_t faceRank;
    Suit faceSuit;
};

// The texts are also the expected output, so each row must be written exactly as the card prints
// it. For jokers the rank is the joker's number.
const ShortFormCase kShortForms[] = {
    {"AS", 1, Suit::Spades, CardType::Regular, 1, Suit::Spades},
    {"10H", 10, Suit::Hearts, CardType::Regular, 10, Suit::Hearts},
    {"2C", 2, Suit::Clubs, CardType::Regular, 2, Suit::Clubs},
    {"9D", 9, Suit::Diamonds, CardType::Regular, 9, Suit::Diamonds},
    {"JS", 11, Suit::Spades, CardType::Regular, 11, Suit::Spades},
    {"QH", 12, Suit::Hearts, CardType::Regular, 12, Suit::Hearts},
    {"KC", 13, Suit::Clubs, CardType::Regular, 13, Suit::Clubs},
    {"0J", 0, Suit::Jokers, CardType::Regular, 0, Suit::Jokers},
    {"1J", 1, Suit::Jokers, CardType::Regular, 1, Suit::Jokers},
    {"3J", 3, Suit::Jokers, CardType::Regular, 3, Suit::Jokers},
    {"7C(0J)", 7, Suit::Clubs, CardType::Wild, 0, Suit::Jokers},
    {"10H(1J)", 10, Suit::Hearts, CardType::Wild, 1, Suit::Jokers},
    {"KS(3J)", 13, Suit::Spades, CardType::Wild, 3, Suit::Jokers},
    {"AD(2J)", 1, Suit::Diamonds, CardType::Wild, 2, Suit::Jokers},
};

TEST(PlayingCardShortFormTest, ParsesAndPrintsBackEveryKindOfCard) {
    for (const auto& c : kShortForms) {
        const PlayingCard card(c.text);
        EXPECT_EQ(card.Rank(), c.rank) << c.text;
        EXPECT_EQ(card.Suit(), c.suit) << c.text;
        EXPECT_EQ(card.Type(), c.type) << c.text;
        EXPECT_EQ(card.FaceRank(), c.faceRank) << c.text;
        EXPECT_EQ(card.FaceSuit(), c.faceSuit) << c.text;
        EXPECT_EQ(card.ToShortString(), c.text);
        EXPECT_EQ(card.Group(), 0);
        EXPECT_FALSE(card.Played());
        EXPECT_EQ(card.CurrentState(), CardState::FaceDown);
    }
}

TEST(PlayingCardShortFormTest, WildCardKeepsItsJokerFaceInData) {
    const PlayingCard wild("7C(0J)");
    // Both values are stored as text, and "4" is the number of the Jokers suit. The parentheses
    // around the map keep the commas inside its braces from splitting the macro's arguments.
    EXPECT_EQ(wild.Data(), (PlayingCard::DataMap{{"previousRank", "0"}, {"previousSuit", "4"}}));
    EXPECT_TRUE(PlayingCard("7C").Data().empty());
}

TEST(PlayingCardShortFormTest, CommittedWildCardPrintsOnlyItsMappedFace) {
    PlayingCard wild("7C(0J)");
    // Committing hides the joker in the printed text but does not discard it, since undoing the
    // commit brings back 7C(0J).
    wild.CommitWildTransform();
    EXPECT_EQ(wild.ToShortString(), "7C");
    wild.UndoWildTransformCommit();
    EXPECT_EQ(wild.ToShortString(), "7C(0J)");
}

TEST(PlayingCardShortFormTest, LenientParserKeepsWhatItDoesNotUnderstandAndNeverFails) {
    // An unreadable rank becomes 0 and an unreadable suit becomes clubs, while the readable half
    // is kept.
    const PlayingCard unknownRank("XS");
    EXPECT_EQ(unknownRank.Rank(), 0);
    EXPECT_EQ(unknownRank.Suit(), Suit::Spades);
    const PlayingCard unknownSuit("5X");
    EXPECT_EQ(unknownSuit.Rank(), 5);
    EXPECT_EQ(unknownSuit.Suit(), Suit::Clubs);
    // Truncated and empty texts are read as far as they go.
    for (const char* text : {"", "7", "7C(", "7C(0", "7C(((", "(", "10"}) {
        // The point is that construction neither throws nor runs past the end. The resulting faces
        // are not checked, only that something is printed.
        const PlayingCard card(text);
        EXPECT_FALSE(card.ToShortString().empty()) << text;
    }
    // The closing parenthesis is not needed for the card to count as wild.
    EXPECT_EQ(PlayingCard("7C(0").Type(), CardType::Wild);
}

TEST(PlayingCardShortFormTest, PrintingAWildCardDrawsNothingFromTheSharedGenerator) {
    const PlayingCard wild("7C(0J)");
    Platform::Random::SeedShared(99);
    // The first number after seeding is remembered and the generator is seeded again with the same
    // value. If printing drew a number, the last line would see the second of the sequence and not
    // the first.
    const uint64_t expected = Platform::Random::Shared().NextU64();
    Platform::Random::SeedShared(99);
    EXPECT_EQ(wild.ToShortString(), "7C(0J)");
    EXPECT_EQ(Platform::Random::Shared().NextU64(), expected);
}

TEST(PlayingCardIdentityTest, CopiesAreEqualByIdentityAndIndependent) {
    PlayingCard original("7C(0J)");
    // These fields get values other than their defaults, so a copy that left them out would be
    // noticed.
    original.SetGroup(2);
    original.SetPlayed(true);
    original.SetCurrentState(CardState::FaceUp);
    const PlayingCardPtr copy = original.Copy();

    EXPECT_TRUE(copy->Equals(original));
    EXPECT_TRUE(original.Equals(*copy));
    // Hash containers need equal cards to have equal hashes.
    EXPECT_EQ(copy->GetHashCode(), original.GetHashCode());
    EXPECT_EQ(copy->ToString(), original.ToString());
    EXPECT_EQ(copy->CurrentState(), CardState::FaceUp);
    EXPECT_EQ(copy->Data(), original.Data());

    // Reverting clears the data of the copy and changes its face. The original must keep rank 7,
    // its Wild type and both entries, which shows that the two share no data.
    copy->RevertWildTransform();
    copy->SetRank(5);
    EXPECT_EQ(original.Rank(), 7);
    EXPECT_EQ(original.Type(), CardType::Wild);
    EXPECT_EQ(original.Data().size(), 2u);
    EXPECT_TRUE(copy->Equals(original)) << "identity does not depend on the face";
}

TEST(PlayingCardIdentityTest, DistinctCardsDifferEvenWithTheSameFace) {
    const PlayingCard a(7, Suit::Clubs);
    const PlayingCard b(7, Suit::Clubs);
    // Each constructed card gets an identity of its own, so two sevens of clubs are unequal
    // although their faces match.
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.IsSameCard(b));
    // An empty pointer is a valid argument and is simply unequal.
    EXPECT_FALSE(a.Equals(PlayingCardPtr()));

    const PlayingCard wild("7C(0J)");
    // The result is a separate Regular card with the face below the mapping and a new identity. A
    // card that was never mapped yields an empty pointer.
    const PlayingCardPtr previous = wild.PreviousState();
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->ToShortString(), "0J");
    EXPECT_EQ(previous->Type(), CardType::Regular);
    EXPECT_FALSE(previous->Equals(wild));
    EXPECT_FALSE(PlayingCard("0J").PreviousState());
}

// Same identity, other class: not equal.
class MarkedCard : public PlayingCard {
public:
    using PlayingCard::PlayingCard;
};

TEST(PlayingCardIdentityTest, EqualsRequiresExactlyAPlayingCard) {
    const PlayingCard card(4, Suit::Hearts);
    MarkedCard marked(4, Suit::Hearts);
    // With the id made the same, the class is the only remaining difference. The plain Card below
    // checks the same rule in the other direction of the hierarchy.
    marked.SetUniqueId(card.UniqueId());
    EXPECT_FALSE(card.Equals(marked));
    const Card base(card.UniqueId());
    EXPECT_FALSE(card.Equals(base));
}

TEST(PlayingCardIdentityTest, IsSameCardComparesTheUnmappedFace) {
    const PlayingCard joker("0J");
    PlayingCardPtr mapped = joker.Copy();
    // The card now reads 7C but is still joker 0 underneath. It therefore matches 0J and not a
    // real 7C, whichever of the two cards is asked.
    mapped->ApplyWildTransform(Suit::Clubs, 7);
    const PlayingCard realSeven(7, Suit::Clubs);

    EXPECT_TRUE(mapped->IsSameCard(joker));
    EXPECT_TRUE(joker.IsSameCard(*mapped));
    EXPECT_FALSE(mapped->IsSameCard(realSeven));
    EXPECT_FALSE(realSeven.IsSameCard(*mapped));
    mapped->CommitWildTransform();
    EXPECT_TRUE(mapped->IsSameCard(joker)) << "a committed card keeps its face identity";
    // The joker's number is part of its face, so joker 1 and joker 0 are different cards.
    EXPECT_FALSE(PlayingCard("1J").IsSameCard(joker));
}

TEST(PlayingCardIdentityTest, IdContainersFindCopies) {
    const auto card = std::make_shared<PlayingCard>(3, Suit::Spades);
    // The container hashes and compares by identity. A copy finds the stored entry, while a new
    // three of spades does not.
    CardIdSet set{card};
    EXPECT_TRUE(set.contains(card->Copy()));
    EXPECT_FALSE(set.contains(std::make_shared<PlayingCard>(3, Suit::Spades)));
    CardIdMap<int> map;
    map[card] = 1;
    // The copy addresses the same key, so this overwrites the value 1 instead of adding a second
    // entry.
    map[card->Copy()] = 2;
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(card), 2);
}

// Applying a mapping leads from Regular to Wild, and committing leads from Wild to Commited.
// Reverting works only from Wild, so a committed card has to undo its commit before it can become
// the joker again.
TEST(PlayingCardWildTransformTest, FollowsItsStateMachine) {
    PlayingCard joker("1J");
    EXPECT_TRUE(joker.IsWildCard()) << "a joker is wild even while Regular";

    joker.ApplyWildTransform(Suit::Hearts, 10);
    EXPECT_EQ(joker.Type(), CardType::Wild);
    EXPECT_EQ(joker.ToShortString(), "10H(1J)");

    joker.CommitWildTransform();
    EXPECT_EQ(joker.Type(), CardType::Commited);
    joker.RevertWildTransform();
    EXPECT_EQ(joker.Type(), CardType::Commited) << "a committed card is not reverted";
    EXPECT_EQ(joker.Rank(), 10);
    EXPECT_TRUE(joker.IsWildCard());

    // The order matters: the undo brings the card back to Wild, and only then does the revert
    // restore 1J and remove the stored entries.
    joker.UndoWildTransformCommit();
    joker.RevertWildTransform();
    EXPECT_EQ(joker.Type(), CardType::Regular);
    EXPECT_EQ(joker.Rank(), 1);
    EXPECT_EQ(joker.Suit(), Suit::Jokers);
    EXPECT_TRUE(joker.Data().empty());

    PlayingCard regular(5, Suit::Diamonds);
    // On a card that was never mapped all three calls must do nothing.
    regular.CommitWildTransform();
    regular.UndoWildTransformCommit();
    regular.RevertWildTransform();
    EXPECT_EQ(regular.Type(), CardType::Regular);
    EXPECT_FALSE(regular.IsWildCard());
    regular.ApplyWildTransform(Suit::Spades, 6);
    EXPECT_TRUE(regular.IsWildCard()) << "any card standing for another is wild";
}

TEST(PlayingCardWildTransformTest, ApplyingTwiceRecordsTheMappedFaceAsPrevious) {
    PlayingCard joker("0J");
    joker.ApplyWildTransform(Suit::Clubs, 7);
    // Only one earlier face is kept. This call stores 7C over the recorded 0J, so the revert goes
    // back to 7C and the joker is no longer reachable.
    joker.ApplyWildTransform(Suit::Clubs, 8);
    joker.RevertWildTransform();
    EXPECT_EQ(joker.ToShortString(), "7C");
}

// The data as the stored form reads it back: the wild state comes first, then the dictionary.
PlayingCard StoredWildCard(const PlayingCard::DataMap& data) {
    // The card's own face is fixed at 7C, which is what the tests below see whenever an entry is
    // missing or cannot be read.
    PlayingCard card(7, Suit::Clubs);
    card.SetType(CardType::Wild);
    card.SetData(data);
    return card;
}

TEST(PlayingCardDataTest, StoredPreviousFaceIsReadAndGivenBackAsItWas) {
    const PlayingCard::DataMap stored{{"previousRank", "1"}, {"previousSuit", "4"}};
    PlayingCard card = StoredWildCard(stored);
    // The entries must come back exactly as they were set, and the card must also act on them: it
    // prints joker 1 and matches it.
    EXPECT_EQ(card.Data(), stored);
    EXPECT_EQ(card.ToShortString(), "7C(1J)");
    EXPECT_TRUE(card.IsSameCard(PlayingCard("1J")));
    EXPECT_EQ(card.Copy()->Data(), stored);
    card.RevertWildTransform();
    EXPECT_EQ(card.ToShortString(), "1J");
    EXPECT_TRUE(card.Data().empty());
}

TEST(PlayingCardDataTest, OtherKeysSurviveEveryTransform) {
    PlayingCard card = StoredWildCard(
        {{"note", "kept"}, {"previousRank", "0"}, {"previousSuit", "4"}, {"zone", ""}});
    // Taken before the revert, so it shows whether later changes to the card reach the copy's
    // data.
    const PlayingCardPtr copy = card.Copy();
    // Only the two entries of the earlier face are removed. The other keys stay, including one
    // whose value is empty.
    card.RevertWildTransform();
    EXPECT_EQ(card.Data(), (PlayingCard::DataMap{{"note", "kept"}, {"zone", ""}}));
    // After the revert the card is 0J again, so mapping it to 9H records rank 0 and suit 4 once
    // more beside the kept keys.
    card.ApplyWildTransform(Suit::Hearts, 9);
    EXPECT_EQ(card.Data(),
              (PlayingCard::DataMap{
                  {"note", "kept"}, {"previousRank", "0"}, {"previousSuit", "4"}, {"zone", ""}}));
    EXPECT_EQ(copy->Data(), card.Data()) << "the copy kept its own entries";
    EXPECT_EQ(copy->ToShortString(), "7C(0J)");
}

TEST(PlayingCardDataTest, TextThatIsNotPlainDecimalIsKeptAndReadAsBefore) {
    struct Case {
        const char* rankText;
        int32_t faceRank;  // what the card reads from it; its own rank, 7, when nothing
    };
    // A rank is read only when the whole text is a decimal number that fits, with no plus sign or
    // blanks. 99999999999 exceeds 32 bits, so it falls back to the card's own 7 like "abc" does.
    const Case cases[] = {
        {"abc", 7},         {"", 7},    {"+3", 7}, {" 3", 7}, {"3 ", 7},
        {"99999999999", 7}, {"03", 3},  // leading zeros are read, and written back as they were
        {"-0", 0},          {"-2", -2},
    };
    for (const auto& c : cases) {
        // The suit text is unreadable in every case, so the face suit must fall back to the card's
        // own clubs.
        const PlayingCard::DataMap stored{{"previousRank", c.rankText}, {"previousSuit", "x"}};
        PlayingCard card = StoredWildCard(stored);
        EXPECT_EQ(card.Data(), stored) << c.rankText;
        EXPECT_EQ(card.FaceRank(), c.faceRank) << c.rankText;
        EXPECT_EQ(card.FaceSuit(), Suit::Clubs) << c.rankText;

        // What gets recorded is the current face, 7 and clubs as suit 0, not the face that was
        // read from the stored text.
        card.ApplyWildTransform(Suit::Spades, 4);
        EXPECT_EQ(card.Data(), (PlayingCard::DataMap{{"previousRank", "7"}, {"previousSuit", "0"}}))
            << "a new transform replaces both entries";
        // Built again because the transform above replaced the stored entries.
        card = StoredWildCard(stored);
        // The revert uses the face as it was read: "03" gives rank 3, while "abc" leaves the rank
        // at 7.
        card.RevertWildTransform();
        EXPECT_TRUE(card.Data().empty()) << c.rankText;
        EXPECT_EQ(card.Rank(), c.faceRank) << c.rankText;
    }
}

TEST(PlayingCardDataTest, OneKeyAloneIsKeptAlone) {
    const PlayingCard::DataMap stored{{"previousSuit", "3"}};
    const PlayingCard card = StoredWildCard(stored);
    EXPECT_EQ(card.Data(), stored);
    // The entries are read independently. The missing rank falls back to the card's own 7, while
    // suit 3 is read as hearts.
    EXPECT_EQ(card.FaceRank(), 7);
    EXPECT_EQ(card.FaceSuit(), Suit::Hearts);
    // A Regular card ignores the entries but keeps them.
    PlayingCard regular(5, Suit::Diamonds);
    regular.SetData({{"previousRank", "9"}});
    EXPECT_EQ(regular.FaceRank(), 5);
    EXPECT_EQ(regular.Data(), (PlayingCard::DataMap{{"previousRank", "9"}}));
}

// A mapping record whose rank and suit are plain data members.
struct FieldMapping {
    int32_t rank;
    PlayingCardSuit suit;
};

// The same information offered through member functions. ApplyWildTransform has to accept both
// shapes.
struct PropertyMapping {
    int32_t Rank() const { return 12; }
    PlayingCardSuit Suit() const { return PlayingCardSuit::Diamonds; }
};

TEST(PlayingCardWildTransformTest, AppliesAMappingRecord) {
    PlayingCard joker("0J");
    joker.ApplyWildTransform(FieldMapping{4, Suit::Spades});
    EXPECT_EQ(joker.ToShortString(), "4S(0J)");
    // Without this revert the next mapping would record 4S as the earlier face in place of 0J.
    joker.RevertWildTransform();
    joker.ApplyWildTransform(PropertyMapping{});
    EXPECT_EQ(joker.ToShortString(), "QD(0J)");
}

TEST(PlayingCardCompareTest, OrdersByCurrentRankAndSuit) {
    // The comparison functions take shared pointers, so the texts are turned into shared cards.
    const auto card = [](const char* text) { return std::make_shared<PlayingCard>(text); };
    struct Case {
        const char* a;
        const char* b;
        int rankSuit;
        int suitRank;
    };
    // For KH against AS, 13 is above 1 and hearts come after spades, so both orders give 1. For 2S
    // against 3C the rank decides -1 in the first order, and spades after clubs decide 1 in the
    // second.
    const Case cases[] = {
        {"0J", "AC", -1, 1},   // joker 0 before the aces by rank, after everything by suit
        {"AH", "1J", -1, -1},  // joker 1 ties with the aces and follows them by suit
        {"AC", "AH", -1, -1}, {"KH", "AS", 1, 1},     {"5D", "5D", 0, 0},
        {"2S", "3C", -1, 1},  {"8C(0J)", "7C", 1, 1},  // a wild card compares by its mapped face
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayingCard::CompareCardsRankSuit(card(c.a), card(c.b)), c.rankSuit)
            << c.a << " " << c.b;
        // Swapping the arguments must flip the sign, and a tie must stay 0.
        EXPECT_EQ(PlayingCard::CompareCardsRankSuit(card(c.b), card(c.a)), -c.rankSuit);
        EXPECT_EQ(PlayingCard::CompareCardsSuitRank(card(c.a), card(c.b)), c.suitRank)
            << c.a << " " << c.b;
    }
    // The result is only the sign: 3 against 9 gives -1, not the difference of -6.
    EXPECT_EQ(PlayingCard::CompareRank(3, 9), -1);
    EXPECT_EQ(PlayingCard::CompareSuit(Suit::Jokers, Suit::Hearts), 1);
}

TEST(PlayingCardTextTest, ToStringNamesTheSuit) {
    PlayingCard card(7, Suit::Clubs);
    // The flag is printed with a capital letter, False or True, so the usual lower-case stream
    // output would not match.
    EXPECT_EQ(card.ToString(), "[PlayingCard: Rank=7, Suit=Clubs, Group=0, Played=False]");
    card.SetGroup(2);
    card.SetPlayed(true);
    card.SetSuit(Suit::Jokers);
    EXPECT_EQ(card.ToString(), "[PlayingCard: Rank=7, Suit=Jokers, Group=2, Played=True]");
}

TEST(PlayingCardStrictParseTest, AcceptsEveryCardOfTheShortForm) {
    // Joker numbers up to 4 are accepted, both alone and as the card under a mapping.
    for (const char* text : {"AS", "2C", "9D", "10H", "JC", "QD", "KS", "0J", "3J", "4J", "7C(0J)",
                             "10H(1J)", "KD(4J)"}) {
        std::string error;
        const auto card = PlayingCard::ParseStrict(text, &error);
        ASSERT_TRUE(card.has_value()) << text << ": " << error;
        EXPECT_EQ((*card)->ToShortString(), text);
        EXPECT_EQ((*card)->Type(), std::string(text).find('(') == std::string::npos
                                       ? CardType::Regular
                                       : CardType::Wild);
        // On success the error text must remain untouched, which here means empty.
        EXPECT_TRUE(error.empty());
    }
    // The error pointer is optional; a null pointer only means that no message is wanted.
    const auto wild = PlayingCard::ParseStrict("7C(0J)", nullptr);
    ASSERT_TRUE(wild.has_value());
    EXPECT_TRUE((*wild)->IsSameCard(PlayingCard("0J")));
}

TEST(PlayingCardStrictParseTest, RejectsAnythingElseNamingTheToken) {
    // The list includes wrong case, ranks out of range, blanks, signs, leading zeros, text after a
    // complete card and unbalanced or nested parentheses. A mapping must place an ordinary card
    // over a joker, so 7C(AS) and 0J(1J) are refused as well.
    for (const char* text :
         {"",        "A",          "S",      "1S",         "11H",   "0S",    "AX",
          "as",      "10h",        "5J",     "10J",        "JJ",    "AJ",    " AS",
          "AS ",     "10HH",       "7C(AS)", "0J(1J)",     "7C(0J", "7C0J)", "7C()",
          "7C(0J)x", "7C(0J)(1J)", "(0J)",   "7C(7C(0J))", "+1H",   "01H"}) {
        std::string error;
        EXPECT_FALSE(PlayingCard::ParseStrict(text, &error).has_value()) << text;
        // The token is searched together with its quotes, so even empty input must show up in the
        // message as a pair of quotes.
        EXPECT_NE(error.find("\"" + std::string(text) + "\""), std::string::npos) << error;
    }
    EXPECT_FALSE(PlayingCard::ParseStrict("ZZ", nullptr).has_value());
}

TEST(PlayingCardStrictParseTest, EscapesControlBytesInTheError) {
    std::string error;
    // The hex escape ends at the bracket, since that is no hex digit. The text is therefore A, the
    // escape byte, then [2J.
    EXPECT_FALSE(PlayingCard::ParseStrict("A\x1b[2J", &error).has_value());
    // The byte must appear as the four visible characters \x1B. The next check makes sure that the
    // raw byte is absent, so printing the message cannot send a control sequence to a terminal.
    EXPECT_NE(error.find("\"A\\x1B[2J\""), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace CardLibrary
