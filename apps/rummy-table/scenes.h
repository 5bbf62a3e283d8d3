#pragma once
// The scenes rummy-table can open: registered on the host's scene manager, and named for --help
// and for refusing an unknown --scene before any window opens.

#include <string>
#include <vector>

#include "platform/scene/scene_manager.h"

namespace RummyTable {

void RegisterScenes(Platform::SceneManager& scenes);

// Every scene's name, in alphabetical order.
std::vector<std::string> SceneNames();

}  // namespace RummyTable
