#pragma once
// Bouncer: a springy scale bounce. Every BounceSpeed seconds while the bounce is larger than 0.5,
// BounceMax is multiplied by -0.75 and the scale becomes Scale + BounceMax x 0.05, so the element
// squashes and stretches ever less; then it rests at Scale. Unless it is a burst, the bounce starts
// again from the set BounceMax after the restart delay.
//
// Guarantees: the rest is exactly at Scale; `StoppedMoving` is raised once when a burst bounce has
// come to rest for good.

#include "effects/fixed_step_effect.h"
#include "effects/motion_cycle.h"
#include "platform/core/event.h"
#include "platform/scene/geometry.h"

namespace Effects {

class Bouncer : public FixedStepEffect {
public:
    static constexpr float kRestThreshold = 0.5f;  // as designed

    Platform::Vec3 BounceMax;
    float BounceSpeed = 0.05f;     // seconds between bounces
    float BounceRestartDelay = 1;  // seconds
    bool RandomBounceDelay = false;
    bool BurstBounce = false;
    Platform::Vec3 Scale{1, 1, 1};

    Platform::Event<> StoppedMoving;

    bool NeedsFrames() const override { return initialized && !cycle.Stopped(); }

protected:
    void SetUp() override;
    void Advance() override;

private:
    void Restart();

    Platform::Vec3 storedBounceMax;
    ScaleBounce bounce;
    MotionCycle cycle;
};

}  // namespace Effects
