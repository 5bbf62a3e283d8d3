/*
 * Keeps the step counts behind the repeating effects: a run ends in Finish, waits in TickRestart
 * and starts again, while ScaleBounce wears a scale offset down until it rests.
 */
#include "effects/motion_cycle.h"

#include <algorithm>

#include "effects/fixed_step_effect.h"

namespace Effects {

void MotionCycle::Configure(float delay, bool randomDelay, bool burstOnce) {
    delaySteps = delay;
    random = randomDelay;
    burst = burstOnce;
    remaining = 0;
    state = State::Running;
}

void MotionCycle::Finish() {
    if (burst) {
        state = State::Stopped;
        return;
    }
    remaining = std::max(0, static_cast<int>(MaybeRandom(delaySteps, random)));
    state = State::Waiting;
}

bool MotionCycle::TickRestart() {
    if (state != State::Waiting) {
        return false;
    }
    // Delays of 0 and 1 both restart on the first call after Finish; a delay of 3 restarts on the
    // third.
    if (remaining > 0) {
        --remaining;
    }
    if (remaining > 0) {
        return false;
    }
    state = State::Running;
    return true;
}

void ScaleBounce::Start(Platform::Vec3 bounceMax, Platform::Vec3 baseScale, int steps,
                        float threshold) {
    bounce = bounceMax;
    base = baseScale;
    stepsPerBounce = std::max(1, steps);
    countdown = stepsPerBounce;
    restThreshold = threshold;
}

bool ScaleBounce::Step(Platform::Vec3& scale, bool& resting) {
    resting = false;
    if (--countdown > 0) {
        return false;
    }
    countdown = stepsPerBounce;
    if (bounce.Length() > restThreshold) {
        // The negative factor swings the scale to alternate sides of the base: a bounce of 8
        // becomes -6, then 4.5, giving base - 0.3, then base + 0.225.
        bounce = bounce * kDecay;
        scale = base + bounce * kScaleFactor;
    } else {
        scale = base;
        resting = true;
    }
    return true;
}

}  // namespace Effects
