#pragma once
// Engine: the scene engine's frame loop and the owner of everything in a running game: the scenes
// and their element trees, the routine scheduler and its clock, the event system, the tweens, the
// scene manager and the backend's renderer and audio device.
//
// The frame (Frame) runs in the order written down in platform/core/routine_scheduler.h. Engine
// callbacks that throw are logged (exception form) and the frame goes on, as in a game engine.
//
// Destroying (Destroy) is deferred to the end of the frame: the element and its subtree get no more
// updates, pointer events or drawing at once; at the end of the frame their routines stop, every
// behaviour of the subtree gets OnDisable (children first), then OnDestroy (children first), and
// the subtree is freed. Destroys requested by those callbacks are carried out in the same pass.
//
// Templates are builder functions: Instantiate creates the template's root (named after it),
// builds its content with no callbacks, then attaches it to the parent; only then do its behaviours
// get Awake and OnEnable, in hierarchy order (parent before children, components in the order they
// were added), so a builder sets every field before Awake reads it.
//
// Drawing only what changed: a frame whose draw list equals the one drawn last is not handed to the
// renderer (FrameDrew is false), so the backend keeps its last picture. NextFrameDue tells the
// backend when the next frame is wanted, so a still screen sleeps until input or a timer.
//
// Engine::Current() is the most recently created engine that still exists (static facades of
// screen code use it); everything else reaches the engine through an element or behaviour.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine_scheduler.h"
#include "platform/scene/draw_list.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class AudioBackend;
class Canvas;
class FontMetrics;
class EventSystem;
class Renderer;
class SceneManager;
class TweenRunner;

// The root elements of one scene. `loaded` is false while a scene is being built in the background.
struct Scene {
    std::string name;
    std::vector<std::unique_ptr<Element>> roots;
    bool loaded = false;
};

// A template: a name and a builder that fills a fresh root element of that name.
class Template {
public:
    using Builder = std::function<void(Element& root)>;
    Template(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}
    const std::string& Name() const { return name; }
    void Build(Element& root) const { build(root); }

private:
    std::string name;
    Builder build;
};

class Engine {
public:
    static constexpr float kReferenceWidth = 1920;   // as designed: landscape layouts
    static constexpr float kReferenceHeight = 1080;  // as designed

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current();

    RoutineScheduler& Routines() { return scheduler; }
    Clock& GetClock() { return scheduler.GetClock(); }
    const Clock& GetClock() const { return scheduler.GetClock(); }

    // One frame of `realDelta` seconds.
    void Frame(double realDelta);
    bool InFrame() const { return inFrame; }

    // The last frame was handed to the renderer: its draw list differed from the one drawn before
    // (the screen size is part of it), or a redraw was asked for.
    bool FrameDrew() const { return frameDrew; }
    // The next frame is drawn whole even when nothing changed (the backend lost its picture).
    void Redraw() { redrawRequested = true; }
    // Frames that drew nothing new since the last one that drew.
    static constexpr int kSettleFrames = 2;
    // Real seconds from now until the next frame is wanted, after a frame: 0 while something moves
    // or waits for a frame: a change drawn in the last kSettleFrames frames (so effects that
    // follow on the fixed step catch up), a tween, a behaviour that NeedsFrames, a Start, destroy
    // or scene load pending, a redraw asked for, or a routine due at once; else the time to the
    // earliest timed routine wait; nothing when only input can change what is shown.
    std::optional<double> NextFrameDue() const;
    // Real time that went by with no frames while nothing changed (Clock::PassIdleTime).
    void PassIdleTime(double realSeconds) { scheduler.GetClock().PassIdleTime(realSeconds); }

    // A new active root in the scene being built, or else in the active scene.
    Element& CreateRoot(std::string name);
    // A copy of `source` under `parent` (a root of the scene being built, or else of the active
    // scene, when null).
    Element& Instantiate(const Template& source, Element* parent);
    void Destroy(Element* element);
    void Destroy(Behaviour* behaviour);

    // Roots that are live: those of the active scene, then those kept across scene loads.
    std::vector<Element*> Roots() const;
    // Roots carrying an enabled Canvas, in drawing order (sorting order, then root order).
    std::vector<Element*> CanvasRoots() const;
    // "Root/Child/Grandchild" from a live root; inactive elements are found too.
    Element* FindElement(std::string_view path) const;
    // The first element of that name anywhere under the live roots, depth first.
    Element* FindByName(std::string_view name) const;

    SceneManager& Scenes() { return *sceneManager; }
    EventSystem& Events() { return *eventSystem; }
    TweenRunner& Tweens() { return *tweens; }

    // The drawing surface in pixels; the backend sets it (default: the reference resolution).
    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 pixels);
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    void SetRenderer(std::shared_ptr<Renderer> value);
    // Pictures that will soon be shown (Renderer::Prefetch).
    void PrefetchPictures(std::vector<std::string> sprites);
    void SetAudioBackend(std::shared_ptr<AudioBackend> value);
    AudioBackend* Audio() const { return audio.get(); }
    // Sounds by name ("ButtonTap", "CardSlide"), for every layer of the game: the game's sound
    // manager plays them once it has installed itself here, else a name plays "Sounds/<name>" on
    // a voice kept for that name (started again, it restarts; different names overlap).
    void SetSoundPlayer(std::function<void(std::string_view name)> player);
    void PlaySound(std::string_view name);
    // The sound switch (on unless set): while it is off no sound starts, audio players included,
    // and switching it off silences at once whatever is sounding.
    void SetSoundsOn(bool on);
    bool SoundsOn() const { return soundsOn; }
    // The backend's text measurements (font_metrics.h); null when it has none.
    void SetFontMetrics(std::shared_ptr<FontMetrics> value);
    const FontMetrics* Fonts() const { return fonts.get(); }

    // Destroys every scene with its callbacks; the destructor does it when not done before.
    void Shutdown();

private:
    friend class Element;
    friend class Behaviour;
    friend class SceneManager;

    // Lifecycle.
    void RefreshActivation(Element& top);
    void ActivateBehaviour(Behaviour& behaviour);
    void DeactivateBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void RunStarts();
    void RunUpdates(void (Behaviour::*callback)());
    void Call(Behaviour& behaviour, void (Behaviour::*callback)());
    void ProcessDestroys();
    void DestroyNow(Element& element);
    void DestroyBehaviourNow(Behaviour& behaviour);
    void EndBehaviour(Behaviour& behaviour);
    void UpdateCanvasSizes();
    void DrawIfChanged();

    // Ownership moves in the tree.
    std::unique_ptr<Element> Detach(Element& element);
    void AttachRoot(std::unique_ptr<Element> root, Scene& scene);
    Scene& SceneOf(const Element& element) const;

    // Scene primitives for the scene manager.
    void BuildScene(Scene& scene, const std::function<void(Engine&)>& builder);
    void UnloadScene(Scene& scene);
    void ActivateScene(std::unique_ptr<Scene> scene);
    void KeepAcrossLoads(Element& element);

    RoutineScheduler scheduler;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> keptScene;
    // Holds the roots of templates being built and of trees taken out of the scenes.
    std::unique_ptr<Scene> detachedScene;
    Scene* buildingScene = nullptr;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<Behaviour>> updateList;
    std::vector<Ref<Element>> elementDestroyQueue;
    std::vector<Ref<Behaviour>> behaviourDestroyQueue;
    std::unique_ptr<SceneManager> sceneManager;
    std::unique_ptr<EventSystem> eventSystem;
    std::unique_ptr<TweenRunner> tweens;
    std::shared_ptr<Renderer> renderer;
    std::shared_ptr<AudioBackend> audio;
    std::function<void(std::string_view)> soundPlayer;
    std::map<std::string, uint64_t, std::less<>> namedVoices;
    bool soundsOn = true;
    std::shared_ptr<FontMetrics> fonts;
    Vec2 screenSize{kReferenceWidth, kReferenceHeight};
    int targetFrameRate = 60;
    DrawFrame lastDrawn;
    int quietFrames = 0;
    bool frameDrew = false;
    bool redrawRequested = true;
    bool inFrame = false;
    bool shutDown = false;
};

// Free forms, as scripts write them.
void Destroy(Element* element);
void Destroy(Behaviour* behaviour);
Element& Instantiate(const Template& source, Element& parent);

}  // namespace Platform
