/*
 * Drives coroutine routines through a scheduler with hand-fed frame times and checks when each
 * wait ends. Most routines here append to a trace owned by the test, so the order of entries shows
 * the order of resumption. Start runs a routine up to its first unfinished wait; later progress
 * comes from RunFrame, or from the separate phase calls in the order begin, fixed steps, frame
 * waits, end-of-frame waits. The scheduler's clock supplies scaled time and frame numbers, and the
 * remaining tests cover nesting, stopping, ownership and errors.
 */
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace Platform {
namespace {

using Trace = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;

TEST(ClockTest, FrameTimeIsCappedThenScaled) {
    Clock clock;
    clock.BeginFrame(0.5);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(clock.RealTimeSinceStart(), 0.5);
    clock.SetTimeScale(0.5);
    clock.BeginFrame(0.04);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.02);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.04);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.12);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 0.14);
    clock.BeginFrame(-1);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

// Steps are 0.02 s long and leftovers carry over: two frames of 0.03 s give one step with 0.01 s
// left, then two steps from 0.04 s, three in total.
TEST(ClockTest, FixedStepsFollowTheAccumulatedTime) {
    struct Case {
        double frame;
        int frames;
        uint64_t steps;
    };
    // 0.1 s holds exactly five steps despite rounding; 60 frames of 1/60 s hold 50; a stalled frame
    // is capped at 0.1 s, so it holds five, not fifty.
    for (const Case& c :
         {Case{0.1, 1, 5}, Case{kFrame, 60, 50}, Case{0.03, 2, 3}, Case{1.0, 1, 5}}) {
        Clock clock;
        uint64_t steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            clock.BeginFrame(c.frame);
            // One frame can hold several steps, so they are taken until none is left.
            while (clock.TakeFixedStep()) {
                ++steps;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.frame << " x " << c.frames;
        EXPECT_EQ(clock.FixedStepCount(), c.steps);
    }
}

// The entry before the first wait shows whether Start itself ran the body; the frame number in
// each later entry shows which frame resumed it.
Routine RecordFrames(RoutineScheduler* scheduler, Trace* trace, int waits) {
    trace->push_back("start@" + std::to_string(scheduler->GetClock().FrameCount()));
    for (int i = 0; i < waits; ++i) {
        co_await WaitFrame();
        trace->push_back("frame@" + std::to_string(scheduler->GetClock().FrameCount()));
    }
}

TEST(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    RoutineScheduler scheduler;
    Trace trace;
    RoutineHandle handle = scheduler.Start(RecordFrames(&scheduler, &trace, 2));
    EXPECT_EQ(trace, (Trace{"start@0"}));
    EXPECT_TRUE(handle.IsRunning());
    scheduler.RunFrame(kFrame);
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"start@0", "frame@1", "frame@2"}));
    // The routine ends in the frame that completes its last wait and is dropped from the count
    // then, without needing a further frame.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine WaitThenMark(double seconds, const Clock* clock, double* resumedAt, uint64_t* frame) {
    co_await WaitSeconds(seconds);
    *resumedAt = clock->Time();
    *frame = clock->FrameCount();
}

TEST(RoutineTest, WaitSecondsEndsInTheFirstFrameThatReachesTheTime) {
    struct Case {
        double seconds;
        double timeScale;
        uint64_t frame;
    };
    // 15 frames of 1/60 s make 0.25 s (rounding must not push it to frame 16); half speed doubles
    // the frames; a zero wait still waits one frame.
    for (const Case& c :
         {Case{0.25, 1, 15}, Case{0.25, 0.5, 30}, Case{0.0, 1, 1}, Case{0.26, 1, 16}}) {
        RoutineScheduler scheduler;
        scheduler.GetClock().SetTimeScale(c.timeScale);
        double resumedAt = -1;
        uint64_t frame = 0;
        scheduler.Start(WaitThenMark(c.seconds, &scheduler.GetClock(), &resumedAt, &frame));
        // Frame 0 serves as "not resumed yet", which works because the first frame run is number
        // 1. The bound of 40 lies above the largest expected frame, 30, so a wait that never ends
        // fails the test instead of hanging it.
        for (int i = 0; i < 40 && frame == 0; ++i) {
            scheduler.RunFrame(kFrame);
        }
        EXPECT_EQ(frame, c.frame) << c.seconds << " at scale " << c.timeScale;
        // Fifteen additions of 1/60 can fall a hair short of 0.25, so the comparison allows for
        // rounding.
        EXPECT_GE(resumedAt + 1e-9, c.seconds);
    }
}

// The label is taken by value so that it is kept in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first suspension. Each turn awaits a fresh copy of the
// wait, leaving the original unused for the next turn.
Routine Marker(Trace* trace, std::string label, WaitAwaiter wait, int repeats) {
    for (int i = 0; i < repeats; ++i) {
        co_await WaitAwaiter(wait);
        trace->push_back(label);
    }
}

// One frame driven phase by phase, as the engine does, with marks between the phases.
void EngineLikeFrame(RoutineScheduler& scheduler, Trace& trace, double delta) {
    // BeginFrame comes first because it advances the clock that the later phases depend on. The
    // fixed-step loop runs until the frame's time is used up, which may be no turn at all.
    scheduler.BeginFrame(delta);
    while (scheduler.BeginFixedStep()) {
        trace.push_back("FixedUpdate");
        scheduler.ResumeFixedStepWaits();
    }
    trace.push_back("Update");
    scheduler.ResumeFrameWaits();
    trace.push_back("Draw");
    scheduler.ResumeEndOfFrameWaits();
}

TEST(RoutineTest, EachWaitResumesInItsPhaseOfTheFrame) {
    RoutineScheduler scheduler;
    Trace trace;
    // Started in the reverse of the expected order, so the trace can only come out right if the
    // phase, not the order of starting, decides who resumes first.
    scheduler.Start(Marker(&trace, "end-of-frame", WaitEndOfFrame(), 2));
    scheduler.Start(Marker(&trace, "frame", WaitFrame(), 2));
    scheduler.Start(Marker(&trace, "fixed", WaitFixedStep(), 3));
    // 0.05 s holds two fixed steps (0.01 s carries over); the third step comes in the next frame.
    EngineLikeFrame(scheduler, trace, 0.05);
    EngineLikeFrame(scheduler, trace, 0.01);
    EXPECT_EQ(trace, (Trace{"FixedUpdate", "fixed", "FixedUpdate", "fixed", "Update", "frame",
                            "Draw", "end-of-frame", "FixedUpdate", "fixed", "Update", "frame",
                            "Draw", "end-of-frame"}));
}

// A routine started by an Update (before the frame's routine pass) waits into the next frame, even
// for a zero wait.
TEST(RoutineTest, WaitBegunDuringAFrameNeverEndsInThatFramesPass) {
    RoutineScheduler scheduler;
    Trace trace;
    // The frame is begun by hand so that the routines start between its beginning and its resume
    // pass, which RunFrame would not allow from outside.
    scheduler.BeginFrame(kFrame);
    scheduler.Start(Marker(&trace, "frame", WaitFrame(), 1));
    scheduler.Start(Marker(&trace, "zero seconds", WaitSeconds(0), 1));
    scheduler.Start(Marker(&trace, "end-of-frame", WaitEndOfFrame(), 1));
    scheduler.ResumeFrameWaits();
    EXPECT_TRUE(trace.empty());
    // The end-of-frame pass had not yet happened when that wait began, so this wait does end
    // within the current frame.
    scheduler.ResumeEndOfFrameWaits();
    EXPECT_EQ(trace, (Trace{"end-of-frame"}));
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"end-of-frame", "frame", "zero seconds"}));
}

Routine EndOfFrameTwice(Trace* trace, const Clock* clock) {
    co_await WaitEndOfFrame();
    trace->push_back("first@" + std::to_string(clock->FrameCount()));
    co_await WaitEndOfFrame();  // begun inside the end-of-frame pass: the next frame's
    trace->push_back("second@" + std::to_string(clock->FrameCount()));
}

TEST(RoutineTest, EndOfFrameWaitBegunAtTheEndOfAFrameEndsAtTheNext) {
    RoutineScheduler scheduler;
    Trace trace;
    // Frame 1 is already over when the routine starts, so its first wait belongs to frame 2 and
    // its second to frame 3.
    scheduler.RunFrame(kFrame);
    scheduler.Start(EndOfFrameTwice(&trace, &scheduler.GetClock()));
    scheduler.RunFrame(kFrame);
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"first@2", "second@3"}));
}

// The condition reads the flag through a pointer each time it is asked, so the test can change it
// between frames; the flag must outlive the routine.
Routine UntilThen(Trace* trace, const bool* flag, std::string label) {
    co_await WaitUntil([flag] { return *flag; });
    trace->push_back(label);
}

TEST(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseInTheFirstFrameItHolds) {
    RoutineScheduler scheduler;
    Trace trace;
    bool yes = true;
    bool later = false;
    // With the condition already true there is no suspension, and the label is in the trace before
    // Start returns.
    scheduler.Start(UntilThen(&trace, &yes, "immediate"));
    EXPECT_EQ(trace, (Trace{"immediate"}));
    scheduler.Start(UntilThen(&trace, &later, "later"));
    scheduler.RunFrame(kFrame);
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace.size(), 1u);
    later = true;
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"immediate", "later"}));
}

// Fails only after its wait, so the error arises while the scheduler resumes the child, not during
// Start, and must still reach the awaiting parent.
Routine Child(Trace* trace, bool fail) {
    trace->push_back("child begins");
    co_await WaitFrame();
    if (fail) {
        throw std::runtime_error("child failed");
    }
    trace->push_back("child ends");
}

Routine Parent(Trace* trace, bool childFails) {
    trace->push_back("parent begins");
    // The handler only records the error and the next wait stands after it, since the language
    // forbids co_await inside a catch block. Both paths therefore share the same ending.
    try {
        co_await Child(trace, childFails);
        trace->push_back("parent after child");
    } catch (const std::runtime_error& error) {
        trace->push_back(std::string("parent caught ") + error.what());
    }
    co_await WaitFrame();
    trace->push_back("parent ends");
}

TEST(RoutineTest, NestedRoutineRunsToItsEndInsideTheAwaitingOne) {
    struct Case {
        bool childFails;
        Trace expected;
    };
    const Case cases[] = {
        {false,
         {"parent begins", "child begins", "child ends", "parent after child", "parent ends"}},
        {true, {"parent begins", "child begins", "parent caught child failed", "parent ends"}},
    };
    for (const Case& c : cases) {
        RoutineScheduler scheduler;
        Trace trace;
        scheduler.Start(Parent(&trace, c.childFails));
        // The parent goes on in the same frame as its child ends.
        scheduler.RunFrame(kFrame);
        // Only "parent ends" is missing after the first frame, which shows that the parent went on
        // to its own wait without losing a frame.
        EXPECT_EQ(trace.size(), c.expected.size() - 1);
        scheduler.RunFrame(kFrame);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

Routine Finisher(Trace* trace, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await WaitFrame();
    }
    trace->push_back("finisher done");
}

// The handle is passed by value, so the routine keeps its own copy while it is suspended.
Routine AwaitHandle(Trace* trace, RoutineHandle other) {
    co_await other;
    trace->push_back("waiter resumed");
}

TEST(RoutineTest, AwaitingAHandleResumesAfterThatRoutineEnds) {
    RoutineScheduler scheduler;
    Trace trace;
    RoutineHandle finisher = scheduler.Start(Finisher(&trace, 2));
    scheduler.Start(AwaitHandle(&trace, finisher));
    scheduler.RunFrame(kFrame);
    EXPECT_TRUE(trace.empty());
    scheduler.RunFrame(kFrame);
    // Finisher ends in the second frame. The third leaves room for the waiter to resume later than
    // that; the test fixes the order of the two, not the waiter's exact frame.
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"finisher done", "waiter resumed"}));

    // An ended routine is waited for not at all; a stopped one counts as ended.
    scheduler.Start(AwaitHandle(&trace, finisher));
    EXPECT_EQ(trace.back(), "waiter resumed");
    EXPECT_EQ(trace.size(), 3u);
    RoutineHandle stopped = scheduler.Start(Finisher(&trace, 10));
    scheduler.Start(AwaitHandle(&trace, stopped));
    stopped.Stop();
    // The stopped Finisher never writes its own line, so the fourth entry can only come from its
    // waiter.
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace.size(), 4u);
}

Routine Sleeper(Trace* trace, double seconds) {
    co_await WaitSeconds(seconds);
    trace->push_back("slept");
}

// The result tells how long the program may idle before a routine needs a frame. It has no value
// when no wait will come due by the passing of time.
TEST(RoutineTest, SecondsUntilDueIsTheEarliestWaitInRealSeconds) {
    RoutineScheduler scheduler;
    Trace trace;
    EXPECT_FALSE(scheduler.SecondsUntilDue().has_value());
    RoutineHandle sleeper = scheduler.Start(Sleeper(&trace, 1));
    scheduler.Start(Sleeper(&trace, 3));
    scheduler.Start(AwaitHandle(&trace, sleeper));
    scheduler.RunFrame(0.1);
    // The earliest wait has 1 - 0.1 = 0.9 s left. The 3 s wait is later, and the routine waiting
    // on the handle adds no due time of its own.
    EXPECT_DOUBLE_EQ(*scheduler.SecondsUntilDue(), 0.9);

    // Real seconds: at half speed the wait takes twice as long; with time stopped, never.
    scheduler.GetClock().SetTimeScale(0.5);
    EXPECT_DOUBLE_EQ(*scheduler.SecondsUntilDue(), 1.8);
    scheduler.GetClock().SetTimeScale(0);
    EXPECT_FALSE(scheduler.SecondsUntilDue().has_value());
    scheduler.GetClock().SetTimeScale(1);

    // Idle time brings the wait due; the next frame ends the sleeper and its waiter.
    scheduler.GetClock().PassIdleTime(0.9);
    EXPECT_DOUBLE_EQ(*scheduler.SecondsUntilDue(), 0);
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"slept", "waiter resumed"}));
    EXPECT_NEAR(*scheduler.SecondsUntilDue(), 2 - kFrame, 1e-9);

    // A waiter wants no frame of its own while its routine runs, but one as soon as it has ended.
    RoutineHandle stopped = scheduler.Start(Sleeper(&trace, 10));
    scheduler.Start(AwaitHandle(&trace, stopped));
    EXPECT_NEAR(*scheduler.SecondsUntilDue(), 2 - kFrame, 1e-9);
    stopped.Stop();
    EXPECT_DOUBLE_EQ(*scheduler.SecondsUntilDue(), 0);
}

// Counts its destructions, to show that a stopped routine's locals are destroyed.
struct Guard {
    explicit Guard(int* destroyed) : destroyed(destroyed) {}
    // A copy would be destroyed as well and spoil the count.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*destroyed; }
    int* destroyed;
};

Routine GuardedChild(int* destroyed, Trace* trace) {
    Guard guard(destroyed);
    co_await WaitSeconds(10);
    trace->push_back("child after wait");
}

// Holds one guard itself and one through its child, so a complete teardown of one routine adds two
// to the counter.
Routine Guarded(int* destroyed, Trace* trace) {
    Guard guard(destroyed);
    co_await GuardedChild(destroyed, trace);
    trace->push_back("after wait");
}

TEST(RoutineTest, StoppingDestroysTheRoutineAndItsNestedChildAtTheirWait) {
    RoutineScheduler scheduler;
    Trace trace;
    int destroyed = 0;
    // Owners are told apart by address alone; the equal values show that the contents play no
    // part.
    const int ownerA = 0;
    const int ownerB = 0;
    RoutineHandle a1 = scheduler.Start(Guarded(&destroyed, &trace), &ownerA);
    RoutineHandle a2 = scheduler.Start(Guarded(&destroyed, &trace), &ownerA);
    RoutineHandle b = scheduler.Start(Guarded(&destroyed, &trace), &ownerB);
    EXPECT_EQ(scheduler.CountOwned(&ownerA), 2u);

    scheduler.StopOwned(&ownerA);
    // Checked without running a frame: stopping destroys the suspended routines before the call
    // returns.
    EXPECT_EQ(destroyed, 4);  // parent and child guard of each of A's two routines
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b.IsRunning());

    b.Stop();
    EXPECT_EQ(destroyed, 6);
    // 700 frames of 1/60 s are about 11.7 s, past the 10 s wait, so a routine that was still alive
    // would have left a trace.
    for (int i = 0; i < 700; ++i) {
        scheduler.RunFrame(kFrame);
    }
    EXPECT_TRUE(trace.empty());
}

// Stops its owner's routines while it is itself running. Its frame is still in use at that moment,
// so the body goes on until it suspends and is not resumed after that.
Routine StopsItself(RoutineScheduler* scheduler, const int* owner, Trace* trace) {
    trace->push_back("before stop");
    scheduler->StopOwned(owner);
    trace->push_back("runs on to its wait");
    co_await WaitFrame();
    trace->push_back("never");
}

TEST(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineScheduler scheduler;
    Trace trace;
    const int owner = 0;
    RoutineHandle handle = scheduler.Start(StopsItself(&scheduler, &owner, &trace), &owner);
    // Start returns after the body has reached its wait, and by then the stop has already taken
    // effect.
    EXPECT_FALSE(handle.IsRunning());
    scheduler.RunFrame(kFrame);
    EXPECT_EQ(trace, (Trace{"before stop", "runs on to its wait"}));
}

Routine Fails(Trace* trace) {
    co_await WaitFrame();
    trace->push_back("failing");
    throw std::logic_error("routine broke");
}

TEST(RoutineTest, ErrorEndsOnlyThatRoutineAndIsLogged) {
    ScopedLogCapture log;
    RoutineScheduler scheduler;
    Trace trace;
    // Started before the healthy routine, so it is resumed first; the other's "frame@1" after
    // "failing" shows that the error does not break off the rest of that frame's pass.
    RoutineHandle failing = scheduler.Start(Fails(&trace));
    RoutineHandle other = scheduler.Start(RecordFrames(&scheduler, &trace, 2));
    scheduler.RunFrame(kFrame);
    scheduler.RunFrame(kFrame);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(log->Contains(LogLevel::Exception, "routine broke"));
    EXPECT_EQ(trace, (Trace{"start@0", "failing", "frame@1", "frame@2"}));
}

}  // namespace
}  // namespace Platform
