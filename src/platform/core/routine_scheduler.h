#pragma once
// RoutineScheduler: runs started routines (routine.h) and owns the Clock of its frame loop. The
// scene engine's frame drives it; so can a plain loop with no scene at all (the computer player's
// routines in the headless tool):
//
//     RoutineScheduler scheduler;
//     scheduler.Start(player.ComputeDrawMove(board, onDraw));
//     while (!drawn) scheduler.RunFrame(1.0 / 60);
//
// THE FRAME ORDER (the engine's frame, platform/scene/engine_core.h; the phases marked * are the
// scheduler's own and are all a plain loop gets from RunFrame):
//   *  1. The clock starts the frame (BeginFrame): frame count, capped and scaled frame time.
//      2. Input events are dispatched through the event system (pointers, the back key).
//   *  3. Fixed steps, as many as the accumulated time holds 0.02 s; each one runs FixedUpdate of
//         the started behaviours and then resumes the routines waiting for a fixed step.
//      4. Start of the behaviours enabled since the last Start pass (and of those that these
//         Starts enable).
//      5. Update.
//   *  6. Routines whose wait is over: a frame, seconds, a condition, another routine.
//      7. Tweens.
//      8. LateUpdate.
//      9. Drawing (the draw list goes to the renderer).
//   * 10. Routines waiting for the end of the frame.
//     11. Deferred destroys: OnDisable, then OnDestroy, children first.
//     12. A requested scene load.
//
// Exact wake-up rules:
// - A wait that begins in frame N ends no earlier than the routine pass of frame N + 1 (frame,
//   seconds, condition and routine waits), so a routine never runs twice in one pass.
// - WaitSeconds(s) begun at scaled time T ends in the first such pass whose time is >= T + s
//   (within a microsecond).
// - WaitEndOfFrame begun before phase 10 ends in phase 10 of the same frame; begun during phase 10
//   or later, in phase 10 of the next frame.
// - WaitFixedStep ends after the next fixed step, which may be later in the same frame.
// - A started routine runs at once, inside Start, up to its first wait.
// - A routine that ends with an error is logged (exception form) and removed; other routines and
//   the frame go on.
// Stopping: Stop(handle), StopOwned(owner) (the scene stops a behaviour's routines when its
// element is deactivated or destroyed) and StopAll. A routine stopped while suspended is destroyed
// at once; one that stops itself, or is stopped while running, ends at its next wait.
// Main thread only.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/routine.h"

namespace Platform {

class RoutineScheduler;

// The scheduler's record of one started routine.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> suspended;  // the innermost routine frame, waiting
    const void* owner = nullptr;
    RoutineWait wait;
    uint64_t frameStamp = 0;
    uint64_t fixedStamp = 0;
    uint64_t endOfFrameStamp = 0;
    double waitUntil = 0;
    bool running = false;
    bool stopRequested = false;
    bool ended = false;

    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    ~RoutineTask();
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }

    // Starts `routine`, running it at once up to its first wait. `owner` is an opaque key for
    // StopOwned (may be null). An empty routine gives an empty handle.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopOwned(const void* owner);
    void StopAll();

    // Routines started and not yet ended.
    size_t Count() const;
    size_t CountOwned(const void* owner) const;

    // The scheduler's phases of the frame, in the order above.
    void BeginFrame(double realDelta);
    // Takes the next fixed step; false when the accumulated time holds no further step.
    bool BeginFixedStep();
    void ResumeFixedStepWaits();
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    // One whole frame for a loop without a scene: phases 1, 3 (routines only), 6 and 10.
    void RunFrame(double realDelta);

    // Real seconds from now until a routine wants a frame: 0 when one waits for a frame, a fixed
    // step, the end of a frame, a condition (polled every frame) or a routine that has ended;
    // the time left of the earliest timed wait; nothing when every routine waits for another
    // routine still running, time stands still (time scale 0) or there are no routines.
    std::optional<double> SecondsUntilDue() const;

private:
    friend class WaitAwaiter;
    enum class Pass { FixedStep, Frame, EndOfFrame };

    void Suspend(RoutineTask& task, std::coroutine_handle<> waiting, RoutineWait wait);
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void ResumeDue(Pass pass);
    bool IsDue(const std::shared_ptr<RoutineTask>& task, Pass pass);
    void End(const std::shared_ptr<RoutineTask>& task);
    void Unlist(const RoutineTask* task);

    Clock clock;
    std::vector<std::shared_ptr<RoutineTask>> tasks;
    uint64_t fixedPasses = 0;
    uint64_t endOfFramePasses = 0;
};

}  // namespace Platform
