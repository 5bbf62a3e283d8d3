/*
 * Tests the Party particle effect: bursts, repeated bursts, steady emission and clamping to the
 * area. The fixture prepares an inactive 400 x 100 element with a limit of 10 particles, no fading
 * and a short life; each test overrides what it needs, activates the element and calls
 * SetUpEffects before stepping. Results are read both from AliveCount and from the element's
 * children, since particles and trails are child elements.
 */
#include "effects/party.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "platform/core/random.h"

namespace {

using Effects::Party;

class PartyTest : public EffectTest {
protected:
    // The confetti member is initialised before this body runs, although it is declared further
    // down. The fixed seed makes the particles' random values the same on every run.
    PartyTest() {
        Platform::Random::SeedShared(7);
        confetti.SetActive(false);  // configured before it wakes, as a layout is
        confetti.SetSize({400, 100});
        party = &confetti.AddComponent<Party>();
        party->Creator.MaxParticles = 10;
        party->Fader.FadeIn = {0};
        party->Fader.Delay = {0};
        party->Fader.FadeOut = {0};
        party->Fader.Life = {0.2f};  // 10 steps
    }

    size_t Pictures(const char* name) const {
        size_t count = 0;
        for (const Platform::Element* child : confetti.ChildrenSnapshot()) {
            // Children already marked for destruction can still be in the snapshot, so they are
            // left out of the count.
            count += child->Name() == name && !child->IsPendingDestroy() ? 1 : 0;
        }
        return count;
    }

    Platform::Element& confetti = screen.CreateChild("Confetti");
    Party* party = nullptr;
};

TEST_F(PartyTest, ABurstSpawnsItsParticlesInsideTheAreaAndTheyEndWithTheirLife) {
    party->Spawner.Burst = true;
    party->Mover.Speed = {0};
    party->Trailer.Trails = true;
    party->Trailer.TrailLength = 3;
    confetti.SetActive(true);
    SetUpEffects();
    EXPECT_EQ(party->AliveCount(), 10u);
    EXPECT_EQ(Pictures("particle"), 10u);
    // Each of the 10 particles has a trail of 3 pictures.
    EXPECT_EQ(Pictures("trail"), 30u);
    for (const Platform::Element* child : confetti.ChildrenSnapshot()) {
        // Positions are relative to the centre of the area, so its limits are half its size: 200
        // across and 50 up or down. The loop covers the trails as well as the particles.
        EXPECT_LE(std::fabs(child->LocalPosition().x), 200);
        EXPECT_LE(std::fabs(child->LocalPosition().y), 50);
    }
    Steps(10);
    EXPECT_EQ(party->AliveCount(), 10u);
    Steps(1);
    EXPECT_EQ(party->AliveCount(), 0u);
    // Particles stop counting as alive before their elements are gone; one more host step is run
    // before the children are counted.
    host.Step();
    EXPECT_EQ(confetti.ChildCount(), 0u);
    Steps(50);
    EXPECT_EQ(party->AliveCount(), 0u);  // a burst does not spawn again
}

TEST_F(PartyTest, PopPopBurstsEveryDelayAndTheNumberAliveIsBounded) {
    party->Spawner.Burst = true;
    // Ten seconds are 500 steps, far more than the 105 run here, so no particle expires and the
    // final count is set by the limit alone.
    party->Fader.Life = {10};
    confetti.SetActive(true);
    SetUpEffects();
    party->PopPop(0.1f);  // every 5 steps
    Steps(4);
    EXPECT_EQ(party->AliveCount(), 10u);
    Steps(1);
    EXPECT_EQ(party->AliveCount(), 20u);
    Steps(100);
    EXPECT_EQ(party->AliveCount(), static_cast<size_t>(Party::kAliveLimit * 10));
}

TEST_F(PartyTest, AnEmitterKeepsItsParticlesMovingAndFallingAndRemovesThoseThatLeave) {
    party->Spawner.SpawnRate = {50};  // one a step
    party->Mover.Speed = {500};
    party->Mover.Direction = {0, 1};
    party->Mover.DirectionDelta = {0, 0};
    party->Mover.Gravity = {0, -2500};
    party->Fader.Life = {5};
    confetti.SetActive(true);
    SetUpEffects();
    Steps(3);
    EXPECT_EQ(party->AliveCount(), 3u);
    // Thrown up at 10 units a step and pulled down by 1 more each step: they rise, then fall out
    // of the view, and only the rate keeps the count up.
    Steps(200);
    // The ceiling is the fixture's MaxParticles. With a life of 250 steps, none of the particles
    // spawned so far has expired by age.
    EXPECT_LE(party->AliveCount(), 10u);
    for (const Platform::Element* child : confetti.ChildrenSnapshot()) {
        EXPECT_GE(child->WorldPosition().y, -540 - 50);
    }
    const size_t before = party->AliveCount();
    party->Spawner.SpawnRate = {0};
    // Shorter than the 250-step life, so the last particles spawned cannot have expired by age;
    // reaching 0 shows that leaving the view removes them. The comparison with the earlier count
    // also proves that some were alive before.
    Steps(200);
    EXPECT_LT(party->AliveCount(), before);
    EXPECT_EQ(party->AliveCount(), 0u);
}

TEST_F(PartyTest, ClampedParticlesBounceInsideTheArea) {
    party->Spawner.Burst = true;
    party->Spawner.ClampX = party->Spawner.ClampY = true;
    party->Mover.Bounce = true;
    // At 0.02 seconds a step this is 60 units a step in an area only 100 high, so particles meet
    // the edges again and again. The life of 2 seconds is 100 steps and outlasts the 60 run, so
    // all ten must still be there at the end.
    party->Mover.Speed = {3000};
    party->Fader.Life = {2};
    confetti.SetActive(true);
    SetUpEffects();
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        for (const Platform::Element* child : confetti.ChildrenSnapshot()) {
            EXPECT_LE(std::fabs(child->LocalPosition().x), 200 + 1e-3f);
            EXPECT_LE(std::fabs(child->LocalPosition().y), 50 + 1e-3f);
        }
    }
    EXPECT_EQ(party->AliveCount(), 10u);
}

}  // namespace
