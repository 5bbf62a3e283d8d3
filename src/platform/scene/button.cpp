/*
 * Turns pointer events and keyboard focus into clicks and a visible state. The pointer handlers
 * only keep two counts, of pointers pressing and pointers hovering; State derives the current
 * state from them, the focus and the interactable flags on each call. ApplyLooks then puts that
 * state on the Image and shows or hides the focus ring.
 */
#include "platform/scene/button.h"

#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"

namespace Platform {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetElement());
}

void Button::SetLooks(ButtonLooks value) {
    looks = std::move(value);
    ApplyLooks();
}

ButtonState Button::State() const {
    if (!IsInteractable()) {
        return ButtonState::Disabled;
    }
    // Both counts are needed: a finger that goes down and slides off leaves pressing 1 and
    // hovering 0, which is not Pressed, and sliding back makes it Pressed again.
    if (pressingPointers > 0 && hoveringPointers > 0) {
        return ButtonState::Pressed;
    }
    return hoveringPointers > 0 || ShowsFocus() ? ButtonState::Hovered : ButtonState::Normal;
}

bool Button::ShowsFocus() const {
    EventSystem& events = GetEngine().Events();
    return events.Focus().Focused() == this && events.Modals().Admits(GetElement());
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    GetEngine().PlaySound(tapSound);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnPointerDown(const PointerEventData&) {
    ++pressingPointers;
}

void Button::OnPointerUp(const PointerEventData&) {
    // Stops at zero because OnDisable may have cleared the count while a pointer was still down; a
    // late release would otherwise take it to -1 and hide the next press.
    pressingPointers = pressingPointers > 0 ? pressingPointers - 1 : 0;
}

void Button::OnPointerEnter(const PointerEventData&) {
    ++hoveringPointers;
}

void Button::OnPointerExit(const PointerEventData&) {
    hoveringPointers = hoveringPointers > 0 ? hoveringPointers - 1 : 0;
}

void Button::OnDisable() {
    // Presses and hovers end with the button; its look is worked out again when it comes back.
    pressingPointers = 0;
    hoveringPointers = 0;
}

void Button::ApplyLooks() {
    if (!looks) {
        return;
    }
    if (Image* image = GetComponent<Image>()) {
        // SetLooks can call this while the button is inactive, and it then gets the normal look.
        const ButtonState state = IsActiveAndEnabled() ? State() : ButtonState::Normal;
        const ButtonLook& look = state == ButtonState::Disabled  ? looks->disabled
                                 : state == ButtonState::Pressed ? looks->pressed
                                 : state == ButtonState::Hovered ? looks->hovered
                                                                 : looks->normal;
        // Only the sprite falls back to the normal look; the colour is the chosen look's own, so a
        // state can differ by tint alone.
        image->SetSprite(look.sprite.empty() ? looks->normal.sprite : look.sprite);
        image->SetColor(look.color);
    }
    ShowRing(IsActiveAndEnabled() && ShowsFocus());
}

void Button::ShowRing(bool shown) {
    if (looks->focusRing.sprite.empty()) {
        return;
    }
    // The ring child is made the first time it has to be shown and afterwards only switched on and
    // off.
    if (!ring) {
        if (!shown) {
            return;
        }
        Element& created = GetElement().CreateChild("FocusRing");
        created.SetAsFirstSibling();
        created.StretchToParent(-looks->ringOutset);
        Image& image = created.AddComponent<Image>(looks->focusRing.sprite, looks->focusRing.color);
        image.SetBorder(looks->ringBorder);
        // The ring reaches past the button's edges and must not catch pointers there.
        image.SetRaycastTarget(false);
        ring = &created;
    }
    ring->SetActive(shown);
}

}  // namespace Platform
