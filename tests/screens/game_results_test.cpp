// What whole games leave behind: after watched games played to the end, the statistics, the
// experience, the level's coins and "GameOver.Count" in the store are exactly what the rules give
// for those results; a game whose experience reaches a new level shows the level-up alert after
// the game-over dialog and before the way back to the menu, and one that does not shows none.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_over_scene.h"
#include "game/level_up_alert.h"
#include "game_results_check.h"
#include "game_table_fixture.h"
#include "persistence/statistics_access_layer.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

namespace {

using Persistence::StatisticsAccessLayer;
using Progression::PlayerManager;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

class GameResultsTest : public GameTableTest {
protected:
    GameResultsTest() {
        sceneOptions.links.mainMenu = [this] { ++mainMenus; };
        Restart();
        player = std::make_unique<PlayerManager>();
        PlayerManager::Initialize([] {});
    }
    ~GameResultsTest() override { player.reset(); }

    template <class D>
    D* Open() const {
        Game::GameSceneScript* controller = Controller();
        return controller != nullptr ? controller->GetElement().GetComponentInChildren<D>()
                                     : nullptr;
    }

    std::unique_ptr<PlayerManager> player;
    int mainMenus = 0;
};

TEST_F(GameResultsTest, AfterWatchedGamesTheStoreHoldsExactlyWhatTheResultsGive) {
    constexpr int kGames = 3;
    ExpectedResults expected;
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        OpenScreen(GameMode::Speed, GameSpeed::Zippy);
        ASSERT_TRUE(host->RunUntil([this] { return Open<Game::GameOverScene>() != nullptr; }, 900));
        expected.Add(*Controller()->Board());
        EXPECT_EQ(StatisticsAccessLayer::GetExperience(), expected.Experience());
        EXPECT_EQ(PlayerManager::GetCurrentLevel(), expected.Level());
        // On to the way back, through the level-up alert when there is one.
        ASSERT_TRUE(host->RunUntil([this, game] { return mainMenus == game + 1; }, 30));
    }
    expected.ExpectInStore();
}

TEST_F(GameResultsTest, ANewLevelIsShownAfterTheGameOverDialogAndBeforeTheWayBack) {
    for (const bool reachesLevel : {true, false}) {
        SCOPED_TRACE(reachesLevel ? "a new level" : "the same level");
        // Any game earns at least 30: one short of level 2, or far from level 3.
        const int32_t start = reachesLevel ? PlayerManager::ExperienceForLevel(2) - 1
                                           : PlayerManager::ExperienceForLevel(2);
        StatisticsAccessLayer::RecordExperience(start - StatisticsAccessLayer::GetExperience());
        const int32_t level = PlayerManager::GetCurrentLevel();
        const int menusBefore = mainMenus;
        OpenScreen(GameMode::Speed, GameSpeed::Zippy);
        ASSERT_TRUE(host->RunUntil([this] { return Open<Game::GameOverScene>() != nullptr; }, 900));
        EXPECT_EQ(Open<Game::LevelUpAlert>(), nullptr);
        host->ClearSounds();
        const bool alertShown =
            host->RunUntil(
                [this] { return Open<Game::LevelUpAlert>() != nullptr || mainMenus > 0; }, 30) &&
            Open<Game::LevelUpAlert>() != nullptr;
        EXPECT_EQ(alertShown, reachesLevel);
        if (alertShown) {
            EXPECT_EQ(Open<Game::GameOverScene>(), nullptr);
            EXPECT_EQ(mainMenus, menusBefore);
            host->Step();
            const Game::LevelUpAlert& alert = *Open<Game::LevelUpAlert>();
            EXPECT_EQ(alert.levelLabel->GetText(), std::to_string(level + 1));
            EXPECT_EQ(alert.currencyLabel->GetText(),
                      "+" + std::to_string(PlayerManager::GetCoinsForLevel(level + 1)));
            const auto clips = host->ClipsStarted();
            EXPECT_NE(std::find(clips.begin(), clips.end(), "Sounds/LevelUp"), clips.end());
        }
        ASSERT_TRUE(host->RunUntil([this, menusBefore] { return mainMenus > menusBefore; }, 30));
        EXPECT_EQ(mainMenus, menusBefore + 1);
    }
}

}  // namespace
