#pragma once
// FixedStepEffect: the base of the self-driving decorative effects. Each effect is configured by
// fields that the layout of its element sets, starts by itself and runs on the engine's fixed step.
//
// Guarantees:
// - One frame after the element is enabled (at the end of that frame) the effect runs its set-up,
//   once: `initialized` keeps a second set-up from running until the element is disabled, which
//   clears it, so every enabling starts the effect afresh.
// - After set-up the effect advances once per fixed step (Advance), never before.
// - Times set in seconds become whole steps or per-step changes at set-up, with s = steps per
//   second (1 / the fixed step): d seconds are d x s steps, a fade of f seconds changes by
//   1 / (f x s) per step.
// - While set up the effect wants frames (NeedsFrames), since its delays count down with nothing
//   on screen changing; an effect that comes to rest for good says so by overriding it.
// - A "random" variant of a value takes a value between `rndlo` and `rndhi` times the set value
//   from the platform's shared generator; random delays are truncated to whole steps.

#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"

namespace Effects {

inline constexpr float rndlo = 0.5f;  // as designed
inline constexpr float rndhi = 1.5f;  // as designed

// `value` times a uniform factor in [rndlo, rndhi).
float RandomVariant(float value);
// `value`, or its random variant when `random` is set.
float MaybeRandom(float value, bool random);

class FixedStepEffect : public Platform::Behaviour {
public:
    bool Initialized() const { return initialized; }
    bool NeedsFrames() const override { return initialized; }

protected:
    // Overrides call these first.
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The effect's set-up; runs with `initialized` already set.
    virtual void SetUp() = 0;
    // One fixed step after set-up.
    virtual void Advance() = 0;

    // Runs the set-up now unless it has run since the last enabling.
    void EnsureSetUp();
    double StepsPerSecond() const;
    double StepTime() const;
    // Whole steps in `seconds` (truncated, never negative).
    int StepsFor(double seconds) const;
    // The per-step change of a fade over `seconds`; a full change at once for 0 seconds.
    float PerStepChange(double seconds) const;

    bool initialized = false;

private:
    Platform::Routine SetUpAfterFrame();
};

}  // namespace Effects
