// A game whose process is killed in the middle of a hand, on the real SQLite store: the next start
// offers it (the resume card, and the in-progress question when another mode is chosen); resumed,
// it is exactly where it was; a new game instead gives it up as a forfeit from the game menu does
// (one more game and loss at its strength, no experience), while the hands it finished stay counted
// once; a new game asked for and then not chosen on the difficulty panel keeps it.
//
// The kill: when the table has shown a move and nothing waits, the store's files are copied as
// they are on disk (what a killed process leaves); the engine is then dropped and the next start
// opens the copy, so whatever the teardown writes is lost as it would be.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/game_scenes.h"
#include "game_table_fixture.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/scene_manager.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"
#include "shell/difficulty_options.h"
#include "shell/resume_game_menu_card.h"
#include "shell/shell_scenes.h"
#include "table/game_view.h"

namespace fs = std::filesystem;

using Persistence::GameAccessLayer;
using Persistence::StatisticsAccessLayer;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::StatisticType;

namespace {

constexpr int kMovesBeforeTheKill = 8;  // into the second hand

class InterruptedGameTest : public MenuTest {
protected:
    InterruptedGameTest()
        : folder(fs::temp_directory_path() /
                 ("rummy-killed-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder);
        sceneOptions.watch = true;
        Restart();
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::OpenSqlite(Live()));
    }
    ~InterruptedGameTest() override {
        host.reset();
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        fs::remove_all(folder);
    }

    fs::path Live() const { return folder / "live" / "store.sqlite3"; }
    fs::path Killed() const { return folder / "killed" / "store.sqlite3"; }

    // A Regular game at Hard from the strip, watched until a moment in the middle of its second
    // hand, where the process is killed; the next start opens what the store held then.
    void PlayAndKill() {
        StartToMenu();
        Persistence::SettingsAccessLayer::UpdateGameSpeed(RummyLibrary::GameSpeed::Zippy);
        TapOn("Skip");
        host->Step();
        TapOn(*CardOf(GameMode::Regular));
        host->RunFor(0.5);
        Platform::Element* panel = host->FindByName("DifficultyOptions");
        ASSERT_NE(panel, nullptr);
        TapOn(panel->GetComponent<Shell::DifficultyOptions>()
                  ->difficultyCards[static_cast<size_t>(Difficulty::Hard)]
                  ->GetElement());

        int moves = 0;
        // Subscribed when the table is built, before its controller starts: the move is looked
        // at before the controller takes its next step.
        host->GetEngine().Scenes().sceneLoaded.Subscribe(this, [&](const std::string&) {
            Table::GameView* view = View();
            if (view == nullptr) {
                return;
            }
            view->GameViewMoveCompleted.Subscribe(this, [this, view, &moves] {
                const RummyLibrary::RummyBoardPtr& board = view->Board();
                // Some moves into the second hand.
                if (!before.empty() || board->ScoreCard()->HandCount() != 1 ||
                    ++moves < kMovesBeforeTheKill || view->HasWaitingMoves() ||
                    board->Stage() != GameStage::Draw) {
                    return;
                }
                before = DescribeTable(*view);
                CopyStore();
            });
        });
        ASSERT_TRUE(host->RunUntil([this] { return !before.empty(); }, 600)) << "never reached";
        host->GetEngine().Scenes().sceneLoaded.Unsubscribe(this);

        host.reset();
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::OpenSqlite(Killed()));
        Restart();
        StartToMenu();
    }

    void CopyStore() const {
        fs::create_directories(Killed().parent_path());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path from = Live().string() + suffix;
            if (fs::exists(from)) {
                fs::copy_file(from, Killed().string() + suffix);
            }
        }
    }

    Table::GameView* View() const {
        Platform::Element* element = host->FindByName("GameView");
        return element != nullptr ? element->GetComponent<Table::GameView>() : nullptr;
    }

    // The in-progress question, asked by choosing another mode, answered with `button`.
    void ChooseAnotherModeAndAnswer(const std::string& button) {
        TapOn(*CardOf(GameMode::Partnership));
        host->RunFor(0.5);
        ASSERT_NE(host->FindByName("Resume"), nullptr) << "no in-progress question";
        TapOn(button);
        host->RunFor(0.5);
    }

    // Every statistic of Regular, summed over the strengths, and the experience.
    static std::map<std::string, int64_t> Statistics() {
        std::map<std::string, int64_t> figures;
        for (StatisticType type :
             {StatisticType::GameCount, StatisticType::Victory, StatisticType::Loss,
              StatisticType::HandsCount, StatisticType::HandsWon}) {
            for (int d = 0; d <= static_cast<int>(Difficulty::Expert); ++d) {
                figures[std::string(RummyLibrary::EnumName(type))] +=
                    StatisticsAccessLayer::GetStatistic(GameMode::Regular, type,
                                                        static_cast<Difficulty>(d));
            }
        }
        figures["Experience"] = StatisticsAccessLayer::GetExperience();
        return figures;
    }

    fs::path folder;
    // The table when the process was killed.
    std::string before;
};

}  // namespace

TEST_F(InterruptedGameTest, AGameKilledMidHandIsOfferedAtTheNextStartAndResumesWhereItWas) {
    PlayAndKill();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(ActiveScene(), Shell::kMainMenuScene);
    // Not the first-time panel: a game is in progress, and the resume card shows it.
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->isFirstTime);
    Platform::Element* slot = host->FindByName("ResumeGameMenuCard");
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->ActiveSelf());

    ChooseAnotherModeAndAnswer("Resume");
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    ASSERT_TRUE(host->RunUntil([this] { return View() != nullptr && View()->Board(); }, 2));
    EXPECT_EQ(View()->Board()->Config()->Difficulty(), Difficulty::Hard);
    EXPECT_EQ(DescribeTable(*View()), before);
}

TEST_F(InterruptedGameTest, ANewGameInsteadCountsTheKilledGameAsLostWithoutExperience) {
    PlayAndKill();
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, int64_t> kept = Statistics();
    // The first hand was finished before the kill, and counted.
    EXPECT_EQ(kept.at("HandsCount"), 1);
    EXPECT_EQ(kept.at("GameCount"), 0);

    // Asked for, but the strength not chosen: the killed game stays as it was.
    ChooseAnotherModeAndAnswer("NewGame");
    Platform::Element* panel = host->FindByName("DifficultyOptions");
    ASSERT_NE(panel, nullptr);
    Platform::Element* back =
        panel->GetComponent<Shell::DifficultyOptions>()->Panel()->Find("Back");
    ASSERT_NE(back, nullptr);
    host->RunFor(1);
    TapOn(*back);
    host->RunFor(1);
    ASSERT_EQ(host->FindByName("DifficultyOptions"), nullptr);
    ASSERT_NE(Shell::GameInProgress(), nullptr);
    EXPECT_EQ(Statistics(), kept);

    ChooseAnotherModeAndAnswer("NewGame");
    panel = host->FindByName("DifficultyOptions");
    ASSERT_NE(panel, nullptr);
    TapOn(panel->GetComponent<Shell::DifficultyOptions>()->difficultyCards[0]->GetElement());
    ASSERT_TRUE(RunUntilScene(Game::kPartnershipGameScene));
    host->RunFor(1);

    // The new game replaced the killed one in the store, which counts as one lost game.
    const RummyLibrary::RummyBoardPtr saved =
        GameAccessLayer::SavedGame(RummyLibrary::GameType::Single);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Config()->Variant(), GameMode::Partnership);
    std::map<std::string, int64_t> forfeited = kept;
    forfeited["GameCount"] += 1;
    forfeited["Loss"] += 1;
    EXPECT_EQ(Statistics(), forfeited);
    EXPECT_EQ(StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Loss,
                                                  Difficulty::Hard),
              1);

    // And the next start offers only the new one, and counts nothing again.
    Restart();
    StartToMenu();
    auto* card = host->FindByName("ResumeGameMenuCard")->GetComponent<Shell::ResumeGameMenuCard>();
    ASSERT_NE(card->Board(), nullptr);
    EXPECT_EQ(card->Board()->Config()->Variant(), GameMode::Partnership);
    EXPECT_EQ(Statistics(), forfeited);
}
