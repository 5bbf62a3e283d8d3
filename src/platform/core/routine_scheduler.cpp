/*
 * Keeps started routines in a list and resumes them in passes over that list. A waiting routine
 * comes in through Suspend, which stamps its task with the current frame, fixed-step and
 * end-of-frame counts; a later pass compares those stamps with the counters to decide whether the
 * wait is over. Resume runs a routine up to its next wait, and End takes it off the list and
 * destroys its frame. BeginFrame has to come first in a frame, since the frame pass relies on the
 * new frame count and time.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace {

void LogRoutineError(const std::exception_ptr& error) {
    // The exception's type can only be told apart by throwing it again.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::string_view("A routine ended by an unknown error"));
    }
}

}  // namespace

RoutineTask::~RoutineTask() {
    // End empties `root`, so this only destroys the frame of a task that never went through End.
    if (root) {
        root.destroy();
    }
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) {
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->scheduler = this;
    task->root = routine.Release();
    // Needed before the first resume, because a wait finds its task through the promise.
    task->root.promise().task = task.get();
    task->suspended = task->root;
    task->owner = owner;
    // Listed before it runs, so a StopOwned or Count call made by the routine's first stretch
    // already sees it.
    tasks.push_back(task);
    RoutineHandle handle(task);
    // A routine that never waits ends in here, and the returned handle is then already not
    // running.
    Resume(task);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const auto task = handle.task.lock();
    if (task == nullptr || task->ended || task->scheduler != this) {
        return;
    }
    if (task->running) {
        // Its frame is on the stack; it ends when it next suspends.
        task->stopRequested = true;
        return;
    }
    End(task);
}

void RoutineScheduler::StopOwned(const void* owner) {
    // Stop erases from `tasks`, so the walk needs a copy. Destructors run by one Stop may end
    // other tasks in the copy; Stop ignores those.
    const auto snapshot = tasks;
    for (const auto& task : snapshot) {
        if (task->owner == owner) {
            Stop(RoutineHandle(task));
        }
    }
}

void RoutineScheduler::StopAll() {
    const auto snapshot = tasks;
    for (const auto& task : snapshot) {
        Stop(RoutineHandle(task));
    }
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [](const auto& task) {
        // A task asked to stop stays listed until its next wait but no longer counts.
        return !task->ended && !task->stopRequested;
    }));
}

size_t RoutineScheduler::CountOwned(const void* owner) const {
    return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [owner](const auto& task) {
        return task->owner == owner && !task->ended && !task->stopRequested;
    }));
}

void RoutineScheduler::BeginFrame(double realDelta) {
    clock.BeginFrame(realDelta);
}

bool RoutineScheduler::BeginFixedStep() {
    if (!clock.TakeFixedStep()) {
        return false;
    }
    // Raised before the waits are resumed: a wait stamped 4 is due in pass 5, while one begun
    // during pass 5 is stamped 5 and holds until pass 6.
    ++fixedPasses;
    return true;
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ResumeDue(Pass::FixedStep);
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeDue(Pass::Frame);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ++endOfFramePasses;
    ResumeDue(Pass::EndOfFrame);
}

void RoutineScheduler::RunFrame(double realDelta) {
    BeginFrame(realDelta);
    while (BeginFixedStep()) {
        ResumeFixedStepWaits();
    }
    ResumeFrameWaits();
    ResumeEndOfFrameWaits();
}

std::optional<double> RoutineScheduler::SecondsUntilDue() const {
    std::optional<double> due;
    for (const auto& task : tasks) {
        if (task->ended || task->stopRequested) {
            continue;
        }
        double seconds = 0;
        switch (task->wait.kind) {
            case RoutineWaitKind::Seconds:
                // With time standing still a timed wait never comes due, and the division below
                // would be by zero.
                if (clock.TimeScale() <= 0) {
                    continue;
                }
                // Scaled time left turned into real time: 0.5 s left at time scale 0.5 takes 1
                // real second. A wait already past due gives 0.
                seconds = std::max(0.0, (task->waitUntil - clock.Time()) / clock.TimeScale());
                break;
            case RoutineWaitKind::Routine: {
                const auto other = task->wait.other.lock();
                if (other != nullptr && !other->ended) {
                    continue;  // it wakes when the other one ends, in a frame that runs anyway
                }
                break;
            }
            case RoutineWaitKind::None:
                continue;  // running now
            case RoutineWaitKind::Frame:
            case RoutineWaitKind::Condition:
            case RoutineWaitKind::EndOfFrame:
            case RoutineWaitKind::FixedStep:
                break;
        }
        due = due ? std::min(*due, seconds) : seconds;
    }
    return due;
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> waiting,
                               RoutineWait wait) {
    task.suspended = waiting;
    task.frameStamp = clock.FrameCount();
    task.fixedStamp = fixedPasses;
    task.endOfFrameStamp = endOfFramePasses;
    // Only read for timed waits. Zero or negative seconds give a time already reached, leaving the
    // later-frame rule in IsDue to hold the routine until the next frame.
    task.waitUntil = clock.Time() + wait.seconds;
    task.wait = std::move(wait);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
    // Cleared before resuming, because the routine's next wait is stored by Suspend while resume()
    // is still on the stack.
    task->wait = RoutineWait();
    task->running = true;
    // Comes back when the innermost frame waits or the root ends; the end of a nested routine does
    // not return here.
    task->suspended.resume();
    task->running = false;
    if (task->root.done()) {
        if (task->root.promise().error) {
            LogRoutineError(task->root.promise().error);
        }
        End(task);
    } else if (task->stopRequested) {
        // Now that the routine is suspended, its frame can be destroyed.
        End(task);
    }
}

void RoutineScheduler::ResumeDue(Pass pass) {
    // Routines started or resumed during the pass change the list; walk a snapshot.
    const auto snapshot = tasks;
    for (const auto& task : snapshot) {
        // A routine resumed earlier in this pass may have ended a later one that is still in the
        // snapshot.
        if (task->ended || task->running || !IsDue(task, pass)) {
            continue;
        }
        Resume(task);
    }
}

bool RoutineScheduler::IsDue(const std::shared_ptr<RoutineTask>& task, Pass pass) {
    const bool laterFrame = clock.FrameCount() > task->frameStamp;
    switch (task->wait.kind) {
        case RoutineWaitKind::Frame:
            return pass == Pass::Frame && laterFrame;
        case RoutineWaitKind::Seconds:
            // The tolerance keeps rounding in the summed frame times from costing an extra frame.
            return pass == Pass::Frame && laterFrame &&
                   clock.Time() + Clock::kTimeEpsilon >= task->waitUntil;
        case RoutineWaitKind::Condition:
            if (pass != Pass::Frame || !laterFrame) {
                return false;
            }
            try {
                return task->wait.condition();
            } catch (...) {
                // An error from a polled condition ends the routine without being rethrown inside
                // it, unlike one from the first check in await_ready, which the routine can catch.
                LogRoutineError(std::current_exception());
                End(task);
                return false;
            }
        case RoutineWaitKind::Routine: {
            if (pass != Pass::Frame || !laterFrame) {
                return false;
            }
            const auto other = task->wait.other.lock();
            // Tasks are checked in start order, so a routine listed after the one it awaits can go
            // on in the same pass that ends it; one listed before goes on a frame later.
            return other == nullptr || other->ended;
        }
        case RoutineWaitKind::EndOfFrame:
            // Compares passes rather than frames, so a wait begun earlier in this frame is already
            // due.
            return pass == Pass::EndOfFrame && task->endOfFrameStamp < endOfFramePasses;
        case RoutineWaitKind::FixedStep:
            return pass == Pass::FixedStep && task->fixedStamp < fixedPasses;
        case RoutineWaitKind::None:
            return false;
    }
    return false;
}

// `task` must not refer to an element of `tasks`: Unlist erases that one, and the task is still
// used afterwards.
void RoutineScheduler::End(const std::shared_ptr<RoutineTask>& task) {
    if (task == nullptr || task->ended) {
        return;
    }
    // Set first, so a Stop on this task from a local's destructor returns at once.
    task->ended = true;
    Unlist(task.get());
    // Destroying the frame runs the destructors of the routine's locals, which may call back in;
    // the task is already off the list.
    const Routine::Handle root = std::exchange(task->root, {});
    root.destroy();
}

void RoutineScheduler::Unlist(const RoutineTask* task) {
    // The remaining tasks keep their order, and with it the order in which passes resume them.
    std::erase_if(tasks, [task](const auto& listed) { return listed.get() == task; });
}

}  // namespace Platform
