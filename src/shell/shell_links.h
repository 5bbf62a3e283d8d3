#pragma once
// The shell's screens as the game screen reaches them (game/shell_links.h): every link the shell
// has, filled in one place. rummy-table hands them to the game scenes.

#include "game/shell_links.h"

namespace Shell {

Game::ShellLinks MakeShellLinks();

}  // namespace Shell
