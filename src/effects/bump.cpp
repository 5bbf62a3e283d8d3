/*
 * Moves and fades an element in, and later out, one fixed step at a time. SetUp measures the
 * element, works out the entry and exit points and raises the activity flags; Advance works on the
 * flags still up, and Report turns their falling into events and the idle state. Unless the exit
 * waits for its trigger, its flags go up during set-up too, and Advance holds them back until the
 * entrance and the pause are over.
 */
#include "effects/bump.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"

namespace Effects {

namespace {

bool IsZero(Platform::Vec2 offset) {
    return offset.x == 0 && offset.y == 0;
}

float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

}  // namespace

Platform::Element& Bump::Target() const {
    return bump.SourceObject ? *bump.SourceObject : GetElement();
}

// Only the sign of an offset counts here, and an axis with offset 0 keeps its resting coordinate.
// A scene 800 wide and an element 100 wide put the point 400 + 50 = 450 from the scene's centre,
// so the two edges just touch. The centre is converted to the parent's space because the result is
// used as a local position.
Platform::Vec3 Bump::PointOutside(Platform::Vec2 offset) const {
    const Platform::Element& scene = *bump.SourceScene;
    const Platform::Element* parent = Target().Parent();
    const Platform::Vec2 sceneWorld = scene.WorldPosition().XY();
    const Platform::Vec2 centre = parent != nullptr ? parent->WorldToLocal(sceneWorld) : sceneWorld;
    Platform::Vec3 point = CurrentPosition;
    if (offset.x != 0) {
        point.x = centre.x + Sign(offset.x) * (scene.Size().x / 2 + bump.ObjSize.x / 2);
    }
    if (offset.y != 0) {
        point.y = centre.y + Sign(offset.y) * (scene.Size().y / 2 + bump.ObjSize.y / 2);
    }
    return point;
}

void Bump::SetUp() {
    Platform::Element& element = Target();
    if (!canvasgroup) {
        canvasgroup = element.GetComponent<Platform::CanvasGroup>();
        if (!canvasgroup) {
            canvasgroup = &element.AddComponent<Platform::CanvasGroup>();
        }
    }
    BumpSpeedSet = bump.BumpSpeed;
    // Scaling by DefaultAlpha keeps the fade time the same for any final opacity: 0.5 s at 50
    // steps per second with alpha 0.8 gives 0.04 x 0.8 = 0.032 per step, so 25 steps.
    FadeInSet = PerStepChange(bump.FadeIn) * bump.DefaultAlpha;
    FadeOutSet = PerStepChange(bump.FadeOut) * bump.DefaultAlpha;
    BumpPauseSet = StepsFor(bump.BumpPause);
    bump.ActiveFadeIn = bump.ActiveFadeOut = bump.ActiveBumpIn = bump.ActiveBumpOut = false;
    slideOutBegun = exitStarted = entranceReported = exitReported = false;

    // Later set-ups may find the element at its exit point, so its position is trusted as the
    // resting place only once.
    if (!StoreCurrentPosition) {
        StoreCurrentPosition = true;
        CurrentPosition = element.LocalPosition();
    }
    bump.ObjSize = {element.Size().x * element.LocalScale().x,
                    element.Size().y * element.LocalScale().y};
    if (bump.SourceScene) {
        bump.TargetIn = PointOutside(bump.BumpInOffset);
        bump.TargetOut = PointOutside(bump.BumpOutOffset);
    } else {
        bump.TargetIn = CurrentPosition + Platform::Vec3{bump.BumpInOffset.x, bump.BumpInOffset.y};
        bump.TargetOut =
            CurrentPosition + Platform::Vec3{bump.BumpOutOffset.x, bump.BumpOutOffset.y};
    }
    const bool exitAtOnce = !bump.TriggerBumpOut;
    element.SetLocalPosition(bump.TargetIn);
    if (!IsZero(bump.BumpInOffset)) {
        bump.ActiveBumpIn = true;
        // Must follow the move to TargetIn, since BeginSlide takes the element's present position
        // as the start.
        BeginSlide(CurrentPosition);
    }
    bump.ActiveBumpOut = exitAtOnce && !IsZero(bump.BumpOutOffset);
    if (bump.FadeIn > 0) {
        canvasgroup->SetAlpha(0);
        bump.ActiveFadeIn = true;
    } else {
        canvasgroup->SetAlpha(bump.DefaultAlpha);
    }
    bump.ActiveFadeOut = exitAtOnce && bump.FadeOut > 0;
    exitStarted = bump.ActiveBumpOut || bump.ActiveFadeOut;
    bump.Active = true;
}

void Bump::TriggerBumpOut() {
    // Set-up resets the exit flags and the pause, so it has to run before they are changed below,
    // not after.
    EnsureSetUp();
    bump.ActiveFadeOut = bump.FadeOut > 0;
    bump.ActiveBumpOut = !IsZero(bump.BumpOutOffset);
    BumpPauseSet = 0;
    slideOutBegun = exitReported = false;
    exitStarted = bump.ActiveFadeOut || bump.ActiveBumpOut;
    bump.Active = true;
}

void Bump::BeginSlide(Platform::Vec3 target) {
    startPos = Target().LocalPosition();
    currentLerpTime = 0;
    // At least one step, so a zero slide time does not divide by zero.
    const double steps = std::max(1.0, BumpSpeedSet * StepsPerSecond());
    NoLerpStepSet = static_cast<float>((target - startPos).Length() / steps);
}

bool Bump::Slide(Platform::Vec3 target) {
    Platform::Element& element = Target();
    Platform::Vec3 position = element.LocalPosition();
    if ((position - target).Length() > kArrivalDistance) {
        if (bump.NoLerp) {
            const Platform::Vec3 way = target - position;
            const float distance = way.Length();
            position = position + way * (std::min(distance, NoLerpStepSet) / distance);
        } else {
            // Capping the time at BumpSpeedSet makes the last progress exactly 1, which lands on
            // the target. The sine starts fast and slows down: half the time covers about 71% of
            // the way.
            currentLerpTime =
                std::min(BumpSpeedSet, currentLerpTime + static_cast<float>(StepTime()));
            const float progress = BumpSpeedSet > 0 ? currentLerpTime / BumpSpeedSet : 1;
            const float eased = std::sin(progress * std::numbers::pi_v<float> / 2);
            position = Platform::Vec3::Lerp(startPos, target, eased);
        }
        element.SetLocalPosition(position);
    }
    // Measured again after the move, so the step that comes within reach also reports the arrival.
    if ((position - target).Length() > kArrivalDistance) {
        return false;
    }
    element.SetLocalPosition(target);
    return true;
}

void Bump::Advance() {
    if (!bump.Active) {
        return;
    }
    if (bump.ActiveFadeIn) {
        const float alpha = std::min(bump.DefaultAlpha, canvasgroup->Alpha() + FadeInSet);
        bump.ActiveFadeIn = alpha < bump.DefaultAlpha;
        canvasgroup->SetAlpha(alpha);
    } else if (BumpPauseSet > 0) {
        --BumpPauseSet;
    } else if (bump.ActiveFadeOut && !bump.ActiveBumpIn) {
        const float alpha = canvasgroup->Alpha() - FadeOutSet;
        bump.ActiveFadeOut = alpha > 0;
        canvasgroup->SetAlpha(alpha);
    }
    if (bump.ActiveBumpIn) {
        bump.ActiveBumpIn = !Slide(CurrentPosition);
    } else if (bump.ActiveBumpOut && BumpPauseSet <= 0 && !bump.ActiveFadeIn) {
        // The start of the exit slide is taken at its first step, because at set-up the element
        // still stood at the entry point.
        if (!slideOutBegun) {
            slideOutBegun = true;
            BeginSlide(bump.TargetOut);
        }
        bump.ActiveBumpOut = !Slide(bump.TargetOut);
    }
    Report();
}

void Bump::Report() {
    if (!entranceReported && !bump.ActiveFadeIn && !bump.ActiveBumpIn) {
        entranceReported = true;
        bump.BumpInComplete();
    }
    // The exit flags are also down when no exit has begun; exitStarted tells the two cases apart.
    if (exitStarted && !exitReported && !bump.ActiveFadeOut && !bump.ActiveBumpOut) {
        exitReported = true;
        bump.BumpOutComplete();
    }
    // Read after the events, so a BumpInComplete handler that calls TriggerBumpOut keeps the
    // effect running.
    const bool busy = bump.ActiveFadeIn || bump.ActiveFadeOut || bump.ActiveBumpIn ||
                      bump.ActiveBumpOut || BumpPauseSet > 0;
    if (busy) {
        return;
    }
    bump.Active = false;
    const bool awaitingTrigger =
        bump.TriggerBumpOut && !exitStarted && (bump.FadeOut > 0 || !IsZero(bump.BumpOutOffset));
    // While a trigger is awaited, `initialized` stays set; otherwise TriggerBumpOut would run the
    // set-up again and replay the entrance.
    if (!awaitingTrigger) {
        initialized = false;
        if (bump.DeleteMe) {
            Platform::Destroy(&GetElement());
        }
    }
}

}  // namespace Effects
