#pragma once
// Framer: frame-by-frame sprite animation. At set-up it creates the child "animator", a picture
// over the host's rectangle tinted AnimationColor; after the loop delay (none the first time with
// AnimateOnEnable) it shows the next frame of SpriteImage every AnimationSpeed seconds (a random
// frame with RandomAnimate), and after the last frame waits the loop delay again, or destroys the
// picture and stops when it is a burst. Fewer than two frames animate nothing.
//
// The picture is an ordinary image: the renderer blends it normally (there are no materials).

#include <string>
#include <vector>

#include "effects/fixed_step_effect.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class Framer : public FixedStepEffect {
public:
    std::vector<std::string> SpriteImage;
    int AnimationFrame = 0;       // the frame shown
    float AnimationSpeed = 0.1f;  // seconds per frame
    float LoopDelay = 1;          // seconds
    bool RandomStart = false;
    bool RandomAnimate = false;
    bool RandomLoopDelay = false;
    bool BurstAnimation = false;
    bool AnimateOnEnable = true;
    Platform::Color AnimationColor = Platform::Color::White();

    Platform::Element* Animator() const { return animator.Get(); }
    bool Stopped() const { return stopped; }
    bool NeedsFrames() const override { return initialized && !stopped; }

protected:
    void SetUp() override;
    void Advance() override;

private:
    void ShowFrame(int frame);
    int FrameCount() const { return static_cast<int>(SpriteImage.size()); }

    Platform::Ref<Platform::Element> animator;
    int delaySteps = 0;
    int frameCountdown = 0;
    int framesShown = 0;
    bool stopped = true;
};

}  // namespace Effects
