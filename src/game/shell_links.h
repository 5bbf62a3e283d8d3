#pragma once
// ShellLinks: the shell's screens that the game screen opens. The shell sits above the game in the
// library order, so it hands these down when it registers the game scenes. A link left empty
// means that screen is not there (tests and galleries run the table without the shell): the entry
// that would open it is hidden or answers at once.

#include <functional>
#include <optional>

#include "rules/game_enums.h"

namespace Platform {
class Element;
}  // namespace Platform

namespace Game {

struct ShellLinks {
    using Closed = std::function<void()>;
    // Opens its screen as a child of `opener`; `closed` is called once, after the screen is gone.
    using Opener = std::function<void(Platform::Element& opener, Closed closed)>;
    // Opens pages a player turns; in a watched game (`pageHold` set) each page turns by itself
    // after that many seconds.
    using PagesOpener = std::function<void(Platform::Element& opener,
                                           std::optional<double> pageHold, Closed closed)>;
    // The theme store's answer: whether a theme was applied (the game menu then closes too).
    using ThemeOpener =
        std::function<void(Platform::Element& opener, std::function<void(bool themeSelected)>)>;

    ThemeOpener themeStore;            // the game menu's theme entry
    Opener instructions;               // the game menu's help entry
    Opener statistics;                 // the game menu's statistics entry
    Opener jokerStore;                 // the joker button when the player has no joker left
    PagesOpener tutorialIntroduction;  // the pages shown before the tutorial game
    // Leaves the game screen for the main menu (after game over, or "return to menu").
    std::function<void()> mainMenu;
};

}  // namespace Game
