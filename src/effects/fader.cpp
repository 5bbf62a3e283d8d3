/*
 * Pulses an overlay's opacity with a small state machine, moved on by Advance once per fixed step.
 * DrawTimes turns the settings into step counts and per-step changes for one round, and Show
 * applies the opacity that the fade phases compare against their limits.
 */
#include "effects/fader.h"

#include <algorithm>

#include "platform/scene/element.h"
#include "platform/scene/image.h"

namespace Effects {

void Fader::SetUp() {
    if (FadeIn == 0 && FadeOut == 0) {
        phase = Phase::Done;
        return;
    }
    // The overlay is kept across enablings, so a later set-up reuses it instead of adding a second
    // child.
    if (!fader) {
        Platform::Element& overlay = GetElement().CreateChild("fader");
        overlay.SetSize(GetElement().Size());
        auto& image = overlay.AddComponent<Platform::Image>(SpriteImage, Colour);
        image.SetRaycastTarget(false);
        fader = &overlay;
    }
    Show(0);
    DrawTimes();
    phase = Phase::LoopDelay;
}

void Fader::DrawTimes() {
    loopSteps = StepsFor(MaybeRandom(FadeLoopDelay, RandomLoopDelay));
    holdSteps = StepsFor(MaybeRandom(FadeDelay, RandomFadeDelay));
    fadeInStep = PerStepChange(MaybeRandom(FadeIn, RandomFadeIn));
    fadeOutStep = PerStepChange(MaybeRandom(FadeOut, RandomFadeOut));
}

void Fader::Show(float value) {
    // Clamping lets the fades end exactly on 1 and 0, whatever the size of the last step.
    opacity = std::clamp(value, 0.0f, 1.0f);
    if (Platform::Element* overlay = fader.Get()) {
        if (auto* image = overlay->GetComponent<Platform::Image>()) {
            image->SetColor(Colour.WithAlpha(Colour.a * opacity));
        }
    }
}

void Fader::Advance() {
    switch (phase) {
        case Phase::LoopDelay:
            // A count of 3 returns twice and moves on at the third step; 0 and 1 both move on at
            // the first.
            if (loopSteps > 0 && --loopSteps > 0) {
                return;
            }
            Show(FadeIn > 0 ? 0 : 1);
            phase = FadeIn > 0 ? Phase::FadeIn : Phase::Hold;
            return;
        case Phase::FadeIn:
            Show(opacity + fadeInStep);
            if (opacity >= 1) {
                phase = Phase::Hold;
            }
            return;
        case Phase::Hold:
            if (holdSteps > 0 && --holdSteps > 0) {
                return;
            }
            phase = Phase::FadeOut;
            return;
        case Phase::FadeOut:
            Show(opacity - fadeOutStep);
            if (opacity > 0) {
                return;
            }
            if (BurstFader) {
                phase = Phase::Done;
            } else {
                // Needed even without random values, since the loop and hold counters have been
                // counted down.
                DrawTimes();
                phase = Phase::LoopDelay;
            }
            return;
        case Phase::Done:
            return;
    }
}

}  // namespace Effects
