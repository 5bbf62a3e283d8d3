/*
 * Steps tweens through a headless host in fixed frames of 1/60 s and checks where they stand after
 * an exact number of frames. A tween is started by a static Tween call, refined through the handle
 * it returns, and then moved on by the engine as the host steps. Durations are whole numbers of
 * frames, so 0.25 s is 15 steps and halfway points can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Headless::HeadlessHost host;  // 1/60 s frames
    Engine& engine = host.GetEngine();
    Element& card = engine.CreateRoot("Card");
};

TEST_F(TweenTest, MoveEndsExactlyInTheFrameThatReachesItsDuration) {
    int completed = 0;
    Tween::MoveTo(card, {300, 60, 0}, 0.25).OnComplete([&] { ++completed; });
    host.Step(14);
    EXPECT_LT(card.LocalPosition().x, 300);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Tween::IsTweening(card));
    host.Step();  // frame 15: 0.25 s
    EXPECT_EQ(card.LocalPosition(), (Vec3{300, 60, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(card));
    host.Step(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EasingShapesTheWayAndTheDefaultIsOutQuad) {
    struct Case {
        Ease ease;
        bool setEase;
        float atHalfTime;
    };
    // At half time OutQuad is 1 - 0.5 * 0.5 = 0.75 and InQuad is 0.5 * 0.5 = 0.25, over a way of
    // 100 units. The OutQuad case sets no ease and so tests the default.
    for (const Case& c : {Case{Ease::Linear, true, 50}, Case{Ease::OutQuad, false, 75},
                          Case{Ease::InQuad, true, 25}}) {
        Element& mover = engine.CreateRoot("Mover");
        TweenHandle handle = Tween::MoveTo(mover, {100, 0, 0}, 0.5);
        if (c.setEase) {
            handle.SetEase(c.ease);
        }
        host.Step(15);
        EXPECT_NEAR(mover.LocalPosition().x, c.atHalfTime, 0.01f) << static_cast<int>(c.ease);
        Destroy(&mover);
    }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndHasNoJumpHalfway) {
    // Relies on the enumerators being consecutive; an ease added after OutBack would not be
    // covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBack); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
        // The in-out eases switch formula at one half.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.4999f),
                    Evaluate(static_cast<Ease>(e), 0.5001f), 1e-3f)
            << e;
    }
}

TEST_F(TweenTest, StopKillsWhereItStandsOrCompletesWithCallbacks) {
    Element& other = engine.CreateRoot("Other");
    int cardDone = 0;
    int otherDone = 0;
    // Two tweens on one element: Cancel must end both, and neither may call back.
    Tween::MoveTo(card, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++cardDone; });
    Tween::ScaleTo(card, {2, 2, 1}, 1).OnComplete([&] { ++cardDone; });
    Tween::MoveTo(other, {100, 0, 0}, 1).OnComplete([&] { ++otherDone; });
    host.Step(30);

    Tween::Cancel(card);
    const Vec3 stoppedAt = card.LocalPosition();
    EXPECT_NEAR(stoppedAt.x, 50, 0.01f);
    // With the 30 before, 90 frames or 1.5 s, so the other element's 1 s tween has time to finish.
    host.Step(60);
    EXPECT_EQ(card.LocalPosition(), stoppedAt);
    EXPECT_EQ(cardDone, 0);
    EXPECT_EQ(otherDone, 1);  // another element's tween is untouched

    Tween::MoveTo(card, {-40, 0, 0}, 1).OnComplete([&] { ++cardDone; });
    host.Step();
    Tween::Stop(card, StopMode::Complete);
    EXPECT_EQ(card.LocalPosition(), (Vec3{-40, 0, 0}));
    EXPECT_EQ(cardDone, 1);
}

TEST_F(TweenTest, TweenOfADestroyedElementEndsSilently) {
    Element& doomed = engine.CreateRoot("Doomed");
    int completed = 0;
    TweenHandle handle = Tween::MoveTo(doomed, {100, 0, 0}, 0.1).OnComplete([&] { ++completed; });
    // Destroyed before the first frame; 20 frames are well past the 6 that the tween would take.
    Destroy(&doomed);
    host.Step(20);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Tweens().Count(), 0u);
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheElementIsWhenItBegins) {
    Tween::MoveTo(card, {100, 0, 0}, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    card.SetLocalPosition({40, 0, 0});  // moved after the tween was made, before it began
    // A negative delay is no delay.
    Element& early = engine.CreateRoot("Early");
    Tween::MoveTo(early, {100, 0, 0}, 0.5).SetDelay(-0.5).SetEase(Ease::Linear);
    host.Step(15);
    EXPECT_NEAR(early.LocalPosition().x, 50, 0.01f);
    host.Step(15);
    EXPECT_EQ(card.LocalPosition(), (Vec3{40, 0, 0}));
    host.Step(15);
    // Halfway from 40 to 100. Had the start been taken when the tween was made, this would be 50.
    EXPECT_NEAR(card.LocalPosition().x, 70, 0.01f);
}

// A card flip: turn to 90 degrees about y, then on to 180 from the completion callback.
TEST_F(TweenTest, CompletionCallbackCanChainTheNextTween) {
    std::vector<float> turnsSeen;
    Tween::RotateTo(card, {0, 90, 0}, 0.25).OnComplete([&] {
        turnsSeen.push_back(card.LocalRotation().y);
        Tween::RotateTo(card, {0, 180, 0}, 0.25).OnComplete([&] {
            turnsSeen.push_back(card.LocalRotation().y);
        });
    });
    // 30 frames for two tweens of 15: the second loses no frame although it starts inside the
    // first one's callback.
    host.RunFor(0.5);
    EXPECT_EQ(turnsSeen, (std::vector<float>{90, 180}));
    EXPECT_EQ(card.LocalRotation().y, 180);
}

TEST_F(TweenTest, ValueTweenFeedsItsCallbackUpToTheTarget) {
    std::vector<float> values;
    Tween::Value(card, 0, 1, 0.1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    host.RunFor(0.2);
    // 0.1 s is 6 frames, one value each. The start value 0 is not reported, and nothing comes
    // after the target.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(values[0], 1.0f / 6, 1e-4f);
    EXPECT_EQ(values.back(), 1.0f);
}

}  // namespace
}  // namespace Platform
