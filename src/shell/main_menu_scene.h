#pragma once
// The main menu's layout: the theme's backdrop, the player's strip along the top left, the round
// buttons along the top right (themes, sound, statistics, rules), the game's name, the game
// selection in the middle and the loading indicator that replaces it when a game loads.

#include "game/shell_links.h"

namespace Platform {
class Engine;
}  // namespace Platform

namespace Shell {

void BuildMainMenuScene(Platform::Engine& engine, const Game::ShellLinks& links);

}  // namespace Shell
