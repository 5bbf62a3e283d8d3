/*
 * Checks what card views put on screen and how they move, by running the headless engine frame by
 * frame. A test takes a view on the fixture's table, changes the card or the view, steps the host,
 * then reads the sprites of the last drawn frame, the element's transform or its images. The step
 * matters: drawn sprites describe the last frame, so a change shows there only after another one,
 * while component state such as a tint can be read at once. Frames last 1/60 s, so 30 steps make
 * half a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card_scene_fixture.h"
#include "table/hover_behavior.h"

namespace {

using Table::CardBackSprite;
using Table::CardController;
using Table::CardFactory;
using Table::HoverBehavior;

using CardLibrary::CardState;
using CardLibrary::PlayingCardSuit;
using Platform::Color;

class CardViewTest : public CardSceneTest {
protected:
    // The sprites drawn for the view in the last frame, in drawing order (the invisible collider
    // left out).
    std::vector<std::string> DrawnSprites(const CardController& view) {
        // Layers and their items are walked in frame order, so the result can be compared with an
        // exact list, bottom sprite first.
        std::vector<std::string> sprites;
        for (const Platform::CanvasLayer& layer : host.LastDrawFrame().layers) {
            for (const Platform::DrawItem& item : layer.items) {
                // An item belongs to the view when it sits on the view's own element or anywhere
                // below it. Other cards on the table are drawn in the same frame and drop out
                // here.
                const bool inView = item.element == &view.GetElement() ||
                                    item.element->IsDescendantOf(view.GetElement());
                if (inView && item.kind == Platform::DrawKind::Image && item.color.a > 0) {
                    sprites.push_back(item.sprite);
                }
            }
        }
        return sprites;
    }
};

// The shadow follows the card as dealt and the face its current identity: 0J mapped to 7C draws
// Shadow-0J under the 7C face. Committing the transform, as for 4J mapped to KH, leaves Shadow-4J
// in place.
TEST_F(CardViewTest, ShowsTheFaceOfTheCurrentIdentityOverTheShadowOfTheDealtCard) {
    struct Case {
        std::string card;
        std::string mappedTo;  // empty: no wild transform
        bool commit;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases = {
        {"AS", "", false, {"Cards/Shadow-Spades", "Cards/Front", "Cards/AS"}},
        {"10H", "", false, {"Cards/Shadow-Hearts", "Cards/Front", "Cards/10H"}},
        {"QD", "", false, {"Cards/Shadow-Diamonds", "Cards/Front", "Cards/QD"}},
        {"2C", "", false, {"Cards/Shadow-Clubs", "Cards/Front", "Cards/2C"}},
        {"1J", "", false, {"Cards/Shadow-1J", "Cards/Front", "Cards/1J"}},
        {"0J", "7C", false, {"Cards/Shadow-0J", "Cards/Front", "Cards/7C"}},
        {"4J", "KH", true, {"Cards/Shadow-4J", "Cards/Front", "Cards/KH"}},
    };
    std::vector<CardController*> views;
    // The cards are built here instead of through View because the transform must be on the card
    // before its view exists. UpdateCardFace is not called afterwards, so the face comes from
    // creation alone.
    for (const Case& c : cases) {
        auto card = std::make_shared<CardLibrary::PlayingCard>(c.card);
        card->SetCurrentState(CardState::FaceUp);
        if (!c.mappedTo.empty()) {
            // This second card only turns the short text into a suit and a rank; it gets no view.
            const CardLibrary::PlayingCard face(c.mappedTo);
            card->ApplyWildTransform(face.Suit(), face.Rank());
            if (c.commit) {
                card->CommitWildTransform();
            }
        }
        views.push_back(CardFactory::controllerForCard(card, table));
    }
    host.Step();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(DrawnSprites(*views[i]), cases[i].drawn) << cases[i].card;
        EXPECT_EQ(views[i]->GetElement().LocalRotation().y, 0) << cases[i].card;
    }
    // Each new view is brought to the front: creation order is drawing order.
    EXPECT_EQ(views.back()->GetElement().SiblingIndex(), static_cast<int>(views.size()) - 1);
}

TEST_F(CardViewTest, AFaceDownCardShowsOnlyTheBackTurnedAboutY) {
    CardController& view = View("KS", false);
    host.Step();
    EXPECT_EQ(DrawnSprites(view), std::vector<std::string>{"Cards/Back-Default"});
    EXPECT_EQ(view.GetElement().LocalRotation().y, 180);

    // Reveal and hide need no animation time: one step later the rotation is exactly 0 or 180,
    // where Flip takes 30 frames.
    view.RevealCard();
    host.Step();
    EXPECT_EQ(view.Card()->CurrentState(), CardState::FaceUp);
    EXPECT_EQ(view.GetElement().LocalRotation(), (Platform::Vec3{0, 0, 0}));
    EXPECT_EQ(DrawnSprites(view),
              (std::vector<std::string>{"Cards/Shadow-Spades", "Cards/Front", "Cards/KS"}));

    view.HideCard();
    view.HideCard();  // already face down: nothing changes
    host.Step();
    // Had HideCard merely toggled the side, the two calls would have left the card face up.
    EXPECT_EQ(view.Card()->CurrentState(), CardState::FaceDown);
    EXPECT_EQ(view.GetElement().LocalRotation().y, 180);
    EXPECT_EQ(DrawnSprites(view), std::vector<std::string>{"Cards/Back-Default"});
}

TEST_F(CardViewTest, FlipChangesSidesWhenEdgeOnAndTakesHalfASecond) {
    CardController& view = View("9D");
    host.Step(3);
    view.Flip();
    EXPECT_EQ(view.Card()->CurrentState(), CardState::FaceDown);  // the state turns at once

    host.Step(14);  // 0.233 s: still turning towards edge-on, face still shown
    const float turning = view.GetElement().LocalRotation().y;
    EXPECT_GT(turning, 0);
    EXPECT_LT(turning, 90);
    EXPECT_FALSE(view.cardBack->Enabled());
    EXPECT_TRUE(view.cardFront->Enabled());

    host.Step();  // 0.25 s: edge-on, the back from now on
    // The sides swap in the very frame that reaches 90 degrees, when the card is seen edge-on and
    // the change of picture can't be noticed.
    EXPECT_EQ(view.GetElement().LocalRotation().y, 90);
    EXPECT_TRUE(view.cardBack->Enabled());
    EXPECT_FALSE(view.cardFront->Enabled());

    host.Step(14);
    const float finishing = view.GetElement().LocalRotation().y;
    EXPECT_GT(finishing, 90);
    EXPECT_LT(finishing, 180);
    host.Step();  // 0.5 s
    EXPECT_EQ(view.GetElement().LocalRotation().y, 180);
    EXPECT_EQ(DrawnSprites(view), std::vector<std::string>{"Cards/Back-Default"});

    view.Flip();  // and back to face up, ending at 0 degrees
    host.RunFor(0.5);
    EXPECT_EQ(view.Card()->CurrentState(), CardState::FaceUp);
    EXPECT_EQ(view.GetElement().LocalRotation().y, 0);
    EXPECT_TRUE(view.cardFront->Enabled());
}

TEST_F(CardViewTest, BounceRunsOnceWhileOneIsRunningAndAgainAfterwards) {
    CardController& view = View("5C");
    // The z of 3 does not survive the bounce: landing restores x and y but puts z at 0, as the
    // position check in runBounce expects.
    view.GetElement().SetLocalPosition({100, -50, 3});
    // Asks for the bounce, and again right away (frame 0) or at a later frame.
    const auto runBounce = [&](int askAgainAtFrame) {
        float highest = -50;
        // A rise is counted when y grows after a frame in which it did not. One clean lift gives
        // 1; a restarted or queued bounce would give 2 within the 91 frames watched, about 1.5 s.
        int rises = 0;
        float previous = -50;
        bool rising = false;
        view.BounceUp();
        // The view counts as animating from the call itself, before a frame has run or the card
        // has moved.
        EXPECT_TRUE(view.IsAnimating());
        for (int frame = 0; frame <= 90; ++frame) {
            if (frame == askAgainAtFrame) {
                view.BounceUp();
            }
            host.Step();
            const float y = view.GetElement().LocalPosition().y;
            highest = std::max(highest, y);
            if (y > previous && !rising) {
                ++rises;
            }
            rising = y > previous;
            previous = y;
        }
        EXPECT_EQ(rises, 1);
        // The peak lies 60 units above the start, -50 + 60 = 10, even when the second request
        // comes in mid-lift.
        EXPECT_FLOAT_EQ(highest, 10);
        EXPECT_EQ(view.GetElement().LocalPosition(), (Platform::Vec3{100, -50, 0}));
        EXPECT_FALSE(view.IsAnimating());
    };
    runBounce(0);   // asked twice in a row
    runBounce(18);  // asked again in the middle of the lift

    // A bounce cut short by deactivation lands the card and does not block the next one.
    view.BounceUp();
    host.Step(20);
    EXPECT_GT(view.GetElement().LocalPosition().y, -50);
    view.GetElement().SetActive(false);
    host.Step(30);
    view.GetElement().SetActive(true);
    // No step runs between reactivation and this check, so the card must already be at rest
    // instead of resuming its lift. The runBounce below then shows that the interrupted bounce
    // left nothing behind that makes BounceUp ignore a request.
    EXPECT_EQ(view.GetElement().LocalPosition(), (Platform::Vec3{100, -50, 0}));
    EXPECT_FALSE(view.IsAnimating());
    runBounce(0);
}

// A hint's bounce lights the card in the frame it is asked for: its glow is drawn under it and
// its picture rises as under a hovering pointer, while the card itself keeps its place until the
// bounce's delay has passed; the look goes when the bounce ends, however it ends, and a hover
// lift taken or left during the hint is what remains.
TEST_F(CardViewTest, AHintLightsTheCardAtOnceUntilItsBounceEnds) {
    struct Case {
        const char* name;
        bool hoveredDuring;  // the pointer lifts the card during the hint
        bool leftDuring;     // and leaves it again before the hint ends
        bool cutShort;       // the card is picked up mid-bounce
    };
    const Case cases[] = {
        {"plain bounce", false, false, false},
        {"hovered and left", true, true, false},
        {"hovered to the end", true, false, false},
        {"cut short", false, false, true},
    };
    const double frame = host.FrameTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardController& view = View("9D");
        const Platform::Vec3 rest{100, -50, 0};
        view.GetElement().SetLocalPosition(rest);
        host.Step();
        // Reads the last drawn frame, so a step must follow a change before asking. The glow has
        // to be the very first sprite, below even the shadow; the empty check keeps front() off an
        // empty list.
        const auto lit = [&] {
            const std::vector<std::string> drawn = DrawnSprites(view);
            return !drawn.empty() && drawn.front() == "UI/Glow-Card";
        };
        // Height of the picture within the card, separate from the card element's own position.
        // The hint raises this one at once and the card itself only after the delay.
        const auto pictureHeight = [&] { return view.cardFront->GetElement().LocalPosition().y; };
        ASSERT_FALSE(lit());

        view.BounceUp();
        host.Step();
        EXPECT_TRUE(lit()) << "the hint's own frame";
        EXPECT_TRUE(view.Raised());
        EXPECT_GT(pictureHeight(), 0);
        // The card stays put for the bounce's delay, then rises.
        double moved = -1;
        // One frame has already run since BounceUp, so elapsed starts at one frame. The position
        // is looked at before each step, which makes moved the time run until the change was seen.
        // If the card stays put for 0.3 s, moved remains -1 and the lower bound below fails.
        for (double elapsed = frame; elapsed < 0.3 && moved < 0; elapsed += frame) {
            if (view.GetElement().LocalPosition() != rest) {
                moved = elapsed;
            } else {
                host.Step();
            }
        }
        EXPECT_GE(moved, CardController::kBounceDelay - 1e-9);
        // Movement can only show on a whole frame, hence one frame of slack after the delay; the
        // 1e-9 absorbs rounding from adding up frame times.
        EXPECT_LE(moved, CardController::kBounceDelay + frame + 1e-9);
        EXPECT_TRUE(lit());
        if (c.hoveredDuring) {
            view.SetLifted(true);
        }
        if (c.leftDuring) {
            // For six frames, 0.1 s, hover and hint both hold the picture up. Dropping the hover
            // must not lower it while the hint still runs.
            host.Step(6);
            view.SetLifted(false);
            EXPECT_TRUE(view.Raised()) << "the hint keeps it raised";
        }
        if (c.cutShort) {
            view.StopBounce();
        }
        host.RunFor(1.0);
        EXPECT_FALSE(view.IsAnimating());
        EXPECT_FALSE(lit());
        EXPECT_EQ(view.GetElement().LocalPosition(), rest);
        // True only for "hovered to the end". There the glow goes with the hint, yet the picture
        // stays at kLiftHeight because the hover still holds it.
        const bool stillHovered = c.hoveredDuring && !c.leftDuring;
        EXPECT_EQ(view.Raised(), stillHovered);
        EXPECT_FLOAT_EQ(pictureHeight(), stillHovered ? CardController::kLiftHeight : 0.0f);
        view.Destroy();
        host.Step();
    }
}

TEST_F(CardViewTest, FrameFollowsPositionAndScaleAndItsEdgesAreInside) {
    CardController& view = View("JH");
    view.GetElement().SetLocalPosition({100, 50, 0});
    view.GetElement().SetLocalScale({0.5f, 0.5f, 1});
    // The frame is centred on the position: at half scale it measures 80 by 112, so it starts at
    // 100 - 40 = 60 and 50 - 56 = -6. The unscaled card is therefore 160 by 224.
    const CardLibrary::Rectangle frame = view.ComputeFrame();
    EXPECT_EQ(frame, CardLibrary::Rectangle(60, -6, 80, 112));

    struct Probe {
        float x;
        float y;
        bool inside;
    };
    // The far edges are 60 + 80 = 140 and -6 + 112 = 106, and both count as inside. The last four
    // probes each miss one edge by 0.01.
    for (const Probe& p :
         {Probe{60, -6, true}, Probe{140, 106, true}, Probe{60, 106, true}, Probe{100, 50, true},
          Probe{59.99f, 50, false}, Probe{140.01f, 50, false}, Probe{100, 106.01f, false},
          Probe{100, -6.01f, false}}) {
        EXPECT_EQ(view.ContainsPoint(p.x, p.y), p.inside) << p.x << "," << p.y;
    }
}

TEST_F(CardViewTest, SelectionTintsTheFrontAndFaceAndReadsTheTint) {
    CardController& view = View("3S");
    view.SetSelected(true);
    EXPECT_TRUE(view.Selected());
    for (const Platform::Image* image : {view.cardFront.Get(), view.cardFaceShadow.Get(),
                                         view.CardFace()->GetComponent<Platform::Image>()}) {
        EXPECT_EQ(image->GetColor(), CardController::kDefaultSelectedColor);
    }
    EXPECT_EQ(view.cardBack->GetColor(), Color::White());

    // The answer is the tint, whoever set it.
    view.cardFront->SetColor(Color::White());
    // Only the front was whitened, while the face and its shadow still carry the tint, so Selected
    // goes by cardFront alone.
    EXPECT_FALSE(view.Selected());
    view.SetSelected(true);
    view.SetSelected(false);
    EXPECT_FALSE(view.Selected());
    EXPECT_EQ(view.CardFace()->GetComponent<Platform::Image>()->GetColor(), Color::White());
}

TEST_F(CardViewTest, ANewFaceReplacesTheOldOneAndKeepsTheTint) {
    CardController& view = View("0J");
    view.SetSelected(true);
    // Held as a Ref so that it can be tested after the element is gone: it reads as false once the
    // old face has been destroyed.
    const Platform::Ref<Platform::Element> oldFace = view.CardFace();
    view.Card()->ApplyWildTransform(PlayingCardSuit::Hearts, 4);
    view.UpdateCardFace();
    host.Step();
    EXPECT_FALSE(oldFace);
    ASSERT_NE(view.CardFace(), nullptr);
    EXPECT_EQ(view.CardFace()->Name(), "Face-4H");
    EXPECT_EQ(view.CardFace()->GetComponent<Platform::Image>()->GetColor(),
              CardController::kDefaultSelectedColor);
    // Drawn over the front and under the back.
    EXPECT_EQ(view.CardFace()->SiblingIndex(), view.cardFront->GetElement().SiblingIndex() + 1);
    // The new face has to be inserted right after the front; appended as the last child it would
    // cover the back.
    EXPECT_LT(view.CardFace()->SiblingIndex(), view.cardBack->GetElement().SiblingIndex());
    EXPECT_EQ(factory.shadowForCard(view.Card()), "Cards/Shadow-0J");
}

TEST_F(CardViewTest, GroupMarkerShowsOnlyForAGroupAndOnlyFaceUp) {
    CardController& grouped = View("8H");
    grouped.Card()->SetGroup(2);
    // Called after SetGroup to bring the marker up to date. Group 2 selects Cards/Group2, drawn
    // last and so on top of the face.
    grouped.UpdateCardFront();
    CardController& ungrouped = View("8C");
    ungrouped.UpdateCardFront();
    host.Step();
    EXPECT_EQ(DrawnSprites(grouped), (std::vector<std::string>{"Cards/Shadow-Hearts", "Cards/Front",
                                                               "Cards/8H", "Cards/Group2"}));
    EXPECT_EQ(DrawnSprites(ungrouped),
              (std::vector<std::string>{"Cards/Shadow-Clubs", "Cards/Front", "Cards/8C"}));
    grouped.HideCard();
    host.Step();
    EXPECT_EQ(DrawnSprites(grouped), std::vector<std::string>{"Cards/Back-Default"});
    EXPECT_EQ(factory.spriteForCardGroup(ungrouped.Card()), "");
}

TEST_F(CardViewTest, DisabledViewsShowANewBackOnceEnabledAgain) {
    CardController& shown = View("AH", false);
    CardController& hidden = View("AC", false);
    hidden.GetElement().SetActive(false);
    host.Step();
    CardFactory::UpdateCardBack(CardBackSprite(RummyLibrary::Theme::Theme3));
    // No step runs between the update and these checks. An active view changes within the call; an
    // inactive one keeps its old back until SetActive(true), which refreshes it immediately.
    EXPECT_EQ(shown.cardBack->Sprite(), "Cards/Back-Theme3");
    EXPECT_EQ(hidden.cardBack->Sprite(), "Cards/Back-Default");
    hidden.GetElement().SetActive(true);
    EXPECT_EQ(hidden.cardBack->Sprite(), "Cards/Back-Theme3");
    // A view created now takes the current back too.
    CardController& later = View("AD", false);
    host.Step();
    EXPECT_EQ(later.cardBack->Sprite(), "Cards/Back-Theme3");
    EXPECT_EQ(DrawnSprites(later), std::vector<std::string>{"Cards/Back-Theme3"});
}

TEST_F(CardViewTest, HoverEnlargesWhileThePointerRestsAndRemovalRestoresTheScale) {
    CardController& view = View("6D");
    view.GetElement().SetLocalScale({0.8f, 0.8f, 0.8f});
    view.SetHilightOnHover(true);
    view.SetHilightOnHover(true);  // one behaviour only
    EXPECT_EQ(view.GetElement().GetComponents<HoverBehavior>().size(), 1u);
    host.Step();

    // The card lies at the origin, so this pointer rests on it and (500, 400) is well off it.
    // Hovering multiplies the scale the card had by 1.2: 0.8 becomes 0.96, and leaving brings back
    // 0.8 rather than 1.
    host.MouseMove({0, 0});
    host.Step();
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.96f, 1e-5f);
    host.MouseMove({500, 400});
    host.Step();
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.8f, 1e-5f);

    host.MouseMove({0, 0});
    host.Step();
    // Disable restores the scale without waiting for a frame. It ends the current hover only: once
    // the pointer has left and returned, the card grows again.
    view.GetComponent<HoverBehavior>()->Disable();
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.8f, 1e-5f);
    host.MouseMove({500, 400});
    host.MouseMove({0, 0});
    host.Step();
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.96f, 1e-5f);
    // With its collider off the card is not hovered any more.
    host.MouseMove({500, 400});
    host.Step();
    view.BoxCollider()->SetRaycastTarget(false);
    host.MouseMove({0, 0});
    host.Step();
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.8f, 1e-5f);
    view.BoxCollider()->SetRaycastTarget(true);
    host.MouseMove({0, 0});
    host.Step();
    // Switched off while the pointer is on the card, so the scale must be restored by the removal
    // itself; the component is looked for only after a further step.
    view.SetHilightOnHover(false);
    EXPECT_FALSE(view.HilightOnHover());
    EXPECT_NEAR(view.GetElement().LocalScale().x, 0.8f, 1e-5f);
    host.Step();
    EXPECT_TRUE(view.GetElement().GetComponents<HoverBehavior>().empty());
}

TEST_F(CardViewTest, WithoutAFactoryNothingIsCreated) {
    // After the next step the fixture's factory reference no longer points to a live component, so
    // the rest of the test uses only the static functions.
    Platform::Destroy(&factory.GetElement());
    host.Step();
    EXPECT_EQ(CardFactory::shared, nullptr);
    auto card = std::make_shared<CardLibrary::PlayingCard>("AS");
    // View can't be used here, since it dereferences the controller, which is null without a
    // factory.
    EXPECT_EQ(CardFactory::controllerForCard(card, table), nullptr);
    EXPECT_EQ(CardFactory::spriteForCardBack(), "");
}

}  // namespace
