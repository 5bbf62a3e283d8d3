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
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::StatisticType;

// The experience the rules give a finished game, from its result alone.
int32_t ExperienceOf(const RummyLibrary::RummyBoard& board) {
    if (board.ScoreCard()->IsForfeit()) {
        return 0;
    }
    if (board.Config()->Type() == RummyLibrary::GameType::Tutorial) {
        return PlayerManager::ExperienceForLevel(2);
    }
    const auto d = static_cast<int32_t>(board.Config()->Difficulty());
    return board.Winner() == 0 ? 60 + 20 * d : 30 + 8 * d;
}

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
    const int64_t coins = Progression::CurrencyManager::coinBalance();
    int32_t experience = StatisticsAccessLayer::GetExperience();
    int64_t expectedCoins = coins;
    int wins = 0;
    int32_t hands = 0;
    std::vector<Difficulty> difficulties;
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        OpenScreen(GameMode::Speed, GameSpeed::Zippy);
        ASSERT_TRUE(host->RunUntil([this] { return Open<Game::GameOverScene>() != nullptr; }, 900));
        const RummyLibrary::RummyBoardPtr board = Controller()->Board();
        const int32_t levelBefore = PlayerManager::LevelForExperience(experience);
        experience += ExperienceOf(*board);
        const int32_t levelAfter = PlayerManager::LevelForExperience(experience);
        if (levelAfter > levelBefore) {
            expectedCoins += PlayerManager::GetCoinsForLevel(levelAfter);
        }
        wins += board->Winner() == 0 ? 1 : 0;
        hands += board->ScoreCard()->HandCount();
        difficulties.push_back(board->Config()->Difficulty());
        EXPECT_EQ(StatisticsAccessLayer::GetExperience(), experience);
        EXPECT_EQ(PlayerManager::GetCurrentLevel(), levelAfter);
        // On to the way back, through the level-up alert when there is one.
        ASSERT_TRUE(host->RunUntil([this, game] { return mainMenus == game + 1; }, 30));
    }
    ASSERT_EQ(std::count(difficulties.begin(), difficulties.end(), difficulties.front()), kGames);
    const Difficulty difficulty = difficulties.front();
    const auto statistic = [difficulty](StatisticType type) {
        return StatisticsAccessLayer::GetStatistic(GameMode::Speed, type, difficulty);
    };
    EXPECT_EQ(statistic(StatisticType::GameCount), kGames);
    EXPECT_EQ(statistic(StatisticType::Victory), wins);
    EXPECT_EQ(statistic(StatisticType::Loss), kGames - wins);
    EXPECT_EQ(statistic(StatisticType::HandsCount), hands);
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), experience);
    EXPECT_EQ(Progression::CurrencyManager::coinBalance(), expectedCoins);
    EXPECT_EQ(Game::GameOverScene::GetGameOverCount(), kGames);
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
