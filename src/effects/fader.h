#pragma once
// Fader: a pulsing overlay. At set-up it creates the child "fader", a picture of SpriteImage in
// Colour over the host's rectangle, and loops: wait the loop delay (at its last step the overlay
// turns fully opaque when there is no fade-in, else transparent), fade in, hold for the fade delay,
// fade out, and start over with fresh random values, or stop after one round when it is a burst.
// With neither a fade-in nor a fade-out nothing happens.
//
// The overlay is an ordinary image: the renderer blends it normally (there are no materials).

#include <string>

#include "effects/fixed_step_effect.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class Fader : public FixedStepEffect {
public:
    Platform::Color Colour = Platform::Color::White();
    float FadeIn = 0.5f;         // seconds
    float FadeDelay = 0;         // seconds
    float FadeOut = 0.5f;        // seconds
    float FadeLoopDelay = 0.5f;  // seconds
    bool RandomFadeIn = false;
    bool RandomFadeDelay = false;
    bool RandomFadeOut = false;
    bool RandomLoopDelay = false;
    bool BurstFader = false;
    std::string SpriteImage;

    // The overlay's opacity now (0 to 1).
    float Opacity() const { return opacity; }
    Platform::Element* Overlay() const { return fader.Get(); }
    bool NeedsFrames() const override { return initialized && phase != Phase::Done; }

protected:
    void SetUp() override;
    void Advance() override;

private:
    enum class Phase { LoopDelay, FadeIn, Hold, FadeOut, Done };
    void DrawTimes();
    void Show(float value);

    Platform::Ref<Platform::Element> fader;
    Phase phase = Phase::Done;
    int loopSteps = 0;
    int holdSteps = 0;
    float fadeInStep = 0;
    float fadeOutStep = 0;
    float opacity = 0;
};

}  // namespace Effects
