/*
 * Registers the program's scenes in one function and gets the list of names by running that same
 * function, so the two cannot drift apart.
 */
#include "scenes.h"

#include "backend_test_scene.h"
#include "platform/scene/engine.h"
#include "shell/shell_scenes.h"

#if __has_include("shell/preview_scenes.h")
#include "shell/preview_scenes.h"
// Decided by whether the header exists at compile time; without it the preview registration drops
// out.
#define RUMMY_HAS_PREVIEWS 1
#else
#define RUMMY_HAS_PREVIEWS 0
#endif

namespace RummyTable {

void RegisterScenes(Platform::SceneManager& scenes, const Game::GameSceneOptions& gameOptions) {
    RegisterBackendTestScene(scenes);
    Shell::RegisterShellScenes(scenes, gameOptions);
#if RUMMY_HAS_PREVIEWS
    Shell::RegisterPreviewScenes(scenes);
#endif
}

std::vector<std::string> SceneNames() {
    // Registering builds nothing; an engine without a window holds the list.
    Platform::Engine engine;
    RegisterScenes(engine.Scenes());
    return engine.Scenes().SceneNames();
}

}  // namespace RummyTable
