/*
 * Runs a modal layer from waking to dismissal. Enabling puts it on the modal stack, Close records
 * the answer and starts the Pop's exit, and the Pop's completion event leads through Dismissed to
 * the answer being raised. The `closing` flag links these steps and lets only the first Close
 * through.
 */
#include "effects/dialog.h"

#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/image.h"

namespace Effects {

Platform::Element* Dialog::Panel() const {
    return panel ? panel.Get() : GetElement().Child(0);
}

void Dialog::Awake() {
    Platform::Element& element = GetElement();
    CoverWindow();
    if (GetComponent<Platform::Image>() == nullptr) {
        element.AddComponent<Platform::Image>("", shade);
    }
    Pop* own = GetComponent<Pop>();
    if (own == nullptr) {
        own = &element.AddComponent<Pop>();
        own->scrollInDirection = ScrollDirections::Up;
        own->scrollOutDirection = ScrollDirections::Down;
        // The shade fades with the panel; only the panel slides.
        own->fadeTransform = &element;
        own->bumpTransform = Panel();
    }
    pop = own;
    // The completion counts only after Close, so an exit played on the Pop directly does not
    // dismiss the dialog.
    own->bumpOutComplete.Subscribe(this, [this] {
        if (closing) {
            Dismissed();
        }
    });
}

void Dialog::OnEnable() {
    GetEngine().Events().Modals().Push(GetElement());
}

void Dialog::OnDisable() {
    GetEngine().Events().Modals().Remove(GetElement());
}

void Dialog::CoverWindow() {
    Platform::Element& element = GetElement();
    const Platform::Element* parent = element.Parent();
    if (parent == nullptr) {
        return;
    }
    // The window is the canvas root's rectangle, whatever the opener's place and scale.
    const Platform::Element& root = element.Root();
    // The size is local, so the parent's scale is divided out: a window 1000 wide under a scale of
    // 0.5 needs a size of 2000.
    const Platform::Vec3 scale = parent->WorldTransform().LossyScale();
    const Platform::Vec2 window = root.Size();
    element.SetWorldPosition({0, 0, element.WorldPosition().z});
    element.SetSize({scale.x != 0 ? window.x / scale.x : window.x,
                     scale.y != 0 ? window.y / scale.y : window.y});
}

void Dialog::Close(int value) {
    if (closing) {
        return;
    }
    closing = true;
    answer = value;
    if (auto* group = GetComponent<Platform::CanvasGroup>()) {
        group->SetInteractable(false);
    }
    // With no Pop left to report the end of an exit, the dialog is dismissed at once.
    if (Pop* exit = pop.Get()) {
        exit->BumpOut();
    } else {
        Dismissed();
    }
}

void Dialog::OnBackKey() {
    if (backAnswer && !closing) {
        Close(*backAnswer);
    }
}

void Dialog::Dismissed() {
    // The element can stay enabled until its opener destroys it, so the stack entry is not left to
    // OnDisable.
    GetEngine().Events().Modals().Remove(GetElement());
    if (auto* group = GetComponent<Platform::CanvasGroup>()) {
        group->SetBlocksRaycasts(false);
    }
    DismissAnimationDone();
}

void Dialog::DismissAnimationDone() {
    onDone.Invoke(answer);
}

}  // namespace Effects
