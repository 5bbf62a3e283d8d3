/*
 * Passes control between coroutine frames and turns waits into records the scheduler can check. A
 * nested routine takes over its parent's task, so whichever frame waits suspends through that one
 * task, and when the child ends control goes straight back to the parent. WaitAwaiter first tests
 * whether it can go on at once; otherwise it hands its RoutineWait to the scheduler.
 */
#include "platform/core/routine.h"

#include "platform/core/routine_scheduler.h"

namespace Platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    const std::coroutine_handle<> continuation = finished.promise().continuation;
    // A root routine has no continuation; the no-op coroutine makes the resume() call in
    // RoutineScheduler::Resume return.
    return continuation ? continuation : std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // Must be set before the child runs: its first wait reads the task from its own promise.
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

bool WaitAwaiter::await_ready() {
    switch (wait.kind) {
        case RoutineWaitKind::Condition:
            // An empty condition counts as met; calling it would throw.
            return !wait.condition || wait.condition();
        case RoutineWaitKind::Routine: {
            const auto other = wait.other.lock();
            return other == nullptr || other->ended;
        }
        default:
            return false;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) {
    RoutineTask* task = waiting.promise().task;
    task->scheduler->Suspend(*task, waiting, std::move(wait));
}

bool RoutineHandle::IsRunning() const {
    const auto running = task.lock();
    return running != nullptr && !running->ended;
}

void RoutineHandle::Stop() const {
    if (const auto running = task.lock(); running != nullptr && !running->ended) {
        running->scheduler->Stop(*this);
    }
}

WaitAwaiter RoutineHandle::operator co_await() const {
    RoutineWait wait;
    wait.kind = RoutineWaitKind::Routine;
    // A weak link does not keep the other task alive; an empty handle counts as ended, so the wait
    // goes on at once.
    wait.other = task;
    return WaitAwaiter(std::move(wait));
}

namespace {

WaitAwaiter WaitOf(RoutineWaitKind kind) {
    RoutineWait wait;
    wait.kind = kind;
    return WaitAwaiter(std::move(wait));
}

}  // namespace

WaitAwaiter WaitFrame() {
    return WaitOf(RoutineWaitKind::Frame);
}

WaitAwaiter WaitSeconds(double seconds) {
    RoutineWait wait;
    wait.kind = RoutineWaitKind::Seconds;
    wait.seconds = seconds;
    return WaitAwaiter(std::move(wait));
}

WaitAwaiter WaitEndOfFrame() {
    return WaitOf(RoutineWaitKind::EndOfFrame);
}

WaitAwaiter WaitFixedStep() {
    return WaitOf(RoutineWaitKind::FixedStep);
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait wait;
    wait.kind = RoutineWaitKind::Condition;
    wait.condition = std::move(condition);
    return WaitAwaiter(std::move(wait));
}

}  // namespace Platform
