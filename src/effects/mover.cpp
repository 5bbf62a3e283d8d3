/*
 * Moves, scales, tilts and spins one element step by step, each motion under its own MotionCycle.
 * SetUp records the starting position and rotation that the motions work from, and copies the
 * jiggle, bounce and wiggle sizes, because the public settings themselves change during a run.
 * Advance steps the four motions and only then writes the rotation, which wiggle and spin share.
 * When all four cycles have stopped, StoppedMoving is raised and no more frames are needed.
 */
#include "effects/mover.h"

#include <cmath>
#include <numbers>

#include "platform/scene/element.h"

namespace Effects {

namespace {

constexpr float kFullTurn = 360;

// The angle, in degrees, of the rotation of the quaternion (component, w = 1) about one axis.
float QuaternionDegrees(float component) {
    // With w = 1 the component is the tangent of half the angle, hence the doubling: 0.025 gives
    // about 2.86 degrees.
    return 2 * std::atan(component) * 180 / std::numbers::pi_v<float>;
}

Platform::Vec3 MoveTowards(Platform::Vec3 from, Platform::Vec3 to, float step) {
    const Platform::Vec3 way = to - from;
    const float distance = way.Length();
    // Returning the target itself avoids overshooting it and, for a step of zero or more, a
    // division by a zero distance.
    return distance <= step ? to : from + way * (step / distance);
}

bool IsZero(Platform::Vec3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

void Mover::ConfigureCycle(MotionCycle& cycle, bool runs, float delaySteps, bool random,
                           bool burst) {
    // Configure sets the cycle running, so the stop for an unused motion has to come after it.
    cycle.Configure(delaySteps, random, burst);
    if (!runs) {
        cycle.Stop();
    }
}

void Mover::SetUp() {
    const auto steps = static_cast<float>(StepsPerSecond());
    Platform::Element& element = GetElement();
    origin = element.LocalPosition();
    baseRotation = element.LocalRotation();
    wiggleRotation = {};
    spin = 0;
    reportedStop = false;

    storedJiggleOffset = JiggleOffset;
    jiggleState = 0;
    ConfigureCycle(jiggleCycle, !IsZero(JiggleOffset), JiggleRestartDelay * steps,
                   RandomJiggleDelay, BurstJiggle);

    storedBounceMax = BounceMax;
    bounce.Start(BounceMax, Scale, StepsFor(BounceSpeed), kRestThreshold);
    ConfigureCycle(bounceCycle, !IsZero(BounceMax), BounceRestartDelay * steps, RandomBounceDelay,
                   BurstBounce);

    storedWiggleMax = WiggleMax;
    wiggleCountdown = WiggleSpeed;
    ConfigureCycle(wiggleCycle, !IsZero(WiggleMax), WiggleRestartDelay * steps, RandomWiggleDelay,
                   BurstWiggle);

    turned = 0;
    ConfigureCycle(rotateCycle, RotateSpeed != 0, RotateRestartDelay * steps, RandomRotateDelay,
                   BurstRotate);
}

void Mover::Advance() {
    AdvanceJiggle();
    AdvanceBounce();
    AdvanceWiggle();
    AdvanceRotate();
    ApplyRotation();
    const bool allStopped = jiggleCycle.Stopped() && bounceCycle.Stopped() &&
                            wiggleCycle.Stopped() && rotateCycle.Stopped();
    // The flag is set before the event is raised, so a handler already finds NeedsFrames false.
    if (allStopped && !reportedStop) {
        reportedStop = true;
        StoppedMoving();
    }
}

void Mover::AdvanceJiggle() {
    // The restart is checked first, so a new run makes its first move in the same step.
    if (jiggleCycle.TickRestart()) {
        JiggleOffset = storedJiggleOffset;
        jiggleState = 0;
    }
    if (!jiggleCycle.Running()) {
        return;
    }
    Platform::Element& element = GetElement();
    // With the origin at 100 and an offset of 20 the targets are 120, 80 and 100.
    const Platform::Vec3 target = jiggleState == 0   ? origin + JiggleOffset
                                  : jiggleState == 1 ? origin - JiggleOffset
                                                     : origin;
    const Platform::Vec3 position = element.LocalPosition();
    if ((position - target).Length() > kArrivalDistance) {
        const bool smooth = jiggleState == 1 ? SmoothIn : SmoothOut;
        element.SetLocalPosition(smooth
                                     ? Platform::Vec3::Lerp(position, target, JiggleSpeed)
                                     : MoveTowards(position, target, kStraightSpeed * JiggleSpeed));
        return;
    }
    element.SetLocalPosition(target);
    jiggleState = (jiggleState + 1) % 3;
    bool runOver = false;
    if (Boing != 0) {
        // An offset of 20 with a Boing of 0.5 goes 10, 5, 2.5, 1.25, 0.625, so the fifth arrival
        // ends the run. Only x and y are compared.
        JiggleOffset = JiggleOffset * Boing;
        runOver = std::fabs(JiggleOffset.x) < 1 && std::fabs(JiggleOffset.y) < 1;
    } else {
        runOver = jiggleState == 0;
    }
    if (runOver) {
        // With Boing a run can end on any leg, so the element is put back at the origin here.
        element.SetLocalPosition(origin);
        jiggleCycle.Finish();
    }
}

void Mover::AdvanceBounce() {
    if (bounceCycle.TickRestart()) {
        BounceMax = storedBounceMax;
        bounce.Start(BounceMax, Scale, StepsFor(BounceSpeed), kRestThreshold);
    }
    if (!bounceCycle.Running()) {
        return;
    }
    Platform::Vec3 scale;
    bool resting = false;
    // The scale is filled in only when Step returns true; on other steps the element keeps its
    // scale.
    if (bounce.Step(scale, resting)) {
        GetElement().SetLocalScale(scale);
        BounceMax = bounce.Current();
        if (resting) {
            bounceCycle.Finish();
        }
    }
}

void Mover::AdvanceWiggle() {
    if (wiggleCycle.TickRestart()) {
        WiggleMax = storedWiggleMax;
        wiggleCountdown = WiggleSpeed;
    }
    // The countdown moves only while the cycle runs, since the first test short-circuits it.
    if (!wiggleCycle.Running() || --wiggleCountdown > 0) {
        return;
    }
    wiggleCountdown = WiggleSpeed;
    if (WiggleMax.Length() <= kRestThreshold) {
        wiggleRotation = {};
        wiggleCycle.Finish();
        return;
    }
    WiggleMax = WiggleMax * ScaleBounce::kDecay;
    const Platform::Vec3 q = WiggleMax * kWiggleFactor;
    wiggleRotation = {QuaternionDegrees(q.x), QuaternionDegrees(q.y), QuaternionDegrees(q.z)};
}

void Mover::AdvanceRotate() {
    if (rotateCycle.TickRestart()) {
        turned = 0;
    }
    if (!rotateCycle.Running()) {
        return;
    }
    const float step = RotateSpeed * static_cast<float>(StepsPerSecond());
    // At 50 steps per second a RotateSpeed of 0.1 turns 5 degrees a step, a full turn in 72 steps.
    turned += step;
    if (std::fabs(turned) >= kFullTurn) {
        // Any overshoot past the full turn is dropped, so the spin rests at 0 during the delay.
        turned = 0;
        rotateCycle.Finish();
    }
    spin = turned;
}

void Mover::ApplyRotation() {
    // The stored size is tested because WiggleMax itself shrinks during a run.
    if (IsZero(storedWiggleMax) && RotateSpeed == 0) {
        return;  // the element's rotation is not ours to touch
    }
    GetElement().SetLocalRotation(baseRotation + wiggleRotation + Platform::Vec3{0, 0, spin});
}

}  // namespace Effects
