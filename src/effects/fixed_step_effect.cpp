/*
 * Gives effects a shared life cycle: enabling starts a routine that sets the effect up at the end
 * of the frame, and fixed steps reach Advance only from then until disabling. The helpers convert
 * seconds into steps.
 */
#include "effects/fixed_step_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace Effects {

float RandomVariant(float value) {
    const auto factor =
        static_cast<float>(rndlo + (rndhi - rndlo) * Platform::Random::Presentation().NextDouble());
    return value * factor;
}

float MaybeRandom(float value, bool random) {
    return random ? RandomVariant(value) : value;
}

void FixedStepEffect::OnEnable() {
    StartRoutine(SetUpAfterFrame());
}

void FixedStepEffect::OnDisable() {
    initialized = false;
}

void FixedStepEffect::FixedUpdate() {
    if (initialized) {
        Advance();
    }
}

Platform::Routine FixedStepEffect::SetUpAfterFrame() {
    co_await Platform::WaitEndOfFrame();
    // The behaviour alone may have been disabled meanwhile (its routines go on).
    if (IsActiveAndEnabled()) {
        // A derived effect may already have forced its set-up during the frame, as Bump does when
        // triggered; this then does nothing.
        EnsureSetUp();
    }
}

void FixedStepEffect::EnsureSetUp() {
    if (!initialized) {
        initialized = true;
        SetUp();
    }
}

double FixedStepEffect::StepsPerSecond() const {
    return 1.0 / GetClock().FixedDeltaTime();
}

double FixedStepEffect::StepTime() const {
    return GetClock().FixedDeltaTime();
}

int FixedStepEffect::StepsFor(double seconds) const {
    // The allowance keeps 0.6 s from truncating to 29 steps through rounding.
    return std::max(0, static_cast<int>(seconds * StepsPerSecond() + 1e-6));
}

float FixedStepEffect::PerStepChange(double seconds) const {
    // At 50 steps per second, 0.5 s gives 1 / 25 = 0.04; the zero case avoids dividing by zero.
    return seconds > 0 ? static_cast<float>(1.0 / (seconds * StepsPerSecond())) : 1.0f;
}

}  // namespace Effects
