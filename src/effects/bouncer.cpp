/*
 * Steps a damped scale bounce: the cycle is asked first whether a restart is due, and only while
 * it runs does the bounce advance and scale the element.
 */
#include "effects/bouncer.h"

#include "platform/scene/element.h"

namespace Effects {

void Bouncer::SetUp() {
    storedBounceMax = BounceMax;
    cycle.Configure(BounceRestartDelay * static_cast<float>(StepsPerSecond()), RandomBounceDelay,
                    BurstBounce);
    Restart();
}

void Bouncer::Restart() {
    // Advance overwrites BounceMax with the decaying value, so a new round has to reload the
    // stored one.
    BounceMax = storedBounceMax;
    bounce.Start(BounceMax, Scale, StepsFor(BounceSpeed), kRestThreshold);
}

void Bouncer::Advance() {
    if (cycle.TickRestart()) {
        Restart();
        return;
    }
    if (!cycle.Running()) {
        return;
    }
    Platform::Vec3 scale;
    bool resting = false;
    if (!bounce.Step(scale, resting)) {
        return;
    }
    GetElement().SetLocalScale(scale);
    BounceMax = bounce.Current();
    if (resting) {
        cycle.Finish();
        if (cycle.Stopped()) {
            StoppedMoving();
        }
    }
}

}  // namespace Effects
