/*
 * Runs a game one frame at a time and owns the scenes whose element trees the frame works on. A
 * frame passes from queued input through fixed steps, starts, updates, routines and tweens to
 * drawing, and ends with the queued destroys and a pending scene load. Activation changes feed the
 * start queue, RunStarts moves entries from there to the update list, and Destroy fills two more
 * queues that ProcessDestroys empties. These lists hold Refs that are checked for null before use,
 * because a behaviour or element may be freed while still listed. Script callbacks go through
 * Call, so an exception in one does not break the walk around it.
 */
#include "platform/scene/engine_core.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/notification_manager.h"
#include "platform/scene/audio_backend.h"
#include "platform/scene/audio_player.h"
#include "platform/scene/canvas.h"
#include "platform/scene/draw_list.h"
#include "platform/scene/event_system.h"
#include "platform/scene/font_metrics.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/tween.h"

namespace Platform {
namespace {

// Engines in order of creation, so the last entry is the newest one alive. The function-local
// static is built on first use, which makes it independent of static initialisation order.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

void CollectPreorder(Element& element, std::vector<Element*>& out) {
    out.push_back(&element);
    for (Element* child : element.ChildrenSnapshot()) {
        CollectPreorder(*child, out);
    }
}

// Descendants before their ancestors: the order of OnDisable and OnDestroy.
std::vector<Element*> ChildrenFirst(Element& top) {
    // Reversing a preorder walk puts descendants before ancestors. For A with children B and D,
    // where B holds C, the walk gives A B C D and the result is D C B A, so siblings come out last
    // to first.
    std::vector<Element*> order;
    CollectPreorder(top, order);
    std::reverse(order.begin(), order.end());
    return order;
}

// Copies the pointers so that callbacks run by the caller can add or remove roots without
// invalidating the caller's loop.
std::vector<Element*> RootsOf(const Scene& scene) {
    std::vector<Element*> roots;
    for (const auto& root : scene.roots) {
        roots.push_back(root.get());
    }
    return roots;
}

std::vector<Behaviour*> ComponentsOf(const Element& element) {
    std::vector<Behaviour*> components;
    for (size_t i = 0; i < element.ComponentCount(); ++i) {
        components.push_back(element.Component(i));
    }
    return components;
}

}  // namespace

Engine::Engine()
    : activeScene(std::make_unique<Scene>()),
      keptScene(std::make_unique<Scene>()),
      detachedScene(std::make_unique<Scene>()),
      sceneManager(std::make_unique<SceneManager>(*this)),
      eventSystem(std::make_unique<EventSystem>(*this)),
      tweens(std::make_unique<TweenRunner>(*this)) {
    // The detached scene is not marked loaded, and RefreshActivation relies on that: a tree under
    // it counts as inactive and gets no callbacks.
    activeScene->loaded = true;
    keptScene->name = "DontDestroyOnLoad";
    keptScene->loaded = true;
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Runs while the engine is still listed and its members still exist, so OnDisable and
    // OnDestroy callbacks can use Current() and the subsystems.
    Shutdown();
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() {
    const auto& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

void Engine::Shutdown() {
    if (shutDown) {
        return;
    }
    // Set before the scenes are unloaded, so a callback that calls Shutdown again returns at once.
    shutDown = true;
    for (Scene* scene : {activeScene.get(), keptScene.get(), detachedScene.get()}) {
        UnloadScene(*scene);
    }
    scheduler.StopAll();
}

void Engine::Frame(double realDelta) {
    if (inFrame) {
        Log::Error("Engine frame requested from inside a frame; ignored");
        return;
    }
    // Stays set until the last step of the frame. A nested call would start new passes over lists
    // that an outer pass is still walking.
    inFrame = true;
    scheduler.BeginFrame(realDelta);
    UpdateCanvasSizes();
    eventSystem->DispatchQueued();
    // Runs zero or more times per frame, as the scheduler decides. Starts come afterwards, so a
    // behaviour enabled by an event handler gets its first FixedUpdate in a later frame at the
    // earliest, but its Start and first Update in this one.
    while (scheduler.BeginFixedStep()) {
        RunUpdates(&Behaviour::FixedUpdate);
        scheduler.ResumeFixedStepWaits();
    }
    RunStarts();
    RunUpdates(&Behaviour::Update);
    scheduler.ResumeFrameWaits();
    tweens->Advance();
    RunUpdates(&Behaviour::LateUpdate);
    DrawIfChanged();
    scheduler.ResumeEndOfFrameWaits();
    // Freeing waits until the update passes and the drawing are over, so raw element pointers held
    // by those walks stay valid. The scene load follows for the same reason.
    ProcessDestroys();
    sceneManager->ProcessPendingLoad();
    inFrame = false;
}

void Engine::DrawIfChanged() {
    // The draw list is built on every frame, even a quiet one, because comparing it with lastDrawn
    // is how a change is noticed.
    DrawFrame frame = BuildDrawFrame(*this);
    frameDrew = redrawRequested || frame != lastDrawn;
    const bool whole = redrawRequested;
    redrawRequested = false;
    if (!frameDrew) {
        ++quietFrames;
        return;
    }
    quietFrames = 0;
    // Stored even without a renderer, so FrameDrew and the quiet frame count work the same with no
    // backend attached.
    lastDrawn = std::move(frame);
    if (renderer != nullptr) {
        if (whole) {
            renderer->Forget();
        }
        renderer->Draw(lastDrawn);
    }
}

std::optional<double> Engine::NextFrameDue() const {
    // With kSettleFrames at 2, a frame that draws leaves quietFrames at 0 and the next quiet one
    // makes it 1, both still busy. The second quiet frame makes it 2, and this condition no longer
    // keeps the engine awake.
    const bool busy =
        quietFrames < kSettleFrames || redrawRequested || tweens->Count() > 0 ||
        !startQueue.empty() || !elementDestroyQueue.empty() || !behaviourDestroyQueue.empty() ||
        sceneManager->IsLoading() ||
        std::any_of(updateList.begin(), updateList.end(), [](const Ref<Behaviour>& ref) {
            const Behaviour* behaviour = ref.Get();
            return behaviour != nullptr && behaviour->enabledState && behaviour->NeedsFrames();
        });
    if (busy) {
        return 0.0;
    }
    return scheduler.SecondsUntilDue();
}

Element& Engine::CreateRoot(std::string name) {
    Scene& target = buildingScene != nullptr ? *buildingScene : *activeScene;
    auto root = std::unique_ptr<Element>(new Element(*this, std::move(name)));
    Element& created = *root;
    AttachRoot(std::move(root), target);
    // Set directly rather than through RefreshActivation, since a fresh root has no components to
    // call back. In a scene still being built it is false, and ActivateScene turns it on later.
    created.activeInHierarchy = target.loaded;
    return created;
}

Element& Engine::Instantiate(const Template& source, Element* parent) {
    auto holder = std::unique_ptr<Element>(new Element(*this, source.Name()));
    Element& root = *holder;
    // Built off the scenes: no callbacks until the finished tree is attached.
    AttachRoot(std::move(holder), *detachedScene);
    source.Build(root);
    if (parent != nullptr) {
        root.SetParent(parent, false);
    } else {
        // AttachRoot only moves ownership, so activation has to be refreshed by hand. If the
        // target scene is not loaded yet, the refresh activates nothing and Awake waits for
        // ActivateScene.
        AttachRoot(Detach(root), buildingScene != nullptr ? *buildingScene : *activeScene);
        RefreshActivation(root);
    }
    return root;
}

void Engine::Destroy(Element* element) {
    if (element == nullptr || element->destroyRequested) {
        return;
    }
    // The flag keeps a second request from queueing the element again, and it takes effect at
    // once, while the freeing waits for ProcessDestroys.
    element->destroyRequested = true;
    elementDestroyQueue.emplace_back(element);
}

void Engine::Destroy(Behaviour* behaviour) {
    if (behaviour == nullptr || behaviour->destroyRequested) {
        return;
    }
    behaviour->destroyRequested = true;
    behaviourDestroyQueue.emplace_back(behaviour);
}

std::vector<Element*> Engine::Roots() const {
    std::vector<Element*> roots = RootsOf(*activeScene);
    for (Element* kept : RootsOf(*keptScene)) {
        roots.push_back(kept);
    }
    return roots;
}

std::vector<Element*> Engine::CanvasRoots() const {
    std::vector<Element*> roots;
    for (Element* root : Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) {
            roots.push_back(root);
        }
    }
    // The stable sort keeps root order among equal sorting orders. The comparison can dereference
    // the Canvas because the loop above admitted only roots that have one.
    std::stable_sort(roots.begin(), roots.end(), [](const Element* a, const Element* b) {
        return a->GetComponent<Canvas>()->SortingOrder() <
               b->GetComponent<Canvas>()->SortingOrder();
    });
    return roots;
}

Element* Engine::FindElement(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash, substr up to npos takes the whole path. "Menu/Panel/Title" gives the root
    // name "Menu" and passes "Panel/Title" to Find. The first root with a matching name settles
    // the result, even if Find comes back empty.
    const std::string_view rootName = path.substr(0, slash);
    for (Element* root : Roots()) {
        if (root->Name() == rootName) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Element* Engine::FindByName(std::string_view name) const {
    for (Element* root : Roots()) {
        std::vector<Element*> all;
        CollectPreorder(*root, all);
        for (Element* element : all) {
            if (element->Name() == name) {
                return element;
            }
        }
    }
    return nullptr;
}

void Engine::SetScreenSize(Vec2 pixels) {
    // Each side is at least 1 pixel, so a minimised window reporting 0 x 0 gives 1 x 1 and later
    // divisions by the size do not meet zero.
    screenSize = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
    UpdateCanvasSizes();
}

void Engine::PrefetchPictures(std::vector<std::string> sprites) {
    if (renderer != nullptr) {
        renderer->Prefetch(std::move(sprites));
    }
}

void Engine::SetRenderer(std::shared_ptr<Renderer> value) {
    renderer = std::move(value);
}

void Engine::SetAudioBackend(std::shared_ptr<AudioBackend> value) {
    audio = std::move(value);
}

void Engine::SetSoundPlayer(std::function<void(std::string_view name)> player) {
    soundPlayer = std::move(player);
}

void Engine::PlaySound(std::string_view name) {
    if (name.empty() || !soundsOn) {
        return;
    }
    if (soundPlayer) {
        soundPlayer(name);
        return;
    }
    if (audio == nullptr) {
        return;
    }
    // The map compares with std::less<>, so a string_view is looked up without building a string.
    // A name gets its voice on first play and keeps it, which is why playing it again reuses the
    // same voice.
    auto voice = namedVoices.find(name);
    if (voice == namedVoices.end()) {
        voice = namedVoices.emplace(std::string(name), AudioPlayer::NewVoice()).first;
    }
    audio->Play(voice->second, "Sounds/" + std::string(name), 1);
}

void Engine::SetSoundsOn(bool on) {
    // Stops sounds only on the change from on to off. The flag alone blocks new sounds but would
    // leave those already playing.
    if (soundsOn && !on && audio != nullptr) {
        audio->StopAll();
    }
    soundsOn = on;
}

void Engine::SetFontMetrics(std::shared_ptr<FontMetrics> value) {
    fonts = std::move(value);
}

// Works in two phases: first the flags of the whole subtree are updated, then the callbacks run. A
// callback therefore sees the final activation state of the tree, not a half-updated one.
void Engine::RefreshActivation(Element& top) {
    std::vector<Element*> activated;
    std::vector<Element*> deactivated;
    const auto compute = [&](auto& self, Element& element, bool parentActive, bool isTop) -> void {
        const bool now = parentActive && element.activeSelf;
        // The top is exempt from this shortcut, so its children are still compared with its state
        // even when its own flag does not change.
        if (now == element.activeInHierarchy && !isTop) {
            return;  // unchanged here, so unchanged below
        }
        if (now != element.activeInHierarchy) {
            element.activeInHierarchy = now;
            (now ? activated : deactivated).push_back(&element);
        }
        for (const auto& child : element.children) {
            self(self, *child, now, false);
        }
    };
    // A root has no parent to ask, so its scene's loaded flag takes that place.
    const bool parentActive =
        top.parent != nullptr ? top.parent->activeInHierarchy : SceneOf(top).loaded;
    compute(compute, top, parentActive, true);

    std::reverse(deactivated.begin(), deactivated.end());
    for (Element* element : deactivated) {
        for (Behaviour* behaviour : ComponentsOf(*element)) {
            DeactivateBehaviour(*behaviour);
        }
    }
    for (Element* element : activated) {
        // A callback earlier in the walk may have deactivated it again.
        if (!element->activeInHierarchy) {
            continue;
        }
        for (Behaviour* behaviour : ComponentsOf(*element)) {
            ActivateBehaviour(*behaviour);
        }
    }
}

void Engine::ActivateBehaviour(Behaviour& behaviour) {
    if (behaviour.destroyed || !behaviour.element->activeInHierarchy) {
        return;
    }
    // Awake runs once in a behaviour's life, and also for one that is disabled, as long as its
    // element is active.
    if (!behaviour.awake) {
        behaviour.awake = true;
        Call(behaviour, &Behaviour::Awake);
    }
    // Checked again after Awake, which may have disabled the behaviour or deactivated its element.
    // Setting enabledState before OnEnable keeps a nested activation from calling OnEnable twice.
    if (behaviour.enabled && !behaviour.enabledState && !behaviour.destroyed &&
        behaviour.element->activeInHierarchy) {
        behaviour.enabledState = true;
        Call(behaviour, &Behaviour::OnEnable);
        QueueStart(behaviour);
    }
}

// Also stops the behaviour's routines, which DisableBehaviour alone leaves running.
void Engine::DeactivateBehaviour(Behaviour& behaviour) {
    scheduler.StopOwned(&behaviour);
    DisableBehaviour(behaviour);
}

void Engine::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enabledState) {
        return;
    }
    // Cleared before the callback, so a nested call returns early and each OnEnable is matched by
    // at most one OnDisable.
    behaviour.enabledState = false;
    Call(behaviour, &Behaviour::OnDisable);
}

void Engine::QueueStart(Behaviour& behaviour) {
    if (behaviour.started || behaviour.startQueued) {
        return;
    }
    behaviour.startQueued = true;
    startQueue.emplace_back(&behaviour);
}

void Engine::RunStarts() {
    // Starts may enable further behaviours; they start in this same pass.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* behaviour = startQueue[i].Get();
        if (behaviour == nullptr) {
            continue;
        }
        // Cleared before the checks, so a behaviour skipped here because it is disabled can be
        // queued again when it is next enabled.
        behaviour->startQueued = false;
        if (behaviour->started || !behaviour->enabledState || behaviour->destroyRequested ||
            behaviour->element->IsPendingDestroy()) {
            continue;
        }
        // Marked and listed before the call, so a Start that throws is not repeated and the
        // behaviour still gets its updates.
        behaviour->started = true;
        updateList.emplace_back(behaviour);
        Call(*behaviour, &Behaviour::Start);
    }
    startQueue.clear();
}

void Engine::RunUpdates(void (Behaviour::*callback)()) {
    // Behaviours that start later in the frame are appended; they wait for the next pass.
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updateList[i].Get();
        if (behaviour != nullptr && behaviour->enabledState && !behaviour->destroyRequested &&
            !behaviour->element->IsPendingDestroy()) {
            Call(*behaviour, callback);
        }
    }
}

void Engine::Call(Behaviour& behaviour, void (Behaviour::*callback)()) {
    // An exception that got past here would leave Frame with inFrame still set, and every later
    // frame would be refused.
    try {
        (behaviour.*callback)();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Exception(std::string_view("Unknown error in a callback of \"" +
                                        behaviour.element->Name() + "\""));
    }
}

void Engine::ProcessDestroys() {
    // Callbacks may request more destroys. std::exchange takes the current batch and leaves an
    // empty queue for them, and the outer loop repeats until both queues stay empty.
    while (!elementDestroyQueue.empty() || !behaviourDestroyQueue.empty()) {
        for (const Ref<Element>& ref : std::exchange(elementDestroyQueue, {})) {
            Element* element = ref.Get();
            // A requested ancestor takes its subtree along.
            if (element != nullptr &&
                (element->parent == nullptr || !element->parent->IsPendingDestroy())) {
                DestroyNow(*element);
            }
        }
        // Elements go first, so a behaviour that was freed with its element now has a null Ref and
        // is skipped.
        for (const Ref<Behaviour>& ref : std::exchange(behaviourDestroyQueue, {})) {
            if (Behaviour* behaviour = ref.Get()) {
                DestroyBehaviourNow(*behaviour);
            }
        }
    }
    std::erase_if(updateList, [](const Ref<Behaviour>& ref) { return !ref; });
}

void Engine::DestroyNow(Element& element) {
    // The whole subtree is disabled before the first OnDestroy runs, so no behaviour in it is
    // still enabled by this walk when a neighbour ends.
    for (Element* e : ChildrenFirst(element)) {
        e->destroying = true;
        for (Behaviour* behaviour : ComponentsOf(*e)) {
            DeactivateBehaviour(*behaviour);
        }
    }
    // OnDestroy may add children or components to the dying tree; they end too.
    bool pending = true;
    // Repeats until a sweep finds nothing left to end. A tree with one behaviour takes two sweeps:
    // the first ends it, the second confirms that its OnDestroy added no others.
    while (pending) {
        pending = false;
        for (Element* e : ChildrenFirst(element)) {
            e->destroying = true;
            for (Behaviour* behaviour : ComponentsOf(*e)) {
                if (!behaviour->destroyed) {
                    EndBehaviour(*behaviour);
                    pending = true;
                }
            }
        }
    }
    Detach(element).reset();
}

void Engine::DestroyBehaviourNow(Behaviour& behaviour) {
    // Taken before the erase below, which frees the behaviour and with it the pointer to its
    // element.
    Element& element = *behaviour.element;
    EndBehaviour(behaviour);
    std::erase_if(element.components, [&behaviour](const std::unique_ptr<Behaviour>& component) {
        return component.get() == &behaviour;
    });
}

void Engine::EndBehaviour(Behaviour& behaviour) {
    DeactivateBehaviour(behaviour);
    // The flag is set before the callback, so OnDestroy runs once and ActivateBehaviour refuses
    // the behaviour from then on. One that never got Awake gets no OnDestroy either.
    if (!behaviour.destroyed) {
        behaviour.destroyed = true;
        if (behaviour.awake) {
            Call(behaviour, &Behaviour::OnDestroy);
        }
    }
    // OnDestroy may have started routines or left observers behind.
    scheduler.StopOwned(&behaviour);
    NotificationManager::SharedManager()._RemoveObserver(static_cast<const Behaviour*>(&behaviour),
                                                         std::string_view());
}

void Engine::UpdateCanvasSizes() {
    // Takes in disabled and inactive root canvases too, so they already have the right size when
    // they are shown.
    for (Element* root : Roots()) {
        if (Canvas* canvas = root->GetComponent<Canvas>()) {
            canvas->FitToScreen();
        }
    }
}

// Hands the subtree to the caller, who must attach or drop it. The element has to be in its
// parent's child list or its scene's roots, because the search result is used unchecked. No
// callbacks run here.
std::unique_ptr<Element> Engine::Detach(Element& element) {
    auto& siblings = element.parent != nullptr ? element.parent->children : SceneOf(element).roots;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&element](const auto& e) { return e.get() == &element; });
    std::unique_ptr<Element> owned = std::move(*found);
    siblings.erase(found);
    owned->parent = nullptr;
    owned->scene = nullptr;
    return owned;
}

void Engine::AttachRoot(std::unique_ptr<Element> root, Scene& scene) {
    root->parent = nullptr;
    root->scene = &scene;
    scene.roots.push_back(std::move(root));
}

Scene& Engine::SceneOf(const Element& element) const {
    Scene* scene = element.Root().scene;
    // A tree whose root has no scene is treated as part of the detached scene, so it counts as not
    // loaded.
    return scene != nullptr ? *scene : *detachedScene;
}

void Engine::BuildScene(Scene& scene, const std::function<void(Engine&)>& builder) {
    // Saved and restored so that a build started inside another one returns to the outer scene.
    // After a logged exception the scene keeps whatever was built so far.
    Scene* const previous = buildingScene;
    buildingScene = &scene;
    try {
        builder(*this);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    buildingScene = previous;
}

void Engine::UnloadScene(Scene& scene) {
    // Callbacks of the dying scene may create roots in it again; they go too.
    while (!scene.roots.empty()) {
        for (Element* root : RootsOf(scene)) {
            DestroyNow(*root);
        }
    }
    // Carries out destroys that the callbacks requested elsewhere and clears the freed behaviours
    // from the update list.
    ProcessDestroys();
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
    // The assignment frees the previous Scene without calling UnloadScene on it, so its callbacks
    // must have been run before. The loaded flag has to be set before the loop, because
    // RefreshActivation reads it.
    activeScene = std::move(scene);
    activeScene->loaded = true;
    for (Element* root : RootsOf(*activeScene)) {
        RefreshActivation(*root);
    }
}

void Engine::KeepAcrossLoads(Element& element) {
    if (element.parent != nullptr) {
        element.SetParent(nullptr, true);
    }
    // Returning here keeps an already kept root at its place in the order instead of moving it to
    // the end.
    if (&SceneOf(element) == keptScene.get()) {
        return;
    }
    AttachRoot(Detach(element), *keptScene);
    // Moving between two loaded scenes changes no flags and causes no callbacks. A root taken from
    // a scene still being built becomes active here, ahead of the rest of that scene.
    RefreshActivation(element);
}

void Destroy(Element* element) {
    // The engine is reached through the object itself, so null has to be caught before GetEngine
    // is called.
    if (element != nullptr) {
        element->GetEngine().Destroy(element);
    }
}

void Destroy(Behaviour* behaviour) {
    if (behaviour != nullptr) {
        behaviour->GetEngine().Destroy(behaviour);
    }
}

Element& Instantiate(const Template& source, Element& parent) {
    return parent.GetEngine().Instantiate(source, &parent);
}

}  // namespace Platform
