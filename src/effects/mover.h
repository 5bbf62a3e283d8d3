#pragma once
// Mover: four independent decorative motions of one element, each with its own speed, restart
// delay (optionally random) and burst setting; a motion whose size is zero does not run.
// - Jiggle: to origin + JiggleOffset, to origin - JiggleOffset, back to origin. While more than 4
//   units from the point it eases there by JiggleSpeed per step (SmoothOut on the ways out and
//   home, SmoothIn on the way across) or goes straight at 200 x JiggleSpeed units per step. With
//   a Boing factor the offset is multiplied by it on every arrival and the jiggle goes on until
//   both components are below 1; without, one round is one run.
// - Bounce: the scale bounce of Bouncer, running until the bounce has died away.
// - Wiggle: every WiggleSpeed steps WiggleMax is multiplied by -0.75 and the element tilts by the
//   rotation of the quaternion (WiggleMax x 0.025, w = 1); at rest the rotation is restored.
// - Rotate: a spin about the element's forward axis by RotateSpeed x steps-per-second degrees
//   every step; one full turn is one run.
// `StoppedMoving` is raised once when every motion has stopped for good.

#include "effects/fixed_step_effect.h"
#include "effects/motion_cycle.h"
#include "platform/core/event.h"
#include "platform/scene/geometry.h"

namespace Effects {

class Mover : public FixedStepEffect {
public:
    static constexpr float kArrivalDistance = 4;    // as designed
    static constexpr float kStraightSpeed = 200;    // as designed: units per step per JiggleSpeed
    static constexpr float kWiggleFactor = 0.025f;  // as designed
    // A bounce or wiggle this small has died away.
    static constexpr float kRestThreshold = 0.01f;

    Platform::Vec3 JiggleOffset;
    float JiggleSpeed = 0.1f;
    float JiggleRestartDelay = 1;  // seconds
    bool RandomJiggleDelay = false;
    bool BurstJiggle = false;
    bool SmoothIn = false;
    bool SmoothOut = false;
    float Boing = 0;

    Platform::Vec3 BounceMax;
    float BounceSpeed = 0.05f;  // seconds between bounces
    float BounceRestartDelay = 1;
    bool RandomBounceDelay = false;
    bool BurstBounce = false;
    Platform::Vec3 Scale{1, 1, 1};

    Platform::Vec3 WiggleMax;
    int WiggleSpeed = 3;  // steps between tilts
    float WiggleRestartDelay = 1;
    bool RandomWiggleDelay = false;
    bool BurstWiggle = false;

    float RotateSpeed = 0;  // degrees per step = RotateSpeed x steps per second
    float RotateRestartDelay = 0;
    bool RandomRotateDelay = false;
    bool BurstRotate = false;

    Platform::Event<> StoppedMoving;

    // Until every motion has stopped for good.
    bool NeedsFrames() const override { return initialized && !reportedStop; }

protected:
    void SetUp() override;
    void Advance() override;

private:
    void AdvanceJiggle();
    void AdvanceBounce();
    void AdvanceWiggle();
    void AdvanceRotate();
    void ApplyRotation();
    static void ConfigureCycle(MotionCycle& cycle, bool runs, float delaySteps, bool random,
                               bool burst);

    Platform::Vec3 origin;
    Platform::Vec3 baseRotation;
    // The motions' own parts of the rotation, in degrees.
    Platform::Vec3 wiggleRotation;
    float spin = 0;

    MotionCycle jiggleCycle;
    Platform::Vec3 storedJiggleOffset;
    int jiggleState = 0;

    MotionCycle bounceCycle;
    Platform::Vec3 storedBounceMax;
    ScaleBounce bounce;

    MotionCycle wiggleCycle;
    Platform::Vec3 storedWiggleMax;
    int wiggleCountdown = 0;

    MotionCycle rotateCycle;
    float turned = 0;

    bool reportedStop = false;
};

}  // namespace Effects
