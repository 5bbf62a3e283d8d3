#pragma once
// MainMenuScript: the main menu. It shows the first-time tutorial panel to a new player, else the
// game selection strip of the current game type; turns a chosen mode into the stored choices
// (game type, mode, difficulty, resume) and loads that mode's game screen with the fade; asks
// first, when a saved game exists, whether to resume it, start a new game or stay; and opens the
// shell's screens from its buttons (themes, statistics, rules).
//
// The first-time panel shows when the player has not skipped it before, is at level 1, has no
// game in progress and the onboarding decision says yes (asked last, only then).
// From a tap on a mode card to the load: the in-progress question when a saved game exists,
// then, for a new single game, the choice of difficulty.

#include "game/shell_links.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "shell/game_type_options.h"
#include "shell/player_info_node.h"

namespace Shell {

class MainMenuScript : public Platform::Behaviour {
public:
    static constexpr const char* kDisplayedMainFtueFlag = "MainMenu.DisplayedMainFTUE";
    static constexpr const char* kThemeViewedFlag = "MainMenu.ThemeViewed.Spring";
    static constexpr double kLoadingIndicatorDelay = 0.6;  // as designed

    // Layout.
    Platform::Ref<Platform::Element> badge;
    Platform::Ref<Platform::Element> loadingIndicator;
    Platform::Ref<Platform::Element> connectionIndicator;
    Platform::Ref<Platform::Element> logo;
    Platform::Ref<Platform::Element> menuParent;  // where the panels are built
    Platform::Ref<Platform::Element> themesButton;
    Platform::Ref<Platform::Element> soundButton;
    Platform::Ref<Platform::Element> statisticsButton;
    Platform::Ref<Platform::Element> rulesButton;
    Platform::Ref<Platform::Image> backgroundImage;
    Platform::Ref<PlayerInfoNode> playerInfo;
    // The shell's screens, set by the scene's builder.
    Game::ShellLinks links;

    Platform::Ref<Platform::Element> currentMenu;

    void GameTypeSelected(RummyLibrary::GameType type);
    void GameModeSelected(RummyLibrary::GameMode mode);
    void LoadGameScene(RummyLibrary::GameMode mode, bool resume);
    void SkipTutorial();
    void ThemesSelected();
    void StatisticsSelected();
    void RulesSelected();
    // The side menu (the game menu without a game: sound, speed, the shell's screens).
    void MenuButtonSelected();
    void StatisticsSynchronized();
    void UpdateCurrentTheme();

    GameTypeOptions* CurrentOptions() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowFirstMenu();
    bool ShouldShowFirstTimeTutorial() const;
    void ShowFirstTimeTutorial();
    void StartNewGame(RummyLibrary::GameMode mode);
    // The saved game's mode, resumed: from the resume card, a mode's resume card or the question.
    void ResumeSavedGame();
    void ReplaceMenu(GameTypeOptions& options);
    void ShowButtons(bool shown);
    // Single games as the stored default and the current type, and their strip.
    void PlaySingleGames();
    Platform::Routine ShowLoadingIndicator();

    RummyLibrary::Theme currentTheme = RummyLibrary::Theme::Default;
    bool loading = false;
    Platform::Ref<Platform::Element> sideMenu;
};

}  // namespace Shell
