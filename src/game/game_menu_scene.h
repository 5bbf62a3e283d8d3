#pragma once
// GameMenuScene: the menu over a game in play (and, without a game, the main menu's side menu):
// the won and lost games of the mode at each strength (GameMenuCard), the sound switch, the speed
// of the table (Normal, Fast, Zippy, round again), the shell's theme store, instructions and
// statistics, the forfeit, and the way back to the main menu. Across a landscape window its
// sections stand in rows; held upright (a phone) the cards go two by two and the settings two to
// a row, and the panel grows to the window's width (PanelFit).
//
// Guarantees:
// - DialogDone is raised once: at the end of the exit (its close button, the back key, a
//   forfeit, a theme applied in the store), or at once when the instructions or the statistics
//   opened from it are closed (the menu closes with them). ForfeitSelected and ReturnToMain are
//   raised at most once, and nothing answers while the menu is leaving.
// - One of the shell's screens at a time: a second entry tapped while one is open does nothing.
//   An entry whose screen the shell does not have is not shown, nor are the forfeit and the way
//   back without a game.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "effects/dialog.h"
#include "game/game_menu_card.h"
#include "game/shell_links.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/rummy_configuration.h"

namespace Game {

class GameMenuScene : public Effects::Dialog {
public:
    // --- layout (Open sets them)
    Platform::Ref<Platform::Image> soundImage;
    std::array<std::string, 2> soundSprites{"Icons/SoundOff", "Icons/SoundOn"};
    Platform::Ref<Platform::Text> soundLabel;
    Platform::Ref<Platform::Text> speedLabel;
    Platform::Ref<Platform::Element> mainMenuButton;
    std::vector<Platform::Ref<GameMenuCard>> cards;

    Platform::Event<> DialogDone;
    Platform::Event<> ForfeitSelected;
    Platform::Event<> ReturnToMain;

    // The menu over the whole window, opened by `opener`, for `game` (none: the main menu's).
    static GameMenuScene& Open(Platform::Element& opener, const ShellLinks& links,
                               const std::optional<RummyLibrary::RummyConfiguration>& game);

    void LoadGameConfiguration(const RummyLibrary::RummyConfiguration& configuration);
    void ToggleSounds();
    void ToggleGameSpeed();
    void InstructionsTapped();
    void StatisticsTapped();
    void ThemeButtonTapped();
    void ForfeitTapped();
    void ReturnToMainTapped();
    void GameMenuDone();
    void RefreshSoundsImage();

    // A shell screen opened from the menu and not closed yet.
    bool ScreenOpen() const { return screenOpen; }

protected:
    void DismissAnimationDone() override;

private:
    void RefreshSpeedLabel();
    // Opens one of the shell's screens over the menu, unless one is open or the menu is leaving.
    bool MayOpenScreen() const;
    // The instructions or the statistics: the menu closes with them.
    void OpenClosingScreen(const ShellLinks::Opener& open);
    void Done();

    ShellLinks links;
    std::optional<RummyLibrary::RummyConfiguration> configuration;
    bool screenOpen = false;
    bool forfeited = false;
    bool returned = false;
    bool done = false;
};

}  // namespace Game
