// The game selection strip: which cards it shows, unlocking a mode through the rewarded video's
// stand-in, the question when a game is in progress, and snapping to its ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_in_progress_alert.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/scene/button.h"
#include "platform/scene/text.h"
#include "progression/currency_manager.h"
#include "rules/game_enums.h"
#include "shell/game_variant_menu_card.h"
#include "shell/reward_panel.h"
#include "shell/shell_scenes.h"

using Persistence::GameAccessLayer;
using Progression::CurrencyManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::UnlockType;

namespace {

// Helpers that the strip tests share on top of the menu fixture. Cards are looked up by mode on
// the strip as it stands, so a lookup made after the strip was rebuilt finds the new card.
class GameSelectionTest : public MenuTest {
protected:
    // Runs before the test body, so the onboarding answer is in place by the first StartToMenu.
    GameSelectionTest() { AnswerOnboarding(false); }

    // The menu again, with whatever the test stored since.
    void ReopenMenu() {
        // State has to be stored before this call for the menu to show it. The tests look their
        // cards up again afterwards instead of keeping pointers taken from the earlier menu.
        Restart();
        StartToMenu();
    }

    // Null both when the strip has no card for the mode and when the card's element lacks the
    // component, so callers assert on the result before reading it.
    Shell::GameVariantMenuCard* ModeCard(GameMode mode) const {
        Platform::Element* card = CardOf(mode);
        return card != nullptr ? card->GetComponent<Shell::GameVariantMenuCard>() : nullptr;
    }

    // An unset label reads as "(none)", so a comparison fails with readable text instead of going
    // through an empty reference.
    std::string Text(const Platform::Ref<Platform::Text>& label) const {
        return label ? label->GetText() : "(none)";
    }
};

}  // namespace

// One state of the strip. `savedGameOver` counts only when `savedGame` is set. `cards` lists the
// expected strip in order, with "Locked " or "Resume " before the mode's name and no prefix for a
// card that simply plays the mode.
struct StripCase {
    const char* name;
    std::vector<UnlockType> unlocked;
    std::optional<GameMode> savedGame;
    bool savedGameOver;
    std::vector<std::string> cards;
};

class StripTest : public GameSelectionTest, public ::testing::WithParamInterface<StripCase> {};

// The unlocks and the saved game are put in place after the menu is up, so the strip has to be
// reloaded before it is read. Comparing the whole list checks the order and the state of the cards
// at once.
TEST_P(StripTest, TheStripShowsEachModeAsPlayableLockedOrResumable) {
    StartToMenu();
    for (UnlockType unlock : GetParam().unlocked) {
        CurrencyManager::UnlockPurchase(unlock, false);
    }
    if (GetParam().savedGame) {
        RummyLibrary::RummyBoardPtr board = SaveGameInProgress(*GetParam().savedGame);
        // The stage is changed on the returned board and nothing is saved again, so this case
        // depends on the menu looking at that same board object when it reloads.
        if (GetParam().savedGameOver) {
            board->SetStage(GameStage::GameOver);
        }
    }
    // The live saved game, as the menu finds it.
    Options()->ReloadMenuCards();
    EXPECT_EQ(StripCards(), GetParam().cards);
}

// An unfinished saved game moves its mode to the second place and the others close up in their
// usual order: with Speed in progress, Regular stays first, "Resume Speed" follows and
// ThreePlayers slips to third. Regular keeps the first place even when it is the one to resume. A
// finished game moves nothing, so Speed stays third without a prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTest,
    ::testing::Values(StripCase{"NothingUnlocked",
                                {},
                                std::nullopt,
                                false,
                                {"Regular", "Locked ThreePlayers", "Locked Speed", "Partnership",
                                 "Persian", "DealerGambit"}},
                      StripCase{"BothUnlocked",
                                {UnlockType::ThreePlayers, UnlockType::Speed},
                                std::nullopt,
                                false,
                                {"Regular", "ThreePlayers", "Speed", "Partnership", "Persian",
                                 "DealerGambit"}},
                      StripCase{"SpeedInProgressComesSecond",
                                {UnlockType::ThreePlayers, UnlockType::Speed},
                                GameMode::Speed,
                                false,
                                {"Regular", "Resume Speed", "ThreePlayers", "Partnership",
                                 "Persian", "DealerGambit"}},
                      StripCase{"RegularInProgressStaysFirst",
                                {},
                                GameMode::Regular,
                                false,
                                {"Resume Regular", "Locked ThreePlayers", "Locked Speed",
                                 "Partnership", "Persian", "DealerGambit"}},
                      StripCase{"PersianInProgressComesSecond",
                                {},
                                GameMode::Persian,
                                false,
                                {"Regular", "Resume Persian", "Locked ThreePlayers", "Locked Speed",
                                 "Partnership", "DealerGambit"}},
                      StripCase{"AFinishedSavedGameShowsStatistics",
                                {UnlockType::Speed},
                                GameMode::Speed,
                                true,
                                {"Regular", "Locked ThreePlayers", "Speed", "Partnership",
                                 "Persian", "DealerGambit"}}),
    [](const ::testing::TestParamInfo<StripCase>& param) { return std::string(param.param.name); });

// The card is fetched once and kept, which shows that a card already on screen updates itself
// without the menu being reopened.
TEST_F(GameSelectionTest, AModeCardShowsNeverPlayedUntilAGameThenItsWonAndLostOverAllDifficulties) {
    StartToMenu();
    Shell::GameVariantMenuCard* regular = ModeCard(GameMode::Regular);
    ASSERT_NE(regular, nullptr);
    EXPECT_TRUE(regular->statistics.neverPlayedLayer->ActiveSelf());
    EXPECT_FALSE(regular->statistics.gameStatsLayer->ActiveSelf());

    using Persistence::StatisticsAccessLayer;
    // Regular gets two wins and one loss over three difficulties, so the card must read 2 and 1,
    // with 3 games in all. The Speed loss is there to be ignored: counted by mistake, it would
    // make the lost label 2 and the game count 4.
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Easy, true, 510);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Expert, false, 120);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Hard, true, 530);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Speed, Difficulty::Easy, false, 10);
    // The card follows the experience.
    StatisticsAccessLayer::RecordExperience(10);

    EXPECT_FALSE(regular->statistics.neverPlayedLayer->ActiveSelf());
    EXPECT_TRUE(regular->statistics.gameStatsLayer->ActiveSelf());
    EXPECT_EQ(Text(regular->statistics.wonLabel), "2");
    EXPECT_EQ(Text(regular->statistics.lostLabel), "1");
    EXPECT_EQ(regular->GetStatistic(RummyLibrary::StatisticType::GameCount), 3);
}

// The game is saved first and the menu reopened, so the card is built as a resume card from the
// start. Its labels are compared with the board's own scores, column 0 for the player and column 1
// for the opponent.
TEST_F(GameSelectionTest, AResumeCardShowsTheScoresAndResumesInsteadOfAskingOrStarting) {
    StartToMenu();
    RummyLibrary::RummyBoardPtr board = SaveGameInProgress(GameMode::Regular);
    ReopenMenu();
    Shell::GameVariantMenuCard* card = ModeCard(GameMode::Regular);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsResume());
    EXPECT_TRUE(card->resumeLayer->ActiveSelf());
    EXPECT_FALSE(card->statistics.neverPlayedLayer->ActiveSelf());
    EXPECT_EQ(Text(card->playerLabel), std::to_string(board->PlayerScores()[0]));
    EXPECT_EQ(Text(card->opponentLabel), std::to_string(board->PlayerScores()[1]));

    TapOn(card->GetElement());
    // No question may appear here: the tapped mode is the one in progress, so there is nothing to
    // choose between.
    EXPECT_EQ(host->FindByName("Dialog"), nullptr);
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    // The scene alone would be the same for a new Regular game; this flag is what tells the two
    // apart.
    EXPECT_TRUE(GameAccessLayer::GetLoadSavedGame());
}

// The in-progress question: its three answers.
struct InProgressCase {
    // The name of the element to tap, which also serves as the name of the test case.
    const char* button;
    std::string scene;  // loaded; empty: the menu stays
    // The expected load-saved-game flag once the scene has loaded; not looked at when `scene` is
    // empty.
    bool resume;
};

class InProgressTest : public GameSelectionTest,
                       public ::testing::WithParamInterface<InProgressCase> {};

// The saved game is Persian and the tapped card Regular, two modes with different scenes, so the
// scene that loads reveals which game the answer led to.
TEST_P(InProgressTest, ChoosingAnotherModeWithAGameInProgressAsksFirst) {
    StartToMenu();
    SaveGameInProgress(GameMode::Persian);
    ReopenMenu();
    TapOn(*CardOf(GameMode::Regular));
    host->RunFor(0.5);
    ASSERT_NE(host->FindByName(GetParam().button), nullptr);
    // The tapped mode is already the current one while the question is open. Resuming must
    // therefore go by the saved game to reach the Persian scene.
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Regular);

    TapOn(GetParam().button);
    host->RunFor(0.5);
    if (GetParam().scene.empty()) {
        EXPECT_EQ(ActiveScene(), Shell::kMainMenuScene);
        // The strip is back and can be tapped again.
        ASSERT_NE(CardOf(GameMode::Regular), nullptr);
        EXPECT_TRUE(CardOf(GameMode::Regular)->GetComponent<Platform::Button>()->IsInteractable());
        // Cancelling must not cost the player the game in progress.
        EXPECT_NE(GameAccessLayer::SavedGame(RummyLibrary::GameType::Single), nullptr);
        return;
    }
    ASSERT_TRUE(RunUntilScene(GetParam().scene));
    EXPECT_EQ(GameAccessLayer::GetLoadSavedGame(), GetParam().resume);
}

INSTANTIATE_TEST_SUITE_P(Answers, InProgressTest,
                         ::testing::Values(InProgressCase{"Resume", Game::kPersianGameScene, true},
                                           InProgressCase{"NewGame", Game::kGameScene, false},
                                           InProgressCase{"Cancel", "", false}),
                         [](const ::testing::TestParamInfo<InProgressCase>& param) {
                             return std::string(param.param.button);
                         });

// Both ways of dismissing the panel are tried on ThreePlayers, and Speed is then unlocked in the
// same session. ThreePlayers has to stay locked through all of it, which shows that confirming
// unlocks just the mode that was tapped.
TEST_F(GameSelectionTest, ALockedModeUnlocksWhenThePanelIsConfirmedAndStaysLockedOtherwise) {
    StartToMenu();
    // Cancelled, then closed with the back key: still locked, nothing stored.
    for (const bool back : {false, true}) {
        TapOn(*CardOf(GameMode::ThreePlayers));
        host->RunFor(0.5);
        ASSERT_NE(host->FindByName("RewardPanel"), nullptr);
        if (back) {
            host->PressBack();
        } else {
            TapOn("Cancel");
        }
        host->RunFor(0.5);
        EXPECT_EQ(host->FindByName("RewardPanel"), nullptr);
        EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::ThreePlayers));
        // With nothing in progress ThreePlayers stands second, at index 1, right after Regular.
        EXPECT_EQ(StripCards()[1], "Locked ThreePlayers");
    }

    TapOn(*CardOf(GameMode::Speed));
    host->RunFor(0.5);
    TapOn("Unlock");
    host->RunFor(0.5);
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Speed));
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::ThreePlayers));
    EXPECT_EQ(StripCards(), (std::vector<std::string>{"Regular", "Locked ThreePlayers", "Speed",
                                                      "Partnership", "Persian", "DealerGambit"}));
    // The rebuilt strip plays the mode.
    TapOn(*CardOf(GameMode::Speed));
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    // Speed shares its scene with Regular, so the loaded scene does not prove which mode was
    // started.
    EXPECT_EQ(GameAccessLayer::GetCurrentGameMode(), GameMode::Speed);
}

// Releasing the strip at a position: where it comes to rest and how long it takes.
struct SnapCase {
    // Both positions are normalized, 0 and 1 being the two ends of the strip.
    float released;
    float target;
    double seconds;
};

class SnapTest : public GameSelectionTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapTest, AReleasedStripSnapsToItsNearerEnd) {
    // Short frames are needed to measure the snap: the shortest lasts 0.05 seconds, and the
    // tolerance below is one and a half of these frames.
    host->SetFrameTime(0.01);
    StartToMenu();
    Shell::GameTypeOptions* options = Options();
    ASSERT_NE(options, nullptr);
    Platform::ScrollRect& scroll = *options->scrollRect;
    scroll.SetHorizontalNormalizedPosition(GetParam().released);
    ASSERT_NEAR(scroll.HorizontalNormalizedPosition(), GetParam().released, 1e-4);
    // With no velocity left there is no glide, so the time measured is that of the snap alone.
    scroll.SetVelocity({});

    // Called directly instead of dragging, because a real drag would move the strip away from the
    // position under test.
    options->OnEndDrag();
    const double started = host->GetEngine().GetClock().Time();
    ASSERT_TRUE(host->RunUntil([options] { return !options->Snapping(); }, 2));
    EXPECT_NEAR(host->GetEngine().GetClock().Time() - started, GetParam().seconds, 0.015);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), GetParam().target, 1e-4);
}

// The times fit half a second for the full width, held to at most 0.2: from 0.9 the way is 0.1 and
// takes 0.05, from 0.6 it is 0.4 and takes 0.2, and from 0.5 it is longer but still takes 0.2.
// Exactly 0.5 goes to the start.
INSTANTIATE_TEST_SUITE_P(Releases, SnapTest,
                         ::testing::Values(SnapCase{0.6f, 1, 0.2}, SnapCase{0.9f, 1, 0.05},
                                           SnapCase{0.5f, 0, 0.2}, SnapCase{0.2f, 0, 0.1}));

TEST_F(GameSelectionTest, AFlickedStripGlidesUntilSlowerThan250ThenSnapsToTheNearerEnd) {
    StartToMenu();
    Platform::ScrollRect& scroll = *Options()->scrollRect;
    const Platform::Vec3 at = CardOf(GameMode::Speed)->WorldPosition();
    host->Drag({at.x, at.y}, {at.x - 220, at.y}, 10);
    // Snapping already holds during the glide. The speed check after it makes sure the flick was
    // fast enough for a glide to happen at all; otherwise the test would prove nothing.
    ASSERT_TRUE(Options()->Snapping());
    ASSERT_GT(std::abs(scroll.Velocity().x), 250);

    // Where the glide has slowed down decides the end.
    std::optional<float> slowAt;
    // The speed is looked at before each step, so `slowAt` keeps the position of the first frame
    // at or below 250, before the snap moves the strip on. The limit of 120 frames ends the loop
    // if the strip does not settle.
    for (int frame = 0; frame < 120 && Options()->Snapping(); ++frame) {
        if (!slowAt && std::abs(scroll.Velocity().x) <= 250) {
            slowAt = scroll.HorizontalNormalizedPosition();
        }
        host->Step();
    }
    ASSERT_TRUE(slowAt);
    EXPECT_FALSE(Options()->Snapping());
    // The same rule as for a still release: past the middle goes to 1, the middle itself or less
    // to 0.
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), *slowAt > 0.5f ? 1 : 0, 1e-4) << *slowAt;
}
