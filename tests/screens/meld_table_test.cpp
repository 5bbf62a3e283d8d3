/*
 * Exercises the table of melds on live elements and a stepped clock. A test makes a meld, gets
 * views of its cards lying in the hand and passes both to meldTable, which puts a meld view into
 * its slot and takes the cards in, at once or after a timed flight. Melds already there move and
 * shrink when a new one changes the layout. The checks then compare world rectangles, badges,
 * highlights and lookups by point or id. Animations advance while host runs, so some tests stop it
 * midway to look at cards in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "card_scene_fixture.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/key_value_store.h"
#include "rules/moves.h"
#include "rules/rummy_meld.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/table_parts.h"

namespace {

using Platform::Element;
using Platform::Rect;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameSpeed;
using RummyLibrary::MeldType;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;
using Table::CardController;
using Table::CardFactory;
using Table::MeldTableView;
using Table::MeldView;

// Off the origin, so local and world coordinates differ: a meld at local x 0 is centred at world x
// 430.
constexpr Vec3 kTablePosition{430, -110, 0};
constexpr Vec2 kTableSize{980, 260};
// Well below the table, whose lower edge is at -110 - 260 / 2 = -240, so a card brought from here
// has a real way to fly.
constexpr Vec3 kHand{0, -400, 0};

// The rectangle an element covers on the canvas.
Rect WorldRect(const Element& element) {
    return element.WorldTransform().Project2D().BoundsOf(element.Size());
}

bool Inside(const Rect& inner, const Rect& outer) {
    // Touching edges count as inside; the slack absorbs float rounding from the transforms.
    constexpr float kSlack = 1e-2f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Rectangles that merely share an edge meet in an area of zero width or height, which does not
    // count as overlap.
    const Rect both = Rect::Intersection(a, b);
    return both.width > 0 && both.height > 0;
}

std::string Faces(const MeldView& view) {
    std::string faces;
    for (CardController* card : view.cardFan->Cards()) {
        faces += (faces.empty() ? "" : ",") + card->Card()->ToShortString();
    }
    return faces;
}

class MeldTableTest : public CardSceneTest {
protected:
    // The shared store is replaced before the speed is set, so each test begins at Normal speed
    // with a store of its own. The initializer of meldTable has already run by now, since members
    // are initialized before the constructor's body.
    MeldTableTest() {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::SettingsAccessLayer::UpdateGameSpeed(GameSpeed::Normal);
    }

    // A meld of new cards ("9H,7H,8H") in the given order, face up, laid by `seat`.
    static RummyMeldPtr MeldOf(std::string_view cards, PlayerId seat = PlayerId::One,
                               MeldType type = MeldType::Unknown) {
        auto meld = std::make_shared<RummyMeld>(type);
        meld->SetPlayer(seat);
        for (const auto& card : CardLibrary::CardCollection(cards)) {
            card->SetGroup(static_cast<int32_t>(seat) + 1);
            card->SetCurrentState(CardLibrary::CardState::FaceUp);
            meld->AppendCard(card);
        }
        return meld;
    }

    // Views of the meld's cards, waiting in the user's hand.
    std::vector<CardController*> HandViews(const RummyMeld& meld) {
        std::vector<CardController*> views;
        for (const auto& card : meld) {
            // The view becomes a child of table, not of the meld table, and changes parent when a
            // meld takes it in. The tests use that parent to tell a joined card from one still on
            // its way.
            CardController* view = CardFactory::controllerForCard(card, table);
            view->GetElement().SetLocalPosition(kHand);
            views.push_back(view);
        }
        return views;
    }

    // Gives the table a display copy, so sorting the cards for show leaves the caller's meld as it
    // was. The new view is the last in MeldViews, and the returned reference is valid until
    // ClearAllCards destroys it.
    MeldView& Lay(const RummyMeld& meld, bool animated = false) {
        meldTable.AddMeld(Table::DisplayCopy(meld), HandViews(meld), animated);
        return *meldTable.MeldViews().back();
    }

    // Lays `count` melds of three to six cards at once.
    void LayMany(int32_t count) {
        const std::vector<std::string> melds = {"3H,4H,5H",       "7S,7H,7D", "9C,10C,JC,QC",
                                                "2D,3D,4D,5D,6D", "KS,KH,KC", "4S,5S,6S,7S,8S,9S"};
        // Starts the list again after six melds, so the seventh is another 3H,4H,5H made of new
        // cards. Nothing is animated, so each meld is in its place when the call returns.
        for (int32_t i = 0; i < count; ++i) {
            Lay(*MeldOf(melds[static_cast<size_t>(i) % melds.size()]));
        }
    }

    MeldTableView& meldTable =
        Table::BuildMeldTable(table, "MeldTable", kTablePosition, kTableSize);
};

TEST_F(MeldTableTest, TakesTheCardsIntoTheMeldInItsDisplayOrder) {
    const RummyMeldPtr meld = MeldOf("9H,7H,8H");
    MeldView& view = Lay(*meld);
    host.Step();

    EXPECT_EQ(Faces(view), "7H,8H,9H");
    EXPECT_EQ(view.UniqueId(), meld->UniqueId());
    float previous = -1e9f;
    for (CardController* card : view.cardFan->Cards()) {
        EXPECT_EQ(card->GetElement().Parent(), view.cardSurface.Get());
        EXPECT_FALSE(card->Card()->CurrentState() == CardLibrary::CardState::FaceDown);
        // Spread left to right around the meld's centre, which stands on the table's centre.
        const float x = card->GetElement().WorldPosition().x;
        EXPECT_GT(x, previous);
        previous = x;
    }
    EXPECT_EQ(view.GetElement().LocalPosition(), (Vec3{0, 0, 0}));
    const Rect cards = WorldRect(view.cardFan->Cards().front()->GetElement());
    // The first card's left edge plus the last one's right edge is twice the middle of the spread,
    // here 2 x 430 = 860.
    EXPECT_NEAR(cards.x + WorldRect(view.cardFan->Cards().back()->GetElement()).x + cards.width,
                2 * kTablePosition.x, 1e-2f);
    // The board's meld is left as it was laid.
    EXPECT_EQ(meld->ToString(), MeldOf("9H,7H,8H")->ToString());
}

TEST_F(MeldTableTest, BadgesShowTheUsersPointsAndTheDoubling) {
    struct BadgeCase {
        std::string name;
        std::string cards;
        PlayerId seat;
        int32_t multiplier;
        std::string score;  // empty: no score badge
        bool doubled;
    };
    const std::vector<BadgeCase> cases = {
        {"the user's meld", "10H,JH,QH", PlayerId::One, 1, "30", false},
        {"doubled", "10H,JH,QH", PlayerId::One, 2, "60", true},
        {"an opponent's meld", "10H,JH,QH", PlayerId::Two, 1, "", false},
        {"an opponent's doubled meld", "5S,5H,5C", PlayerId::Two, 2, "", true},
    };
    for (const BadgeCase& c : cases) {
        const RummyMeldPtr meld = MeldOf(c.cards, c.seat);
        // Set before Lay, which copies the meld for its view.
        meld->SetMultiplier(c.multiplier);
        MeldView& view = Lay(*meld);
        EXPECT_EQ(view.scoreImage->ActiveSelf(), !c.score.empty()) << c.name;
        if (!c.score.empty()) {
            EXPECT_EQ(view.scoreLabel->GetText(), c.score) << c.name;
        }
        EXPECT_EQ(view.doubleImage->ActiveSelf(), c.doubled) << c.name;
        meldTable.ClearAllCards();
    }
}

TEST_F(MeldTableTest, AMeldWithoutCardsShowsNoBadges) {
    // The meld itself is worth 30 points to the user, so the hidden score shows that the badge
    // depends on cards being in the view.
    meldTable.AddMeld(Table::DisplayCopy(*MeldOf("10H,JH,QH")), {}, false);
    const MeldView& view = *meldTable.MeldViews().back();
    EXPECT_FALSE(view.scoreImage->ActiveSelf());
    EXPECT_FALSE(view.doubleImage->ActiveSelf());
}

TEST_F(MeldTableTest, TheFifthMeldOpensASecondRowAndTheOthersMoveOverTheLayoutTime) {
    LayMany(4);
    // Slot centres of four in a row on a table 980 wide: -367.5, -122.5, 122.5 and 367.5.
    const std::vector<float> oneRow = {-3 * kTableSize.x / 8, -kTableSize.x / 8, kTableSize.x / 8,
                                       3 * kTableSize.x / 8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(meldTable.MeldViews()[i]->GetElement().LocalPosition(), (Vec3{oneRow[i], 0, 0}));
    }

    Lay(*MeldOf("JD,QD,KD"), true);
    const std::vector<MeldView*> views = meldTable.MeldViews();
    // The new meld stands in its place at once; the others are on their way.
    EXPECT_EQ(views[4]->GetElement().LocalPosition(), (Vec3{0, -kTableSize.y / 4, 0}));
    host.RunFor(MeldView::kLayoutTime / 2);
    const Vec3 halfway = views[0]->GetElement().LocalPosition();
    // Strictly between start and end shows that the meld is moving, without fixing the easing.
    EXPECT_GT(halfway.y, 0);
    EXPECT_LT(halfway.y, kTableSize.y / 4);
    // The extra 0.02 seconds carries the clock past the end of the move, so the final values can
    // be compared exactly.
    host.RunFor(MeldView::kLayoutTime / 2 + 0.02);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(views[i]->GetElement().LocalPosition(), (Vec3{oneRow[i], kTableSize.y / 4, 0}));
        // Here 980 / 4 - 10 = 235 wide and 260 / 2 - 10 = 120 high.
        EXPECT_EQ(views[i]->GetElement().Size(),
                  (Vec2{kTableSize.x / 4 - 10, kTableSize.y / 2 - 10}));
    }
}

TEST_F(MeldTableTest, NothingOverlapsOrLeavesTheTableAtAnyMeldCount) {
    const Rect tableRect = WorldRect(meldTable.GetElement());
    for (int32_t count = 1; count <= 16; ++count) {
        LayMany(count);
        host.Step();
        const std::vector<MeldView*> views = meldTable.MeldViews();
        ASSERT_EQ(static_cast<int32_t>(views.size()), count);
        for (size_t i = 0; i < views.size(); ++i) {
            const std::string name = std::to_string(count) + " melds, #" + std::to_string(i);
            const Rect meldRect = WorldRect(views[i]->GetElement());
            EXPECT_TRUE(Inside(meldRect, tableRect)) << name;
            for (size_t j = i + 1; j < views.size(); ++j) {
                EXPECT_FALSE(Overlap(meldRect, WorldRect(views[j]->GetElement()))) << name;
            }
            std::vector<const Element*> parts;
            for (CardController* card : views[i]->cardFan->Cards()) {
                parts.push_back(&card->GetElement());
            }
            // Goes in last, so the loop over the cards below can stop one short of the end and not
            // compare the badge with itself. LayMany lays the user's melds, so each has a score
            // badge.
            parts.push_back(views[i]->scoreImage.Get());
            for (const Element* part : parts) {
                EXPECT_TRUE(Inside(WorldRect(*part), meldRect)) << name << " " << part->Name();
            }
            // The score badge does not cover the cards' corners.
            const Rect badge = WorldRect(*views[i]->scoreImage);
            for (size_t k = 0; k + 1 < parts.size(); ++k) {
                EXPECT_FALSE(Overlap(badge, WorldRect(*parts[k]))) << name;
            }
        }
        meldTable.ClearAllCards();
    }
}

TEST_F(MeldTableTest, CardsFlyToTheMeldAndJoinItAfterTheBringWaitWhateverTheSpeed) {
    struct SpeedCase {
        GameSpeed speed;
        bool arrivesBeforeTheWait;
    };
    for (const SpeedCase c :
         {SpeedCase{GameSpeed::Normal, false}, SpeedCase{GameSpeed::Zippy, true}}) {
        Persistence::SettingsAccessLayer::UpdateGameSpeed(c.speed);
        const RummyMeldPtr meld = MeldOf("5C,6C,7C");
        const std::vector<CardController*> views = HandViews(*meld);
        const double start = engine.GetClock().Time();
        const Platform::RoutineHandle bringing =
            meldTable.AddMeld(Table::DisplayCopy(*meld), views, true);
        const MeldView& view = *meldTable.MeldViews().back();
        const Platform::Ref<CardController> card(views[1]);
        Vec3 last = card->GetElement().WorldPosition();
        float longestStep = 0;
        // The condition does more than test: at each call it also measures how far the card has
        // moved since the last one. It ends the run when the card has become a child of the meld's
        // surface, and 2 seconds is the limit.
        host.RunUntil(
            [&] {
                const Vec3 now = card->GetElement().WorldPosition();
                longestStep = std::max(longestStep, (now - last).Length());
                last = now;
                return card->GetElement().Parent() == view.cardSurface.Get();
            },
            2);
        // Taken in at the bring wait, in flight still at Normal, already there at Zippy.
        EXPECT_NEAR(engine.GetClock().Time() - start, MeldTableView::kBringWait, 0.02);
        // A lone meld stands on the table's centre, and the middle one of its three cards ends up
        // there too, so the distance left to kTablePosition tells whether the flight is over.
        const float fromCentre = (card->GetElement().WorldPosition() - kTablePosition).Length();
        EXPECT_EQ(fromCentre < 1, c.arrivesBeforeTheWait) << fromCentre;

        // Joining is not the end: a card taken in during its flight still has to reach its place,
        // so tweens are looked for after the routine has finished.
        ASSERT_TRUE(host.RunUntil([&] { return !bringing.IsRunning(); }, 2));
        for (CardController* joined : view.cardFan->Cards()) {
            EXPECT_FALSE(Platform::Tween::IsTweening(joined->GetElement()));
        }
        EXPECT_EQ(Faces(view), "5C,6C,7C");
        // No jump on the way: the longest step of a frame is that of the fastest flight.
        EXPECT_LT(longestStep, 80) << RummyLibrary::EnumName(c.speed);
        meldTable.ClearAllCards();
        host.Step();
    }
}

}  // namespace

namespace {

TEST_F(MeldTableTest, ALayoffJoinsItsMeldAndALayoffOfAnotherTableAddsNothing) {
    const RummyMeldPtr onTable = MeldOf("5H,6H,7H");
    MeldView& view = Lay(*onTable);
    Lay(*MeldOf("QS,QH,QC"));

    // hand: 8H 4H | table: 5H 6H 7H, QS QH QC -> the board lays 4H and 8H off onto the hearts.
    const RummyMeldPtr laidOff = MeldOf("8H,4H", PlayerId::One, MeldType::Layoff);
    RummyLibrary::MeldMove layoff(PlayerId::One, laidOff);
    layoff.layoffId = onTable->UniqueId();
    // The board's meld after the layoff: the same cards, the same id.
    const auto after = std::make_shared<RummyMeld>(*onTable);
    after->SetPlayer(PlayerId::One);
    for (const auto& card : *laidOff) {
        // Appended as 8H, then 4H; the view sorts them for display, so Faces below starts with 4H.
        after->AppendCard(card);
    }
    // Receives views of just the two added cards; the three on the table keep theirs, while after
    // describes the whole meld.
    meldTable.AddMeldMove(layoff, *after, HandViews(*laidOff), false);
    EXPECT_EQ(Faces(view), "4H,5H,6H,7H,8H");
    // 4 + 5 + 6 + 7 + 8 = 30, up from 18 before the layoff.
    EXPECT_EQ(view.scoreLabel->GetText(), "30");
    EXPECT_EQ(meldTable.MeldViews().size(), 2u);

    const std::vector<CardController*> strays = HandViews(*MeldOf("9D"));
    layoff.layoffId = onTable->UniqueId() + 100;
    // No meld on this table has that id, so nothing is started: the handle is not running, and the
    // stray card stays a child of table, where it was made.
    EXPECT_FALSE(meldTable.AddMeldMove(layoff, *after, strays, false).IsRunning());
    EXPECT_EQ(strays.front()->GetElement().Parent(), &table);
    EXPECT_EQ(Faces(view), "4H,5H,6H,7H,8H");
}

TEST_F(MeldTableTest, FindsTheMeldUnderAPointOrADraggedCard) {
    const RummyMeldPtr hearts = MeldOf("5H,6H,7H");
    const RummyMeldPtr queens = MeldOf("QS,QH,QC");
    Lay(*hearts);
    Lay(*queens);
    // Two melds: slots centred at -W/4 and +W/4 of the table, each kMeldViewSize wide.
    const float left = kTablePosition.x - kTableSize.x / 4;
    const float edge = left + Table::kMeldViewSize.x / 2;
    struct PointCase {
        std::string name;
        Vec3 point;
        RummyMeldPtr expected;
    };
    const std::vector<PointCase> points = {
        {"on the hearts", {left, kTablePosition.y, 0}, hearts},
        {"on the right edge of the hearts", {edge, kTablePosition.y, 0}, hearts},
        {"just past it", {edge + 1, kTablePosition.y, 0}, nullptr},
        {"on the queens", {kTablePosition.x + kTableSize.x / 4, kTablePosition.y + 100, 0}, queens},
        {"above the table", {left, kTablePosition.y + kTableSize.y, 0}, nullptr},
    };
    for (const PointCase& c : points) {
        const RummyMeldPtr found = meldTable.GetMeldAtLocation(c.point);
        // Compared by id, with -1 for no meld, since the table was given display copies and not
        // the objects held here.
        EXPECT_EQ(found ? found->UniqueId() : -1, c.expected ? c.expected->UniqueId() : -1)
            << c.name;
    }

    struct DragCase {
        std::string card;
        Vec3 at;
        RummyMeldPtr expected;
    };
    // A hit needs both contact and a legal fit. 8H extends the hearts to 5H through 8H; QD is the
    // missing fourth suit of the queens, so it fits there and not on the hearts.
    const std::vector<DragCase> drags = {
        {"8H", {left, kTablePosition.y, 0}, hearts},
        // Over the hearts, but the hearts cannot take it.
        {"QD", {left, kTablePosition.y, 0}, nullptr},
        // Across the gap, touching the hearts and the queens: the queens take it.
        {"QD", {kTablePosition.x, kTablePosition.y, 0}, queens},
        {"8H", {left, kTablePosition.y + 400, 0}, nullptr},
    };
    for (const DragCase& c : drags) {
        CardController& dragged = View(c.card);
        dragged.GetElement().SetLocalPosition(c.at);
        // Lifted under the finger: wider than the gap between two melds.
        dragged.GetElement().SetLocalScale({1.3f, 1.3f, 1});
        // Goes by the card's rectangle and not its centre: the second QD is centred in the gap
        // between the melds, where a lookup by point would find nothing.
        const RummyMeldPtr found = meldTable.GetMeldAtCardLocation(dragged);
        EXPECT_EQ(found ? found->UniqueId() : -1, c.expected ? c.expected->UniqueId() : -1)
            << c.card << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(MeldTableTest, ClearingTheTableMidFlightLeavesNoCardBehind) {
    Lay(*MeldOf("5H,6H,7H"));
    const RummyMeldPtr flying = MeldOf("QS,QH,QC");
    const std::vector<CardController*> views = HandViews(*flying);
    meldTable.AddMeld(Table::DisplayCopy(*flying), views, true);
    // Stops while the cards are still children of table and not of the new meld, so destroying the
    // meld views alone would miss them.
    host.RunFor(MeldTableView::kBringWait / 2);
    // The raw pointers in views dangle once the cards are destroyed; a Ref turns false instead.
    std::vector<Platform::Ref<CardController>> refs(views.begin(), views.end());

    meldTable.ClearAllCards();
    // Lets time run on, so that a bringing routine which outlived the clearing would still reach
    // for its cards within the test.
    host.RunFor(1);
    for (const auto& card : refs) {
        EXPECT_FALSE(card);
    }
    EXPECT_TRUE(meldTable.MeldViews().empty());
    EXPECT_TRUE(table.GetComponentsInChildren<CardController>().empty());
}

TEST_F(MeldTableTest, HighlightsLieUnderTheirMeldsAndLightUpOnlyWhereTheMeldStands) {
    const RummyMeldPtr hearts = MeldOf("5H,6H,7H");
    MeldView& view = Lay(*hearts);
    // With true the highlight is prepared but not lit: present and active are set, enabled is not.
    // With false it lights up, provided the meld still stands where the highlight lies.
    meldTable.HighlightMeld(hearts->UniqueId(), true);
    Element* glow = meldTable.GetElement().Child(0);
    auto* highlight = glow->GetComponent<Platform::Highlight>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->GetBool(Platform::Highlight::kPresent));
    EXPECT_TRUE(highlight->GetBool(Platform::Highlight::kActive));
    EXPECT_FALSE(highlight->GetBool(Platform::Highlight::kEnabled));
    EXPECT_EQ(glow->LocalPosition(), view.GetElement().LocalPosition());
    EXPECT_EQ(glow->Size(), view.GetElement().Size() + Table::kMeldHighlightPad);

    // A card dragged over it: one highlight per meld, now lit.
    meldTable.HighlightMeld(hearts->UniqueId(), false);
    EXPECT_EQ(meldTable.GetElement().GetComponentsInChildren<Platform::Highlight>().size(), 1u);
    EXPECT_TRUE(highlight->GetBool(Platform::Highlight::kEnabled));

    // Clears the flags but keeps the element, so the highlight pointer stays valid for the checks
    // that follow.
    meldTable.HideHighlights();
    for (const std::string_view parameter :
         {Platform::Highlight::kPresent, Platform::Highlight::kActive,
          Platform::Highlight::kEnabled}) {
        EXPECT_FALSE(highlight->GetBool(parameter)) << parameter;
    }

    // The meld moves on when a second one is laid: its old highlight is not lit again.
    Lay(*MeldOf("QS,QH,QC"));
    meldTable.HighlightMeld(hearts->UniqueId(), false);
    EXPECT_FALSE(highlight->GetBool(Platform::Highlight::kEnabled));

    // Taken before the clearing, because glow, view and the card are destroyed by it and their raw
    // pointers could not be asked afterwards.
    const Platform::Ref<Element> glowRef(glow);
    const Platform::Ref<Element> meldRef(&view.GetElement());
    const Platform::Ref<CardController> cardRef(view.cardFan->Cards().front());
    meldTable.ClearAllCards();
    host.Step();
    EXPECT_FALSE(glowRef);
    EXPECT_FALSE(meldRef);
    EXPECT_FALSE(cardRef);
    EXPECT_FALSE(meldTable.ContainsMeld(hearts->UniqueId()));
}

}  // namespace
