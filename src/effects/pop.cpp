/*
 * Slides and fades a dialog in or out over a run of fixed steps. OnEnable finds the opacity groups
 * and hides the dialog, SetUp measures the route and puts the dialog at its start, and StartSlide
 * sets the target and the flags that Advance works through. Advance moves and fades side by side,
 * finishes when both are done, then raises the matching event. The end of an exit clears
 * `initialized`, so the next BumpIn goes through set-up again.
 */
#include "effects/pop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"

namespace Effects {

namespace {

Platform::CanvasGroup& GroupOf(Platform::Element& element) {
    auto* group = element.GetComponent<Platform::CanvasGroup>();
    return group != nullptr ? *group : element.AddComponent<Platform::CanvasGroup>();
}

}  // namespace

Platform::Element& Pop::Mover() const {
    return bumpTransform ? *bumpTransform : GetElement();
}

// Both references can name the same group, as they do when neither transform is set; SetUp tests
// for that.
void Pop::FindGroups() {
    canvasgroup = &GroupOf(fadeTransform ? *fadeTransform : GetElement());
    bumpCanvasGroup = &GroupOf(Mover());
}

void Pop::OnEnable() {
    FindGroups();
    // A slide under way keeps its opacity when the element is enabled again.
    if (!busy) {
        canvasgroup->SetAlpha(0);
        bumpCanvasGroup->SetAlpha(0);
    }
    FixedStepEffect::OnEnable();
}

void Pop::ComputePositions() {
    const Platform::Element& mover = Mover();
    const Platform::Element* parent = mover.Parent();
    const Platform::Vec2 parentSize =
        parent != nullptr
            ? parent->Size()
            : Platform::Vec2{Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight};
    const Platform::Vec2 size{mover.Size().x * mover.LocalScale().x,
                              mover.Size().y * mover.LocalScale().y};
    // Just outside the parent: the dialog's centre half its own size past the parent's edge.
    const float a = parentSize.y / 2 + size.y / 2;
    const float b = parentSize.x / 2 + size.x / 2;
    // The resting place is read from where the dialog stands now, so this must run while it is at
    // rest, not in mid-slide.
    posStart = posMid = posEnd = mover.LocalPosition();
    switch (scrollInDirection) {
        case ScrollDirections::Up:
            // With a parent 1000 high and a dialog 400 high, `a` is 700: the dialog starts at -700
            // and rises.
            posStart.y = -a;
            break;
        case ScrollDirections::Down:
            posStart.y = a;
            break;
        case ScrollDirections::Left:
            posStart.x = b;
            break;
        case ScrollDirections::Right:
            posStart.x = -b;
            break;
        case ScrollDirections::None:
            break;
    }
    switch (scrollOutDirection) {
        case ScrollDirections::Up:
            posEnd.y = a;
            break;
        case ScrollDirections::Down:
            posEnd.y = -a;
            break;
        case ScrollDirections::Left:
            posEnd.x = -b;
            break;
        case ScrollDirections::Right:
            posEnd.x = b;
            break;
        case ScrollDirections::None:
            break;
    }
    // The opacity change per step: steps of 0.02 s would give about 0.057, so a full fade would
    // take 18 steps.
    fadeTimeSet = static_cast<float>(StepTime() / fadeSpeed);
}

void Pop::SetUp() {
    ComputePositions();
    canvasgroup->SetAlpha(0);
    Mover().SetLocalPosition(posStart);
    // With one group for both, it is the fade that brings the dialog in.
    if (bumpCanvasGroup.Get() != canvasgroup.Get()) {
        bumpCanvasGroup->SetAlpha(1);
    }
    StartSlide(posMid, true);
}

// Starts from the present position and leaves the opacity alone, so turning round in mid-slide
// does not jump. The interrupted move never raises its event, because its flags are cleared here.
void Pop::StartSlide(Platform::Vec3 target, bool entering) {
    currentLerpTime = 0;
    posStart = Mover().LocalPosition();
    posTarget = target;
    bumpInActive = fadeInActive = entering;
    bumpOutActive = fadeOutActive = !entering;
    busy = true;
}

void Pop::BumpIn() {
    if (!initialized) {
        EnsureSetUp();
        return;
    }
    StartSlide(posMid, true);
}

void Pop::BumpOut() {
    if (!initialized) {
        // Closed before its entrance began: it leaves from where it rests.
        initialized = true;
        FindGroups();
        ComputePositions();
    }
    StartSlide(posEnd, false);
}

void Pop::Advance() {
    if (!busy) {
        return;
    }
    if (fadeInActive) {
        const float alpha = canvasgroup->Alpha() + fadeTimeSet;
        fadeInActive = alpha < 1;
        canvasgroup->SetAlpha(alpha);
    } else if (fadeOutActive) {
        const float alpha = canvasgroup->Alpha() - fadeTimeSet;
        fadeOutActive = alpha > 0;
        canvasgroup->SetAlpha(alpha);
    }
    Platform::Element& mover = Mover();
    if ((mover.LocalPosition() - posTarget).Length() > kArrivalDistance) {
        currentLerpTime = std::min(bumpSpeed, currentLerpTime + static_cast<float>(StepTime()));
        // A quarter of a sine wave: halfway through the time, sin(pi / 4) puts the dialog about
        // 71% of the way.
        const float eased = std::sin(currentLerpTime / bumpSpeed * std::numbers::pi_v<float> / 2);
        mover.SetLocalPosition(Platform::Vec3::Lerp(posStart, posTarget, eased));
        return;
    }
    if (fadeInActive || fadeOutActive) {
        return;
    }
    // The state is settled before the event is raised, so a handler can start the next move at
    // once.
    busy = false;
    mover.SetLocalPosition(posMid);
    if (bumpInActive) {
        bumpInActive = false;
        bumpInComplete();
    } else if (bumpOutActive) {
        bumpOutActive = false;
        initialized = false;
        bumpOutComplete();
    }
}

}  // namespace Effects
