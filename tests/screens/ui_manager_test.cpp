// The shell's scene transitions (the fade) and the reference resolution for wide screens.

#include <gtest/gtest.h>

#include <optional>

#include "menu_fixture.h"
#include "platform/scene/canvas.h"
#include "platform/scene/scene_manager.h"
#include "shell/shell_scenes.h"
#include "shell/ui_manager.h"

using Shell::UIManager;

// Checks the reference resolution first as a plain function over a table of screen sizes, then as
// it reaches the menu's canvas. The remaining tests drive TransitionToScene, whose course depends
// on the shared UIManager: StartToMenu leaves one in place and the scene fades, while loading the
// main menu directly leaves none and the scene changes within a step.
struct ResolutionCase {
    Platform::Vec2 screen;
    std::optional<Platform::Vec2> reference;
};

class ReferenceResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ReferenceResolutionTest, WideScreensGetAReferenceResolutionOfTheirShape) {
    const std::optional<Platform::Vec2> reference =
        UIManager::ReferenceResolutionFor(GetParam().screen);
    // Stops here on a mismatch, so the expected value is never dereferenced when it is empty.
    ASSERT_EQ(reference.has_value(), GetParam().reference.has_value());
    if (reference) {
        EXPECT_NEAR(reference->x, GetParam().reference->x, 0.5);
        EXPECT_NEAR(reference->y, GetParam().reference->y, 0.5);
    }
}

// The result keeps the screen's shape: 1600x720 scales by 1.5 to 2400x1080, and 2960x1440 becomes
// about 2466.7x1200. Screens of 16:9 or narrower get no value.
INSTANTIATE_TEST_SUITE_P(
    Screens, ReferenceResolutionTest,
    ::testing::Values(ResolutionCase{{2400, 1080}, Platform::Vec2{2400, 1080}},
                      ResolutionCase{{2960, 1440}, Platform::Vec2{2960.0f * 1200 / 1440, 1200}},
                      ResolutionCase{{1600, 720}, Platform::Vec2{2400, 1080}},
                      ResolutionCase{{1920, 1080}, std::nullopt},
                      ResolutionCase{{1280, 960}, std::nullopt},
                      ResolutionCase{{1080, 1920}, std::nullopt},
                      // Above 1500 high the reference height falls back to 1080.
                      ResolutionCase{{3840, 1600}, Platform::Vec2{3840.0f * 1080 / 1600, 1080}}));

TEST_F(MenuTest, TheMenuOfAWideScreenIsLaidOutForItsShape) {
    // The size is set before the start so that the menu's canvas is built for it.
    host->SetScreenSize({2960, 1440});
    StartToMenu();
    const auto* canvas = host->Find("Canvas")->GetComponent<Platform::Canvas>();
    EXPECT_NEAR(canvas->ReferenceResolution().x, 2960.0f * 1200 / 1440, 0.5);
    EXPECT_NEAR(canvas->ReferenceResolution().y, 1200, 0.5);
}

TEST_F(MenuTest, ATransitionFadesOutForItsWaitThenLoadsAndFadesIn) {
    StartToMenu();
    UIManager* manager = UIManager::sharedManager;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->alpha, 0);

    UIManager::TransitionToScene(Shell::kStartupScene, true, false);
    host->Step();
    EXPECT_EQ(manager->fadeDir, 1);
    EXPECT_GT(manager->alpha, 0);
    // While it fades nothing underneath takes a tap.
    ASSERT_NE(host->ElementAt({0, 0}), nullptr);
    EXPECT_EQ(host->ElementAt({0, 0})->Name(), "Fade");
    // With the step already taken, this stops one frame short of the wait, so the old scene must
    // still be active.
    host->RunFor(manager->fadeSpeed - 2 * host->FrameTime());
    EXPECT_EQ(ActiveScene(), Shell::kMainMenuScene);
    const float darkest = manager->alpha;
    // Alpha grows by fadeSpeed per second for fadeSpeed seconds, hence the square: a value of 0.8
    // would end near 0.64, not at full black. The tolerance covers the missing frame.
    EXPECT_NEAR(darkest, manager->fadeSpeed * manager->fadeSpeed, 0.03);

    ASSERT_TRUE(RunUntilScene(Shell::kStartupScene, 1));
    EXPECT_EQ(manager->fadeDir, -1);
    // Alpha must land on exactly 0, not merely near it.
    ASSERT_TRUE(host->RunUntil([manager] { return manager->alpha == 0; }, 2));
    const Platform::Element* hit = host->ElementAt({0, 0});
    EXPECT_TRUE(hit == nullptr || hit->Name() != "Fade");
}

TEST_F(MenuTest, WithoutAManagerATransitionLoadsAtOnce) {
    // The game screens opened on their own have no start-up scene and no fade.
    host->GetEngine().Scenes().LoadScene(Shell::kMainMenuScene);
    host->Step();
    // A manager left over from elsewhere would make the transition fade, and the single step below
    // would be too short.
    ASSERT_EQ(UIManager::sharedManager, nullptr);
    UIManager::TransitionToScene(Shell::kStartupScene, true, false);
    host->Step();
    EXPECT_EQ(ActiveScene(), Shell::kStartupScene);
}
