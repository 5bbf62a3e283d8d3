// The main menu: the first-time tutorial panel, choosing a mode and loading its screen, and the
// question when a game is in progress.

#include <gtest/gtest.h>

#include <string>

#include "game/game_in_progress_alert.h"
#include "game/game_menu_scene.h"
#include "game/game_scene_script.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/onboarding_service.h"
#include "platform/scene/button.h"
#include "progression/currency_manager.h"
#include "rules/rummy_configuration.h"
#include "shell/shell_scenes.h"

using Persistence::GameAccessLayer;
using RummyLibrary::GameMode;
using RummyLibrary::GameType;

namespace {

// The card must carry a Button, as the component is used without a null check; pass cards from
// CardOf only after checking that they were found.
bool Interactable(const Platform::Element& card) {
    return card.GetComponent<Platform::Button>()->IsInteractable();
}

}  // namespace

// Starts with no onboarding answer given, so the menu has to ask the service itself. The strength
// and game type are checked in the store before any tap, since the menu writes both merely by
// offering the tutorial.
TEST_F(MenuTest, ANewPlayerIsOfferedTheTutorialAndItsButtonPlaysTheTutorialGame) {
    StartToMenu();
    ASSERT_NE(Options(), nullptr);
    EXPECT_TRUE(Options()->isFirstTime);
    EXPECT_TRUE(Platform::OnboardingService::Shared().WasAsked());
    EXPECT_FALSE(host->FindByName("Themes")->ActiveInHierarchy());
    // GetInt gives back its second argument when the key was never written. Strengths count from
    // 0, so -1 cannot pass for Easy and the check fails if the menu stored nothing.
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(
                  RummyLibrary::RummyConfiguration::kDifficultyKey, -1),
              static_cast<int>(RummyLibrary::Difficulty::Easy));
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(
                  RummyLibrary::RummyConfiguration::kGameTypeKey, -5),
              static_cast<int>(GameType::Tutorial));

    TapOn("Tutorial");
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Tutorial);
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Regular);
    EXPECT_FALSE(GameAccessLayer::GetLoadSavedGame());
}

TEST_F(MenuTest, SkippingTheTutorialShowsTheStripOfSingleGamesFromThenOn) {
    StartToMenu();
    TapOn("Skip");
    // The options are looked up again after a frame rather than kept from before the tap, so the
    // check sees the panel that the tap leaves in place.
    host->Step();
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
    EXPECT_TRUE(host->FindByName("Themes")->ActiveInHierarchy());
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Single);
    EXPECT_TRUE(
        Persistence::StorageManager::LocalFlag(Shell::MainMenuScript::kDisplayedMainFtueFlag));

    // The second start has only what Skip left behind to go by: nothing is answered or tapped
    // here, and the first-time panel must still stay away.
    Restart();
    StartToMenu();
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
}

TEST_F(MenuTest, TheTutorialPanelIsNotOfferedWhenTheOnboardingDecisionSaysNo) {
    // The answer has to be in place before the menu starts, because that is when the decision is
    // asked for.
    AnswerOnboarding(false);
    StartToMenu();
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
    // The tutorial stays the current game type: the strip's game is the tutorial game.
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Tutorial);
}

TEST_F(MenuTest, TheOnboardingDecisionIsNotAskedWhenAGameIsInProgress) {
    StartToMenu();
    // Saved only after the first start, so that the second start is the one that finds a game in
    // progress.
    SaveGameInProgress(GameMode::Regular);
    // The first start has already asked the service. Without dropping it here, WasAsked would
    // still report that earlier question and the check after the restart would fail.
    Platform::OnboardingService::SetShared(nullptr);
    Restart();
    StartToMenu();
    EXPECT_FALSE(Platform::OnboardingService::Shared().WasAsked());
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
}

// Choosing a mode stores it and loads its screen after the fade, without resuming.
struct ModeCase {
    GameMode mode;
    // Regular and Speed load the same screen, so the scene name alone cannot tell whether the
    // right mode was started; the test also compares the controller's variant.
    const char* scene;
};

class ModeChoiceTest : public MenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoiceTest, TappingTheModesCardStoresItAndLoadsItsScreen) {
    AnswerOnboarding(false);
    StartToMenu();
    // Both unlocks are made for every case, although only the ThreePlayers and Speed cases choose
    // those cards. The cards are then reloaded and looked up after a step, so that the tapped card
    // reflects the unlocks.
    Progression::CurrencyManager::UnlockPurchase(RummyLibrary::UnlockType::ThreePlayers, false);
    Progression::CurrencyManager::UnlockPurchase(RummyLibrary::UnlockType::Speed, false);
    Options()->ReloadMenuCards();
    host->Step();
    Platform::Element* card = CardOf(GetParam().mode);
    ASSERT_NE(card, nullptr);

    TapOn(*card);
    // Checked on the Regular card whatever the mode: in the Regular case it is the tapped card
    // itself, in the others a card that was not touched, so one tap must disable the rest of the
    // strip too.
    EXPECT_FALSE(Interactable(*CardOf(GameMode::Regular)));  // one choice per visit
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(GameAccessLayer::kGameVariantKey, -1),
              static_cast<int>(GetParam().mode));
    ASSERT_TRUE(RunUntilScene(GetParam().scene));
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GetParam().mode);
    EXPECT_FALSE(GameAccessLayer::GetLoadSavedGame());
    host->Step(2);
    auto* controller = host->FindByName("Controls")->GetComponent<Game::GameSceneScript>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->variant, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeChoiceTest,
    ::testing::Values(ModeCase{GameMode::Regular, Game::kGameScene},
                      ModeCase{GameMode::ThreePlayers, Game::kThreeGameScene},
                      ModeCase{GameMode::Speed, Game::kGameScene},
                      ModeCase{GameMode::Partnership, Game::kPartnershipGameScene},
                      ModeCase{GameMode::Persian, Game::kPersianGameScene},
                      ModeCase{GameMode::DealerGambit, Game::kDealerGameScene}),
    [](const ::testing::TestParamInfo<ModeCase>& param) {
        // GoogleTest builds the test's name from this, so the names must differ between cases and
        // hold only letters, digits and underscores.
        return std::string(RummyLibrary::EnumName(param.param.mode));
    });

TEST_F(MenuTest, TheMenuButtonOpensTheSideMenuOnceAndBackClosesIt) {
    AnswerOnboarding(false);
    StartToMenu();
    // Looks under every root, as the menu need not be a child of the main menu's canvas. A menu
    // already marked for destruction still hangs in the tree, so it is left out of the count.
    const auto openMenus = [this] {
        size_t count = 0;
        for (Platform::Element* root : host->GetEngine().Roots()) {
            for (auto* menu : root->GetComponentsInChildren<Game::GameMenuScene>()) {
                count += menu->GetElement().IsPendingDestroy() ? 0 : 1;
            }
        }
        return count;
    };
    TapOn("Menu");
    host->RunFor(0.5);
    EXPECT_EQ(openMenus(), 1u);
    // Without a game there is nothing to forfeit and no way back to the menu it is on.
    EXPECT_EQ(host->FindByName("Forfeit"), nullptr);

    host->PressBack();
    host->RunFor(0.5);
    EXPECT_EQ(openMenus(), 0u);
    // Opening again after Back shows that closing frees the button, and a count of one shows that
    // the first menu did not stay behind.
    TapOn("Menu");
    host->RunFor(0.5);
    EXPECT_EQ(openMenus(), 1u);
}
