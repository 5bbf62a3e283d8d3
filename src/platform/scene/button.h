#pragma once
// Button: raises `onClick` when clicked (pressed and released on it without dragging) while it is
// interactable: its own flag and every enclosing canvas group allow it.

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/pointer_events.h"

namespace Platform {

class Button : public Behaviour, public PointerClickHandler {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // The own flag and the enclosing canvas groups.
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& data) override;

    Event<> onClick;

private:
    bool interactable = true;
};

}  // namespace Platform
