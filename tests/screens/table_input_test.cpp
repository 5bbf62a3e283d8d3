// The user's gestures on the table view, on small fixed tables: the tap threshold, drops that hit
// nothing, a second pointer during a drag, a drag that picks up a sliding card, the meld area and
// undo, a layoff's choice of target, the joker-face choice, the discard split and the dealer joker
// block (fixed_table_fixture.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_enums.h"
#include "fixed_table_fixture.h"
#include "platform/scene/tween.h"
#include "rules/moves.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"

namespace {

using CardLibrary::CardCollection;
using Platform::Vec2;
using RummyLibrary::DrawType;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::JokerType;
using RummyLibrary::MeldType;
using RummyLibrary::MoveType;
using RummyLibrary::PlayerId;
using Table::CardController;
using Table::CardFanController;
using Table::GameViewMode;

// The gestures' cases share the fixed-table fixture under their own name.
class TableInputTest : public FixedTableTest {};

// --- drawing: a tap is a press whose path is under 30 units, wherever the engine began a drag

struct DrawGesture {
    const char* name;
    Vec2 offset;    // from the press on the stock's top card to the release
    bool overHand;  // released over the hand instead
    bool draws;
};

class DrawGestureTest : public TableInputTest, public ::testing::WithParamInterface<DrawGesture> {};

TEST_P(DrawGestureTest, DrawsFromTheStockOnlyByATapOrADropOnTheHand) {
    // hand: 5H 9C | stock: 2C 3C (3C on top) | pile: KD
    Open({.hand = "5H,9C"});
    const CardController* top = Card(view->DeckFan(), "3C");
    const Vec2 from = On(top);
    const Vec2 to = GetParam().overHand
                        ? Centre(Hand()->GetElement())
                        : Vec2{from.x + GetParam().offset.x, from.y + GetParam().offset.y};
    host.Drag(from, to, 5);
    Settle();
    if (GetParam().draws) {
        ASSERT_EQ(sent.size(), 1u);
        const auto& draw = static_cast<const RummyLibrary::DrawMove&>(*sent[0]);
        EXPECT_EQ(draw.drawType, DrawType::Deck);
        EXPECT_EQ(draw.card->ToShortString(), "3C");
        EXPECT_EQ(board->Stage(), GameStage::Meld);
    } else {
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(view->DeckFan()->LastCard()->Card()->ToShortString(), "3C");
        // Back on its place in the stock.
        const Platform::Vec3 place = view->DeckFan()->positionForCardAtIndex(1);
        EXPECT_NEAR(top->GetElement().LocalPosition().x, place.x, 0.5f);
        EXPECT_NEAR(top->GetElement().LocalPosition().y, place.y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, DrawGestureTest,
    ::testing::Values(DrawGesture{"Click", {0, 0}, false, true},
                      DrawGesture{"PathOf25IsATap", {0, 25}, false, true},
                      DrawGesture{"DropInTheOpenFliesBack", {0, 260}, false, false},
                      DrawGesture{"DropOnTheHandDraws", {}, true, true}),
    [](const ::testing::TestParamInfo<DrawGesture>& param) { return param.param.name; });

TEST_F(TableInputTest, ATintedDiscardCardCannotBeTakenByTapOrDrag) {
    // hand: 5H 9C | pile: 7S KD -- 7S fits nothing in the hand, so only the top card is takeable
    Open({.hand = "5H,9C", .pile = "7S,KD"});
    ASSERT_TRUE(Card(view->DrawDiscardFan(), "7S")->Selected());
    TapCard(view->DrawDiscardFan(), "7S");
    DragCard(view->DrawDiscardFan(), "7S", Centre(Hand()->GetElement()));
    EXPECT_TRUE(sent.empty());
    TapCard(view->DrawDiscardFan(), "KD");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<const RummyLibrary::DrawMove&>(*sent[0]).drawType, DrawType::Discard);
}

TEST_F(TableInputTest, ADrawnHandStaysArrangedWhereTheUserDroppedACard) {
    // hand: 3S 7D JC, dragged JC to the front
    Open({.hand = "3S,7D,JC"});
    const Vec2 first = On(Card(Hand(), "3S"));
    DragCard(Hand(), "JC", {first.x - 60, Centre(Hand()->GetElement()).y});
    EXPECT_EQ(board->PlayerHands()[0]->ToShortString(), "JC,3S,7D");
    EXPECT_EQ(Hand()->ToString(), "[CardFanController: Cards=JC,3S,7D]");
    TapCard(view->DeckFan(), "3C");
    // The drawn card joins the end; the arrangement is kept.
    EXPECT_EQ(board->PlayerHands()[0]->ToShortString(), "JC,3S,7D,3C");
}

// --- melding mode

TEST_F(TableInputTest, ADropOutsideEveryTargetFliesTheCardBackAndChangesNothing) {
    Open({.hand = "5H,6H,7H,9C", .stage = GameStage::Meld});
    host.ClearSounds();
    DragCard(Hand(), "9C", {-800, 420});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(view->MeldFan()->Count(), 0);
    EXPECT_EQ(Hand()->ToString(), "[CardFanController: Cards=5H,6H,7H,9C]");
    const Platform::Vec3 place = Hand()->positionForCardAtIndex(3);
    EXPECT_NEAR(Card(Hand(), "9C")->GetElement().LocalPosition().x, place.x, 0.5f);
    // The slide home is the refusal's cue: no knock.
    const auto clips = host.ClipsStarted();
    EXPECT_EQ(std::find(clips.begin(), clips.end(), "Sounds/SndKnock"), clips.end());
}

TEST_F(TableInputTest, ASecondPointerDuringADragIsIgnored) {
    Open({.hand = "5H,6H,7H,9C", .stage = GameStage::Meld});
    const Vec2 from = On(Card(Hand(), "5H"));
    host.PointerDown(from, 0);
    host.Step();
    host.PointerMove({from.x, from.y + 60}, 0);
    host.Step();
    // Another finger taps a card and drags one while the first holds 5H.
    host.Tap(On(Card(Hand(), "9C")), 1);
    host.Drag(On(Card(Hand(), "7H")), Centre(*view->baseMeldImage), 4, 1);
    EXPECT_EQ(view->MeldFan()->Count(), 0);
    EXPECT_EQ(view->DragCard(), Card(Hand(), "5H"));
    host.PointerMove(Centre(*view->baseMeldImage), 0);
    host.Step();
    host.PointerUp(Centre(*view->baseMeldImage), 0);
    Settle();
    EXPECT_EQ(view->MeldFan()->ToString(), "[CardFanController: Cards=5H]");
    EXPECT_EQ(view->CurrentMeld()->ToShortString(), "5H");
}

TEST_F(TableInputTest, ACardPickedUpWhileItSlidesFollowsThePointerAndStaysWhereDropped) {
    Open({.hand = "5H,6H,7H,9C", .stage = GameStage::Meld});
    host.Tap(On(Card(Hand(), "9C")));
    // 9C slides to the meld area; it is taken up at once and put back on the hand.
    CardController* card = Card(view->MeldFan(), "9C");
    // Clear of the hand, whose cards a press takes first, and still on its way.
    host.RunUntil([this, card] { return !Hand()->OverlapsCard(card); }, 1);
    ASSERT_TRUE(Platform::Tween::IsTweening(card->GetElement()));
    const Platform::Vec3 at = card->GetElement().LocalPosition();
    host.Drag({at.x, at.y}, Centre(Hand()->GetElement()), 6);
    Settle();
    EXPECT_EQ(view->MeldFan()->Count(), 0);
    EXPECT_TRUE(Hand()->Contains(card));
    EXPECT_EQ(board->PlayerHands()[0]->Count(), 4);
    const std::vector<CardController*> hand = Hand()->Cards();
    const auto index =
        static_cast<int32_t>(std::find(hand.begin(), hand.end(), card) - hand.begin());
    EXPECT_NEAR(card->GetElement().LocalPosition().x, Hand()->positionForCardAtIndex(index).x,
                0.5f);
}

TEST_F(TableInputTest, UndoIsOfferedForAPileDrawUntilSomethingIsMelded) {
    // hand: 5H 6H 9C 2S | pile: 7H (top) -- 5H 6H 7H is a meld once 7H is taken
    Open({.hand = "5H,6H,9C,2S", .pile = "7H"});
    TapCard(view->DrawDiscardFan(), "7H");
    ASSERT_EQ(board->Stage(), GameStage::Meld);
    EXPECT_TRUE(view->undoButton->ActiveSelf());
    // The card just taken is tinted: it may not go straight back.
    EXPECT_TRUE(Card(Hand(), "7H")->Selected());
    TapCard(Hand(), "5H");
    EXPECT_FALSE(view->undoButton->ActiveSelf());
    EXPECT_TRUE(view->recallButton->ActiveSelf());
    TapElement(*view->recallButton);
    EXPECT_TRUE(view->undoButton->ActiveSelf());
    TapElement(*view->undoButton);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(board->Stage(), GameStage::Draw);
    EXPECT_EQ(view->DrawDiscardFan()->ToString(), "[CardFanController: Cards=7H]");
    EXPECT_EQ(Hand()->Count(), 4);
    // Draw again, meld, and undo is gone for the turn.
    TapCard(view->DrawDiscardFan(), "7H");
    TapCard(Hand(), "5H");
    TapCard(Hand(), "6H");
    TapCard(Hand(), "7H");
    ASSERT_TRUE(view->commitButton->ActiveSelf());
    TapElement(*view->commitButton);
    ASSERT_EQ(sent.back()->moveType, MoveType::Meld);
    EXPECT_EQ(board->Melds().size(), 1u);
    EXPECT_FALSE(view->undoButton->ActiveSelf());
}

TEST_F(TableInputTest, TheDrawnCardAloneInTheMeldAreaCannotBeDiscarded) {
    Open({.hand = "5H,6H,9C,2S", .pile = "7H"});
    TapCard(view->DrawDiscardFan(), "7H");
    TapCard(Hand(), "7H");
    EXPECT_FALSE(view->discardImage->ActiveSelf());
    TapElement(*view->recallButton);
    TapCard(Hand(), "9C");
    ASSERT_TRUE(view->discardImage->ActiveSelf());
    TapElement(*view->discardImage);
    ASSERT_EQ(sent.back()->moveType, MoveType::Discard);
    EXPECT_EQ(board->DiscardPile()->GetLastCard()->ToShortString(), "9C");
}

struct LayoffCase {
    const char* name;
    int32_t target;  // the table meld chosen: 0 the run 5H 6H 7H, 1 the set 8S 8D 8C
    bool drop;       // dropped on the meld, else tapped into the area, committed and chosen
};

class LayoffTest : public TableInputTest, public ::testing::WithParamInterface<LayoffCase> {};

TEST_P(LayoffTest, TheLayoffGoesToTheMeldTheUserChose) {
    // hand: 8H 2C KD | table: 5H 6H 7H, 8S 8D 8C -- 8H fits both
    Open({.hand = "8H,2C,KD", .melds = {"5H,6H,7H", "8S,8D,8C"}, .stage = GameStage::Meld});
    Table::MeldView* target = MeldViewOf(GetParam().target);
    ASSERT_NE(target, nullptr);
    const int32_t targetId = target->UniqueId();
    if (GetParam().drop) {
        DragCard(Hand(), "8H", Centre(target->GetElement()));
    } else {
        TapCard(Hand(), "8H");
        TapElement(*view->commitButton);
        // Both melds could take it: the view waits for the choice.
        ASSERT_EQ(view->Mode(), GameViewMode::Layoff);
        EXPECT_TRUE(sent.empty());
        host.Tap(Centre(target->GetElement()));
        Settle();
    }
    ASSERT_EQ(sent.size(), 1u);
    const auto& layoff = static_cast<const RummyLibrary::MeldMove&>(*sent[0]);
    EXPECT_EQ(layoff.meld->Type(), MeldType::Layoff);
    EXPECT_EQ(layoff.layoffId, targetId);
    EXPECT_EQ(board->GetMeldForIdentifier(targetId)->Count(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LayoffTest,
    ::testing::Values(LayoffCase{"ChosenRun", 0, false}, LayoffCase{"ChosenSet", 1, false},
                      LayoffCase{"DroppedOnRun", 0, true}, LayoffCase{"DroppedOnSet", 1, true}),
    [](const ::testing::TestParamInfo<LayoffCase>& param) { return param.param.name; });

TEST_F(TableInputTest, RecallLeavesTheChoiceOfLayoffTarget) {
    Open({.hand = "8H,2C,KD", .melds = {"5H,6H,7H", "8S,8D,8C"}, .stage = GameStage::Meld});
    TapCard(Hand(), "8H");
    TapElement(*view->commitButton);
    ASSERT_EQ(view->Mode(), GameViewMode::Layoff);
    TapElement(*view->recallButton);
    EXPECT_EQ(view->Mode(), GameViewMode::Meld);
    EXPECT_TRUE(sent.empty());
    // The meld area is a meld of its own again: a second card makes no layoff of it.
    EXPECT_EQ(view->CurrentMeld()->Type(), MeldType::Unknown);
}

TEST_F(TableInputTest, AJokerThatCouldStandAtEitherEndIsGivenTheFaceTheUserChooses) {
    // hand: 5H 6H 0J 2C | 5H 6H and a joker: the joker is 4H or 7H
    Open({.hand = "5H,6H,0J,2C", .stage = GameStage::Meld});
    TapCard(Hand(), "5H");
    TapCard(Hand(), "6H");
    TapCard(Hand(), "0J");
    TapElement(*view->commitButton);
    ASSERT_EQ(view->Mode(), GameViewMode::Joker);
    ASSERT_TRUE(sent.empty());
    EXPECT_EQ(view->possibilitiesFanController->ToString(), "[CardFanController: Cards=4H,7H]");
    TapCard(view->possibilitiesFanController.Get(), "7H");
    ASSERT_EQ(sent.size(), 1u);
    const auto& meld = *static_cast<const RummyLibrary::MeldMove&>(*sent[0]).meld;
    EXPECT_EQ(meld.ToShortString(), "5H,6H,7H");
    EXPECT_EQ(std::count_if(
                  meld.begin(), meld.end(),
                  [](const auto& card) { return card->Type() == CardLibrary::CardType::Commited; }),
              1);
    EXPECT_EQ(view->Mode(), GameViewMode::Meld);
}

// --- Dealer Gambit

TEST_F(TableInputTest, TheSplitJokerLiftsDropsBackAndSplitsTheNextPileDraw) {
    // hand: 9S 9H 1J 4C | pile: 9D 2C KS -- 9D deep in the pile makes 9S 9H 9D
    Open({.mode = GameMode::DealerGambit,
          .hand = "9S,9H,1J,4C",
          .pile = "9D,2C,KS",
          .jokers = JokerType::DiscardSplit,
          .dealerJoker = "0J"});
    CardController* joker = Card(Hand(), "1J");
    const float rest = joker->GetElement().LocalPosition().y;
    TapCard(Hand(), "1J");
    EXPECT_TRUE(view->IsDiscardSplitMode());
    EXPECT_NEAR(joker->GetElement().LocalPosition().y, rest + 50, 0.5f);
    EXPECT_TRUE(view->discardSplitLabel->ActiveSelf());
    TapCard(Hand(), "1J");
    EXPECT_FALSE(view->IsDiscardSplitMode());
    EXPECT_NEAR(joker->GetElement().LocalPosition().y, rest, 0.5f);
    EXPECT_FALSE(view->discardSplitLabel->ActiveSelf());
    TapCard(Hand(), "1J");
    TapCard(view->DrawDiscardFan(), "9D");
    ASSERT_EQ(sent.size(), 1u);
    const auto& draw = static_cast<const RummyLibrary::DrawMove&>(*sent[0]);
    EXPECT_EQ(draw.drawType, DrawType::MeldDiscard);
    EXPECT_TRUE(draw.isSplitDiscard);
    EXPECT_FALSE(draw.isDealerJoker);
    EXPECT_EQ(draw.joker->ToShortString(), "1J");
}

TEST_F(TableInputTest, OnlyAJokerDroppedOnTheDealersJokerBlocksIt) {
    // The opponent deals; its joker lies alone. hand: 1J 4C 7D
    Open({.mode = GameMode::DealerGambit,
          .hand = "1J,4C,7D",
          .stage = GameStage::Meld,
          .dealerJoker = "0J"});
    const Vec2 dealer = Centre(view->dealerFanController->GetElement());
    DragCard(Hand(), "4C", dealer);
    EXPECT_TRUE(sent.empty());
    DragCard(Hand(), "1J", dealer);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->moveType, MoveType::JokerBlock);
    EXPECT_EQ(static_cast<const RummyLibrary::JokerBlockMove&>(*sent[0]).card->ToShortString(),
              "1J");
}

}  // namespace

// --- the cards a gesture can take rise under the pointer

namespace {

enum class Fan { Hand, Stock, Pile, Dealer };

struct LiftCase {
    const char* name;
    TableSetup setup;
    Fan fan;
    const char* card;
    bool touch;  // a finger presses the card, else the mouse hovers over it
    bool lifts;
};

class LiftTest : public TableInputTest, public ::testing::WithParamInterface<LiftCase> {
protected:
    CardFanController* FanOf(Fan fan) const {
        switch (fan) {
            case Fan::Hand:
                return Hand();
            case Fan::Stock:
                return view->DeckFan();
            case Fan::Pile:
                return view->DrawDiscardFan();
            case Fan::Dealer:
                return view->dealerFanController.Get();
        }
        return nullptr;
    }
    // Every card of the table that shows itself raised.
    std::vector<std::string> Lifted() const {
        std::vector<std::string> lifted;
        for (const Fan fan : {Fan::Hand, Fan::Stock, Fan::Pile, Fan::Dealer}) {
            if (CardFanController* cards = FanOf(fan)) {
                for (const CardController* card : cards->Cards()) {
                    if (card->Lifted() || card->cardFront->GetElement().LocalPosition().y != 0) {
                        lifted.push_back(card->Card()->ToShortString());
                    }
                }
            }
        }
        for (const CardController* card : view->MeldFan()->Cards()) {
            if (card->Lifted()) {
                lifted.push_back(card->Card()->ToShortString());
            }
        }
        return lifted;
    }
};

TEST_P(LiftTest, OnlyACardTheTurnOffersRisesUnderThePointer) {
    const LiftCase& lift = GetParam();
    Open(lift.setup);
    CardController* card = Card(FanOf(lift.fan), lift.card);
    ASSERT_NE(card, nullptr);
    const Platform::Vec3 rest = card->GetElement().LocalPosition();
    const Vec2 at = On(card);
    if (lift.touch) {
        host.PointerDown(at);
    } else {
        host.MouseMove(at);
    }
    host.RunFor(0.3);
    EXPECT_EQ(Lifted(),
              lift.lifts ? std::vector<std::string>{lift.card} : std::vector<std::string>{});
    if (lift.lifts) {
        EXPECT_FLOAT_EQ(card->cardFront->GetElement().LocalPosition().y,
                        CardController::kLiftHeight);
    }
    // The picture rises, never the card's place: the pointer stays on it.
    EXPECT_EQ(card->GetElement().LocalPosition(), rest);
    EXPECT_EQ(host.ElementAt(at), &card->GetElement());
    // The pointer leaves: the card sinks back.
    if (lift.touch) {
        host.GetEngine().Events().QueuePointerCancel(0);
    } else {
        host.MouseMove({-900, 500});
    }
    host.RunFor(0.3);
    EXPECT_TRUE(Lifted().empty());
    EXPECT_TRUE(sent.empty());
}

// hand: 9S 9H 1J 4C | pile: 9D 2C KS -- the hand's joker may split the pile; the opponent deals.
constexpr TableSetup kSplitTable{.mode = GameMode::DealerGambit,
                                 .hand = "9S,9H,1J,4C",
                                 .pile = "9D,2C,KS",
                                 .jokers = JokerType::DiscardSplit,
                                 .dealerJoker = "0J"};
// hand: 5H 9C | stock: 2C 3C (3C on top) | pile: 7S KD -- 7S fits nothing, so only KD is takeable.
constexpr TableSetup kDrawTable{.hand = "5H,9C", .pile = "7S,KD"};
// Melding; the opponent deals and its joker 0J lies alone.
constexpr TableSetup kMeldTable{.mode = GameMode::DealerGambit,
                                .hand = "1J,4C,7D",
                                .stage = GameStage::Meld,
                                .dealerJoker = "0J"};

INSTANTIATE_TEST_SUITE_P(
    Cards, LiftTest,
    ::testing::Values(
        LiftCase{"StockWhileDrawing", kDrawTable, Fan::Stock, "3C", false, true},
        LiftCase{"TakeablePileCard", kDrawTable, Fan::Pile, "KD", false, true},
        LiftCase{"TintedPileCard", kDrawTable, Fan::Pile, "7S", false, false},
        LiftCase{"PileCardPressedByAFinger", kDrawTable, Fan::Pile, "KD", true, true},
        LiftCase{"HandCardWhileDrawing", kDrawTable, Fan::Hand, "5H", false, false},
        LiftCase{"JokerThatMaySplit", kSplitTable, Fan::Hand, "1J", false, true},
        LiftCase{"HandCardBesideAJokerThatMaySplit", kSplitTable, Fan::Hand, "4C", false, false},
        LiftCase{"HandCardWhileMelding", kMeldTable, Fan::Hand, "4C", false, true},
        LiftCase{"HandCardPressedWhileMelding", kMeldTable, Fan::Hand, "7D", true, true},
        LiftCase{"AnotherSeatsDealerJoker", kMeldTable, Fan::Dealer, "0J", false, false}),
    [](const ::testing::TestParamInfo<LiftCase>& param) { return std::string(param.param.name); });

TEST_F(LiftTest, ACardSinksWhenTakenUpOrPlayedAndTheCardSlidingUnderTheMouseRises) {
    // hand: 5H 6H 7H 9C, melding
    Open({.hand = "5H,6H,7H,9C", .stage = GameStage::Meld});
    const Vec2 on5H = On(Card(Hand(), "5H"));
    // A finger takes 5H up: the lift goes while it is dragged.
    host.PointerDown(on5H);
    host.RunFor(0.2);
    EXPECT_EQ(Lifted(), std::vector<std::string>{"5H"});
    host.PointerMove({on5H.x, on5H.y + 80});
    host.RunFor(0.2);
    ASSERT_EQ(view->DragCard(), Card(Hand(), "5H"));
    EXPECT_TRUE(Lifted().empty());
    host.PointerUp({on5H.x, on5H.y + 80});
    Settle();
    // The mouse taps 6H into the meld area and stays where it was: 6H does not stay raised on
    // its way, and the card that slid under the mouse rises instead.
    const Vec2 on6H = On(Card(Hand(), "6H"));
    host.MouseMove(on6H);
    host.RunFor(0.2);
    EXPECT_EQ(Lifted(), std::vector<std::string>{"6H"});
    Platform::EventSystem& events = host.GetEngine().Events();
    events.QueuePointerDown(Platform::kMousePointerId, host.CanvasToScreen(on6H),
                            Platform::PointerKind::Mouse);
    host.Step();
    events.QueuePointerUp(Platform::kMousePointerId, host.CanvasToScreen(on6H),
                          Platform::PointerKind::Mouse);
    Settle();
    ASSERT_EQ(view->MeldFan()->ToString(), "[CardFanController: Cards=6H]");
    const Platform::Element* under = host.ElementAt(on6H);
    const CardController* now = under != nullptr ? under->GetComponent<CardController>() : nullptr;
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(Lifted(), std::vector<std::string>{now->Card()->ToShortString()});
}

}  // namespace
