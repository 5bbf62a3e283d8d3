// The resume card leading the main menu's strip: it shows the saved game still in progress (its
// strength's pictures, the mode, the scores of every seat that has one, the record at that
// strength), is hidden when there is none, and a tap on it resumes exactly that game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_scene_script.h"
#include "game/game_scenes.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"
#include "shell/resume_game_menu_card.h"

using Persistence::GameAccessLayer;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameType;

namespace {

class ResumeCardTest : public MenuTest {
protected:
    ResumeCardTest() { AnswerOnboarding(false); }

    // A game of `mode` against `difficulty` with these scores, saved as the game in progress.
    RummyLibrary::RummyBoardPtr SaveGame(GameMode mode, Difficulty difficulty,
                                         std::vector<int32_t> scores) {
        auto configuration = std::make_shared<RummyLibrary::RummyConfiguration>(mode);
        configuration->SetDifficulty(difficulty);
        RummyLibrary::RummyBoardPtr board =
            mode == GameMode::Persian ? std::make_shared<RummyLibrary::PersianBoard>(configuration)
                                      : std::make_shared<RummyLibrary::RummyBoard>(configuration);
        board->ScoreCard()->SetPlayerScores(std::move(scores));
        GameAccessLayer::SaveGame(board);
        return board;
    }

    // The menu of the next start, over what the store holds.
    void ReopenMenu() {
        Restart();
        StartToMenu();
    }

    Shell::ResumeGameMenuCard* Card() const {
        Platform::Element* slot = host->FindByName("ResumeGameMenuCard");
        return slot != nullptr ? slot->GetComponent<Shell::ResumeGameMenuCard>() : nullptr;
    }

    // The first card a player sees at the strip's left end.
    std::string FirstCardShown() const {
        Platform::Element* content = host->FindByName("Content");
        for (Platform::Element* card : content->ChildrenSnapshot()) {
            if (card->ActiveSelf() && !card->IsPendingDestroy()) {
                return card->Name();
            }
        }
        return "(none)";
    }

    static std::string Text(const Platform::Ref<Platform::Text>& label) {
        return label ? label->GetText() : "(none)";
    }
    static std::string Sprite(const Platform::Ref<Platform::Image>& image) {
        return image ? image->Sprite() : "(none)";
    }
};

struct SavedCase {
    const char* name;
    GameMode mode;
    Difficulty difficulty;
    std::vector<int32_t> scores;
    std::string player;
    std::string opponents;
    std::string strength;  // the pictures' and the label's name of the difficulty
    std::string title;
};

class SavedGameTest : public ResumeCardTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedGameTest, TheResumeCardLeadsTheStripWithTheSavedGame) {
    const SavedCase& c = GetParam();
    StartToMenu();
    SaveGame(c.mode, c.difficulty, c.scores);
    // The record at the saved strength, not at another one.
    using Persistence::StatisticsAccessLayer;
    StatisticsAccessLayer::RecordGameStatistics(c.mode, c.difficulty, true, 510);
    StatisticsAccessLayer::RecordGameStatistics(c.mode, c.difficulty, true, 505);
    StatisticsAccessLayer::RecordGameStatistics(c.mode, c.difficulty, false, 90);
    const Difficulty other = c.difficulty == Difficulty::Easy ? Difficulty::Hard : Difficulty::Easy;
    StatisticsAccessLayer::RecordGameStatistics(c.mode, other, false, 40);
    ReopenMenu();

    Shell::ResumeGameMenuCard* card = Card();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->GetElement().ActiveSelf());
    EXPECT_EQ(FirstCardShown(), "ResumeGameMenuCard");
    ASSERT_NE(card->Board(), nullptr);
    EXPECT_EQ(card->Board()->Config()->Variant(), c.mode);

    EXPECT_EQ(Text(card->playerLabel), c.player);
    EXPECT_EQ(Text(card->opponentLabel), c.opponents);
    EXPECT_EQ(Text(card->titleLabel), c.title);
    EXPECT_EQ(Text(card->difficultyLabel), c.strength);
    EXPECT_EQ(Sprite(card->labelImage), "UI/Panel-Header-" + c.strength);
    EXPECT_EQ(Sprite(card->difficultyLabelImage), "Badges/Difficulty-" + c.strength);
    EXPECT_EQ(Sprite(card->gameModeLabel), "Modes/" + std::string(RummyLibrary::EnumName(c.mode)));
    EXPECT_EQ(Sprite(card->baseImage), "UI/Panel");

    EXPECT_TRUE(card->gameStatsLayer->ActiveSelf());
    EXPECT_FALSE(card->neverPlayedLayer->ActiveSelf());
    EXPECT_EQ(Text(card->wonLabel), "2");
    EXPECT_EQ(Text(card->lostLabel), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SavedGameTest,
    ::testing::Values(
        SavedCase{"RegularAtMedium",
                  GameMode::Regular,
                  Difficulty::Medium,
                  {120, 85},
                  "120",
                  "85",
                  "Medium",
                  "Regular"},
        // Both opponents, one a line.
        SavedCase{"ThreePlayersAtHard",
                  GameMode::ThreePlayers,
                  Difficulty::Hard,
                  {30, 210, 75},
                  "30",
                  "210\n75",
                  "Hard",
                  "Three Players"},
        // Two teams: the user's team and the other.
        SavedCase{"PersianAtExpert",
                  GameMode::Persian,
                  Difficulty::Expert,
                  {140, 260},
                  "140",
                  "260",
                  "Expert",
                  "Persian"},
        SavedCase{
            "SpeedAtEasy", GameMode::Speed, Difficulty::Easy, {0, 15}, "0", "15", "Easy", "Speed"}),
    [](const ::testing::TestParamInfo<SavedCase>& param) { return std::string(param.param.name); });

TEST_F(ResumeCardTest, WithoutAGameInProgressTheResumeCardIsHiddenAndRegularLeads) {
    StartToMenu();
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->GetElement().ActiveSelf());
    EXPECT_EQ(FirstCardShown(), "GameVariantMenuCard");

    // A saved game that has ended is not in progress either.
    RummyLibrary::RummyBoardPtr board = SaveGame(GameMode::Speed, Difficulty::Hard, {40, 0});
    Menu()->GameTypeSelected(GameType::Single);
    host->Step();
    ASSERT_TRUE(Card()->GetElement().ActiveSelf());
    board->SetStage(RummyLibrary::GameStage::GameOver);
    Menu()->GameTypeSelected(GameType::Single);
    host->Step();
    EXPECT_FALSE(Card()->GetElement().ActiveSelf());
    EXPECT_EQ(FirstCardShown(), "GameVariantMenuCard");
}

TEST_F(ResumeCardTest, AStripRebuiltByAnUnlockKeepsTheResumeCardFirst) {
    StartToMenu();
    SaveGame(GameMode::Regular, Difficulty::Medium, {60, 20});
    ReopenMenu();
    ASSERT_EQ(FirstCardShown(), "ResumeGameMenuCard");
    TapOn(*CardOf(GameMode::ThreePlayers));
    host->RunFor(0.5);
    TapOn("Unlock");
    host->RunFor(0.5);
    ASSERT_EQ(CardOf(GameMode::ThreePlayers)->Name(), "GameVariantMenuCard");
    EXPECT_EQ(FirstCardShown(), "ResumeGameMenuCard");
    EXPECT_EQ(StripCards(),
              (std::vector<std::string>{"Resume Regular", "ThreePlayers", "Locked Speed",
                                        "Partnership", "Persian", "DealerGambit"}));
}

TEST_F(ResumeCardTest, ATapOnTheResumeCardResumesExactlyTheSavedGameWithoutAsking) {
    StartToMenu();
    SaveGame(GameMode::ThreePlayers, Difficulty::Hard, {30, 210, 75});
    // Another mode's choice is stored; the resume card resumes the saved game's mode all the same.
    GameAccessLayer::UpdateCurrentGameMode(GameMode::Partnership);
    ReopenMenu();
    ASSERT_NE(Card(), nullptr);
    TapOn(Card()->GetElement());
    EXPECT_EQ(host->FindByName("Dialog"), nullptr);
    // One choice per visit: the strip's other cards take no second tap.
    EXPECT_FALSE(CardOf(GameMode::Regular)->GetComponent<Platform::Button>()->IsInteractable());
    ASSERT_TRUE(RunUntilScene(Game::kThreeGameScene));
    EXPECT_TRUE(GameAccessLayer::GetLoadSavedGame());

    Platform::Element* controls = nullptr;
    ASSERT_TRUE(host->RunUntil(
        [&] {
            controls = host->FindByName("Controls");
            return controls != nullptr &&
                   controls->GetComponent<Game::GameSceneScript>()->Board() != nullptr;
        },
        2));
    const RummyLibrary::RummyBoardPtr& board =
        controls->GetComponent<Game::GameSceneScript>()->Board();
    EXPECT_EQ(board->Config()->Variant(), GameMode::ThreePlayers);
    EXPECT_EQ(board->Config()->Difficulty(), Difficulty::Hard);
    EXPECT_EQ(board->PlayerScores(), (std::vector<int32_t>{30, 210, 75}));
}

}  // namespace
