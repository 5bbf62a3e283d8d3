#pragma once
// Tween: the tweening facility. Moves, rotations and scales of elements in local coordinates, and
// value tweens that feed a callback, over a duration in scaled seconds.
//
//     Tween::MoveTo(card, {x, y, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&] { ... });
//     Tween::RotateTo(card, {0, 90, 0}, 0.25);          // a flip turns about y
//     Tween::Value(bar, 0, 1, 1.0, [&](float v) { ... });
//
// Guarantees:
// - A tween started at scaled time T (after its delay) takes its start value from the element when
//   it first runs, and ends in the tween pass of the first frame whose time is >= T + duration
//   (within a microsecond), with the exact target value; then its completion callback runs. Tweens
//   run after the routines of the frame (platform/core/routine_scheduler.h).
// - The default easing is OutQuad (quick start, soft landing).
// - Several tweens of one element run side by side, in the order they were started; the one
//   started last writes last.
// - Cancel(element) kills every tween of the element where it stands, with no callbacks;
//   Stop(element, StopMode::Complete) jumps each to its end and runs its callback.
// - A tween whose element is destroyed ends silently (no callback), at the latest in the next pass.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class Element;
class Engine;
struct TweenState;
class TweenRunner;

enum class Ease : int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    OutBack = 10,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in 0..1 (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

enum class StopMode : int32_t { Kill = 0, Complete = 1 };

// A started tween. Copyable; all copies refer to the same tween. Setters chain.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsRunning() const;
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(double seconds);
    TweenHandle& OnComplete(std::function<void()> callback);
    void Cancel();
    void Complete();

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::weak_ptr<TweenState> state)
        : runner(runner), state(std::move(state)) {}

    TweenRunner* runner = nullptr;
    std::weak_ptr<TweenState> state;
};

class Tween {
public:
    static TweenHandle MoveTo(Element& element, Vec3 localPosition, double duration);
    static TweenHandle RotateTo(Element& element, Vec3 localEulerDegrees, double duration);
    static TweenHandle ScaleTo(Element& element, Vec3 localScale, double duration);
    // Calls `onValue` with values from `from` to `to`; lives as long as `owner`.
    static TweenHandle Value(Element& owner, float from, float to, double duration,
                             std::function<void(float)> onValue);

    static void Cancel(Element& element) { Stop(element, StopMode::Kill); }
    static void Stop(Element& element, StopMode mode);
    static bool IsTweening(const Element& element);
};

enum class TweenKind : int32_t { Move, Rotate, Scale, Value };

struct TweenState {
    TweenKind kind = TweenKind::Move;
    Ref<Element> target;
    Vec3 from;
    Vec3 to;
    std::function<void(float)> onValue;
    std::function<void()> onComplete;
    Ease ease = kDefaultEase;
    double startTime = 0;
    double delay = 0;
    double duration = 0;
    bool begun = false;
    bool ended = false;
};

// The engine's list of running tweens; the frame advances it once (Advance).
class TweenRunner {
public:
    explicit TweenRunner(Engine& engine) : engine(engine) {}

    TweenHandle Start(TweenKind kind, Element& target, Vec3 from, Vec3 to, double duration,
                      std::function<void(float)> onValue = {});
    void Advance();
    void StopAll(const Element& element, StopMode mode);
    bool HasTweens(const Element& element) const;
    size_t Count() const;

private:
    friend class TweenHandle;
    void Finish(const std::shared_ptr<TweenState>& tween, bool runCallback);
    void Apply(TweenState& tween, Element& element, float progress);

    Engine& engine;
    std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace Platform
