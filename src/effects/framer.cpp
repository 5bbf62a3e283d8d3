/*
 * Plays a list of sprites on a child image. Two counters share the work in Advance: the loop delay
 * runs out first, then the frame countdown, and `framesShown` decides when a round is over.
 */
#include "effects/framer.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"

namespace Effects {

void Framer::SetUp() {
    stopped = FrameCount() < 2;
    if (stopped) {
        return;
    }
    if (!animator) {
        Platform::Element& picture = GetElement().CreateChild("animator");
        picture.SetSize(GetElement().Size());
        auto& image = picture.AddComponent<Platform::Image>("", AnimationColor);
        image.SetRaycastTarget(false);
        animator = &picture;
    }
    if (RandomStart) {
        AnimationFrame = Platform::Random::Presentation().Range(0, FrameCount());
    }
    // A start frame set outside the list is pulled to its nearest end before it is used as an
    // index.
    ShowFrame(std::clamp(AnimationFrame, 0, FrameCount() - 1));
    delaySteps = AnimateOnEnable ? 0 : StepsFor(MaybeRandom(LoopDelay, RandomLoopDelay));
    // At least one step per frame, even when AnimationSpeed is shorter than a step.
    frameCountdown = std::max(1, StepsFor(AnimationSpeed));
    framesShown = 1;
}

void Framer::ShowFrame(int frame) {
    AnimationFrame = frame;
    if (Platform::Element* picture = animator.Get()) {
        picture->GetComponent<Platform::Image>()->SetSprite(
            SpriteImage[static_cast<size_t>(frame)]);
    }
}

void Framer::Advance() {
    if (stopped) {
        return;
    }
    if (delaySteps > 0) {
        --delaySteps;
        return;
    }
    if (--frameCountdown > 0) {
        return;
    }
    frameCountdown = std::max(1, StepsFor(AnimationSpeed));
    // With 4 frames, set-up shows the first and three countdowns the rest; the fourth ends the
    // round. When looping, the next frame appears at once and stays up through the new delay.
    if (framesShown >= FrameCount()) {
        // One round is over.
        if (BurstAnimation) {
            stopped = true;
            Platform::Destroy(animator.Get());
            return;
        }
        framesShown = 0;
        delaySteps = StepsFor(MaybeRandom(LoopDelay, RandomLoopDelay));
    }
    ++framesShown;
    ShowFrame(RandomAnimate ? Platform::Random::Presentation().Range(0, FrameCount())
                            : (AnimationFrame + 1) % FrameCount());
}

}  // namespace Effects
