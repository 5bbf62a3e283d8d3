#include "platform/core/clock.h"

#include <algorithm>

namespace Platform {

void Clock::BeginFrame(double realDelta) {
    // A clock that went backwards or a garbage delta must not run time backwards.
    const double real = realDelta > 0 ? realDelta : 0;
    ++frameCount;
    realTime += real;
    unscaledDeltaTime = std::min(real, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

void Clock::PassIdleTime(double realSeconds) {
    if (realSeconds <= 0) {
        return;
    }
    realTime += realSeconds;
    unscaledTime += realSeconds;
    time += realSeconds * timeScale;
}

bool Clock::TakeFixedStep() {
    if (fixedAccumulator + kTimeEpsilon < fixedDeltaTime) {
        return false;
    }
    fixedAccumulator = std::max(0.0, fixedAccumulator - fixedDeltaTime);
    ++fixedStepCount;
    return true;
}

void Clock::SetFixedDeltaTime(double seconds) {
    // A zero step would make TakeFixedStep answer true for ever.
    fixedDeltaTime = std::max(seconds, 0.0001);
}

void Clock::SetMaximumDeltaTime(double seconds) {
    maximumDeltaTime = std::max(seconds, 0.0);
}

void Clock::SetTimeScale(double scale) {
    timeScale = std::max(scale, 0.0);
}

}  // namespace Platform
