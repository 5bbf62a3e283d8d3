/*
 * Changes elements and values over time. The Tween functions pass requests to the engine's
 * TweenRunner, which owns the running states in the order they were started; handles refer to them
 * weakly, so using a handle after its tween is gone does nothing. Advance derives progress from
 * the clock, Apply writes the eased value, and Finish removes the tween before running its
 * completion callback. Callbacks may start or stop tweens, so the loops walk a copy of the list
 * and check `ended`.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/clock.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"

namespace Platform {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5, so there is no jump;
            // InOutCubic is joined the same way.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * pi)) / 2;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            // Rises above 1 before settling: t = 0.5 gives about 1.09. Code that uses the result
            // must not assume it stays within 0..1.
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return t;
}

bool TweenHandle::IsRunning() const {
    const auto tween = state.lock();
    // True during the delay as well, and false as soon as the element is gone, even if no pass has
    // removed the tween yet.
    return tween != nullptr && !tween->ended && tween->target;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (const auto tween = state.lock()) {
        tween->ease = ease;
    }
    return *this;
}

// The delay counts from the moment the tween was started, not from this call. Negative values
// become 0.
TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (const auto tween = state.lock()) {
        tween->delay = std::max(seconds, 0.0);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (const auto tween = state.lock()) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Cancel() {
    if (const auto tween = state.lock(); tween != nullptr && !tween->ended) {
        // The element keeps the last value written to it.
        runner->Finish(tween, false);
    }
}

// Works during the delay too: Apply is given progress 1 directly, so the end value is written
// without waiting. If the element is gone, the tween ends without its callback.
void TweenHandle::Complete() {
    const auto tween = state.lock();
    if (tween == nullptr || tween->ended) {
        return;
    }
    if (Element* element = tween->target.Get()) {
        runner->Apply(*tween, *element, 1);
        runner->Finish(tween, true);
    } else {
        runner->Finish(tween, false);
    }
}

TweenHandle Tween::MoveTo(Element& element, Vec3 localPosition, double duration) {
    // The empty start value is a placeholder; Apply reads the real one from the element when the
    // tween first runs.
    return element.GetEngine().Tweens().Start(TweenKind::Move, element, {}, localPosition,
                                              duration);
}

TweenHandle Tween::RotateTo(Element& element, Vec3 localEulerDegrees, double duration) {
    return element.GetEngine().Tweens().Start(TweenKind::Rotate, element, {}, localEulerDegrees,
                                              duration);
}

TweenHandle Tween::ScaleTo(Element& element, Vec3 localScale, double duration) {
    return element.GetEngine().Tweens().Start(TweenKind::Scale, element, {}, localScale, duration);
}

TweenHandle Tween::Value(Element& owner, float from, float to, double duration,
                         std::function<void(float)> onValue) {
    // The numbers travel in the x component, which Apply passes to `onValue`. The owner is not
    // changed; it only limits the tween's lifetime.
    return owner.GetEngine().Tweens().Start(TweenKind::Value, owner, {from, 0, 0}, {to, 0, 0},
                                            duration, std::move(onValue));
}

void Tween::Stop(Element& element, StopMode mode) {
    element.GetEngine().Tweens().StopAll(element, mode);
}

bool Tween::IsTweening(const Element& element) {
    return element.GetEngine().Tweens().HasTweens(element);
}

TweenHandle TweenRunner::Start(TweenKind kind, Element& target, Vec3 from, Vec3 to, double duration,
                               std::function<void(float)> onValue) {
    auto tween = std::make_shared<TweenState>();
    tween->kind = kind;
    tween->target = &target;
    tween->from = from;
    tween->to = to;
    tween->onValue = std::move(onValue);
    // The delay is kept apart from the start time, so SetDelay can still be chained after this
    // call.
    tween->startTime = engine.GetClock().Time();
    // A duration of 0 finishes in the first pass after the delay.
    tween->duration = std::max(duration, 0.0);
    tweens.push_back(tween);
    return TweenHandle(this, tween);
}

void TweenRunner::Advance() {
    const double now = engine.GetClock().Time();
    // Completion callbacks start and stop tweens; walk a snapshot.
    const auto snapshot = tweens;
    for (const auto& tween : snapshot) {
        // A callback earlier in this pass may have ended the tween, while the copy still holds it.
        if (tween->ended) {
            continue;
        }
        Element* element = tween->target.Get();
        if (element == nullptr) {
            Finish(tween, false);
            continue;
        }
        const double elapsed = now - tween->startTime - tween->delay;
        // Still in the delay. Nothing is applied, so the start value is not read yet either.
        if (elapsed + Clock::kTimeEpsilon < 0) {
            continue;
        }
        // Decided before the division, so a zero duration never divides. Started at 2.0 with a
        // delay of 0.5 and a duration of 1, a tween is at 0.25 when the time is 2.75 and done at
        // 3.5.
        const bool done = elapsed + Clock::kTimeEpsilon >= tween->duration;
        const float progress = done ? 1.0f : static_cast<float>(elapsed / tween->duration);
        Apply(*tween, *element, progress);
        if (done) {
            Finish(tween, true);
        }
    }
}

void TweenRunner::Apply(TweenState& tween, Element& element, float progress) {
    // Reading the start this late lets a delayed tween continue from wherever earlier tweens have
    // left the element.
    if (!tween.begun) {
        tween.begun = true;
        switch (tween.kind) {
            case TweenKind::Move:
                tween.from = element.LocalPosition();
                break;
            case TweenKind::Rotate:
                tween.from = element.LocalRotation();
                break;
            case TweenKind::Scale:
                tween.from = element.LocalScale();
                break;
            case TweenKind::Value:
                break;
        }
    }
    // The end is exact, whatever the easing's rounding.
    const float eased = progress >= 1 ? 1.0f : Evaluate(tween.ease, progress);
    const Vec3 value = progress >= 1 ? tween.to : Vec3::Lerp(tween.from, tween.to, eased);
    switch (tween.kind) {
        case TweenKind::Move:
            element.SetLocalPosition(value);
            break;
        case TweenKind::Rotate:
            element.SetLocalRotation(value);
            break;
        case TweenKind::Scale:
            element.SetLocalScale(value);
            break;
        case TweenKind::Value:
            if (tween.onValue) {
                tween.onValue(value.x);
            }
            break;
    }
}

// Marked and removed before the callback, which therefore sees the tween as no longer running and
// cannot finish it a second time through a handle. `tween` must not refer to an entry of `tweens`
// itself, since the erase would invalidate it; callers pass a pointer of their own.
void TweenRunner::Finish(const std::shared_ptr<TweenState>& tween, bool runCallback) {
    tween->ended = true;
    std::erase(tweens, tween);
    if (runCallback && tween->onComplete) {
        tween->onComplete();
    }
}

void TweenRunner::StopAll(const Element& element, StopMode mode) {
    // Copied because Finish erases from `tweens`. Tweens that a completion callback starts on the
    // same element are not in the copy and keep running.
    const auto snapshot = tweens;
    for (const auto& tween : snapshot) {
        if (tween->ended || !tween->target.Refers(&element)) {
            continue;
        }
        TweenHandle handle(this, tween);
        if (mode == StopMode::Complete) {
            handle.Complete();
        } else {
            handle.Cancel();
        }
    }
}

// Tweens still waiting out their delay count as well.
bool TweenRunner::HasTweens(const Element& element) const {
    return std::any_of(tweens.begin(), tweens.end(), [&element](const auto& tween) {
        return !tween->ended && tween->target.Refers(&element);
    });
}

// Includes tweens whose element has been destroyed, until the next pass removes them.
size_t TweenRunner::Count() const {
    return tweens.size();
}

}  // namespace Platform
