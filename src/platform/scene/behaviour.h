#pragma once
// Behaviour: a component of an element with the engine's lifecycle callbacks. Screen scripts, UI
// components and effects derive from it and override the callbacks they need.
//
// Lifecycle, in the engine's order (the frame order is in platform/core/routine_scheduler.h):
//   Awake        once, when the element is first live and active in the hierarchy (also when the
//                behaviour itself is disabled);
//   OnEnable     each time it becomes enabled while its element is active in the hierarchy;
//   Start        once, in the Start pass of the first frame after it was first enabled, before its
//                first FixedUpdate, Update or LateUpdate;
//   FixedUpdate  once per fixed step (0.02 s of accumulated frame time);
//   Update, LateUpdate  once per frame;
//   OnDisable    when disabled, deactivated or destroyed after OnEnable;
//   OnDestroy    once, when destroyed (at the end of the frame) after Awake.
// Per-frame callbacks skip behaviours that are disabled, on inactive elements or waiting to be
// destroyed. After OnDestroy the engine removes the behaviour's observers from the notification
// bus, so a forgotten RemoveObserver never calls a freed object; typed-event subscriptions made
// as the behaviour end with it too (platform/core/event.h).
//
// Routines started with StartRoutine belong to the behaviour: they stop when its element stops
// being active in the hierarchy or when it is destroyed (disabling the behaviour alone does not
// stop them). A routine cannot be started on an inactive element (logged; the handle is empty).
//
// The constructor runs before the behaviour is attached: use Awake for set-up that needs the
// element or the engine.

#include <string>

#include "platform/core/clock.h"
#include "platform/core/routine.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class Element;
class Engine;

class Behaviour : public SceneObject {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    Element& GetElement() const { return *element; }
    Engine& GetEngine() const;
    const Clock& GetClock() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, awake and on an element active in the hierarchy: the callbacks are running.
    bool IsActiveAndEnabled() const { return enabledState; }
    bool HasStarted() const { return started; }

    // True while the behaviour changes what is shown by itself as time passes, outside tweens and
    // routines (counting down a delay in FixedUpdate, fading in Update). While any started, active
    // behaviour says so the engine keeps running frames (see Engine::NextFrameDue); otherwise a
    // still screen costs nothing until input or a timer.
    virtual bool NeedsFrames() const { return false; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class Element;

    Element* element = nullptr;
    bool enabled = true;
    bool awake = false;
    bool enabledState = false;
    bool started = false;
    bool startQueued = false;
    bool destroyRequested = false;
    bool destroyed = false;
};

}  // namespace Platform

#include "platform/scene/element.h"

namespace Platform {

template <class T>
T* Behaviour::GetComponent() const {
    return element->GetComponent<T>();
}

}  // namespace Platform
