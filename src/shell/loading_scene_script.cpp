/*
 * Prepares the balances, statistics and profile, then loads the main menu. Start launches
 * LoadMainMenu, whose last step gives PlayerManager::Initialize a callback. That callback opens
 * the menu directly, or goes through LoadWelcomeScene and InitializeDesktop first when the welcome
 * key is not stored.
 */
#include "shell/loading_scene_script.h"

#include "persistence/game_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "shell/shell_scenes.h"
#include "shell/theme_manager.h"

namespace Shell {

using Persistence::StorageManager;
using Progression::CurrencyManager;
using Progression::PlayerManager;

void LoadingSceneScript::UpdateCurrentTheme() {
    const RummyLibrary::Theme theme = ThemeManager::CurrentTheme();
    // The member starts as Default, so with that theme stored the picture from the layout simply
    // stays.
    if (theme != currentTheme) {
        currentTheme = theme;
        ThemeManager::UpdateImage(backgroundImage.Get(), ThemeElement::Background);
    }
}

void LoadingSceneScript::Start() {
    GetEngine().SetTargetFrameRate(kTargetFrameRate);
    StartRoutine(LoadMainMenu());
}

Platform::Routine LoadingSceneScript::LoadMainMenu() {
    co_await Platform::WaitFrame();
    // The unlocked flag also marks the gift as given: later launches find it set and leave the
    // player's balance alone.
    if (!CurrencyManager::IsCurrencyUnlocked()) {
        CurrencyManager::SetIsCurrencyUnlocked(true);
        CurrencyManager::SetCoinBalance(PlayerManager::GetCoinsForLevel(1));
    }
    if (!CurrencyManager::IsChipsCurrencyUnlocked()) {
        CurrencyManager::SetIsChipsCurrencyUnlocked(true);
        CurrencyManager::SetChipsBalance(kFirstChips);
    }
    Persistence::StatisticsAccessLayer::CorrectScoreStatistics();
    PlayerManager::Initialize([this] {
        // What counts is that the key exists, not what it says: InitializeDesktop stores "false",
        // and the next launch goes straight to the menu.
        if (StorageManager::LocalValue(kWelcomeKey)) {
            OpenMainMenu();
        } else {
            StartRoutine(LoadWelcomeScene());
        }
    });
}

Platform::Routine LoadingSceneScript::LoadWelcomeScene() {
    co_await Platform::WaitSeconds(kWelcomeWait);
    InitializeDesktop();
}

void LoadingSceneScript::InitializeDesktop() {
    StorageManager::SetLocalValue(kWelcomeKey, Persistence::Stored::Value("false"));
    PlayerManager::CreateGuestProfile();
    // Experience 0 selects the tutorial; experience 150 selects single games.
    Persistence::GameAccessLayer::UpdateCurrentGame(
        Persistence::StatisticsAccessLayer::GetExperience() <= 0 ? RummyLibrary::GameType::Tutorial
                                                                 : RummyLibrary::GameType::Single);
    OpenMainMenu();
}

void LoadingSceneScript::OpenMainMenu() {
    GetEngine().Scenes().LoadScene(kMainMenuScene);
}

}  // namespace Shell
