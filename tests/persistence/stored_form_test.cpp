// The stored JSON form: exact text, type tags that bring back the class that was written, the
// allow-list of tags, and refusal of every kind of bad input.

#include "persistence/stored_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "rules/moves.h"
#include "rules/player.h"
#include "rules/rummy_configuration.h"

namespace {

namespace Stored = Persistence::Stored;

using CardLibrary::CardCollection;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;
using Platform::UniqueId;
using Stored::Dictionary;
using Stored::FromJson;
using Stored::ReadError;
using Stored::ToJson;
using Stored::Value;

// A test-only class pair: a base held by pointer and a derived class that must come back as itself.
struct Shape {
    // The defaulted copy operations keep Shape copyable although it declares its own destructor.
    Shape() = default;
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
    // The virtual destructor makes Shape polymorphic. Without it dynamic_cast from a Shape pointer
    // would not compile and typeid would report Shape even for a Circle, so the tests could not
    // tell which class was read back.
    virtual ~Shape() = default;
    std::string label = "unnamed";
    int32_t sides = 0;
};

// A Circle can hold other shapes, so a tagged object can nest inside another. The radius starts at
// 7 rather than 0, so a test can tell a value left by the constructor from one that was merely
// zeroed.
struct Circle : Shape {
    int64_t radius = 7;
    std::vector<std::shared_ptr<Shape>> inner;
};

// Holds shapes both directly and in a list, which lets one object be reachable by two paths.
struct Drawing {
    std::shared_ptr<Shape> main;
    std::vector<std::shared_ptr<Shape>> shapes;
};

// Kind is pure virtual, so no object of this class can be made even though its tag is registered.
// Being listed is therefore not enough for a tag to be read.
class AbstractThing {
public:
    AbstractThing() = default;
    AbstractThing(const AbstractThing&) = default;
    AbstractThing& operator=(const AbstractThing&) = default;
    virtual ~AbstractThing() = default;
    virtual int Kind() const = 0;
    int32_t count = 0;
};

void RegisterTestClasses() {
    // The registry is shared by the whole process while SetUp runs before each test. A
    // function-local static is initialised once, so the classes are registered on the first call
    // and later calls do nothing.
    static const bool registered = [] {
        auto& registry = Stored::ClassRegistry::Shared();
        registry.Class<Shape>("Tests.Shape, Tests")
            .Member("label", &Shape::label)
            .Member("sides", &Shape::sides);
        // Base<Shape> ties Circle to Shape's members: label and sides are read back for a Circle
        // although only radius and inner are listed here.
        registry.Class<Circle>("Tests.Circle, Tests")
            .Base<Shape>()
            .Member("radius", &Circle::radius)
            .Member("inner", &Circle::inner);
        registry.Class<Drawing>("Tests.Drawing, Tests")
            .Member("main", &Drawing::main)
            .Member("shapes", &Drawing::shapes);
        registry.Class<AbstractThing>("Tests.AbstractThing, Tests")
            .Member("count", &AbstractThing::count);
        return true;
    }();
    (void)registered;
}

class StoredFormTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

TEST_F(StoredFormTest, WritesCompactTaggedJsonWithTheListedMembersOnly) {
    // Enumerations are stored as numbers: PlayerId::Two appears as 1 in the expected text, and
    // PlayerType::Computer also as 1.
    RummyLibrary::Player player(RummyLibrary::PlayerId::Two);
    player.type = RummyLibrary::PlayerType::Computer;
    player.name = "Computer";
    EXPECT_EQ(ToJson(player),
              R"({"$type":"RummyLibrary.Player, RummyLibrary","playerId":1,"type":1,)"
              R"("name":"Computer"})");

    PlayingCard card(7, PlayingCardSuit::Hearts);
    // The two 64-bit halves are written as one run of hex digits with dashes. The first half gives
    // 01234567-89ab-cdef and the second fedc-ba9876543210.
    card.SetUniqueId(UniqueId(0x0123456789abcdefULL, 0xfedcba9876543210ULL));
    // After the transform the card's own rank and suit are the new ones, 9 and Clubs (0). The old
    // 7 of Hearts survives only in data, where rank and suit are kept as the texts "7" and "3".
    card.ApplyWildTransform(PlayingCardSuit::Clubs, 9);
    EXPECT_EQ(ToJson(card),
              R"({"$type":"CardLibrary.PlayingCard, CardLibrary","currentState":1,)"
              R"("uniqueId":"01234567-89ab-cdef-fedc-ba9876543210","type":1,"rank":9,"suit":0,)"
              R"("group":0,"played":false,"data":{"$type":"Stored.Dictionary, Persistence",)"
              R"("previousRank":"7","previousSuit":"3"}})");

    // The keys are given as flags, coins, unlocks but expected as coins, flags, unlocks, so the
    // text does not depend on insertion order. The value 5000000000 does not fit in 32 bits and
    // must still be written in full.
    Dictionary settings{{"flags", Dictionary{{"a", true}}},
                        {"coins", int64_t{5000000000}},
                        {"unlocks", Stored::List{Value("Expert.Id"), Value(-3)}}};
    EXPECT_EQ(ToJson(settings),
              R"({"$type":"Stored.Dictionary, Persistence","coins":5000000000,)"
              R"("flags":{"$type":"Stored.Dictionary, Persistence","a":true},)"
              R"("unlocks":{"$type":"Stored.List, Persistence","$values":["Expert.Id",-3]}})");

    // An empty pointer has no object to take a tag from, so it is written as a bare null.
    std::shared_ptr<Shape> none;
    EXPECT_EQ(ToJson(none), "null");
}

TEST_F(StoredFormTest, ADerivedClassHeldAsItsBaseComesBackAsItself) {
    auto circle = std::make_shared<Circle>();
    circle->label = "wheel";
    circle->sides = 1;
    circle->radius = -12;
    circle->inner.push_back(std::make_shared<Shape>());
    // A null element must keep its place in the list, which the size check of 2 below relies on.
    circle->inner.push_back(nullptr);
    Drawing drawing;
    drawing.main = circle;
    // The same circle is now both main and the second shape, so its content is written twice.
    drawing.shapes = {std::make_shared<Shape>(), circle};

    const auto read = FromJson<Drawing>(ToJson(drawing));
    const auto* main = dynamic_cast<const Circle*>(read.main.get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->label, "wheel");
    EXPECT_EQ(main->sides, 1);
    EXPECT_EQ(main->radius, -12);
    ASSERT_EQ(main->inner.size(), 2u);
    // typeid asks for the exact class. A dynamic_cast to Shape would also succeed for a Circle and
    // prove less.
    EXPECT_EQ(typeid(*main->inner[0]), typeid(Shape));
    EXPECT_EQ(main->inner[1], nullptr);
    ASSERT_EQ(read.shapes.size(), 2u);
    EXPECT_EQ(typeid(*read.shapes[0]), typeid(Shape));
    EXPECT_EQ(typeid(*read.shapes[1]), typeid(Circle));
    // References are not preserved: the circle reachable twice comes back as two objects.
    EXPECT_NE(read.shapes[1], read.main);
    // Comparing the two texts covers every stored member at once without needing equality
    // operators on the test classes. It holds although the shared circle has become two objects,
    // because the text carries no object identity.
    EXPECT_EQ(ToJson(read), ToJson(drawing));
}

TEST_F(StoredFormTest, MovesAndCardsRoundTripAsTheirOwnKinds) {
    auto card = std::make_shared<PlayingCard>(12, PlayingCardSuit::Spades);
    card->SetPlayed(true);
    card->SetGroup(1);
    card->SetCurrentState(CardLibrary::CardState::FaceUp);
    // One card serves as the drawn card, a hand card and the discarded card, so the moves share it
    // before writing.
    auto draw = std::make_shared<RummyLibrary::DrawMove>(RummyLibrary::PlayerId::Two,
                                                         RummyLibrary::DrawType::MeldDiscard, card);
    draw->handCards->AppendCard(card);
    draw->isSplitDiscard = true;
    std::vector<RummyLibrary::MovePtr> moves = {
        draw, std::make_shared<RummyLibrary::DiscardMove>(RummyLibrary::PlayerId::One, card),
        std::make_shared<RummyLibrary::DealerJokerMove>(RummyLibrary::PlayerId::Two,
                                                        RummyLibrary::JokerType::DiscardSplit),
        nullptr};

    const auto read = FromJson<std::vector<RummyLibrary::MovePtr>>(ToJson(moves));
    ASSERT_EQ(read.size(), 4u);
    const auto* readDraw = dynamic_cast<const RummyLibrary::DrawMove*>(read[0].get());
    ASSERT_NE(readDraw, nullptr);
    EXPECT_EQ(readDraw->drawType, RummyLibrary::DrawType::MeldDiscard);
    EXPECT_TRUE(readDraw->isSplitDiscard);
    ASSERT_TRUE(readDraw->card);
    EXPECT_TRUE(readDraw->card->Equals(*card));
    // This compares pointers, while Equals above compares the cards: the reader makes a new object
    // that still counts as the same card.
    EXPECT_NE(readDraw->card, card);
    EXPECT_TRUE(readDraw->card->Played());
    EXPECT_EQ(readDraw->card->Group(), 1);
    EXPECT_EQ(readDraw->card->CurrentState(), CardLibrary::CardState::FaceUp);
    ASSERT_EQ(readDraw->handCards->Count(), 1);
    // The same card reached twice is read back as two objects with equal identities.
    EXPECT_NE(readDraw->handCards->Cards()[0], readDraw->card);
    EXPECT_TRUE(readDraw->handCards->Cards()[0]->Equals(*readDraw->card));
    // Nothing was put in splitCards, and it must come back as an empty collection, not as a null
    // pointer, since it is dereferenced here.
    EXPECT_EQ(readDraw->splitCards->Count(), 0);
    EXPECT_EQ(readDraw->joker, nullptr);
    EXPECT_NE(dynamic_cast<const RummyLibrary::DiscardMove*>(read[1].get()), nullptr);
    const auto* joker = dynamic_cast<const RummyLibrary::DealerJokerMove*>(read[2].get());
    ASSERT_NE(joker, nullptr);
    EXPECT_EQ(joker->jokerType, RummyLibrary::JokerType::DiscardSplit);
    EXPECT_EQ(read[3], nullptr);
    EXPECT_EQ(ToJson(read), ToJson(moves));
}

TEST_F(StoredFormTest, MissingMembersKeepConstructorValuesAndUnknownOnesAreSkipped) {
    // The skipped member holds a fraction and a null, which free-form values refuse, so skipping
    // must parse any JSON without turning it into a Value. Only sides is given; label and radius
    // show the constructor's values.
    const auto read = FromJson<std::shared_ptr<Shape>>(
        R"({"$type":"Tests.Circle, Tests","extra":{"nested":[1,2.5e3,null,"x"]},"sides":4})");
    const auto* circle = dynamic_cast<const Circle*>(read.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->sides, 4);
    EXPECT_EQ(circle->label, "unnamed");
    EXPECT_EQ(circle->radius, 7);
}

TEST_F(StoredFormTest, DictionariesComeBackWithTheirKindsAndNesting) {
    Dictionary state;
    state.DictionaryEntry("statistics").Set("StatisticType.Experience", "120");
    // DictionaryEntry returns a reference into state, so entries added through cache become part
    // of state itself.
    Dictionary& cache = state.DictionaryEntry("playfab");
    cache.DictionaryEntry("Currencies").Set("CO", int32_t{-30});
    cache.ListEntry("Unlocks").push_back(Value("Theme2.Id"));
    // Covers a two-byte UTF-8 character, a quote, a newline, a tab, a backslash and a control
    // character, which all have to survive escaping and reading.
    state.Set("text", "caf\xC3\xA9 \"quoted\"\n\t\\ \x01");
    state.Set("yes", true);

    const auto read = FromJson<Dictionary>(ToJson(state));
    EXPECT_EQ(read, state);
    const Dictionary* readCache = read.Find("playfab")->AsDictionary();
    ASSERT_NE(readCache, nullptr);
    EXPECT_EQ(readCache->Find("Currencies")->AsDictionary()->Find("CO")->AsInteger(), -30);
    ASSERT_NE(readCache->Find("Unlocks")->AsList(), nullptr);
    EXPECT_EQ(*readCache->Find("Unlocks")->AsList()->at(0).AsText(), "Theme2.Id");
}

TEST_F(StoredFormTest, TextThatIsNotWellFormedUtf8IsWrittenReadably) {
    // The byte FF can never occur in UTF-8, and C3 starts a two-byte character that z cannot
    // finish. Each becomes the replacement character EF BF BD while z is kept, so the original
    // bytes cannot be recovered by reading.
    const std::string written = ToJson(std::string("a\xFF\xC3z"));
    EXPECT_EQ(written, "\"a\xEF\xBF\xBD\xEF\xBF\xBDz\"");
    EXPECT_EQ(FromJson<std::string>(written), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // The escapes d83d and de00 are a surrogate pair that joins into the single code point 1F600,
    // which is four bytes in UTF-8.
    EXPECT_EQ(FromJson<std::string>(R"("\u00e9\ud83d\ude00\/")"), "\xC3\xA9\xF0\x9F\x98\x80/");
}

TEST_F(StoredFormTest, OnlyTheWritersOwnTagsAreAccepted) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"foreign tag", R"({"$type":"System.Diagnostics.Process, System","sides":1})"},
        {"registered class that is not a Shape",
         R"({"$type":"RummyLibrary.Player, RummyLibrary","name":"x"})"},
        {"abstract class", R"({"$type":"Tests.AbstractThing, Tests","count":1})"},
        {"tag text differing only in case", R"({"$type":"tests.circle, Tests"})"},
        {"tag not first", R"({"sides":1,"$type":"Tests.Shape, Tests"})"},
        {"missing tag", R"({"sides":1})"},
        {"tag of another kind", R"({"$type":7})"},
        {"untagged array", R"([1,2])"},
    };
    // Every text is read as a pointer to Shape, and the case name is printed when one is accepted.
    for (const Case& c : cases) {
        EXPECT_THROW(FromJson<std::shared_ptr<Shape>>(c.text), ReadError) << c.name;
    }
    // Accepting a derived tag works only towards the base: a plain Shape cannot stand in for a
    // Circle.
    EXPECT_THROW(FromJson<Circle>(R"({"$type":"Tests.Shape, Tests"})"), ReadError);
    // Here the tag matches the requested type exactly, so the refusal comes from the class being
    // abstract and not from a mismatch.
    EXPECT_THROW(
        FromJson<std::shared_ptr<AbstractThing>>(R"({"$type":"Tests.AbstractThing, Tests"})"),
        ReadError);
    // A free-form Value takes no class tag, even a registered one, and the dictionary and list
    // tags below cannot replace each other.
    EXPECT_THROW(FromJson<Value>(R"({"$type":"Tests.Shape, Tests"})"), ReadError);
    EXPECT_THROW(FromJson<Dictionary>(R"({"$type":"Stored.List, Persistence","$values":[]})"),
                 ReadError);
    EXPECT_THROW(FromJson<Stored::List>(R"({"$type":"Stored.Dictionary, Persistence"})"),
                 ReadError);
}

TEST_F(StoredFormTest, BadInputIsAReadError) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The prefix is left open after a valid tag, so each case that uses it appends its own ending
    // and fails for that ending alone. For example, rank 2147483648 is one more than a signed
    // 32-bit integer holds, and ue000 lies just past the last low surrogate, dfff.
    const std::string card = R"({"$type":"CardLibrary.PlayingCard, CardLibrary",)";
    const std::vector<Case> cases = {
        {"empty text", ""},
        {"not JSON", "localSavedGame"},
        {"truncated", card + R"("rank":7)"},
        {"trailing text", card + R"("rank":7} x)"},
        {"trailing comma", card + R"("rank":7,})"},
        {"enumeration number that names no member", card + R"("suit":9})"},
        {"integer too large for its field", card + R"("rank":2147483648})"},
        {"fraction", card + R"("rank":7.5})"},
        {"leading zero", card + R"("rank":07})"},
        {"boolean of the wrong kind", card + R"("played":"false"})"},
        {"malformed unique id", card + R"("uniqueId":"0123456789abcdef0123456789abcdef"})"},
        {"unique id with a bad digit",
         card + R"("uniqueId":"01234567-89ab-cdef-fedc-ba987654321g"})"},
        {"data entry of the wrong kind",
         card + R"("data":{"$type":"Stored.Dictionary, Persistence","a":1}})"},
        {"string with a raw control character",
         card + "\"data\":{\"$type\":\"Stored.Dictionary, Persistence\",\"a\":\"\x01\"}}"},
        {"malformed UTF-8",
         card + "\"data\":{\"$type\":\"Stored.Dictionary, Persistence\",\"a\":\"\xC3(\"}}"},
        {"lone surrogate",
         card + R"("data":{"$type":"Stored.Dictionary, Persistence","a":"\udc00"}})"},
        {"high surrogate before an escape that is no low surrogate",
         card + R"("data":{"$type":"Stored.Dictionary, Persistence","a":"\ud800\ue000"}})"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(FromJson<PlayingCardPtr>(c.text), ReadError) << c.name;
    }
}

TEST_F(StoredFormTest, FreeFormValuesRefuseWhatTheWriterNeverWrites) {
    const std::string tag = R"({"$type":"Stored.Dictionary, Persistence",)";
    // In order: null, a fraction, an untagged array, an untagged object, an integer beyond 64
    // bits, and a list tag without its $values.
    for (const std::string& text : {tag + R"("a":null})", tag + R"("a":1.5})", tag + R"("a":[1]})",
                                    tag + R"("a":{}})", tag + R"("a":99999999999999999999})",
                                    tag + R"("a":{"$type":"Stored.List, Persistence"}})"}) {
        EXPECT_THROW(FromJson<Dictionary>(text), ReadError) << text;
    }
}

TEST_F(StoredFormTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += R"({"$type":"Stored.Dictionary, Persistence","a":)";
    }
    EXPECT_THROW(FromJson<Dictionary>(deep), ReadError);
    // An unknown member is discarded, yet its nesting must be limited too, since skipping also has
    // to walk through the brackets.
    std::string skipped = R"({"$type":"Tests.Shape, Tests","unknown":)" + std::string(100000, '[');
    EXPECT_THROW(FromJson<std::shared_ptr<Shape>>(skipped), ReadError);
    // The limit's edge: the object and 63 arrays within it are read, one more array is refused.
    const auto nested = [](size_t arrays) {
        // The brackets are balanced, so the text is well formed at any count and depth is the only
        // reason left to refuse it. With 63 arrays the object makes 64 levels; with 64 arrays it
        // makes 65.
        return R"({"$type":"Tests.Shape, Tests","unknown":)" + std::string(arrays, '[') +
               std::string(arrays, ']') + "}";
    };
    EXPECT_NO_THROW(FromJson<std::shared_ptr<Shape>>(nested(63)));
    EXPECT_THROW(FromJson<std::shared_ptr<Shape>>(nested(64)), ReadError);
}

}  // namespace
