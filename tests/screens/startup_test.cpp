// The start-up scene: the first start's set-up and what a later start leaves alone.

#include <gtest/gtest.h>

#include <regex>

#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/scene_manager.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "shell/loading_scene_script.h"
#include "shell/shell_scenes.h"

using Persistence::GameAccessLayer;
using Persistence::StorageManager;
using Progression::CurrencyManager;
using Progression::PlayerManager;
using RummyLibrary::GameType;

TEST_F(MenuTest, AFirstStartCreatesTheGuestWithTheFirstBalancesAndMakesTheTutorialCurrent) {
    host->GetEngine().Scenes().LoadScene(Shell::kStartupScene);
    host->Step();
    ASSERT_TRUE(RunUntilScene(Shell::kMainMenuScene));

    // The clock is read once the menu is reached, so a first start has to have spent at least the
    // whole welcome wait on the way.
    EXPECT_GE(host->GetEngine().GetClock().Time(), Shell::LoadingSceneScript::kWelcomeWait);
    EXPECT_EQ(host->GetEngine().TargetFrameRate(), 30);
    const std::optional<std::string> name = PlayerManager::GetPlayerName();
    ASSERT_TRUE(name);
    EXPECT_TRUE(std::regex_match(*name, std::regex("Guest[0-9]{5}"))) << *name;
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetString(PlayerManager::kPlayerNameKey), *name);
    EXPECT_EQ(PlayerManager::GetAccountType(), PlayerManager::AccountType::Guest);
    EXPECT_EQ(CurrencyManager::coinBalance(), PlayerManager::GetCoinsForLevel(1));
    EXPECT_EQ(CurrencyManager::chipsBalance(), 200);
    EXPECT_TRUE(CurrencyManager::IsCurrencyUnlocked());
    EXPECT_TRUE(CurrencyManager::IsChipsCurrencyUnlocked());
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Tutorial);
    // The default of -5 is returned if the key is missing, so a game type that was never stored
    // cannot pass for the tutorial.
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(GameAccessLayer::kGameTypeKey, -5),
              static_cast<int>(GameType::Tutorial));
    // Both the stored value and its text form are optional; they are asserted before the
    // dereference below. The flag is kept as the text "false", not as a boolean.
    const auto welcome = StorageManager::LocalValue(Shell::LoadingSceneScript::kWelcomeKey);
    ASSERT_TRUE(welcome && welcome->AsText());
    EXPECT_EQ(*welcome->AsText(), "false");
}

TEST_F(MenuTest, ALaterStartSkipsTheWelcomeKeepsTheGuestAndGrantsNothingTwice) {
    StartToMenu();
    const std::string guest = PlayerManager::GetPlayerName().value_or("");
    // 7 and 3 are unlike what a first start gives (200 chips, for one), so a second grant, whether
    // it added to a balance or replaced it, would show after the restart.
    CurrencyManager::SetCoinBalance(7);
    CurrencyManager::SetChipsBalance(3);

    Restart();
    const double seconds = StartToMenu();

    EXPECT_LT(seconds, Shell::LoadingSceneScript::kWelcomeWait);
    EXPECT_EQ(PlayerManager::GetPlayerName().value_or(""), guest);
    EXPECT_EQ(CurrencyManager::coinBalance(), 7);
    EXPECT_EQ(CurrencyManager::chipsBalance(), 3);
}

TEST_F(MenuTest, APlayerWithExperienceButNoWelcomeYetStartsWithSingleGames) {
    // A store from before the welcome existed: experience recorded, no "Welcome.FacebokConnect".
    host->GetEngine().Scenes().LoadScene(Shell::kStartupScene);
    host->Step();
    // The experience goes in after the start-up scene's first step but before the menu is reached,
    // so the choice of game has to read it during the start. Without it the same path ends with
    // the tutorial as the current game.
    Persistence::StatisticsAccessLayer::RecordExperience(40);
    ASSERT_TRUE(RunUntilScene(Shell::kMainMenuScene));
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Single);
}

TEST_F(MenuTest, ImpossibleStoredBestHandsAreCorrectedAtStartUp) {
    StartToMenu();
    const std::string name = Persistence::StatisticsAccessLayer::GetStatisticName(
        RummyLibrary::GameMode::Regular, RummyLibrary::StatisticType::BestHand,
        RummyLibrary::Difficulty::Easy);
    // Writes the figure as raw text under its statistic name, past the recording methods.
    // StatisticsUpdated must follow before the restart, so that the next start finds the changed
    // figure and has something to correct to 0.
    StorageManager::StatisticsObject().Set(name, Persistence::Stored::Value("999999"));
    StorageManager::StatisticsUpdated();

    Restart();
    StartToMenu();
    EXPECT_EQ(Persistence::StatisticsAccessLayer::GetStatistic(
                  RummyLibrary::GameMode::Regular, RummyLibrary::StatisticType::BestHand,
                  RummyLibrary::Difficulty::Easy),
              0);
}
