#pragma once
// The parts that the repeating effects share: a cycle that either stops for good after one run
// ("burst") or restarts after a delay, and the scale bounce of Bouncer and Mover.

#include "platform/scene/geometry.h"

namespace Effects {

// Counts down the restart delay of a repeating motion. `Finish` ends a run: a burst motion stops
// for good, any other waits its delay (drawn afresh each time when random) and then restarts.
class MotionCycle {
public:
    enum class State { Running, Waiting, Stopped };

    // `delaySteps` is the delay in whole steps as set; `random` draws each delay between 0.5 and
    // 1.5 times it (truncated).
    void Configure(float delaySteps, bool random, bool burst);
    void Finish();
    void Stop() { state = State::Stopped; }
    // One step of the delay; true in the step in which the motion should restart.
    bool TickRestart();
    bool Running() const { return state == State::Running; }
    bool Stopped() const { return state == State::Stopped; }

private:
    float delaySteps = 0;
    bool random = false;
    bool burst = false;
    int remaining = 0;
    State state = State::Running;
};

// A scale bounce: every `stepsPerBounce` steps while the bounce is above its rest threshold it
// shrinks by a factor of -0.75 and the scale becomes base + bounce x 0.05; at rest the scale is
// the base again.
class ScaleBounce {
public:
    static constexpr float kDecay = -0.75f;       // as designed
    static constexpr float kScaleFactor = 0.05f;  // as designed

    void Start(Platform::Vec3 bounceMax, Platform::Vec3 baseScale, int stepsPerBounce,
               float restThreshold);
    // One step; the new scale when it changes. `resting` turns true in the step it comes to rest.
    bool Step(Platform::Vec3& scale, bool& resting);
    Platform::Vec3 Current() const { return bounce; }

private:
    Platform::Vec3 bounce;
    Platform::Vec3 base{1, 1, 1};
    int stepsPerBounce = 1;
    int countdown = 1;
    float restThreshold = 0.5f;
};

}  // namespace Effects
