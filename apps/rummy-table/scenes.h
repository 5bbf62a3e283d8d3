#pragma once
// The scenes rummy-table can open: registered on the host's scene manager, and named for --help
// and for refusing an unknown --scene before any window opens.

#include <string>
#include <vector>

#include "game/game_scenes.h"
#include "platform/scene/scene_manager.h"

namespace RummyTable {

// The start-up scene, the main menu and the game screens (with `gameOptions`).
void RegisterScenes(Platform::SceneManager& scenes, const Game::GameSceneOptions& gameOptions = {});

// Every scene's name, in alphabetical order.
std::vector<std::string> SceneNames();

}  // namespace RummyTable
