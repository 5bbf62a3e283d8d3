#pragma once
// Bump: a configurable slide and fade. The element comes in from an offset (or from just outside a
// source scene's rectangle), optionally fading in, rests for a pause, and goes out to another
// offset while fading out: at once, or only when TriggerBumpOut is called.
//
// Guarantees:
// - The resting position is taken once, the first time the effect is set up; every enabling slides
//   in to it again (a page of the introduction shown anew).
// - `BumpInComplete` is raised once when the entrance (fade and slide) is over and
//   `BumpOutComplete` once when the exit is over. With nothing left to do the effect goes idle and
//   destroys its element if `DeleteMe` is set; an exit that waits for its trigger keeps it idle,
//   not finished, so the trigger still finds it.
// - A slide ends within 1 unit of its target and is then put exactly on it.
// - The element that moves and fades is `SourceObject` (the effect's own element unless set); a
//   missing opacity group is added to it.

#include "effects/fixed_step_effect.h"
#include "platform/core/event.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

// The settings of a Bump, set in the layout, and its activity flags and events.
struct clsBump {
    Platform::Ref<Platform::Element> SourceScene;
    Platform::Ref<Platform::Element> SourceObject;
    Platform::Vec2 BumpInOffset;
    Platform::Vec2 BumpOutOffset;
    // Move at an even speed instead of easing out.
    bool NoLerp = false;
    // The exit waits for TriggerBumpOut.
    bool TriggerBumpOut = false;
    float BumpSpeed = 0.35f;  // seconds of a slide
    float FadeIn = 0;         // seconds; 0: no fade in
    float FadeOut = 0;        // seconds; 0: no fade out
    float BumpPause = 0;      // seconds between the entrance and the exit
    float DefaultAlpha = 1;
    Platform::Vec3 TargetIn;   // the entry point, computed at set-up
    Platform::Vec3 TargetOut;  // the exit point, computed at set-up
    Platform::Vec2 ObjSize;    // the element's size, measured at set-up
    bool ActiveFadeIn = false;
    bool ActiveFadeOut = false;
    bool ActiveBumpIn = false;
    bool ActiveBumpOut = false;
    bool Active = false;
    bool DeleteMe = false;
    Platform::Event<> BumpInComplete;
    Platform::Event<> BumpOutComplete;
};

class Bump : public FixedStepEffect {
public:
    static constexpr float kArrivalDistance = 1;

    clsBump bump;

    // Starts the exit: the fade-out when there is one, the slide-out when the out-offset is not
    // zero; any pause left is cancelled.
    void TriggerBumpOut();

    // The resting position, taken at the first set-up.
    Platform::Vec3 RestingPosition() const { return CurrentPosition; }

protected:
    void SetUp() override;
    void Advance() override;

private:
    Platform::Element& Target() const;
    Platform::Vec3 PointOutside(Platform::Vec2 offset) const;
    void BeginSlide(Platform::Vec3 target);
    // One step of the slide towards `target`; true on arrival.
    bool Slide(Platform::Vec3 target);
    void Report();

    // Working copies of the settings.
    float BumpSpeedSet = 0;
    float FadeInSet = 0;   // per-step opacity change
    float FadeOutSet = 0;  // per-step opacity change
    int BumpPauseSet = 0;  // steps
    float NoLerpStepSet = 0;
    Platform::Vec3 startPos;
    float currentLerpTime = 0;
    bool StoreCurrentPosition = false;
    Platform::Vec3 CurrentPosition;
    Platform::Ref<Platform::CanvasGroup> canvasgroup;
    bool slideOutBegun = false;
    bool exitStarted = false;
    bool entranceReported = false;
    bool exitReported = false;
};

}  // namespace Effects
