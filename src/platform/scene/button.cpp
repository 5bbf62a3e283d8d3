#include "platform/scene/button.h"

#include "platform/scene/canvas_group.h"

namespace Platform {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetElement());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace Platform
