#pragma once
// A headless engine whose frames last exactly one fixed step, and a 1920x1080 screen element on a
// canvas to put effects on. An effect added before a frame is set up at the end of the first frame
// and takes its first step in the second: Steps(n) runs n steps after the set-up.

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        canvas.AddComponent<Platform::Canvas>();
        screen.SetSize({1920, 1080});
    }

    // The frame that sets the effects up.
    void SetUpEffects() { host.Step(); }
    void Steps(int count) { host.Step(count); }

    Platform::Headless::HeadlessHost host{{1920, 1080}, Platform::Clock::kDefaultFixedDeltaTime};
    Platform::Engine& engine = host.GetEngine();
    Platform::Element& canvas = engine.CreateRoot("Canvas");
    Platform::Element& screen = canvas.CreateChild("Screen");
};
