/*
 * Registers the start-up, main menu and game scenes by name, giving the scene manager builder
 * functions to call.
 */
#include "shell/shell_scenes.h"

#include <utility>

#include "platform/scene/engine.h"
#include "shell/main_menu_scene.h"
#include "shell/startup_scene.h"

namespace Shell {

void RegisterShellScenes(Platform::SceneManager& scenes, Game::GameSceneOptions gameOptions) {
    scenes.RegisterScene(kStartupScene, &BuildStartupScene);
    // The lambda keeps its own copy of the links, since gameOptions is moved away below.
    scenes.RegisterScene(kMainMenuScene, [links = gameOptions.links](Platform::Engine& engine) {
        BuildMainMenuScene(engine, links);
    });
    Game::RegisterGameScenes(scenes, std::move(gameOptions));
}

}  // namespace Shell
