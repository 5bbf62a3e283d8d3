/*
 * Assembles two root elements: one for managers, which is kept when the scene changes, and a
 * canvas for what the player sees. The canvas is filled from back to front, and the loading script
 * goes on last and is handed the backdrop's image.
 */
#include "shell/startup_scene.h"

#include "effects/screen_helpers.h"
#include "platform/scene/engine.h"
#include "shell/loading_scene_script.h"
#include "shell/long_lived_managers.h"
#include "shell/store_notice.h"
#include "shell/system_info_manager.h"
#include "shell/theme_manager.h"
#include "shell/ui_manager.h"

namespace Shell {

void BuildStartupScene(Platform::Engine& engine) {
    Platform::Element& managers = engine.CreateRoot("Managers");
    managers.AddComponent<LongLivedManagers>();
    managers.AddComponent<SystemInfoManager>();
    engine.Scenes().KeepAcrossLoads(managers);
    // One fade for the whole run, made by the first start-up scene.
    if (UIManager::sharedManager == nullptr) {
        // The notice is attached to the element of the manager just created, so the two are made
        // together or, when sharedManager is already set, not at all.
        StoreNotice::Create(UIManager::Create(engine).GetElement());
    }

    Platform::Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    Platform::Element& background = Effects::Picture(
        canvas, "Background",
        ThemeManager::ThemeSprite(RummyLibrary::Theme::Default, ThemeElement::Background), {});
    background.StretchToParent();
    Effects::Label(canvas, "Rummy Table",
                   {.size = 120, .font = Platform::FontStyle::Bold, .wrap = false}, {0, 60, 0},
                   {1400, 160});
    Effects::Label(canvas, "Shuffling the deck...", {.size = 40, .wrap = false}, {0, -80, 0},
                   {900, 60});
    auto& script = canvas.AddComponent<LoadingSceneScript>();
    script.backgroundImage = background.GetComponent<Platform::Image>();
}

}  // namespace Shell
