/*
 * Steps a badge through the damped swing of its scale and checks where each bounce ends, when it
 * comes to rest and when StoppedMoving fires. The fixture adds the effect to an inactive badge, so
 * each test can finish the settings before activating it and counting steps.
 */
#include "effects/bouncer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effect_fixture.h"

namespace {

using Effects::Bouncer;

using Platform::Vec3;

class BouncerTest : public EffectTest {
protected:
    BouncerTest() {
        badge.SetActive(false);
        bouncer = &badge.AddComponent<Bouncer>();
        bouncer->BounceMax = {4, 4, 0};
        bouncer->BounceSpeed = 0.1f;  // 5 steps
        bouncer->StoppedMoving.Subscribe(nullptr, [this] { ++stopped; });
    }

    Platform::Element& badge = screen.CreateChild("Badge");
    Bouncer* bouncer = nullptr;
    int stopped = 0;
};

TEST_F(BouncerTest, BouncesWhileLargerThanAHalfThenRestsAtItsBaseScale) {
    bouncer->BurstBounce = true;
    badge.SetActive(true);
    SetUpEffects();
    // |(4, 4, 0)| = 5.66; times 0.75 per bounce it stays above 0.5 for nine bounces.
    float bounce = 4;
    // The first bounce ends at 1 + 4 * -0.75 * 0.05 = 0.85, the second at 1.1125. The length is
    // 5.66 * 0.75^8 = 0.57 going into the ninth bounce and 0.42 after it.
    for (int k = 1; k <= 9; ++k) {
        Steps(4);
        EXPECT_NE(badge.LocalScale().x, 1 + bounce * -0.75f * 0.05f) << "early at bounce " << k;
        Steps(1);
        bounce *= -0.75f;
        EXPECT_NEAR(badge.LocalScale().x, 1 + bounce * 0.05f, 1e-5f) << "bounce " << k;
        EXPECT_NEAR(badge.LocalScale().y, 1 + bounce * 0.05f, 1e-5f) << "bounce " << k;
        EXPECT_EQ(badge.LocalScale().z, 1) << "bounce " << k;
    }
    EXPECT_EQ(stopped, 0);
    Steps(5);
    EXPECT_EQ(badge.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(stopped, 1);
    Steps(100);
    EXPECT_EQ(badge.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(stopped, 1);
}

TEST_F(BouncerTest, RepeatsFromItsSettingsAfterTheRestartDelay) {
    bouncer->BounceRestartDelay = 0.2f;  // 10 steps
    bouncer->Scale = {0.5f, 0.5f, 1};
    badge.SetActive(true);
    SetUpEffects();
    Steps(50);  // nine bounces and the rest
    EXPECT_EQ(badge.LocalScale(), (Vec3{0.5f, 0.5f, 1}));
    Steps(10);  // the delay; the bounce starts again
    EXPECT_EQ(badge.LocalScale(), (Vec3{0.5f, 0.5f, 1}));
    Steps(5);
    EXPECT_NEAR(badge.LocalScale().x, 0.5f + 4 * -0.75f * 0.05f, 1e-5f);
    // With a restart delay the rest is only a pause, so it is not reported as stopping.
    EXPECT_EQ(stopped, 0);
}

}  // namespace
