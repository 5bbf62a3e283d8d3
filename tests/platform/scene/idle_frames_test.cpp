/*
 * Checks when the engine draws a frame and when it asks for the next one. NextFrameDue has three
 * kinds of answer: no value when nothing is pending, 0 when a frame is wanted at once, and a
 * positive number of seconds when only a timer is waiting. Tests first settle the screen, so that
 * the answer comes from what they start and not from the changes made in setting up.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

// Counts down in FixedUpdate with nothing on screen changing until it shows its element: the kind
// of work only NeedsFrames makes visible to the engine.
class DelayedReveal : public Behaviour {
public:
    explicit DelayedReveal(int steps) : steps(steps) {}
    // Turns false in the same fixed step that moves the element; from then on the move itself, as
    // a visible change, keeps frames coming.
    bool NeedsFrames() const override { return steps > 0; }

protected:
    void FixedUpdate() override {
        // The first test keeps the count from going below zero, so the reveal happens once.
        // Starting from 1, the first step brings it to 0 and moves the element; starting from 0,
        // nothing ever happens.
        if (steps > 0 && --steps == 0) {
            GetElement().SetLocalPosition({0, 100, 0});
        }
    }

private:
    int steps;
};

class IdleFramesTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so canvas and card exist here although they
    // are declared further down.
    IdleFramesTest() {
        canvas.AddComponent<Canvas>();
        card.SetSize({160, 224});
        card.AddComponent<Image>("Cards/AS");
    }

    // Frames until the engine has settled after the last change.
    void Settle() { host.Step(Engine::kSettleFrames + 1); }

    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    Element& canvas = engine.CreateRoot("Canvas");
    Element& card = canvas.CreateChild("Card");
};

TEST_F(IdleFramesTest, AnUnchangedFrameIsNotDrawnAndAChangeOrARedrawIs) {
    host.Step();
    EXPECT_TRUE(engine.FrameDrew());
    host.Step();
    EXPECT_FALSE(engine.FrameDrew());

    card.SetLocalPosition({10, 0, 0});
    host.Step();
    EXPECT_TRUE(engine.FrameDrew());
    // The card is the only thing drawn, so it is item 0 of layer 0. at() throws if the frame is
    // empty, which fails the test instead of reading past the end.
    EXPECT_EQ(host.LastDrawFrame().layers.at(0).items.at(0).transform.tx, 10);

    // Forces one draw with nothing changed; the step after it is skipped again.
    engine.Redraw();
    host.Step();
    EXPECT_TRUE(engine.FrameDrew());
    host.Step();
    EXPECT_FALSE(engine.FrameDrew());

    engine.SetScreenSize({1280, 720});
    host.Step();
    EXPECT_TRUE(engine.FrameDrew());
}

TEST_F(IdleFramesTest, AStillScreenWantsNoFrameUntilInput) {
    Settle();
    EXPECT_FALSE(engine.NextFrameDue().has_value());
}

TEST_F(IdleFramesTest, AChangeKeepsFramesComingUntilTheScreenHasSettled) {
    Settle();
    card.SetLocalPosition({5, 0, 0});
    host.Step();
    // The frame that shows the change has just run. The engine then wants kSettleFrames more,
    // which together make the kSettleFrames + 1 that Settle steps through.
    for (int quiet = 0; quiet < Engine::kSettleFrames; ++quiet) {
        EXPECT_EQ(engine.NextFrameDue(), 0.0) << quiet;
        host.Step();
    }
    EXPECT_FALSE(engine.NextFrameDue().has_value());
}

TEST_F(IdleFramesTest, MovingThingsWantTheNextFrameAtOnce) {
    struct Case {
        const char* what;
        void (*start)(Element& card);
    };
    const Case cases[] = {
        {"a tween, even one still waiting out its delay",
         [](Element& e) {
             // The delay is not reported as a time to sleep, unlike the WaitSeconds tested further
             // down: the answer is 0 during it.
             Tween::MoveTo(e, {50, 0, 0}, 1).SetDelay(2);
         }},
        {"a behaviour that needs frames", [](Element& e) { e.AddComponent<DelayedReveal>(1000); }},
        {"a routine waiting for a frame",
         [](Element& e) {
             // The lambda is called on the spot and its closure is gone after this statement,
             // while the routine lives on. It must therefore capture nothing.
             e.AddComponent<Behaviour>().StartRoutine([]() -> Routine {
                 while (true) {
                     co_await WaitFrame();
                 }
             }());
         }},
        {"a routine polling a condition",
         [](Element& e) {
             // The condition never holds and gives no time at which it might, so it has to be
             // asked again frame after frame.
             e.AddComponent<Behaviour>().StartRoutine(
                 []() -> Routine { co_await WaitUntil([] { return false; }); }());
         }},
    };
    for (const Case& c : cases) {
        Element& target = canvas.CreateChild("Target");
        c.start(target);
        // Lets the change of adding the element die down, so that a due time of 0 can only come
        // from the thing just started.
        Settle();
        EXPECT_EQ(engine.NextFrameDue(), 0.0) << c.what;
        // Ends the tween, behaviour or routine along with its element; anything left running would
        // keep the second check from finding stillness.
        Destroy(&target);
        Settle();
        EXPECT_FALSE(engine.NextFrameDue().has_value()) << c.what;
    }
}

TEST_F(IdleFramesTest, ATimedWaitIsTheNextTimerAndIdleTimeBringsIt) {
    bool woke = false;
    // The flag is passed as a parameter because the coroutine keeps its parameters, whereas a
    // capture would be lost with the closure. It is a reference, so woke has to outlive the
    // routine.
    card.AddComponent<Behaviour>().StartRoutine([](bool& flag) -> Routine {
        co_await WaitSeconds(2);
        flag = true;
    }(woke));
    Settle();
    const std::optional<double> due = engine.NextFrameDue();
    ASSERT_TRUE(due.has_value());
    // The wait began before Settle, so the time of its frames has already been taken off the 2
    // seconds.
    const double elapsed = (Engine::kSettleFrames + 1) * host.FrameTime();
    EXPECT_NEAR(*due, 2 - elapsed, 1e-6);

    // The backend sleeps through it: far more than the frame-time cap, in one piece.
    const uint64_t frames = engine.GetClock().FrameCount();
    const uint64_t steps = engine.GetClock().FixedStepCount();
    // Moves time forward without running a frame or a fixed step, so the routine, though due, is
    // resumed only by the Step that follows.
    engine.PassIdleTime(*due);
    EXPECT_EQ(engine.GetClock().FrameCount(), frames);
    EXPECT_EQ(engine.GetClock().FixedStepCount(), steps);
    EXPECT_FALSE(woke);
    host.Step();
    EXPECT_TRUE(woke);
}

TEST_F(IdleFramesTest, ACountdownWithNothingToShowIsNotTakenForStillness) {
    auto& reveal = card.AddComponent<DelayedReveal>(40);  // 0.8 s of fixed steps
    Settle();
    // Nothing on screen has changed since settling, so NeedsFrames is the sole reason for this 0.
    EXPECT_EQ(engine.NextFrameDue(), 0.0);
    // Stops after the frame in which the count reached zero, so FrameDrew below speaks of the very
    // frame that moved the card.
    ASSERT_TRUE(host.RunUntil([&] { return !reveal.NeedsFrames(); }, 2));
    EXPECT_TRUE(engine.FrameDrew());
    EXPECT_EQ(card.LocalPosition().y, 100);
    Settle();
    EXPECT_FALSE(engine.NextFrameDue().has_value());
}

}  // namespace
}  // namespace Platform
