/*
 * Checks the timing of Fader and Framer, the effects that draw an extra image over their host
 * element. Each test takes an inactive element from Host, adds and configures the effect,
 * activates the element, calls SetUpEffects and then advances by counted steps. The durations are
 * chosen as multiples of a 0.02 second step, so 0.1 is 5 steps, and the expectations name the
 * exact step on which a picture or an opacity changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_fixture.h"
#include "effects/fader.h"
#include "effects/framer.h"

namespace {

using Effects::Fader;
using Effects::Framer;

class OverlayEffectsTest : public EffectTest {
protected:
    // The element comes back inactive, so the caller must set the effect's fields first, then
    // activate it, and only then call SetUpEffects.
    Platform::Element& Host(const std::string& name) {
        Platform::Element& host = screen.CreateChild(name);
        host.SetActive(false);  // configured before it wakes, as a layout is
        host.SetSize({300, 200});
        return host;
    }
};

TEST_F(OverlayEffectsTest, AFaderWaitsFadesInHoldsAndFadesOut) {
    Platform::Element& glow = Host("Glow");
    auto& fader = glow.AddComponent<Fader>();
    fader.SpriteImage = "UI/Glow-Area";
    fader.Colour = {1, 0.9f, 0.5f, 0.8f};
    fader.FadeLoopDelay = 0.1f;  // 5 steps
    fader.FadeIn = 0.1f;
    fader.FadeDelay = 0.1f;
    fader.FadeOut = 0.1f;
    fader.BurstFader = true;
    glow.SetActive(true);
    SetUpEffects();
    Platform::Element* overlay = fader.Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Name(), "fader");
    EXPECT_EQ(overlay->Size(), glow.Size());
    const auto* image = overlay->GetComponent<Platform::Image>();
    EXPECT_EQ(image->Sprite(), "UI/Glow-Area");

    // One row holds ten steps. Steps 1 to 5 are the delay, 6 to 10 rise by 0.2 each, 11 to 15
    // hold, 16 to 20 fall, and the rest stay at 0 because a burst runs once. A second round after
    // the same delay would already show 0.2 at step 26, which is why the table goes on to 30.
    const std::vector<float> expected = {0, 0, 0, 0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1,
                                         1, 1, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0,
                                         0, 0, 0, 0, 0, 0,    0,    0,    0,    0};
    for (size_t step = 0; step < expected.size(); ++step) {
        Steps(1);
        EXPECT_NEAR(fader.Opacity(), expected[step], 1e-4f) << "step " << step + 1;
        // The image's alpha is the opacity scaled by the alpha of Colour: at step 7, 0.4 x 0.8 =
        // 0.32.
        EXPECT_NEAR(image->GetColor().a, 0.8f * expected[step], 1e-4f) << "step " << step + 1;
    }
}

TEST_F(OverlayEffectsTest, AFaderWithoutFadeInShowsAtOnceAndOneWithNoFadesDoesNothing) {
    Platform::Element& flash = Host("Flash");
    auto& fader = flash.AddComponent<Fader>();
    fader.FadeIn = 0;
    fader.FadeLoopDelay = 0.1f;
    Platform::Element& idle = Host("Idle");
    auto& inert = idle.AddComponent<Fader>();
    // With both fades at zero the effect creates no overlay at all, hence the null expected at the
    // end.
    inert.FadeIn = inert.FadeOut = 0;
    flash.SetActive(true);
    idle.SetActive(true);
    SetUpEffects();
    Steps(4);
    EXPECT_EQ(fader.Opacity(), 0);
    // The fifth step ends the delay and goes straight from 0 to 1, with no values between.
    Steps(1);
    EXPECT_EQ(fader.Opacity(), 1);
    EXPECT_EQ(inert.Overlay(), nullptr);
}

TEST_F(OverlayEffectsTest, AFramerShowsEachFrameInTurnAndABurstEndsAfterOneRound) {
    Platform::Element& sparkle = Host("Sparkle");
    auto& framer = sparkle.AddComponent<Framer>();
    framer.SpriteImage = {"Icons/Star", "Icons/Coin", "Icons/Chip"};
    framer.AnimationSpeed = 0.06f;  // 3 steps a frame
    framer.BurstAnimation = true;
    sparkle.SetActive(true);
    SetUpEffects();
    // Held as a Ref so that it can still be asked after the burst has removed the element; it then
    // tests false, where a raw pointer would dangle.
    const Platform::Ref<Platform::Element> animator = framer.Animator();
    ASSERT_TRUE(animator);
    const auto sprite = [&] { return animator->GetComponent<Platform::Image>()->Sprite(); };
    EXPECT_EQ(sprite(), "Icons/Star");
    Steps(2);
    EXPECT_EQ(sprite(), "Icons/Star");
    Steps(1);
    EXPECT_EQ(sprite(), "Icons/Coin");
    Steps(3);
    EXPECT_EQ(sprite(), "Icons/Chip");
    // Three frames of 3 steps each: the picture changes at steps 3 and 6, and step 9 ends the
    // round.
    Steps(3);
    EXPECT_TRUE(framer.Stopped());
    EXPECT_FALSE(animator);
}

TEST_F(OverlayEffectsTest, ALoopingFramerWaitsItsLoopDelayBetweenRounds) {
    Platform::Element& blink = Host("Blink");
    auto& framer = blink.AddComponent<Framer>();
    framer.SpriteImage = {"Icons/Star", "Icons/Coin"};
    framer.AnimationSpeed = 0.02f;  // every step
    framer.LoopDelay = 0.1f;        // 5 steps
    blink.SetActive(true);
    SetUpEffects();
    Steps(1);
    EXPECT_EQ(framer.AnimationFrame, 1);
    Steps(1);  // the round is over: back to the first frame, then the delay
    EXPECT_EQ(framer.AnimationFrame, 0);
    // Steps 3 to 7 are the delay, and step 8 moves on to frame 1. The first round had no such
    // wait: it reached frame 1 on step 1.
    Steps(5);
    EXPECT_EQ(framer.AnimationFrame, 0);
    Steps(1);
    EXPECT_EQ(framer.AnimationFrame, 1);
    EXPECT_FALSE(framer.Stopped());
}

}  // namespace
