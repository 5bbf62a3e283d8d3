/*
 * Links a behaviour to the engine through the element it is attached to. The engine runs the
 * callbacks that a change of the enabled flag calls for, and its scheduler runs the routines.
 */
#include "platform/scene/behaviour.h"

#include "platform/core/log.h"
#include "platform/scene/engine_core.h"

namespace Platform {

Engine& Behaviour::GetEngine() const {
    return element->GetEngine();
}

const Clock& Behaviour::GetClock() const {
    return element->GetEngine().GetClock();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // The flag is kept even when no callback can run yet, before attachment or on an inactive
    // element.
    enabled = value;
    if (element == nullptr || destroyed) {
        return;
    }
    if (value) {
        if (element->ActiveInHierarchy()) {
            GetEngine().ActivateBehaviour(*this);
        }
    } else {
        GetEngine().DisableBehaviour(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!element->ActiveInHierarchy() || element->destroying || destroyed) {
        Log::Error("Routine not started: \"" + element->Name() + "\" is inactive or destroyed");
        return {};
    }
    // Passing this as the owner is what lets StopAllRoutines find the routine later.
    return GetEngine().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    GetEngine().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    GetEngine().Routines().StopOwned(this);
}

}  // namespace Platform
