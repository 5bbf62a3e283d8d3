#pragma once
// Pop: the entrance and exit animation of a dialog. The dialog slides in from outside its parent
// (or appears on the spot) while it fades in, and on BumpOut slides out while it fades out; each
// movement eases out over 0.35 s and each fade takes 0.35 s, counted in fixed steps.
//
// Directions name the movement: an entrance `Up` starts just below the parent and rises into
// place, an exit `Down` ends just below the parent. `None` keeps the dialog where it is.
//
// Guarantees:
// - While enabled and before its set-up, the dialog is invisible (both opacity groups at 0), so it
//   never flashes at its resting place before the entrance.
// - `bumpInComplete` is raised once at the end of each entrance, `bumpOutComplete` once at the
//   end of each exit; after an exit the dialog is back at its resting position (still invisible)
//   so its opener can destroy it or bring it in again.
// - BumpOut asked for before the set-up has run still plays the exit and reports its end.
// - The element that moves is `bumpTransform` (the dialog itself unless set); the opacity group
//   that fades is the one of `fadeTransform`, or else the dialog's own. A missing group is added.

#include <cstdint>

#include "effects/fixed_step_effect.h"
#include "platform/core/event.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

enum class ScrollDirections : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

class Pop : public FixedStepEffect {
public:
    static constexpr float bumpSpeed = 0.35f;  // as designed: seconds of a slide
    static constexpr float fadeSpeed = 0.35f;  // as designed: seconds of a fade
    static constexpr float defaultAlpha = 1;
    // Closer than this to its target, a slide has arrived.
    static constexpr float kArrivalDistance = 1;

    // Layout.
    Platform::Ref<Platform::Element> fadeTransform;
    Platform::Ref<Platform::Element> bumpTransform;
    ScrollDirections scrollInDirection = ScrollDirections::None;
    ScrollDirections scrollOutDirection = ScrollDirections::None;

    Platform::Event<> bumpInComplete;
    Platform::Event<> bumpOutComplete;

    void BumpIn();
    void BumpOut();

    bool Busy() const { return busy; }
    // Between its moves a dialog rests.
    bool NeedsFrames() const override { return initialized && busy; }

protected:
    void OnEnable() override;
    void SetUp() override;
    void Advance() override;

private:
    Platform::Element& Mover() const;
    void FindGroups();
    void ComputePositions();
    void StartSlide(Platform::Vec3 target, bool entering);

    Platform::Vec3 posStart;
    Platform::Vec3 posMid;
    Platform::Vec3 posEnd;
    Platform::Vec3 posTarget;
    float fadeTimeSet = 0;
    float currentLerpTime = 0;
    bool bumpInActive = false;
    bool bumpOutActive = false;
    bool fadeInActive = false;
    bool fadeOutActive = false;
    bool busy = false;
    Platform::Ref<Platform::CanvasGroup> canvasgroup;
    Platform::Ref<Platform::CanvasGroup> bumpCanvasGroup;
};

}  // namespace Effects
