#pragma once
// CanvasGroup: an opacity and input switch for a whole subtree. Opacities of nested groups
// multiply down the tree (a dialog fading out fades its buttons with it). A group that is not
// interactable makes the buttons under it ignore clicks (they still catch the pointer); a group
// that does not block raycasts lets pointers pass through its whole subtree. Only enabled groups
// count.

#include <algorithm>

#include "platform/scene/behaviour.h"

namespace Platform {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // The product of the enabled groups on the element and its ancestors.
    static float AccumulatedAlpha(const Element& element);
    // False when an enabled group on the element or an ancestor is not interactable.
    static bool AllowsInteraction(const Element& element);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// RectMask: clips the drawing of its element's subtree to the element's rectangle, and pointers
// outside that rectangle do not reach the subtree (a scrolling strip's hidden cards).
class RectMask : public Behaviour {};

}  // namespace Platform
