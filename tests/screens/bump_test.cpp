#include "effects/bump.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"

namespace {

using Effects::Bump;
using Effects::clsBump;

using Platform::Vec3;

class BumpTest : public EffectTest {
protected:
    BumpTest() {
        note.SetActive(false);  // configured before it wakes, as a layout is
        note.SetSize({200, 100});
        note.SetLocalPosition({100, 50, 0});
        effect = &note.AddComponent<Bump>();
        effect->bump.BumpInComplete.Subscribe(nullptr, [this] { ++inCompleted; });
        effect->bump.BumpOutComplete.Subscribe(nullptr, [this] { ++outCompleted; });
    }

    float Alpha() const { return note.GetComponent<Platform::CanvasGroup>()->Alpha(); }

    Platform::Element& note = screen.CreateChild("Note");
    Bump* effect = nullptr;
    int inCompleted = 0;
    int outCompleted = 0;
};

TEST_F(BumpTest, SlidesAndFadesInPausesThenLeavesAndDeletesItself) {
    clsBump& b = effect->bump;
    b.BumpInOffset = {0, -300};
    b.BumpOutOffset = {400, 0};
    b.FadeIn = 0.1f;     // 5 steps
    b.FadeOut = 0.1f;    // 5 steps
    b.BumpPause = 0.1f;  // 5 steps
    b.DeleteMe = true;
    note.SetActive(true);
    SetUpEffects();
    EXPECT_EQ(note.LocalPosition(), (Vec3{100, -250, 0}));
    EXPECT_EQ(Alpha(), 0);

    Steps(5);
    EXPECT_EQ(Alpha(), 1);  // faded in, still sliding
    EXPECT_LT(note.LocalPosition().y, 50);
    EXPECT_EQ(inCompleted, 0);
    Steps(12);  // the 0.35 s slide ends within a unit of its place and is put on it
    EXPECT_EQ(note.LocalPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(inCompleted, 1);
    EXPECT_EQ(Alpha(), 1);  // the pause ran out during the slide; the fade-out waited for it

    Steps(3);
    EXPECT_GT(note.LocalPosition().x, 100);
    EXPECT_LT(Alpha(), 1);
    EXPECT_EQ(outCompleted, 0);
    const Platform::Ref<Platform::Element> alive(&note);
    Steps(16);
    EXPECT_EQ(outCompleted, 1);
    EXPECT_EQ(inCompleted, 1);
    EXPECT_FALSE(alive);  // DeleteMe
}

TEST_F(BumpTest, ATriggeredExitWaitsAndTheEffectStaysAlive) {
    clsBump& b = effect->bump;
    b.BumpInOffset = {0, 100};
    b.BumpOutOffset = {0, -200};
    b.FadeOut = 0.2f;
    b.TriggerBumpOut = true;
    b.DeleteMe = true;
    note.SetActive(true);
    SetUpEffects();
    Steps(60);
    EXPECT_EQ(inCompleted, 1);
    EXPECT_EQ(note.LocalPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FALSE(b.Active);
    EXPECT_TRUE(note.IsLive());

    effect->TriggerBumpOut();
    Steps(5);
    EXPECT_LT(note.LocalPosition().y, 50);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    const Platform::Ref<Platform::Element> alive(&note);
    Steps(25);
    EXPECT_EQ(outCompleted, 1);
    EXPECT_FALSE(alive);
}

TEST_F(BumpTest, FromASourceSceneItEntersAndLeavesJustOutsideItsRectangle) {
    Platform::Element& scene = screen.CreateChild("Scene");
    scene.SetSize({1000, 600});
    scene.SetLocalPosition({-100, 0, 0});
    clsBump& b = effect->bump;
    b.SourceScene = &scene;
    b.BumpInOffset = {-5, 0};  // only the sign counts
    b.BumpOutOffset = {0, 1};
    b.NoLerp = true;
    b.BumpSpeed = 0.2f;  // 10 steps
    note.SetActive(true);
    SetUpEffects();
    // Half the scene plus half the note, on the side of the offset; the other axis stays.
    EXPECT_EQ(b.TargetIn, (Vec3{-100 - 500 - 100, 50, 0}));
    EXPECT_EQ(b.TargetOut, (Vec3{100, 300 + 50, 0}));
    EXPECT_EQ(note.LocalPosition(), b.TargetIn);
    // An even pace: 800 units in 10 steps.
    Steps(5);
    EXPECT_NEAR(note.LocalPosition().x, -300, 1e-3f);
    Steps(5);
    EXPECT_EQ(note.LocalPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(inCompleted, 1);
    Steps(10);
    EXPECT_EQ(note.LocalPosition(), (Vec3{100, 350, 0}));
    EXPECT_EQ(outCompleted, 1);

    // Enabled again, it comes in again to the same resting place.
    note.SetActive(false);
    note.SetActive(true);
    SetUpEffects();
    EXPECT_EQ(note.LocalPosition(), b.TargetIn);
    Steps(10);
    EXPECT_EQ(effect->RestingPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(inCompleted, 2);
}

}  // namespace
