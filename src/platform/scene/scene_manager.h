#pragma once
// SceneManager: scenes registered by name with a builder, and loading them.
//
// - LoadScene(name): at the end of the current frame (the last phase), the active scene's objects
//   are destroyed with their callbacks (OnDisable, then OnDestroy, children first), the new scene
//   is built and becomes active (Awake and OnEnable of its objects, in hierarchy order), then
//   `sceneLoaded` is raised. Its behaviours start in the next frame.
// - LoadSceneAsync(name): the current scene keeps running while the new one is built, with no
//   callbacks, at the end of the current frame (progress 0.9); at the end of the next frame the
//   switch happens as above (progress 1), then the completion callback runs.
// - A later request replaces one that has not switched yet (its completion never comes).
// - Objects passed to KeepAcrossLoads (moved to a scene root first) survive every load.
// - An unknown name is refused with a logged error.
// - Pictures registered for a scene (RegisterPictures: what it shows first) go to the renderer to
//   be decoded in the background (Engine::PrefetchPictures) the moment the scene is asked for,
//   before it is built, or sooner through PrefetchScene (a transition that fades out first).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace Platform {

class Element;
class Engine;
struct Scene;

// The progress of a background load.
class SceneLoadOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0;
    bool done = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine& engine)>;
    using ProgressCallback = std::function<void(float progress)>;
    using CompleteCallback = std::function<void()>;
    // Asked for when the scene is: the pictures then depend on the settings of the moment.
    using PictureList = std::function<std::vector<std::string>()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;
    void RegisterPictures(std::string name, PictureList pictures);
    // Starts decoding the scene's registered pictures, if it has any.
    void PrefetchScene(std::string_view name);
    // The registered names, in alphabetical order.
    std::vector<std::string> SceneNames() const;

    bool LoadScene(std::string_view name);
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                             ProgressCallback onProgress = {},
                                                             CompleteCallback onComplete = {});
    bool IsLoading() const { return pending != nullptr; }
    const std::string& ActiveSceneName() const;

    void KeepAcrossLoads(Element& element);

    // Raised with the scene's name once it is active.
    Event<const std::string&> sceneLoaded;

    // The engine calls it as the last phase of every frame.
    void ProcessPendingLoad();

private:
    struct PendingLoad;
    std::map<std::string, PictureList, std::less<>> pictures;
    void SwitchTo(std::unique_ptr<Scene> scene);

    Engine& engine;
    std::map<std::string, Builder, std::less<>> builders;
    std::unique_ptr<PendingLoad> pending;
};

}  // namespace Platform
