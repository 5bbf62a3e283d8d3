/*
 * Keeps scene builders by name and a single slot for the load asked for last. A request only fills
 * the slot, after starting to decode the scene's pictures; ProcessPendingLoad empties it later. A
 * plain load is carried out in one such call. A background load takes two: the first builds into a
 * staged scene, the second unloads the old scene and switches. Both paths end in SwitchTo, which
 * activates the scene before it raises the event.
 */
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/scene/engine_core.h"

namespace Platform {
namespace {

constexpr float kBuiltProgress = 0.9f;  // as designed: built, waiting to switch

}  // namespace

// One request. For a background load `staged` also marks the stage reached: null until the build,
// then owner of the built scene until the switch. A plain load leaves it, the operation and the
// callbacks empty.
struct SceneManager::PendingLoad {
    std::string name;
    bool background = false;
    std::shared_ptr<SceneLoadOperation> operation;
    ProgressCallback onProgress;
    CompleteCallback onComplete;
    std::unique_ptr<Scene> staged;
};

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders.find(name) != builders.end();
}

void SceneManager::RegisterPictures(std::string name, PictureList list) {
    pictures[std::move(name)] = std::move(list);
}

void SceneManager::PrefetchScene(std::string_view name) {
    // An empty list function is skipped, since calling it would throw.
    if (const auto found = pictures.find(name); found != pictures.end() && found->second) {
        engine.PrefetchPictures(found->second());
    }
}

std::vector<std::string> SceneManager::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders) {
        names.push_back(name);
    }
    return names;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be loaded: it is not registered");
        return false;
    }
    PrefetchScene(name);
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    // Replacing the slot's content destroys an earlier request together with any scene it had
    // staged.
    pending = std::move(load);
    return true;
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(
    std::string_view name, ProgressCallback onProgress, CompleteCallback onComplete) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" cannot be loaded: it is not registered");
        return nullptr;
    }
    PrefetchScene(name);
    auto load = std::make_unique<PendingLoad>();
    load->name = std::string(name);
    load->background = true;
    load->operation = std::make_shared<SceneLoadOperation>();
    load->operation->sceneName = load->name;
    load->onProgress = std::move(onProgress);
    load->onComplete = std::move(onComplete);
    // Copied before `load` is moved away. The caller shares the operation, so it stays readable
    // after the request itself is gone.
    auto operation = load->operation;
    pending = std::move(load);
    return operation;
}

const std::string& SceneManager::ActiveSceneName() const {
    return engine.activeScene->name;
}

void SceneManager::KeepAcrossLoads(Element& element) {
    engine.KeepAcrossLoads(element);
}

void SceneManager::ProcessPendingLoad() {
    if (pending == nullptr) {
        return;
    }
    // Not compared with end(): both load functions refuse unregistered names, and builders are
    // never removed.
    const auto find = builders.find(pending->name);
    if (!pending->background) {
        // The slot is emptied first, so a load requested while this one runs is kept for the next
        // call.
        std::unique_ptr<PendingLoad> load = std::move(pending);
        engine.UnloadScene(*engine.activeScene);
        auto scene = std::make_unique<Scene>();
        scene->name = load->name;
        engine.BuildScene(*scene, find->second);
        SwitchTo(std::move(scene));
        return;
    }
    if (pending->staged == nullptr) {
        pending->staged = std::make_unique<Scene>();
        pending->staged->name = pending->name;
        PendingLoad* load = pending.get();
        engine.BuildScene(*load->staged, find->second);
        // The builder may have asked for another load; that one wins.
        if (pending.get() == load) {
            load->operation->progress = kBuiltProgress;
            if (load->onProgress) {
                load->onProgress(kBuiltProgress);
            }
        }
        // The next call finds `staged` set and makes the switch.
        return;
    }
    std::unique_ptr<PendingLoad> load = std::move(pending);
    engine.UnloadScene(*engine.activeScene);
    SwitchTo(std::move(load->staged));
    // Updated before the callbacks, so they see a finished operation; `sceneLoaded` listeners ran
    // earlier and still saw it unfinished.
    load->operation->progress = 1;
    load->operation->done = true;
    if (load->onProgress) {
        load->onProgress(1);
    }
    if (load->onComplete) {
        load->onComplete();
    }
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> scene) {
    // Copied because the scene is given away before the event needs its name.
    const std::string name = scene->name;
    engine.ActivateScene(std::move(scene));
    sceneLoaded.Invoke(name);
}

}  // namespace Platform
