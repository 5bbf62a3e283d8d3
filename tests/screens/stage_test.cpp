/*
 * Drives a staged tutorial step by step and checks when each note appears, when it ends and what
 * is left at the end. The fixture attaches the stage to an inactive tutorial element; a test
 * queues notes with Add, activates the tutorial, calls SetUpEffects and then advances frames with
 * Steps. Taps are simulated by IncrementStage, whose effect is checked after one further step.
 * Finished notes leave their names in a shared list, which gives both the fact and the order of
 * completion.
 */
#include "effects/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_fixture.h"

namespace {

using Effects::clsStage;
using Effects::Stage;

class StageTest : public EffectTest {
protected:
    StageTest() {
        tutorial.SetActive(false);  // configured before it wakes, as a layout is
        effect = &tutorial.AddComponent<Stage>();
        // The notes start active, so finding one inactive after set-up shows that the stage hid
        // it.
        for (Platform::Element* note : {&first, &second, &shownFromStart}) {
            note->SetActive(true);
        }
    }

    // The result refers into effect->stage, so finish setting up an entry before the next Add,
    // which may move it.
    clsStage& Add(Platform::Element& element, int timer, bool tapContinue) {
        clsStage& entry = effect->stage.emplace_back();
        entry.Element = &element;
        entry.Timer = timer;
        entry.TapContinue = tapContinue;
        const std::string name = element.Name();
        entry.StageCompleted.Subscribe(nullptr, [this, name] { completed.push_back(name); });
        return entry;
    }

    Platform::Element& tutorial = screen.CreateChild("Tutorial");
    Platform::Element& first = tutorial.CreateChild("First");
    Platform::Element& second = tutorial.CreateChild("Second");
    Platform::Element& shownFromStart = tutorial.CreateChild("Welcome");
    Stage* effect = nullptr;
    std::vector<std::string> completed;
};

TEST_F(StageTest, ATappedStepShowsAfterItsTimerAndStaysUntilTheTap) {
    Add(first, 30, true);
    Add(second, 10, true);
    tutorial.SetActive(true);
    SetUpEffects();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());

    Steps(20);
    effect->IncrementStage();  // a tap while nothing is shown does not count
    Steps(9);
    EXPECT_FALSE(first.ActiveSelf());
    Steps(1);  // 30 steps
    EXPECT_TRUE(first.ActiveSelf());
    Steps(100);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(completed.empty());

    effect->IncrementStage();
    Steps(1);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(completed, std::vector<std::string>{"First"});
    EXPECT_EQ(effect->StageIndex(), 2);
    // The second timer counts from the end of the first note: hidden after 9 steps, shown after
    // 10.
    Steps(9);
    EXPECT_FALSE(second.ActiveSelf());
    Steps(1);
    EXPECT_TRUE(second.ActiveSelf());
    effect->IncrementStage();
    Steps(1);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(completed, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(effect->stage.empty());
    EXPECT_TRUE(tutorial.ActiveSelf());
}

TEST_F(StageTest, ATimedStepShownFromTheStartEndsWithItsTimerAndDismissHidesTheStage) {
    clsStage& welcome = Add(shownFromStart, 25, false);
    welcome.Active = true;
    Add(first, 5, true).Dismiss = true;
    // Starting from alpha 0 shows that set-up itself makes the group opaque.
    tutorial.AddComponent<Platform::CanvasGroup>().SetAlpha(0);
    tutorial.SetActive(true);
    SetUpEffects();
    EXPECT_EQ(tutorial.GetComponent<Platform::CanvasGroup>()->Alpha(), 1);
    EXPECT_TRUE(shownFromStart.ActiveSelf());
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(effect->stage[0].Id, 1);
    EXPECT_EQ(effect->stage[1].Id, 2);

    Steps(24);
    EXPECT_TRUE(shownFromStart.ActiveSelf());
    Steps(1);
    EXPECT_FALSE(shownFromStart.ActiveSelf());
    EXPECT_EQ(completed, std::vector<std::string>{"Welcome"});
    Steps(5);
    EXPECT_TRUE(first.ActiveSelf());
    effect->IncrementStage();
    Steps(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Welcome", "First"}));
    EXPECT_FALSE(tutorial.ActiveSelf());
    EXPECT_TRUE(effect->stage.empty());
}

}  // namespace
