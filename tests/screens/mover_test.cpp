#include "effects/mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect_fixture.h"

namespace {

using Effects::Mover;

using Platform::Vec3;

class MoverTest : public EffectTest {
protected:
    MoverTest() {
        icon.SetActive(false);  // configured before it wakes, as a layout is
        icon.SetLocalPosition({50, 20, 0});
        mover = &icon.AddComponent<Mover>();
        mover->StoppedMoving.Subscribe(nullptr, [this] { ++stopped; });
    }

    Platform::Element& icon = screen.CreateChild("Icon");
    Mover* mover = nullptr;
    int stopped = 0;
};

TEST_F(MoverTest, AJiggleGoesOutAcrossAndHome) {
    mover->JiggleOffset = {40, 0, 0};
    mover->JiggleSpeed = 0.05f;  // straight at 10 units a step
    mover->BurstJiggle = true;
    icon.SetActive(true);
    SetUpEffects();
    float farthestRight = 50;
    float farthestLeft = 50;
    for (int step = 0; step < 40; ++step) {
        Steps(1);
        farthestRight = std::max(farthestRight, icon.LocalPosition().x);
        farthestLeft = std::min(farthestLeft, icon.LocalPosition().x);
    }
    EXPECT_EQ(farthestRight, 90);
    EXPECT_EQ(farthestLeft, 10);
    EXPECT_EQ(icon.LocalPosition(), (Vec3{50, 20, 0}));
    EXPECT_EQ(stopped, 1);
}

TEST_F(MoverTest, ABoingJiggleShrinksUntilItIsBelowOneUnit) {
    mover->JiggleOffset = {30, 30, 0};
    mover->JiggleSpeed = 0.5f;  // eased: half the way each step
    mover->SmoothIn = mover->SmoothOut = true;
    mover->Boing = 0.5f;
    mover->BurstJiggle = true;
    icon.SetActive(true);
    SetUpEffects();
    Steps(3);
    EXPECT_GT(icon.LocalPosition().x, 50);
    Steps(200);
    EXPECT_LT(mover->JiggleOffset.x, 1);
    EXPECT_EQ(icon.LocalPosition(), (Vec3{50, 20, 0}));
    EXPECT_EQ(stopped, 1);
}

TEST_F(MoverTest, WiggleAndSpinComeBackToTheStartingRotation) {
    icon.SetLocalRotation({0, 0, 10});
    mover->WiggleMax = {0, 0, 20};
    mover->WiggleSpeed = 2;
    mover->BurstWiggle = true;
    mover->RotateSpeed = 0.1f;  // 5 degrees a step: a turn in 72 steps
    mover->BurstRotate = true;
    icon.SetActive(true);
    SetUpEffects();
    Steps(2);
    // The first tilt: the quaternion (0, 0, -15 x 0.025, 1) is a turn of 2 atan(0.375).
    const float tilt = 2 * std::atan(-0.375f) * 180 / 3.14159265f;
    EXPECT_NEAR(icon.LocalRotation().z, 10 + tilt + 10, 1e-3f);
    Steps(69);  // the wiggle died away after 55 steps; the turn takes 72
    EXPECT_EQ(stopped, 0);
    EXPECT_NEAR(icon.LocalRotation().z, 10 + 71 * 5, 1e-3f);
    Steps(1);
    EXPECT_EQ(stopped, 1);
    Steps(100);
    EXPECT_EQ(icon.LocalRotation(), (Vec3{0, 0, 10}));
    EXPECT_EQ(stopped, 1);
}

TEST_F(MoverTest, ABounceRunsUntilItDiesAwayAndRestartsUnlessBurst) {
    mover->BounceMax = {2, 2, 0};
    mover->BounceSpeed = 0.02f;  // every step
    mover->BounceRestartDelay = 0.1f;
    icon.SetActive(true);
    SetUpEffects();
    // 2.83 x 0.75^n falls to 0.01 after 20 bounces.
    Steps(19);
    EXPECT_NE(icon.LocalScale(), (Vec3{1, 1, 1}));
    Steps(2);
    EXPECT_EQ(icon.LocalScale(), (Vec3{1, 1, 1}));
    Steps(6);
    EXPECT_NE(icon.LocalScale(), (Vec3{1, 1, 1}));  // bouncing again
    EXPECT_EQ(stopped, 0);
}

}  // namespace
