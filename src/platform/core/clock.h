#pragma once
// Clock: the engine's time. One instance per frame loop (the scheduler owns it), advanced by hand,
// so tests and the headless tool step time exactly.
//
// Guarantees:
// - `BeginFrame(realDelta)` starts a frame: the frame count goes up by one, the frame time is the
//   real time capped at `MaximumDeltaTime` (0.1 s, so a stall does not jump animations) and then
//   multiplied by the time scale. `Time` is the sum of the scaled frame times since the start.
// - Fixed steps: each frame adds its scaled frame time to an accumulator; `TakeFixedStep` answers
//   true once per whole fixed step (0.02 s) that the accumulator holds and removes it. The
//   remainder carries over to the next frame, so over time the fixed steps match the elapsed
//   time. A tolerance of a microsecond absorbs rounding, so 0.1 s holds exactly five steps.
// - `PassIdleTime(realSeconds)`: time that went by with no frames, while nothing on screen
//   changed (the backend slept). Time, unscaled time and real time move on (so timed waits
//   mature), but it is no frame: the frame count, the frame time and the fixed steps stay as
//   they are.
// - Nothing here reads the system clock.

#include <cstdint>

namespace Platform {

class Clock {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;   // as designed: 50 steps a second
    static constexpr double kDefaultMaximumDeltaTime = 0.1;  // as designed
    // Rounding allowance for comparisons of accumulated times.
    static constexpr double kTimeEpsilon = 1e-6;

    void BeginFrame(double realDelta);
    bool TakeFixedStep();
    void PassIdleTime(double realSeconds);

    // Scaled, capped time of the current frame.
    double DeltaTime() const { return deltaTime; }
    // Capped, unscaled time of the current frame.
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Scaled time since the start: the sum of DeltaTime over all frames.
    double Time() const { return time; }
    // Unscaled time since the start: the sum of UnscaledDeltaTime.
    double UnscaledTime() const { return unscaledTime; }
    // Real time since the start, uncapped.
    double RealTimeSinceStart() const { return realTime; }
    uint64_t FrameCount() const { return frameCount; }
    uint64_t FixedStepCount() const { return fixedStepCount; }

    double FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds);
    double MaximumDeltaTime() const { return maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds);
    double TimeScale() const { return timeScale; }
    void SetTimeScale(double scale);

private:
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    double fixedDeltaTime = kDefaultFixedDeltaTime;
    double maximumDeltaTime = kDefaultMaximumDeltaTime;
    double timeScale = 1;
};

}  // namespace Platform
