// Whole runs from the start-up scene on the fixed clock: the main menu's choices tapped by the
// menu autoplayer, every game played by the gesture autoplayer to game over (its real dialogs
// tapped: the tutorial's pages, the score cards, game over, the level-up alert) and back to the
// menu. A first start plays the tutorial to level 2; games chosen from the menu leave in the store
// exactly what their results give; a game left in the user's turn is resumed from its card and
// played on without a gesture lost; a strength the menu cannot give is an error there.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/game_scene_script.h"
#include "game/gesture_autoplayer.h"
#include "game_results_check.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/scene_manager.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "rules/rummy_configuration.h"
#include "shell/menu_autoplayer.h"
#include "shell/shell_scenes.h"

namespace {

using Persistence::GameAccessLayer;
using Progression::CurrencyManager;
using Progression::PlayerManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::GameType;
using RummyLibrary::UnlockType;

// Seconds of game time a run of a few quick games may take at most.
constexpr double kRunTime = 3600;

class MenuAutoplayTest : public MenuTest {
protected:
    MenuAutoplayTest() {
        // The table's own dialogs, for the autoplayer to tap.
        sceneOptions.dialogs = {};
        Game::GestureAutoplayer::Settings gestures;
        gestures.report = report;
        sceneOptions.autoplay = gestures;
        Restart();
        Persistence::SettingsAccessLayer::UpdateGameSpeed(RummyLibrary::GameSpeed::Zippy);
    }

    void StartPlayer(std::vector<GameMode> games, Difficulty difficulty, bool playTutorial) {
        Shell::MenuAutoplayer::Settings settings;
        settings.games = std::move(games);
        settings.difficulty = difficulty;
        settings.playTutorial = playTutorial;
        settings.report = report;
        player = &Shell::MenuAutoplayer::Create(host->GetEngine(), std::move(settings));
    }

    // Runs until the player has taken every game and is back in the menu, or stopped, or an
    // error; keeps the board of every game screen shown on the way. True when it finished.
    bool RunToEnd(double seconds = kRunTime) {
        return host->RunUntil(
                   [this] {
                       KeepBoardOnScreen();
                       return !player || player->Finished() || player->Failed() ||
                              !report->errors.empty();
                   },
                   seconds) &&
               player && player->Finished();
    }

    void KeepBoardOnScreen() {
        Platform::Element* controls = host->FindByName("Controls");
        auto* controller =
            controls != nullptr ? controls->GetComponent<Game::GameSceneScript>() : nullptr;
        RummyLibrary::RummyBoardPtr board = controller != nullptr ? controller->Board() : nullptr;
        if (board != nullptr && std::find(boards.begin(), boards.end(), board) == boards.end()) {
            boards.push_back(std::move(board));
        }
    }

    std::string Errors() const {
        std::string text;
        for (const std::string& error : report->errors) {
            text += error + "\n";
        }
        return text;
    }

    std::shared_ptr<Game::AutoplayReport> report = std::make_shared<Game::AutoplayReport>();
    Platform::Ref<Shell::MenuAutoplayer> player;
    std::vector<RummyLibrary::RummyBoardPtr> boards;
};

TEST_F(MenuAutoplayTest, AFirstStartPlaysTheTutorialToLevelTwoAndTheMenuShowsIt) {
    // What the start-up scene leaves for the menu, before the menu starts.
    host->GetEngine().Scenes().LoadScene(Shell::kStartupScene);
    host->Step();
    ASSERT_TRUE(RunUntilScene(Shell::kMainMenuScene));
    const std::string guest = PlayerManager::GetPlayerName().value_or("");
    EXPECT_TRUE(std::regex_match(guest, std::regex("Guest[0-9]{5}"))) << guest;
    EXPECT_EQ(CurrencyManager::coinBalance(), PlayerManager::GetCoinsForLevel(1));
    EXPECT_EQ(CurrencyManager::chipsBalance(), 200);
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Tutorial);
    ExpectedResults expected;

    StartPlayer({}, Difficulty::Medium, true);
    ASSERT_TRUE(RunToEnd()) << Errors();

    EXPECT_EQ(report->errors.size(), 0u) << Errors();
    EXPECT_EQ(report->gesturesRefused, 0);
    EXPECT_EQ(report->games, 1);
    EXPECT_EQ(player->GamesStarted(), 1);
    EXPECT_EQ(report->movesByGesture, report->moves);
    EXPECT_GT(report->moves, 0);
    ASSERT_EQ(boards.size(), 1u);
    const RummyLibrary::RummyBoard& tutorial = *boards.front();
    EXPECT_EQ(tutorial.Config()->Type(), GameType::Tutorial);
    EXPECT_EQ(tutorial.Config()->Variant(), GameMode::Regular);
    EXPECT_EQ(tutorial.Stage(), GameStage::GameOver);
    expected.Add(tutorial);
    expected.ExpectInStore();
    EXPECT_EQ(expected.Experience(), PlayerManager::ExperienceForLevel(2));
    EXPECT_EQ(PlayerManager::GetCurrentLevel(), 2);
    EXPECT_EQ(GameAccessLayer::GetCurrentGame(), GameType::Single);

    // Back in the menu: the strip of single games, and the player at level 2 with the coins.
    ASSERT_EQ(ActiveScene(), Shell::kMainMenuScene);
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
    const Shell::PlayerInfoNode& info = *Menu()->playerInfo;
    EXPECT_EQ(info.nameLabel->GetText(), guest);
    EXPECT_EQ(info.levelLabel->GetText(), "Level 2");
    EXPECT_EQ(info.currencyLabel->GetText(), std::to_string(PlayerManager::GetCoinsForLevel(1) +
                                                            PlayerManager::GetCoinsForLevel(2)));
    EXPECT_NEAR(info.currentFill, PlayerManager::GetLevelCompletionPercent(), 1e-4);
}

TEST_F(MenuAutoplayTest, GamesChosenFromTheMenuLeaveInTheStoreExactlyWhatTheirResultsGive) {
    StartToMenu();
    // The tutorial skipped; Speed is locked on a first start and is unlocked on its panel.
    ASSERT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Speed));
    ExpectedResults expected;
    constexpr size_t kGames = 3;
    StartPlayer(std::vector<GameMode>(kGames, GameMode::Speed), Difficulty::Hard, false);
    ASSERT_TRUE(RunToEnd()) << Errors();

    EXPECT_EQ(report->errors.size(), 0u) << Errors();
    EXPECT_EQ(report->gesturesRefused, 0);
    EXPECT_EQ(player->GamesStarted(), static_cast<int32_t>(kGames));
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Speed));
    ASSERT_EQ(boards.size(), kGames);
    for (const RummyLibrary::RummyBoardPtr& board : boards) {
        EXPECT_EQ(board->Config()->Variant(), GameMode::Speed);
        EXPECT_EQ(board->Config()->Difficulty(), Difficulty::Hard);
        EXPECT_EQ(board->Config()->Type(), GameType::Single);
        EXPECT_EQ(board->Stage(), GameStage::GameOver);
        expected.Add(*board);
    }
    expected.ExpectInStore();
    EXPECT_EQ(ActiveScene(), Shell::kMainMenuScene);
}

// A game left in the middle of the user's turn (the process gone, the store as the last move left
// it) is resumed from its card in the menu and played on by gestures to its end, as if it had
// never stopped.
TEST_F(MenuAutoplayTest, AGameLeftInTheUsersTurnIsResumedFromTheMenuAndPlayedToTheEnd) {
    StartToMenu();
    StartPlayer({GameMode::ThreePlayers}, Difficulty::Medium, false);
    // Left after the user's draw, while its melds and discard are still to come.
    ASSERT_TRUE(host->RunUntil(
        [this] {
            KeepBoardOnScreen();
            return !boards.empty() && boards.back()->Stage() == GameStage::Meld &&
                   boards.back()->CurrentPlayerType() == RummyLibrary::PlayerType::User &&
                   report->moves > 0;
        },
        600))
        << Errors();
    ASSERT_EQ(report->errors.size(), 0u) << Errors();
    const std::string hand = boards.back()->PlayerHands()[0]->ToShortString();
    Restart();
    boards.clear();
    *report = Game::AutoplayReport{};

    StartToMenu();
    StartPlayer({GameMode::ThreePlayers}, Difficulty::Medium, false);
    ASSERT_TRUE(host->RunUntil(
        [this] {
            KeepBoardOnScreen();
            return !boards.empty();
        },
        60));
    EXPECT_EQ(boards.front()->Stage(), GameStage::Meld);
    EXPECT_EQ(boards.front()->PlayerHands()[0]->ToShortString(), hand);
    ASSERT_TRUE(RunToEnd()) << Errors();
    EXPECT_EQ(report->errors.size(), 0u) << Errors();
    EXPECT_EQ(report->gesturesRefused, 0) << (report->refusals.empty() ? "" : report->refusals[0]);
    EXPECT_EQ(report->games, 1);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front()->Stage(), GameStage::GameOver);
}

// On the way to a game the menu may ask more: a locked Expert is bought in its store when the
// coins cover its cost (and is an error in the menu, with no game, when they do not); a game of
// another mode in progress is left for a new game.
TEST_F(MenuAutoplayTest, TheMenusQuestionsOnTheWayToAGameAreAnswered) {
    const int64_t cost = CurrencyManager::CostForPurchase(UnlockType::Expert);
    struct Case {
        const char* name;
        Difficulty difficulty;
        int64_t coins;
        std::optional<GameMode> inProgress;
        bool plays;
    };
    const Case cases[] = {
        {"Expert, one coin short of it", Difficulty::Expert, cost - 1, std::nullopt, false},
        {"Expert, exactly its cost", Difficulty::Expert, cost, std::nullopt, true},
        {"a Partnership game in progress", Difficulty::Hard, 0, GameMode::Partnership, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Restart();
        report->errors.clear();
        boards.clear();
        StartToMenu();
        CurrencyManager::SetCoinBalance(c.coins);
        if (c.inProgress) {
            // Left by a player who skipped the tutorial and played single games.
            TapOn("Skip");
            host->RunFor(1);
            SaveGameInProgress(*c.inProgress);
            // The menu asks about a saved game when it builds its strip.
            Restart();
            StartToMenu();
        }
        StartPlayer({GameMode::Regular}, c.difficulty, false);
        ASSERT_TRUE(host->RunUntil(
            [this] {
                KeepBoardOnScreen();
                return player->Failed() || !boards.empty();
            },
            120));

        EXPECT_EQ(player->Failed(), !c.plays) << Errors();
        if (c.difficulty == Difficulty::Expert) {
            EXPECT_EQ(CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert), c.plays);
            EXPECT_EQ(CurrencyManager::coinBalance(), c.plays ? 0 : c.coins);
        }
        if (c.plays) {
            ASSERT_EQ(boards.size(), 1u);
            EXPECT_EQ(boards.front()->Config()->Variant(), GameMode::Regular);
            EXPECT_EQ(boards.front()->Config()->Difficulty(), c.difficulty);
            EXPECT_EQ(player->GamesStarted(), 1);
        } else {
            ASSERT_EQ(report->errors.size(), 1u);
            EXPECT_NE(report->errors.front().find("do not cover Expert"), std::string::npos)
                << Errors();
            EXPECT_EQ(ActiveScene(), Shell::kMainMenuScene);
            EXPECT_EQ(player->GamesStarted(), 0);
        }
    }
}

}  // namespace
