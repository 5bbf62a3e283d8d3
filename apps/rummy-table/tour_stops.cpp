// The tour's stops, in order: each its picture's name and how to get there from the one before.
// A new screen's stop is one entry here.

#include "game/forfeit_alert_dialog.h"
#include "game/game_in_progress_alert.h"
#include "game/game_menu_scene.h"
#include "game/game_over_scene.h"
#include "game/game_scenes.h"
#include "game/level_up_alert.h"
#include "game/persian_intro_alert.h"
#include "game/round_over_notification.h"
#include "game/score_card_scene.h"
#include "platform/scene/canvas.h"
#include "shell/difficulty_options.h"
#include "shell/expert_store.h"
#include "shell/game_variant_menu_card.h"
#include "shell/instructions_dialog.h"
#include "shell/intro_dialog.h"
#include "shell/powerup_store_dialog.h"
#include "shell/reward_panel.h"
#include "shell/shell_scenes.h"
#include "shell/statistics_dialog.h"
#include "shell/statistics_game_type_selector.h"
#include "shell/theme_store_dialog.h"
#include "tour.h"

namespace RummyTable {

namespace {

using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;

constexpr double kSettle = 0.8;         // a dialog's entrance and a screen's fade
constexpr double kDeal = 4;             // a new table dealt
constexpr double kWholeGame = 30 * 60;  // a watched game, to its end
constexpr float kStripDrag = 1400;      // from one end of the strip to the other
constexpr int kLevelUpGames = 4;        // games played at most for the level-up
constexpr int kModeCount = 6;           // the statistics wheel's cards

bool Settle(TourGuide& guide) {
    guide.Wait(kSettle);
    return true;
}

// The card of `mode` in the strip, dragged into view when it lies off the screen.
bool TapModeCard(TourGuide& guide, GameMode mode) {
    for (Platform::Element* card : guide.Named("GameVariantMenuCard")) {
        if (card->GetComponent<Shell::GameVariantMenuCard>()->gameVariant != mode) {
            continue;
        }
        const auto* canvas = card->Root().GetComponent<Platform::Canvas>();
        const float halfWidth = canvas->CanvasSize().x / 2;
        const float x = card->WorldPosition().x;
        if (x < -halfWidth * 0.8f || x > halfWidth * 0.8f) {
            guide.Drag("GameSelection", {x > 0 ? -kStripDrag : kStripDrag, 0});
            guide.Wait(kSettle);
        }
        return guide.TapElement(*card);
    }
    return false;
}

// From the strip: a new game of `mode` against `difficulty`, answering "new game" when a game
// is in progress, up to its dealt table.
bool StartGame(TourGuide& guide, GameMode mode, Difficulty difficulty) {
    if (!TapModeCard(guide, mode) || !guide.WaitFor([&guide] {
            return guide.Has<Shell::DifficultyOptions>() || guide.Has<Game::GameInProgressAlert>();
        })) {
        return false;
    }
    guide.Wait(kSettle);
    if (!guide.Named("NewGame").empty() &&
        (!guide.Tap("NewGame") || !guide.WaitFor<Shell::DifficultyOptions>())) {
        return false;
    }
    guide.Wait(kSettle);
    return guide.TapNth("DifficultyMenuCard", static_cast<size_t>(difficulty)) &&
           guide.WaitForScene(Game::SceneForMode(mode));
}

// From a table: its menu, then back to the main menu with the game kept.
bool BackToMenu(TourGuide& guide) {
    return guide.Tap("Menu") && guide.WaitFor<Game::GameMenuScene>() && Settle(guide) &&
           guide.Tap("MainMenu") && guide.WaitForScene(Shell::kMainMenuScene) && Settle(guide);
}

// A table whose first deal waits for its introduction.
bool PlayIntroducedTable(TourGuide& guide, GameMode mode) {
    return BackToMenu(guide) && StartGame(guide, mode, Difficulty::Easy) &&
           guide.WaitFor<Game::PersianIntroAlert>() && Settle(guide);
}

// The tutorial's introduction one page on, by its Next button.
bool TurnIntroPage(TourGuide& guide) {
    return guide.Tap("Next") && Settle(guide);
}

bool Unlock(TourGuide& guide) {
    return guide.TapNth("LockedMenuCard", 0) && guide.WaitFor<Shell::RewardPanel>() &&
           Settle(guide) && guide.Tap("Unlock") && Settle(guide);
}

// Watched Speed games at Hard (the first hand that leaves a player ahead ends it) until one
// levels the player up.
bool PlayUntilLevelUp(TourGuide& guide) {
    for (int game = 0; game < kLevelUpGames; ++game) {
        if (!StartGame(guide, GameMode::Speed, Difficulty::Hard) ||
            !guide.WaitFor(
                [&guide] {
                    return guide.Has<Game::LevelUpAlert>() || guide.InScene(Shell::kMainMenuScene);
                },
                kWholeGame)) {
            return false;
        }
        if (guide.Has<Game::LevelUpAlert>()) {
            return Settle(guide);
        }
        guide.Wait(kSettle);
    }
    return false;
}

// The statistics dialog on `mode`: opened from the main menu's button when it is not open, then
// the wheel tapped round to the mode.
bool StatisticsOf(TourGuide& guide, GameMode mode) {
    if (!guide.Has<Shell::StatisticsDialog>()) {
        if (guide.Has<Shell::InstructionsDialog>()) {
            guide.Back();
            guide.Wait(kSettle);
        }
        if (!guide.Tap("Statistics") || !guide.WaitFor<Shell::StatisticsDialog>()) {
            return false;
        }
        guide.Wait(kSettle);
    }
    for (int turn = 0; turn < kModeCount; ++turn) {
        const std::vector<Platform::Element*> wheel = guide.Named("GameTypeSelector");
        if (wheel.empty()) {
            return false;
        }
        const auto* selector = wheel.back()->GetComponent<Shell::StatisticsGameTypeSelector>();
        if (selector->current == static_cast<int>(mode)) {
            return Settle(guide);
        }
        if (!guide.Tap("GameTypeSelector")) {
            return false;
        }
        guide.Wait(kSettle);
    }
    return false;
}

// The help on the page of `type`: opened from the main menu's button when it is not open.
bool HelpPage(TourGuide& guide, Shell::InstructionsType type) {
    if (!guide.Has<Shell::InstructionsDialog>()) {
        if (guide.Has<Shell::StatisticsDialog>()) {
            guide.Back();
            guide.Wait(kSettle);
        }
        if (!guide.Tap("Rules") || !guide.WaitFor<Shell::InstructionsDialog>()) {
            return false;
        }
        guide.Wait(kSettle);
    }
    return guide.Tap("Tab" + Shell::InstructionsDialog::TabTitle(type)) && Settle(guide);
}

}  // namespace

const std::vector<TourStop>& TourStops() {
    static const std::vector<TourStop> stops = {
        {"Startup", [](TourGuide& g) { return g.WaitForScene(Shell::kStartupScene, 1); }},
        {"FirstStart",
         [](TourGuide& g) {
             return g.WaitForScene(Shell::kMainMenuScene) && g.WaitForElement("Tutorial") &&
                    Settle(g);
         }},
        // The tutorial's way: its introduction page by page, its table, the main menu with the
        // tutorial game in progress on the resume card, the game resumed from there and given
        // up; the first-time panel then comes back, and the rest of the tour skips it.
        {"TutorialIntro1",
         [](TourGuide& g) {
             return g.Tap("Tutorial") && g.WaitFor<Shell::IntroDialog>() && Settle(g);
         }},
        {"TutorialIntro2", TurnIntroPage},
        {"TutorialIntro3", TurnIntroPage},
        {"TutorialIntro4", TurnIntroPage},
        {"TutorialIntro5", TurnIntroPage},
        {"TutorialGameScene",
         [](TourGuide& g) {
             return g.Tap("Next") && g.WaitFor([&g] { return !g.Has<Shell::IntroDialog>(); }) &&
                    (g.Wait(kDeal), true);
         }},
        {"MainMenuResumeCard",
         [](TourGuide& g) { return BackToMenu(g) && g.WaitForElement("ResumeGameMenuCard"); }},
        {"TutorialResumed",
         [](TourGuide& g) {
             return g.Tap("ResumeGameMenuCard") && g.WaitForScene(Game::kGameScene) &&
                    (g.Wait(kDeal), true);
         }},
        {"TutorialGameOverForfeited",
         [](TourGuide& g) {
             return g.Tap("Menu") && g.WaitFor<Game::GameMenuScene>() && Settle(g) &&
                    g.Tap("Forfeit") && g.WaitFor<Game::ForfeitAlertDialog>() && Settle(g) &&
                    g.Tap("Forfeit") && g.WaitFor<Game::GameOverScene>() && Settle(g);
         }},
        {"MainMenu",
         [](TourGuide& g) {
             g.Tap("Continue");
             return g.WaitForScene(Shell::kMainMenuScene) && g.WaitForElement("Tutorial") &&
                    Settle(g) && g.Tap("Skip") && g.WaitForElement("GameVariantMenuCard") &&
                    Settle(g);
         }},
        {"UnlockPanel",
         [](TourGuide& g) {
             return g.TapNth("LockedMenuCard", 0) && g.WaitFor<Shell::RewardPanel>() && Settle(g);
         }},
        {"MainMenuUnlocked",
         [](TourGuide& g) {
             // Not now, then the other mode unlocked, then this one.
             return g.Tap("Cancel") && Settle(g) && Unlock(g) && Unlock(g) &&
                    g.Named("LockedMenuCard").empty();
         }},
        {"ThemeStore",
         [](TourGuide& g) {
             return g.Tap("Themes") && g.WaitFor<Shell::ThemeStoreDialog>() && Settle(g);
         }},
        {"ThemeUnlockPanel",
         [](TourGuide& g) {
             return g.TapNth("ThemeCard", 1) && g.WaitFor<Shell::RewardPanel>() && Settle(g);
         }},
        // The rest of the tour in the theme unlocked here.
        {"MainMenuTheme2",
         [](TourGuide& g) {
             return g.Tap("Unlock") &&
                    g.WaitFor([&g] { return !g.Has<Shell::ThemeStoreDialog>(); }) && Settle(g);
         }},
        {"MainMenuRightEnd",
         [](TourGuide& g) {
             return g.Drag("GameSelection", {-kStripDrag, 0}) && Settle(g);
         }},
        {"DifficultyPanel",
         [](TourGuide& g) {
             return g.Drag("GameSelection", {kStripDrag, 0}) && Settle(g) &&
                    TapModeCard(g, GameMode::Regular) && g.WaitFor<Shell::DifficultyOptions>() &&
                    Settle(g);
         }},
        {"ExpertStore",
         [](TourGuide& g) {
             return g.TapNth("DifficultyMenuCard", static_cast<size_t>(Difficulty::Expert)) &&
                    g.WaitFor<Shell::ExpertStore>() && Settle(g);
         }},
        {"GameScene",
         [](TourGuide& g) {
             g.Back();
             return Settle(g) && g.TapNth("DifficultyMenuCard", 0) &&
                    g.WaitForScene(Game::kGameScene) && (g.Wait(kDeal), true);
         }},
        // No joker yet: the joker button opens the store; the pack of 20 is more than the coins.
        {"JokerStore",
         [](TourGuide& g) {
             return g.Tap("Joker") && g.WaitFor<Shell::PowerupStoreDialog>() && Settle(g);
         }},
        {"JokerStoreShortOfCoins",
         [](TourGuide& g) { return g.Tap("LargeJokerCard") && Settle(g); }},
        {"GameSceneJokersBought",
         [](TourGuide& g) {
             return g.TapNth("SmallJokerCard", 0) &&
                    g.WaitFor([&g] { return !g.Has<Shell::PowerupStoreDialog>(); }) && Settle(g);
         }},
        {"GameMenu",
         [](TourGuide& g) {
             return g.Tap("Menu") && g.WaitFor<Game::GameMenuScene>() && Settle(g);
         }},
        {"InProgressAlert",
         [](TourGuide& g) {
             return g.Tap("MainMenu") && g.WaitForScene(Shell::kMainMenuScene) && Settle(g) &&
                    TapModeCard(g, GameMode::ThreePlayers) &&
                    g.WaitFor<Game::GameInProgressAlert>() && Settle(g);
         }},
        {"GameSceneResumed",
         [](TourGuide& g) {
             return g.Tap("Resume") && g.WaitForScene(Game::kGameScene) && (g.Wait(kDeal), true);
         }},
        {"Forfeit",
         [](TourGuide& g) {
             return g.Tap("Menu") && g.WaitFor<Game::GameMenuScene>() && Settle(g) &&
                    g.Tap("Forfeit") && g.WaitFor<Game::ForfeitAlertDialog>() && Settle(g);
         }},
        {"GameOverForfeited",
         [](TourGuide& g) {
             return g.Tap("Forfeit") && g.WaitFor<Game::GameOverScene>() && Settle(g);
         }},
        {"MainMenuAfterGame",
         [](TourGuide& g) {
             g.Tap("Continue");
             return g.WaitForScene(Shell::kMainMenuScene) && Settle(g);
         }},
        {"ThreeGameScene",
         [](TourGuide& g) {
             return StartGame(g, GameMode::ThreePlayers, Difficulty::Easy) && (g.Wait(kDeal), true);
         }},
        // Both opponents' scores, one a line.
        {"MainMenuResumeThreePlayers",
         [](TourGuide& g) { return BackToMenu(g) && g.WaitForElement("ResumeGameMenuCard"); }},
        {"PartnershipGameScene",
         [](TourGuide& g) {
             return StartGame(g, GameMode::Partnership, Difficulty::Easy) && (g.Wait(kDeal), true);
         }},
        {"PersianIntro", [](TourGuide& g) { return PlayIntroducedTable(g, GameMode::Persian); }},
        {"PersianGameScene",
         [](TourGuide& g) { return g.Tap("Continue") && (g.Wait(kDeal), true); }},
        {"DealerIntro",
         [](TourGuide& g) { return PlayIntroducedTable(g, GameMode::DealerGambit); }},
        {"DealerGameScene",
         [](TourGuide& g) { return g.Tap("Continue") && (g.Wait(kDeal), true); }},
        {"RoundOver",
         [](TourGuide& g) {
             return BackToMenu(g) && StartGame(g, GameMode::Regular, Difficulty::Easy) &&
                    g.WaitFor<Game::RoundOverNotification>(kWholeGame) && Settle(g);
         }},
        {"ScoreCard",
         [](TourGuide& g) { return g.WaitFor<Game::ScoreCardScene>(kWholeGame) && Settle(g); }},
        {"GameOver",
         [](TourGuide& g) {
             return g.WaitFor([&g] { return !g.Has<Game::ScoreCardScene>(); }) && BackToMenu(g) &&
                    StartGame(g, GameMode::Speed, Difficulty::Hard) &&
                    g.WaitFor<Game::GameOverScene>(kWholeGame) && Settle(g);
         }},
        {"LevelUp",
         [](TourGuide& g) {
             // This game's level-up, else the next games'.
             return g.WaitFor(
                        [&g] {
                            return g.Has<Game::LevelUpAlert>() || g.InScene(Shell::kMainMenuScene);
                        },
                        kWholeGame) &&
                    // The menu fades in before it takes a tap.
                    Settle(g) && (g.Has<Game::LevelUpAlert>() || PlayUntilLevelUp(g));
         }},
        {"MainMenuLevel2",
         [](TourGuide& g) {
             g.Tap("Continue");
             return g.WaitForScene(Shell::kMainMenuScene) && Settle(g) && (g.Wait(2), true);
         }},
        // The statistics of each mode, and each page of the help, from the main menu.
        {"StatisticsRegular", [](TourGuide& g) { return StatisticsOf(g, GameMode::Regular); }},
        {"StatisticsThreePlayers",
         [](TourGuide& g) { return StatisticsOf(g, GameMode::ThreePlayers); }},
        {"StatisticsSpeed", [](TourGuide& g) { return StatisticsOf(g, GameMode::Speed); }},
        {"StatisticsPartnership",
         [](TourGuide& g) { return StatisticsOf(g, GameMode::Partnership); }},
        {"StatisticsPersian", [](TourGuide& g) { return StatisticsOf(g, GameMode::Persian); }},
        {"StatisticsDealerGambit",
         [](TourGuide& g) { return StatisticsOf(g, GameMode::DealerGambit); }},
        {"HelpOverview",
         [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::Overview); }},
        {"HelpGamePlay",
         [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::GamePlay); }},
        {"HelpGameTypes",
         [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::GameTypes); }},
        {"HelpScoring", [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::Scoring); }},
        {"HelpOnline", [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::Online); }},
        {"HelpCredits", [](TourGuide& g) { return HelpPage(g, Shell::InstructionsType::Credits); }},
    };
    return stops;
}

}  // namespace RummyTable
