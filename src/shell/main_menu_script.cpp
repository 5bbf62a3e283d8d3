/*
 * Drives the main menu from its first panel to the loading of a game scene. Start waits for
 * GameAccessLayer, then ShowFirstMenu picks the tutorial panel or the game selection, and
 * ReplaceMenu keeps just one of them alive. A chosen mode passes through GameModeSelected and
 * StartNewGame, with an alert or a difficulty panel on the way where needed, to LoadGameScene,
 * through which this script starts every game. The current game type in GameAccessLayer is shared
 * by these steps: it has to be stored before StartNewGame, which branches on it.
 */
#include "shell/main_menu_script.h"

#include "game/game_in_progress_alert.h"
#include "game/game_menu_scene.h"
#include "game/game_scenes.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/onboarding_service.h"
#include "platform/scene/engine.h"
#include "progression/player_manager.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "shell/difficulty_options.h"
#include "shell/expert_store.h"
#include "shell/menu_card_layouts.h"
#include "shell/resume_game_menu_card.h"
#include "shell/sound_manager.h"
#include "shell/theme_manager.h"
#include "shell/ui_manager.h"

namespace Shell {

using Persistence::GameAccessLayer;
using Persistence::StorageManager;
using RummyLibrary::GameMode;
using RummyLibrary::GameType;

namespace {

// The difficulty panel's answer when a strength was chosen.
constexpr int kStart = 1;

// Where the panels sit: a little below the window's middle, under the logo.
constexpr float kMenuY = -90;

// Skips an unset reference, so a layout may leave out any of these parts.
void SetActive(const Platform::Ref<Platform::Element>& element, bool active) {
    if (element) {
        element->SetActive(active);
    }
}

}  // namespace

void MainMenuScript::Awake() {
    SetActive(badge, false);
    SetActive(loadingIndicator, false);
    SetActive(connectionIndicator, false);
    UpdateCurrentTheme();
}

void MainMenuScript::Start() {
    SoundManager::Initialize();
    if (playerInfo) {
        playerInfo->PlayerInfoSelected.Subscribe(this, [this] { StatisticsSelected(); });
    }
    // The first menu waits for this callback because the choice depends on whether a saved game is
    // in progress.
    GameAccessLayer::Initialize([this] { ShowFirstMenu(); });
    Platform::NotificationManager::AddObserver(
        Persistence::SettingsAccessLayer::ThemeUpdatedNotification, this,
        [this](const Platform::Notification&) { UpdateCurrentTheme(); });
}

// Both senders are static and can outlive the scene; a handler left behind would call into a
// destroyed script.
void MainMenuScript::OnDisable() {
    Platform::NotificationManager::RemoveObserver(this);
    Persistence::StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
}

void MainMenuScript::UpdateCurrentTheme() {
    const RummyLibrary::Theme theme = ThemeManager::CurrentTheme();
    if (theme != currentTheme) {
        currentTheme = theme;
        ThemeManager::UpdateImage(backgroundImage.Get(), ThemeElement::Background);
    }
}

// All four conditions must hold. A level 1 player with an unfinished game, for example, gets the
// game selection, where that game can be resumed.
bool MainMenuScript::ShouldShowFirstTimeTutorial() const {
    return !StorageManager::LocalFlag(kDisplayedMainFtueFlag) &&
           Progression::PlayerManager::GetCurrentLevel() == 1 && GameInProgress() == nullptr &&
           Platform::OnboardingService::Shared().ShouldShowTutorial();
}

void MainMenuScript::ShowFirstMenu() {
    const GameType current = GameAccessLayer::GetCurrentGame();
    if (ShouldShowFirstTimeTutorial()) {
        ShowFirstTimeTutorial();
    } else {
        GameTypeSelected(current);
    }
}

// Called with the new panel already built; the old one, if any, is destroyed before the reference
// moves on.
void MainMenuScript::ReplaceMenu(GameTypeOptions& options) {
    if (currentMenu) {
        Platform::Destroy(currentMenu.Get());
    }
    currentMenu = &options.GetElement();
}

GameTypeOptions* MainMenuScript::CurrentOptions() const {
    return currentMenu ? currentMenu->GetComponent<GameTypeOptions>() : nullptr;
}

// Always builds a fresh panel, even for the type already shown. The cancel paths rely on this to
// give the player working buttons again.
void MainMenuScript::GameTypeSelected(GameType type) {
    if (!menuParent) {
        return;
    }
    SetActive(logo, true);
    GameAccessLayer::UpdateCurrentGame(type);
    GameTypeOptions& options = BuildGameSelection(*menuParent, kMenuY);
    ReplaceMenu(options);
    options.GameModeSelected.Subscribe(this, [this](GameMode mode) { GameModeSelected(mode); });
    options.ResumeGame.Subscribe(this, [this] { ResumeSavedGame(); });
}

void MainMenuScript::GameModeSelected(GameMode mode) {
    // Stored before the alert opens, because the alert's NewGame handler reads the mode back from
    // there.
    GameAccessLayer::UpdateCurrentGameMode(mode);
    if (GameInProgress() == nullptr) {
        StartNewGame(mode);
        return;
    }
    Game::GameInProgressAlert& alert = Game::GameInProgressAlert::Open(GetElement());
    alert.CancelGame.Subscribe(this, [this] { GameTypeSelected(GameType::Single); });
    alert.NewGame.Subscribe(this, [this] { StartNewGame(GameAccessLayer::GetCurrentGameMode()); });
    alert.ResumeGame.Subscribe(this, [this] { ResumeSavedGame(); });
    // The alert is destroyed only when it reports that it is done; until then this handler's
    // reference to it has to stay valid.
    alert.onDone.Subscribe(this, [&alert](int) { Platform::Destroy(&alert.GetElement()); });
}

// The scene follows the saved board's own variant, not the mode last tapped: tapping Regular and
// then resuming a ThreePlayers game loads the ThreePlayers scene. Without a saved game nothing
// happens.
void MainMenuScript::ResumeSavedGame() {
    if (const RummyLibrary::RummyBoardPtr saved = GameInProgress()) {
        LoadGameScene(saved->Config()->Variant(), true);
    }
}

void MainMenuScript::StartNewGame(GameMode mode) {
    // The tutorial plays its own opponents.
    if (GameAccessLayer::GetCurrentGame() != GameType::Single) {
        LoadGameScene(mode, false);
        return;
    }
    DifficultyOptions& options = DifficultyOptions::Open(GetElement(), mode);
    // Start and cancel only close the panel with different answers; what follows is decided in one
    // place, the onDone handler below.
    options.StartGame.Subscribe(this, [&options](DifficultyOptions&) { options.Close(kStart); });
    options.CancelDifficulty.Subscribe(this,
                                       [&options] { options.Close(Effects::Dialog::kDismissed); });
    options.DisplayExpertStore.Subscribe(this, [&options] {
        ExpertStore& store = ExpertStore::Open(options.GetElement());
        // The store opens over the difficulty panel, which stays open beneath it. The subscription
        // is keyed to the store itself, not to this script.
        store.onDone.Subscribe(&store, [&store](int) { Platform::Destroy(&store.GetElement()); });
    });
    options.onDone.Subscribe(this, [this, &options, mode](int answer) {
        // `options` must not be used after this; the handler goes on with `answer` and its own
        // copy of `mode`.
        Platform::Destroy(&options.GetElement());
        if (answer == kStart) {
            LoadGameScene(mode, false);
        } else {
            // The strip's buttons stopped at the tap: a fresh strip to choose again.
            GameTypeSelected(GameType::Single);
        }
    });
}

void MainMenuScript::LoadGameScene(GameMode mode, bool resume) {
    // The first request wins. A second tap during the transition would otherwise forfeit or load
    // again.
    if (loading) {
        return;
    }
    loading = true;
    // A new game takes the saved game's place: the unfinished one counts as given up, as a forfeit
    // from the game menu does, so starting afresh cannot wipe a game about to be lost from the
    // statistics.
    if (const RummyLibrary::RummyBoardPtr replaced = resume ? nullptr : GameInProgress()) {
        replaced->ForfeitForPlayer(RummyLibrary::PlayerId::One, false);
    }
    // Written before the transition starts, so that the choice between saved and new game is
    // settled when the scene loads.
    GameAccessLayer::UpdateLoadSavedGame(resume);
    UIManager::TransitionToScene(Game::SceneForMode(mode), true, true);
    StartRoutine(ShowLoadingIndicator());
}

Platform::Routine MainMenuScript::ShowLoadingIndicator() {
    co_await Platform::WaitSeconds(kLoadingIndicatorDelay);
    // Looked up after the wait, so it hides whichever panel is current by then.
    SetActive(currentMenu, false);
    SetActive(loadingIndicator, true);
}

void MainMenuScript::ShowButtons(bool shown) {
    for (const auto& button : {themesButton, soundButton, statisticsButton, rulesButton}) {
        SetActive(button, shown);
    }
}

void MainMenuScript::ShowFirstTimeTutorial() {
    if (!menuParent) {
        return;
    }
    ShowButtons(false);
    // Statistics may still arrive while the tutorial panel is showing; StatisticsSynchronized then
    // decides whether the panel is still right.
    Persistence::StatisticsAccessLayer::PlayerExperienceUpdated.Subscribe(
        this, [this] { StatisticsSynchronized(); });
    GameAccessLayer::UpdateCurrentGame(GameType::Single);
    // The object is dropped at the end of the method; what matters is the default its setters
    // leave for later games, whose type PlaySingleGames turns back to Single.
    RummyLibrary::RummyConfiguration defaults;
    defaults.SetDifficulty(RummyLibrary::Difficulty::Easy);
    defaults.SetType(GameType::Tutorial);
    GameTypeOptions& options = BuildFirstTimePanel(*menuParent, kMenuY);
    ReplaceMenu(options);
    options.SkipTutorial.Subscribe(this, [this] {
        // Unsubscribed first, so that a later experience update cannot rebuild the menu under a
        // player who has moved on.
        Persistence::StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
        SkipTutorial();
    });
    // The mode passed in is ignored, since the tutorial is played as Regular. The type becomes
    // Tutorial only at this tap; until then it is Single.
    options.GameModeSelected.Subscribe(this, [this](GameMode) {
        GameAccessLayer::UpdateCurrentGame(GameType::Tutorial);
        LoadGameScene(GameMode::Regular, false);
    });
    options.ResumeGame.Subscribe(this, [this] { LoadGameScene(GameMode::Regular, true); });
}

void MainMenuScript::SkipTutorial() {
    // From now on ShouldShowFirstTimeTutorial answers false, whatever the level.
    StorageManager::SetLocalFlag(kDisplayedMainFtueFlag, true);
    // The tutorial panel made the tutorial the games' default; a player who skips it plays single
    // games, at the strength chosen, from the first one.
    PlaySingleGames();
}

void MainMenuScript::StatisticsSynchronized() {
    SetActive(connectionIndicator, false);
    // A level above 1 means the player has played before, so the tutorial panel gives way to
    // single games; at level 1 it stays.
    if (Progression::PlayerManager::GetCurrentLevel() > 1) {
        PlaySingleGames();
    }
}

// Undoes what ShowFirstTimeTutorial set up: the default type, the hidden buttons and, through
// GameTypeSelected, the panel.
void MainMenuScript::PlaySingleGames() {
    RummyLibrary::RummyConfiguration defaults;
    defaults.SetType(GameType::Single);
    GameAccessLayer::UpdateCurrentGame(GameType::Single);
    ShowButtons(true);
    GameTypeSelected(GameType::Single);
}

void MainMenuScript::ThemesSelected() {
    // The tap alone counts as having seen the themes: the badge goes and the flag is stored even
    // when no store is linked.
    SetActive(badge, false);
    StorageManager::SetLocalFlag(kThemeViewedFlag, true);
    if (links.themeStore) {
        links.themeStore(GetElement(), [](bool) {});
    }
}

void MainMenuScript::StatisticsSelected() {
    // Links may be unset, in which case the tap does nothing; the empty callback means the menu
    // has nothing to do when the dialog ends.
    if (links.statistics) {
        links.statistics(GetElement(), [] {});
    }
}

void MainMenuScript::MenuButtonSelected() {
    // Allows one side menu at a time. It can open again because the reference reads as empty once
    // the DialogDone handler has destroyed the element.
    if (sideMenu) {
        return;
    }
    Game::GameMenuScene& menu = Game::GameMenuScene::Open(GetElement(), links, std::nullopt);
    sideMenu = &menu.GetElement();
    menu.DialogDone.Subscribe(this, [&menu] { Platform::Destroy(&menu.GetElement()); });
}

void MainMenuScript::RulesSelected() {
    if (links.instructions) {
        links.instructions(GetElement(), [] {});
    }
}

}  // namespace Shell
