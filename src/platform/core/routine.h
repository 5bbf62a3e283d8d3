#pragma once
// Routine: a delayed routine written as a C++20 coroutine. Work that spans frames (a card flight
// followed by a pause, the computer player scoring one candidate per frame) is a function returning
// Routine that awaits:
//
//     Routine FlipCard(CardView* view) {
//         view->StartTurn(90);
//         co_await WaitSeconds(0.25);     // scaled frame time
//         view->RefreshSide();
//         co_await WaitFrame();           // the next frame
//         co_await Settle(view);          // another routine, run nested to its end
//     }
//
// A Routine does nothing until it is started on a RoutineScheduler (routine_scheduler.h, which also
// gives the frame order and the exact moment each wait ends) or awaited by a running routine. It is
// move-only; dropping a Routine that was never started destroys it without running it.
//
// Waits: WaitFrame, WaitSeconds, WaitEndOfFrame, WaitFixedStep, WaitUntil (a condition), another
// Routine (nested: started at once, the awaiting routine goes on the moment it ends, its error is
// rethrown in the awaiting routine), and a RoutineHandle (a separately started routine).
//
// A routine stops when its handle is stopped or its owner's routines are stopped: the coroutine
// frame is destroyed at its suspension point (destructors of its locals run; the code after the
// wait does not). Parameters are copied into the routine; a lambda coroutine's captures are not, so
// write routines as functions or members taking what they need as parameters.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the routine that awaited this one, or to the scheduler.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a Routine runs it nested inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }

    NestedAwaiter operator co_await() & noexcept { return {handle}; }
    NestedAwaiter operator co_await() && noexcept { return {handle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle Release() { return std::exchange(handle, {}); }
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

// What a suspended routine waits for.
enum class RoutineWaitKind : int32_t {
    None,
    Frame,
    Seconds,
    EndOfFrame,
    FixedStep,
    Condition,
    Routine
};

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineTask> other;
};

// The awaitable behind every Wait* function. Only Routine coroutines can await it.
class WaitAwaiter {
public:
    explicit WaitAwaiter(RoutineWait wait) : wait(std::move(wait)) {}
    bool await_ready();
    void await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}

private:
    RoutineWait wait;
};

// A started routine. Copyable; every copy refers to the same routine. An empty handle (the routine
// could not be started) is never running.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // Stops the routine; a routine that stops itself ends at its next wait.
    void Stop() const;
    // Waits until the routine has ended, completed or stopped (resumes in the first routine pass of
    // a later frame after that; at once when it has already ended).
    WaitAwaiter operator co_await() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}

    std::weak_ptr<RoutineTask> task;
};

// Resumes in the routine pass of the next frame.
WaitAwaiter WaitFrame();
// Resumes in the routine pass of the first later frame whose scaled time is at least `seconds` past
// the time of the frame in which the wait began (0 or less: the next frame).
WaitAwaiter WaitSeconds(double seconds);
// Resumes after the drawing of the current frame (of the next frame when already past it).
WaitAwaiter WaitEndOfFrame();
// Resumes after the next fixed step (FixedUpdate included).
WaitAwaiter WaitFixedStep();
// Goes on at once when `condition` holds; otherwise checks it in the routine pass of every later
// frame and resumes in the first where it holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace Platform
