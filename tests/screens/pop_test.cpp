/*
 * Runs the Pop effect in fixed steps and checks alpha, position and completion events at chosen
 * moments. A test normally sets the directions, calls SetUpEffects, then advances with Steps; a
 * step counts as 0.02 s, so 17 steps (0.34 s) stop just inside the 0.35 s fade and 18 (0.36 s)
 * pass it. BumpOut starts the exit, after which the element is expected back at its resting place.
 * The two counters record each event, so a repeated report fails as surely as a lost one.
 */
#include "effects/pop.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"

namespace {

using Effects::Pop;
using Effects::ScrollDirections;

using Platform::Vec3;

class PopTest : public EffectTest {
protected:
    PopTest() {
        dialog.SetSize({600, 400});
        dialog.SetLocalPosition({0, 40, 0});
        pop.bumpInComplete.Subscribe(nullptr, [this] { ++inCompleted; });
        pop.bumpOutComplete.Subscribe(nullptr, [this] { ++outCompleted; });
    }

    float Alpha() const { return dialog.GetComponent<Platform::CanvasGroup>()->Alpha(); }

    // Must stay above pop, whose initializer uses it: members are built in declaration order,
    // before the constructor body sizes the dialog and subscribes.
    Platform::Element& dialog = screen.CreateChild("Dialog");
    Pop& pop = dialog.AddComponent<Pop>();
    int inCompleted = 0;
    int outCompleted = 0;
};

TEST_F(PopTest, WithNoDirectionItFadesInOnTheSpot) {
    EXPECT_EQ(Alpha(), 0);  // invisible from the moment it is enabled
    SetUpEffects();
    EXPECT_EQ(Alpha(), 0);
    Steps(9);
    // The fade is linear: 0.18 s of 0.35 s gives about 0.51.
    EXPECT_NEAR(Alpha(), 9 * 0.02f / 0.35f, 1e-4f);
    EXPECT_EQ(dialog.LocalPosition(), (Vec3{0, 40, 0}));
    Steps(8);
    EXPECT_EQ(inCompleted, 0);
    Steps(1);  // 18 steps: the 0.35 s fade is over
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(inCompleted, 1);
    EXPECT_FALSE(pop.Busy());
    Steps(20);
    EXPECT_EQ(inCompleted, 1);
}

TEST_F(PopTest, SlidesInFromBelowAndOutBelowThenRestsWhereItWas) {
    pop.scrollInDirection = ScrollDirections::Up;
    pop.scrollOutDirection = ScrollDirections::Down;
    // The start is measured from the screen's centre, not from the resting height: 540 + 200 =
    // 740, and the 40 is not added.
    SetUpEffects();
    // Half the screen plus half the dialog below the centre.
    EXPECT_EQ(dialog.LocalPosition(), (Vec3{0, -740, 0}));
    Steps(5);
    const float rising = dialog.LocalPosition().y;
    EXPECT_GT(rising, -740);
    EXPECT_LT(rising, 40);
    Steps(14);
    EXPECT_EQ(dialog.LocalPosition(), (Vec3{0, 40, 0}));
    EXPECT_EQ(inCompleted, 1);

    pop.BumpOut();
    Steps(9);
    EXPECT_LT(dialog.LocalPosition().y, 40);
    EXPECT_GT(dialog.LocalPosition().y, -740);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Steps(8);  // 0.34 s: below the screen, nearly faded out
    EXPECT_NEAR(dialog.LocalPosition().y, -740, 1);
    EXPECT_GT(Alpha(), 0);
    EXPECT_EQ(outCompleted, 0);
    Steps(1);  // 0.36 s: the fade is over too
    EXPECT_EQ(outCompleted, 1);
    // By the time the exit is reported the dialog is back at rest, so the position below the
    // screen has to be checked before this step.
    EXPECT_EQ(dialog.LocalPosition(), (Vec3{0, 40, 0}));
    EXPECT_FALSE(pop.Initialized());
    Steps(30);
    EXPECT_EQ(outCompleted, 1);
    EXPECT_EQ(inCompleted, 1);
}

TEST_F(PopTest, SidewaysDirectionsNameTheMovement) {
    struct Case {
        ScrollDirections in;
        ScrollDirections out;
        Vec3 start;
        Vec3 end;
    };
    // b = 960 + 300, a = 540 + 200.
    for (const Case& c :
         {Case{ScrollDirections::Left, ScrollDirections::Left, {1260, 40, 0}, {-1260, 40, 0}},
          Case{ScrollDirections::Right, ScrollDirections::Right, {-1260, 40, 0}, {1260, 40, 0}},
          Case{ScrollDirections::Down, ScrollDirections::Up, {0, 740, 0}, {0, 740, 0}}}) {
        // A fresh element per case, so no case starts from the state another one left.
        Platform::Element& other = screen.CreateChild("Other");
        other.SetSize({600, 400});
        other.SetLocalPosition({0, 40, 0});
        auto& effect = other.AddComponent<Pop>();
        effect.scrollInDirection = c.in;
        effect.scrollOutDirection = c.out;
        SetUpEffects();
        EXPECT_EQ(other.LocalPosition(), c.start);
        Steps(20);
        effect.BumpOut();
        // Stops one step short of the end, since a finished exit would have moved the element back
        // to rest.
        Steps(17);
        EXPECT_NEAR((other.LocalPosition() - c.end).Length(), 0, 2);
        Platform::Destroy(&other);
    }
}

TEST_F(PopTest, ClosedBeforeItsEntranceItStillLeavesAndReports) {
    pop.scrollOutDirection = ScrollDirections::Down;
    // Called ahead of SetUpEffects, so the exit replaces the entrance and bumpInComplete stays
    // silent.
    pop.BumpOut();  // before the end of the first frame
    SetUpEffects();
    Steps(19);
    EXPECT_EQ(outCompleted, 1);
    EXPECT_EQ(inCompleted, 0);
    EXPECT_EQ(dialog.LocalPosition(), (Vec3{0, 40, 0}));
}

TEST_F(PopTest, FadesItsFadeTransformAndSlidesItsBumpTransform) {
    // Configured while inactive, as a layout does before the effect wakes.
    Platform::Element& panel = screen.CreateChild("Panel");
    // Keeps the effect from waking in AddComponent before fadeTransform and the direction are set.
    panel.SetActive(false);
    panel.SetSize({600, 400});
    auto& effect = panel.AddComponent<Pop>();
    Platform::Element& content = panel.CreateChild("Content");
    effect.fadeTransform = &content;
    effect.scrollInDirection = ScrollDirections::Up;
    panel.SetActive(true);
    SetUpEffects();
    const auto* fading = content.GetComponent<Platform::CanvasGroup>();
    const auto* sliding = panel.GetComponent<Platform::CanvasGroup>();
    ASSERT_NE(fading, nullptr);
    ASSERT_NE(sliding, nullptr);
    EXPECT_EQ(fading->Alpha(), 0);
    EXPECT_EQ(sliding->Alpha(), 1);  // the panel shows at once; its content fades in
    EXPECT_EQ(panel.LocalPosition().y, -740);
    Steps(18);
    EXPECT_EQ(fading->Alpha(), 1);
    // The panel was given no position, so it rests at 0 rather than 40.
    EXPECT_EQ(panel.LocalPosition().y, 0);
}

}  // namespace
