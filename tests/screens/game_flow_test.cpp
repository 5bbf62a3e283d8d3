// The game flow controller's hand-shakes with its dialogs: the introductions that hold back the
// first deal, the order of the summaries between hands, a game-over dialog that opens once, the
// forfeit from the menu, and the joker button.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/instant_game_dialogs.h"
#include "game/persian_intro_alert.h"
#include "game/table_dialogs.h"
#include "game_table_fixture.h"
#include "progression/currency_manager.h"
#include "rules/rummy_board.h"
#include "table/card_fan_controller.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"

namespace {

using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;

// The dialogs as a log of what opened, each answered as the instant dialogs answer it unless the
// test holds the introduction, or chooses the menu's and the confirmation's answers.
struct DialogLog {
    std::vector<std::string> opened;
    std::function<void()> heldIntroduction;
    bool holdIntroductions = false;
    bool forfeitFromMenu = false;
};

class RecordingDialogs : public Game::InstantGameDialogs {
public:
    explicit RecordingDialogs(std::shared_ptr<DialogLog> log) : log(std::move(log)) {}

    void ShowRoundOver(const RummyLibrary::RummyBoardPtr& board, Done done) override {
        log->opened.push_back("RoundOver");
        InstantGameDialogs::ShowRoundOver(board, std::move(done));
    }
    void ShowScoreCard(const RummyLibrary::RummyBoardPtr& board, Done done) override {
        log->opened.push_back("ScoreCard");
        InstantGameDialogs::ShowScoreCard(board, std::move(done));
    }
    void ShowGameOver(const RummyLibrary::RummyBoardPtr& board, Done done) override {
        log->opened.push_back("GameOver");
        InstantGameDialogs::ShowGameOver(board, std::move(done));
    }
    void ShowGameMenu(const RummyLibrary::RummyConfiguration& configuration,
                      MenuAnswers answers) override {
        log->opened.push_back("Menu");
        if (log->forfeitFromMenu) {
            answers.forfeitSelected();
        } else {
            InstantGameDialogs::ShowGameMenu(configuration, std::move(answers));
        }
    }
    void ShowForfeitConfirmation(std::function<void(bool accepted)> answered) override {
        log->opened.push_back("Forfeit");
        answered(log->forfeitFromMenu);
    }
    void ShowJokerShop(Done done) override {
        log->opened.push_back("JokerShop");
        done();
    }
    void ShowIntroduction(Game::Introduction introduction, Done done) override {
        log->opened.push_back("Introduction");
        if (log->holdIntroductions) {
            log->heldIntroduction = std::move(done);
        } else {
            InstantGameDialogs::ShowIntroduction(introduction, std::move(done));
        }
    }

private:
    std::shared_ptr<DialogLog> log;
};

class GameFlowTest : public GameTableTest {
protected:
    GameFlowTest() {
        sceneOptions.dialogs = [log = dialogs](Platform::Element&) {
            return std::make_unique<RecordingDialogs>(log);
        };
        Restart();
    }

    int Opened(const std::string& dialog) const {
        return static_cast<int>(std::count(dialogs->opened.begin(), dialogs->opened.end(), dialog));
    }

    std::shared_ptr<DialogLog> dialogs = std::make_shared<DialogLog>();
};

TEST_F(GameFlowTest, ThePersianIntroductionHoldsTheFirstDealOnceAndNeverAgain) {
    dialogs->holdIntroductions = true;
    Table::GameView& view = OpenScreen(GameMode::Persian, GameSpeed::Zippy);
    host->RunFor(1);
    EXPECT_EQ(Opened("Introduction"), 1);
    ASSERT_NE(view.Board(), nullptr);
    EXPECT_EQ(view.Board()->Stage(), GameStage::Deal);
    EXPECT_FALSE(view.IsPresenting());
    ASSERT_TRUE(dialogs->heldIntroduction);
    dialogs->heldIntroduction();
    EXPECT_TRUE(view.IsPresenting());  // the deal
    EXPECT_TRUE(PlayMoves(3, 60));

    // The next start shows no introduction and deals at once.
    Restart();
    Table::GameView& again = OpenScreen(GameMode::Persian, GameSpeed::Zippy);
    host->RunFor(0.2);
    EXPECT_EQ(Opened("Introduction"), 1);
    EXPECT_TRUE(again.IsPresenting());
}

TEST_F(GameFlowTest, BetweenHandsTheNoticeThenTheScoreCardThenTheDealAndAtTheEndOneGameOver) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(PlayToGameOver(4 * 3600));
    ASSERT_GE(dialogs->opened.size(), 3u);
    EXPECT_EQ(dialogs->opened.back(), "GameOver");
    EXPECT_EQ(Opened("GameOver"), 1);
    EXPECT_EQ(Opened("RoundOver"), Opened("ScoreCard"));
    for (size_t index = 0; index + 1 < dialogs->opened.size(); ++index) {
        if (dialogs->opened[index] == "RoundOver") {
            EXPECT_EQ(dialogs->opened[index + 1], "ScoreCard") << index;
        }
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(GameFlowTest, AForfeitFromTheMenuEndsTheGameWithoutExperience) {
    dialogs->forfeitFromMenu = true;
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(PlayMoves(4, 60));
    RummyLibrary::RummyBoardPtr board = View()->Board();
    Controller()->MenuButtonTapped();
    EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"Menu", "Forfeit", "GameOver"}));
    EXPECT_EQ(board->Stage(), GameStage::GameOver);
    EXPECT_FALSE(board->CanRecordExperience());
    EXPECT_TRUE(Controller()->HasGameOver());
}

TEST_F(GameFlowTest, TheJokerButtonOpensTheShopWithoutJokersElseAddsOneThroughTheConfirmation) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil(
        [&] { return View()->Board() && View()->Board()->Stage() == GameStage::Draw; }, 60));
    Progression::CurrencyManager::SetJokerBalance(0);
    Controller()->JokerButtonTapped();
    EXPECT_EQ(Opened("JokerShop"), 1);
    EXPECT_FALSE(Controller()->jokerConfirmation->ActiveSelf());

    Progression::CurrencyManager::SetJokerBalance(2);
    Controller()->JokerButtonTapped();
    EXPECT_TRUE(Controller()->jokerConfirmation->ActiveSelf());
    Controller()->JokerButtonTapped();  // a second tap closes the confirmation
    EXPECT_FALSE(Controller()->jokerConfirmation->ActiveSelf());
    Controller()->JokerButtonTapped();
    const RummyLibrary::RummyBoardPtr board = View()->Board();
    const int32_t cards = board->PlayerHands()[0]->Count();
    Controller()->ConfirmJokerTapped();
    EXPECT_EQ(Progression::CurrencyManager::CurrentJokerBalance(), 1);
    EXPECT_EQ(board->PlayerHands()[0]->Count(), cards + 1);
    EXPECT_TRUE(board->HasJokerPowerup());
    // Once per hand: the button does nothing more.
    Controller()->JokerButtonTapped();
    EXPECT_FALSE(Controller()->jokerConfirmation->ActiveSelf());
    EXPECT_TRUE(PlayMoves(2, 60));
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
}

// The screens' own dialogs: the discard-pile inspection opens over the table with the whole pile
// and is gone once continued.
class TableDialogsTest : public GameTableTest {};

TEST_F(TableDialogsTest, TheDiscardInspectionShowsThePileUntilContinued) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(PlayMoves(3, 60));
    const auto openAlert = [this] {
        return Controller()->GetElement().GetComponentInChildren<Table::DiscardInspectAlert>();
    };
    Controller()->DiscardInspectButtonTapped();
    host->Step();
    Table::DiscardInspectAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->cardFan->Count(), View()->Board()->DiscardPile()->Count());
    alert->ContinueSelected();
    host->RunFor(1);
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(TableDialogsTest, TheDealersJokerDialogExplainsThePowersInTheGamesOwnAlert) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    Game::TableDialogs dialogs(Controller()->GetElement());
    std::vector<RummyLibrary::JokerType> chosen;
    dialogs.ShowJokerSelection([&chosen](RummyLibrary::JokerType type) { chosen.push_back(type); });
    host->Step();
    auto* dialog = Controller()->GetElement().GetComponentInChildren<Table::JokerSelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->HelpOptionSelected();
    host->RunFor(0.6);
    ASSERT_NE(dialog->HelpAlert(), nullptr);
    EXPECT_NE(dialog->HelpAlert()->GetComponent<Game::PersianIntroAlert>(), nullptr);
    // One back press closes the help alone.
    host->PressBack();
    host->RunFor(1);
    EXPECT_EQ(dialog->HelpAlert(), nullptr);
    EXPECT_FALSE(dialog->Closing());
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
