#pragma once
// The shell's scenes: the start-up scene (the first scene of rummy-table: the long-lived
// managers, the fade and the start-up sequence) and "MainMenu" (the main menu). The game screens
// are registered with them, their links to the shell's screens filled.

#include "game/game_scenes.h"
#include "game/shell_links.h"

namespace Platform {
class SceneManager;
}  // namespace Platform

namespace Shell {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMainMenuScene = "MainMenu";

// The start-up scene, the main menu and the five game screens, all with `gameOptions` (the main
// menu opens the same shell screens through its links).
void RegisterShellScenes(Platform::SceneManager& scenes, Game::GameSceneOptions gameOptions = {});

}  // namespace Shell
