// How soon the table answers the user, counted in frames of the fixed clock (30 a second) on the
// real game screen: a gesture's move shows its first animated frame at most one frame after the
// pointer's release, and a hint shows in the frame of the tap that asked for it, however many
// draws the computer weighs for it: the card it points at lit at once, its bounce moving after
// the bounce's delay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_table_fixture.h"
#include "platform/scene/element.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"

namespace {

using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;
using Table::CardController;

Vec2 CentreOf(const Platform::Element& element) {
    const Vec3 at = element.LocalToWorld({0, 0, 0});
    return {at.x, at.y};
}

// A point of the card that the cards after it in its fan leave free.
Vec2 OnCard(const CardController& card) {
    const Vec3 at = card.GetElement().LocalToWorld({-60, 0, 0});
    return {at.x, at.y};
}

class InputLatencyTest : public GameTableTest {
protected:
    InputLatencyTest() {
        sceneOptions.watch = false;
        Restart();
    }

    // The user's turn in `stage`, the cards at rest.
    void Reach(GameStage stage) {
        OpenScreen(GameMode::Regular, GameSpeed::Normal);
        ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Draw); }, 600));
        if (stage == GameStage::Meld) {
            host->Tap(OnCard(*View()->DeckFan()->LastCard()));
            ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Meld); }, 60));
        }
        host->RunFor(0.5);
    }

    // Frames from the release (its own frame is 0) until `card` has left its place; -1 when it
    // stays there for a second.
    int FramesUntilMoved(const CardController& card, const std::function<void()>& release) {
        const Vec3 rest = card.GetElement().LocalPosition();
        release();
        for (int frame = 0; frame < 30; ++frame) {
            host->Step();
            if (card.GetElement().LocalPosition() != rest) {
                return frame;
            }
        }
        return -1;
    }
};

struct ReleaseCase {
    const char* name;
    GameStage stage;
    // Presses what the gesture needs and returns the card its move moves; the test releases.
    std::function<const CardController*(InputLatencyTest&, Vec2& releaseAt)> press;
};

class ReleaseLatencyTest : public InputLatencyTest,
                           public ::testing::WithParamInterface<ReleaseCase> {
public:
    Platform::Headless::HeadlessHost& Host() { return *host; }
    Table::GameView& Table() { return *View(); }
};

TEST_P(ReleaseLatencyTest, TheMovesFirstAnimatedFrameComesAtMostOneFrameAfterTheRelease) {
    Reach(GetParam().stage);
    if (HasFatalFailure()) {
        return;
    }
    Vec2 releaseAt;
    const CardController* card = GetParam().press(*this, releaseAt);
    ASSERT_NE(card, nullptr);
    const int frames = FramesUntilMoved(*card, [&] { host->PointerUp(releaseAt); });
    RecordProperty("frames", frames);
    EXPECT_GE(frames, 0) << "the move never showed";
    EXPECT_LE(frames, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ReleaseLatencyTest,
    ::testing::Values(ReleaseCase{"TapOnTheStock", GameStage::Draw,
                                  [](InputLatencyTest& test, Vec2& at) -> const CardController* {
                                      auto& self = static_cast<ReleaseLatencyTest&>(test);
                                      const CardController* top =
                                          self.Table().DeckFan()->LastCard();
                                      at = OnCard(*top);
                                      self.Host().PointerDown(at);
                                      self.Host().Step();
                                      return top;
                                  }},
                      ReleaseCase{"StockCardDroppedOnTheHand", GameStage::Draw,
                                  [](InputLatencyTest& test, Vec2& at) -> const CardController* {
                                      auto& self = static_cast<ReleaseLatencyTest&>(test);
                                      Table::GameView& table = self.Table();
                                      const CardController* top = table.DeckFan()->LastCard();
                                      const Vec2 from = OnCard(*top);
                                      at = CentreOf(table.ActiveHandFan()->GetElement());
                                      self.Host().PointerDown(from);
                                      self.Host().Step();
                                      for (int step = 1; step <= 6; ++step) {
                                          const float part = static_cast<float>(step) / 6;
                                          self.Host().PointerMove(
                                              {from.x + (at.x - from.x) * part,
                                               from.y + (at.y - from.y) * part});
                                          self.Host().Step();
                                      }
                                      // The dropped card now rests under the pointer; the draw
                                      // moves it into the hand's fan.
                                      return top;
                                  }},
                      ReleaseCase{"DiscardButton", GameStage::Meld,
                                  [](InputLatencyTest& test, Vec2& at) -> const CardController* {
                                      auto& self = static_cast<ReleaseLatencyTest&>(test);
                                      Table::GameView& table = self.Table();
                                      // The hand's first card into the meld area, then the discard
                                      // button.
                                      const CardController* card =
                                          table.ActiveHandFan()->Cards().front();
                                      self.Host().Tap(OnCard(*card));
                                      self.Host().RunFor(0.6);
                                      if (!table.DiscardOffered()) {
                                          return nullptr;
                                      }
                                      at = CentreOf(*table.discardImage);
                                      self.Host().PointerDown(at);
                                      self.Host().Step();
                                      return card;
                                  }}),
    [](const ::testing::TestParamInfo<ReleaseCase>& param) {
        return std::string(param.param.name);
    });

// Frames from the hint button's release (its own frame is 0) until the hint shows: a card of
// the piles or the hand lit by the hint (its glow drawn), or cards gone into the meld area; -1
// when none does. A lit card keeps its place for the bounce's delay, then bounces.
struct HintCase {
    const char* name;
    GameStage stage;
    int frames;  // at most
};

class HintLatencyTest : public InputLatencyTest, public ::testing::WithParamInterface<HintCase> {
protected:
    // The card a hint lights now, its glow drawn in the last frame; none.
    CardController* LitCard() const {
        for (const Table::CardFanController* fan :
             {View()->DeckFan(), View()->DrawDiscardFan(), View()->ActiveHandFan()}) {
            for (CardController* card : fan->Cards()) {
                if (card->Hinted() && Drawn(card->hintGlow->GetElement())) {
                    return card;
                }
            }
        }
        return nullptr;
    }

    bool Drawn(const Platform::Element& element) const {
        for (const Platform::CanvasLayer& layer : host->LastDrawFrame().layers) {
            for (const Platform::DrawItem& item : layer.items) {
                if (item.element == &element && item.color.a > 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_P(HintLatencyTest, TheHintIsUnderWayAtOnce) {
    Reach(GetParam().stage);
    if (HasFatalFailure()) {
        return;
    }
    const Platform::Element* hint = host->FindByName("Hint");
    ASSERT_NE(hint, nullptr);
    if (GetParam().stage == GameStage::Draw) {
        // The draws the computer weighs: the stock, the pile's top card and perhaps deeper ones.
        ASSERT_GE(View()->Board()->GetPossibleDrawMoves().size(), 2u);
    }
    const auto shown = [this] { return LitCard() != nullptr || View()->MeldFan()->Count() > 0; };
    ASSERT_FALSE(shown());
    host->PointerDown(CentreOf(*hint));
    host->Step();
    host->PointerUp(CentreOf(*hint));
    int frames = -1;
    for (int frame = 0; frame < 30 && frames < 0; ++frame) {
        host->Step();
        frames = shown() ? frame : -1;
    }
    RecordProperty("frames", frames);
    EXPECT_GE(frames, 0) << "no hint";
    EXPECT_LE(frames, GetParam().frames);

    // A lit card starts to move once the bounce's delay has passed, and goes dark when it ends.
    const Platform::Ref<CardController> card(LitCard());
    if (!card) {
        return;
    }
    const Vec3 rest = card->GetElement().LocalPosition();
    const double start = host->GetEngine().GetClock().Time();
    double moved = -1;
    while (moved < 0 && host->GetEngine().GetClock().Time() - start < 0.5) {
        host->Step();
        if (card->GetElement().LocalPosition() != rest) {
            moved = host->GetEngine().GetClock().Time() - start;
        }
    }
    EXPECT_GE(moved, CardController::kBounceDelay - 1e-6);
    EXPECT_LE(moved, CardController::kBounceDelay + host->FrameTime() + 1e-6);
    host->RunFor(1.0);
    EXPECT_FALSE(card->Hinted());
    EXPECT_FALSE(Drawn(card->hintGlow->GetElement()));
}

// The draw is decided in the tap's frame; the meld stage's decision comes, as designed, one frame
// after the computer has made it.
INSTANTIATE_TEST_SUITE_P(Stages, HintLatencyTest,
                         ::testing::Values(HintCase{"Draw", GameStage::Draw, 0},
                                           HintCase{"Meld", GameStage::Meld, 1}),
                         [](const ::testing::TestParamInfo<HintCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
