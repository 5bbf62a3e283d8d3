// The game flow controller's hand-shakes with its dialogs: the introductions that hold back the
// first deal, the order of the summaries between hands, a game-over dialog that opens once, the
// forfeit from the menu, and the joker button.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/forfeit_alert_dialog.h"
#include "game/game_menu_scene.h"
#include "game/game_over_scene.h"
#include "game/instant_game_dialogs.h"
#include "game/persian_intro_alert.h"
#include "game/table_dialogs.h"
#include "game_table_fixture.h"
#include "persistence/statistics_access_layer.h"
#include "progression/currency_manager.h"
#include "rules/game_modes.h"
#include "rules/rummy_board.h"
#include "rules/score_card.h"
#include "table/card_fan_controller.h"
#include "table/discard_inspect_alert.h"
#include "table/joker_selection_dialog.h"
#include "table/player_info.h"

namespace {

using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;
using RummyLibrary::StatisticType;

// The dialogs as a log of what opened, each answered as the instant dialogs answer it unless the
// test holds the introduction, or chooses the menu's and the confirmation's answers.
struct DialogLog {
    // Names in the order of opening. The log outlives a restart of the table, so its counts run
    // over the whole test.
    std::vector<std::string> opened;
    // The answer of an introduction being held back; empty until one has opened while
    // `holdIntroductions` is set.
    std::function<void()> heldIntroduction;
    bool holdIntroductions = false;
    // Serves two dialogs: the menu picks its forfeit answer when this is set, and the confirmation
    // answers with the same value.
    bool forfeitFromMenu = false;
};

// Writes each dialog's name to the log and then leaves most answers to the instant dialogs. The
// name goes in before the answer is given, because an answer can open the next dialog within the
// same call and the log would otherwise list them in reverse. The log is shared, so the test can
// read it while the table uses the dialogs.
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
            // Goes straight to the forfeit answer and bypasses the instant menu.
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
        // Answers as a shop closed at once, leaving the joker balance alone.
        done();
    }
    void ShowIntroduction(Game::Introduction introduction, Done done) override {
        log->opened.push_back("Introduction");
        if (log->holdIntroductions) {
            // Keeps the callback and does not call it, so the game waits until the test calls it
            // from the log.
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
    // The base fixture is already built when the dialog factory is installed, so Restart follows
    // to begin again with it in place. The lambda keeps its own share of the log and hands the
    // same one to each set of dialogs it makes.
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
    // With the introduction unanswered after a second, the board is there but has not left the
    // deal stage, and nothing is being presented.
    EXPECT_EQ(view.Board()->Stage(), GameStage::Deal);
    EXPECT_FALSE(view.IsPresenting());
    ASSERT_TRUE(dialogs->heldIntroduction);
    // Answering starts the deal within this call: the presentation is checked next without a frame
    // in between.
    dialogs->heldIntroduction();
    EXPECT_TRUE(view.IsPresenting());  // the deal
    EXPECT_TRUE(PlayMoves(3, 60));

    // The next start shows no introduction and deals at once.
    Restart();
    // Introductions are still set to be held, so one opening now would stop the deal. A
    // presentation under way after 0.2 seconds, with the count still at one, shows that none did.
    Table::GameView& again = OpenScreen(GameMode::Persian, GameSpeed::Zippy);
    host->RunFor(0.2);
    EXPECT_EQ(Opened("Introduction"), 1);
    EXPECT_TRUE(again.IsPresenting());
}

TEST_F(GameFlowTest, BetweenHandsTheNoticeThenTheScoreCardThenTheDealAndAtTheEndOneGameOver) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(PlayToGameOver(4 * 3600));
    // The shortest complete game logs three names: RoundOver, ScoreCard and GameOver.
    ASSERT_GE(dialogs->opened.size(), 3u);
    EXPECT_EQ(dialogs->opened.back(), "GameOver");
    EXPECT_EQ(Opened("GameOver"), 1);
    // Equal counts, together with the loop below, mean that no score card opens without its
    // notice.
    EXPECT_EQ(Opened("RoundOver"), Opened("ScoreCard"));
    // Writing the bound as index + 1 keeps the look ahead inside the list. The last entry needs no
    // look, having been checked to be GameOver.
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
    // Holds the board itself, so that its final state can be read after the game has ended.
    RummyLibrary::RummyBoardPtr board = View()->Board();
    Controller()->MenuButtonTapped();
    // The whole chain runs inside the tap, with no frame between it and this check. Comparing the
    // full list also shows that a forfeit skips the hand notice and the score card.
    EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"Menu", "Forfeit", "GameOver"}));
    EXPECT_EQ(board->Stage(), GameStage::GameOver);
    EXPECT_FALSE(board->CanRecordExperience());
    EXPECT_TRUE(Controller()->HasGameOver());
}

TEST_F(GameFlowTest, TheJokerButtonOpensTheShopWithoutJokersElseAddsOneThroughTheConfirmation) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    // The board is tested for null first, since the view may not have one yet in the early frames.
    ASSERT_TRUE(host->RunUntil(
        [&] { return View()->Board() && View()->Board()->Stage() == GameStage::Draw; }, 60));
    // An empty balance leads to the shop, and the confirmation must stay hidden.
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
    // Taken before confirming, so the checks can follow one joker from the balance, 2 to 1, into
    // the hand, which grows by one card.
    const int32_t cards = board->PlayerHands()[0]->Count();
    Controller()->ConfirmJokerTapped();
    EXPECT_EQ(Progression::CurrencyManager::CurrentJokerBalance(), 1);
    EXPECT_EQ(board->PlayerHands()[0]->Count(), cards + 1);
    EXPECT_TRUE(board->HasJokerPowerup());
    // Once per hand: the button does nothing more.
    Controller()->JokerButtonTapped();
    // One joker is still in the balance, so it is the joker already used, not an empty purse, that
    // keeps the confirmation closed.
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
    // Searches afresh on each call, because the alert found earlier may be gone by the time of the
    // second look.
    const auto openAlert = [this] {
        return Controller()->GetElement().GetComponentInChildren<Table::DiscardInspectAlert>();
    };
    Controller()->DiscardInspectButtonTapped();
    host->Step();
    Table::DiscardInspectAlert* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    // The fan must hold as many cards as the board's pile, not merely its top card.
    EXPECT_EQ(alert->cardFan->Count(), View()->Board()->DiscardPile()->Count());
    alert->ContinueSelected();
    host->RunFor(1);
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(TableDialogsTest, TheDealersJokerDialogExplainsThePowersInTheGamesOwnAlert) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    // A separate set of the real dialogs, opened over the running table's own element.
    Game::TableDialogs dialogs(Controller()->GetElement());
    std::vector<RummyLibrary::JokerType> chosen;
    dialogs.ShowJokerSelection([&chosen](RummyLibrary::JokerType type) { chosen.push_back(type); });
    host->Step();
    auto* dialog = Controller()->GetElement().GetComponentInChildren<Table::JokerSelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->HelpOptionSelected();
    host->RunFor(0.6);
    ASSERT_NE(dialog->HelpAlert(), nullptr);
    // The help has to be the game's introduction alert, recognised by its component.
    EXPECT_NE(dialog->HelpAlert()->GetComponent<Game::PersianIntroAlert>(), nullptr);
    // One back press closes the help alone.
    host->PressBack();
    host->RunFor(1);
    EXPECT_EQ(dialog->HelpAlert(), nullptr);
    EXPECT_FALSE(dialog->Closing());
    // The back press must not reach the selection under the help, neither closing it nor choosing
    // a joker type.
    EXPECT_TRUE(chosen.empty());
}

// The player's own dialogs on a watched table: the menu by its button or the back key, the
// forfeit through it, and the inspection; each at most once at a time, and one back press closes
// one of them without reaching the table under it.
class PlayerDialogsTest : public TableDialogsTest {
protected:
    // Counts the dialogs of one kind under the controller's element. One that is on its way out
    // still counts until its component is gone, hence the waits before a count of zero.
    template <class D>
    int OpenCount() const {
        return static_cast<int>(Controller()->GetElement().GetComponentsInChildren<D>().size());
    }
    void TapButton(const std::string& name) {
        Platform::Element* element = host->FindByName(name);
        ASSERT_NE(element, nullptr) << name;
        host->Tap(element->WorldPosition().XY());
    }
};

TEST_F(PlayerDialogsTest, TheBackKeyOpensTheMenuAtTheTableAndClosesOneDialogAtATime) {
    OpenScreen(GameMode::Regular, GameSpeed::Normal);
    ASSERT_TRUE(PlayMoves(3, 60));
    // With no dialog open the back key belongs to the table and opens the menu; the next press
    // goes to the menu and closes it.
    host->PressBack();
    host->RunFor(0.6);
    EXPECT_EQ(OpenCount<Game::GameMenuScene>(), 1);
    host->PressBack();
    host->RunFor(1.2);
    EXPECT_EQ(OpenCount<Game::GameMenuScene>(), 0);

    // A press that closes a dialog is not also the table's.
    Controller()->DiscardInspectButtonTapped();
    host->RunFor(0.6);
    ASSERT_EQ(OpenCount<Table::DiscardInspectAlert>(), 1);
    host->PressBack();
    host->RunFor(1.2);
    EXPECT_EQ(OpenCount<Table::DiscardInspectAlert>(), 0);
    // Had the press also reached the table, a menu would be open by now.
    EXPECT_EQ(OpenCount<Game::GameMenuScene>(), 0);
}

TEST_F(PlayerDialogsTest, NoDialogOpensTwice) {
    OpenScreen(GameMode::Regular, GameSpeed::Normal);
    ASSERT_TRUE(PlayMoves(3, 60));
    Controller()->MenuButtonTapped();
    Controller()->MenuButtonTapped();
    host->PressBack();  // the menu's, not a second opening
    host->Step();
    // The menu is still counted one frame after the back press because it is leaving; two would
    // mean that the second tap or the press had opened another.
    EXPECT_EQ(OpenCount<Game::GameMenuScene>(), 1);
    host->RunFor(1.2);
    Controller()->DiscardInspectButtonTapped();
    Controller()->DiscardInspectButtonTapped();
    host->Step();
    EXPECT_EQ(OpenCount<Table::DiscardInspectAlert>(), 1);
}

TEST_F(PlayerDialogsTest, TheJokerShopOpensOnceAtATime) {
    OpenScreen(GameMode::Regular, GameSpeed::Normal);
    Game::ShellLinks links;
    // Keeps the closing callback of each shop that is opened, which lets the test decide when a
    // shop closes.
    std::vector<Game::ShellLinks::Closed> shops;
    links.jokerStore = [&shops](Platform::Element&, Game::ShellLinks::Closed closed) {
        shops.push_back(std::move(closed));
    };
    Game::TableDialogs dialogs(Controller()->GetElement(), std::nullopt, links);
    int answered = 0;
    dialogs.ShowJokerShop([&answered] { ++answered; });
    dialogs.ShowJokerShop([&answered] { ++answered; });
    // The second request came while the first shop was open, so it must not open another.
    ASSERT_EQ(shops.size(), 1u);
    shops.front()();
    // Closing answers the first request alone; the one that was turned away gets no answer. Once
    // closed, a new request opens a shop again.
    EXPECT_EQ(answered, 1);
    dialogs.ShowJokerShop([&answered] { ++answered; });
    EXPECT_EQ(shops.size(), 2u);
}

TEST_F(PlayerDialogsTest, AForfeitConfirmedThroughTheMenuEndsTheGameAsALossWithoutExperience) {
    OpenScreen(GameMode::Regular, GameSpeed::Normal);
    ASSERT_TRUE(PlayMoves(3, 60));
    const RummyLibrary::RummyBoardPtr board = Controller()->Board();
    const auto difficulty = board->Config()->Difficulty();
    using Persistence::StatisticsAccessLayer;
    // The statistic is read before the forfeit so that the check can ask for a rise of exactly one
    // at the same difficulty.
    const int32_t losses =
        StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Loss, difficulty);
    const int32_t experience = StatisticsAccessLayer::GetExperience();
    TapButton("Menu");
    host->RunFor(0.6);
    TapButton("Forfeit");
    host->RunFor(1.2);
    // The menu and the confirmation both have a button named "Forfeit". The menu must be gone
    // before the second tap, or the search by name could find the wrong one.
    ASSERT_EQ(OpenCount<Game::GameMenuScene>(), 0);
    ASSERT_EQ(OpenCount<Game::ForfeitAlertDialog>(), 1);
    TapButton("Forfeit");
    host->RunFor(1.2);
    EXPECT_EQ(board->Stage(), GameStage::GameOver);
    EXPECT_TRUE(board->ScoreCard()->IsForfeit());
    EXPECT_EQ(OpenCount<Game::GameOverScene>(), 1);
    EXPECT_EQ(
        StatisticsAccessLayer::GetStatistic(GameMode::Regular, StatisticType::Loss, difficulty),
        losses + 1);
    // The forfeit counts as a loss, yet the experience has to stay where it was before.
    EXPECT_EQ(StatisticsAccessLayer::GetExperience(), experience);
}

TEST_F(PlayerDialogsTest, BehindTheGameOverDialogTheSeatPanelsShowTheFinalTotals) {
    // A Speed game ends with its first hand that leaves a total positive, before any next deal.
    OpenScreen(GameMode::Speed, GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil([this] { return OpenCount<Game::GameOverScene>() > 0; }, 600));
    host->RunFor(Table::PlayerInfo::kScoreCountTime + 0.1);  // the totals count up
    // Checked again after the wait, so a second dialog opening in the meantime would show.
    ASSERT_EQ(OpenCount<Game::GameOverScene>(), 1);
    const RummyLibrary::RummyBoardPtr board = Controller()->Board();
    const auto& panels = View()->PlayerInfos();
    for (size_t seat = 0; seat < panels.size(); ++seat) {
        // Panels are listed by seat and totals by score column. The two numberings need not agree,
        // since partners share a column, so the seat is translated first.
        const auto column = static_cast<size_t>(
            RummyLibrary::ScoreColumnOfSeat(GameMode::Speed, static_cast<int32_t>(seat)));
        EXPECT_EQ(panels[seat]->scoreLabel->GetText(),
                  std::to_string(board->PlayerScores()[column]))
            << "seat " << seat;
    }
    // A positive winning total also ensures that the comparison above was not made between zeros
    // alone.
    EXPECT_GT(board->PlayerScores()[static_cast<size_t>(board->Winner())], 0);
}

}  // namespace
