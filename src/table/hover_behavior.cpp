/*
 * Both scales written here derive from the recorded resting scale, not the element's current one,
 * so repeated enters do not compound.
 */
#include "table/hover_behavior.h"

#include "platform/scene/element.h"

namespace Table {

void HoverBehavior::Awake() {
    // A scale passed to the constructor is kept.
    if (!initialScale) {
        initialScale = GetElement().LocalScale();
    }
}

void HoverBehavior::OnPointerEnter(const Platform::PointerEventData&) {
    GetElement().SetLocalScale(InitialScale() * hoverScale);
}

void HoverBehavior::OnPointerExit(const Platform::PointerEventData&) {
    GetElement().SetLocalScale(InitialScale());
}

void HoverBehavior::Disable() {
    GetElement().SetLocalScale(InitialScale());
}

}  // namespace Table
