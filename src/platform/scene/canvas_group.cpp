/*
 * Works out a subtree's opacity and interactivity by walking from the element up to its root on
 * each call, so a changed group or parent counts at once.
 */
#include "platform/scene/canvas_group.h"

namespace Platform {

float CanvasGroup::AccumulatedAlpha(const Element& element) {
    float alpha = 1;
    for (const Element* e = &element; e != nullptr; e = e->Parent()) {
        for (const CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                // Groups at 0.5 on both a parent and its child give 0.25.
                alpha *= group->alpha;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Element& element) {
    for (const Element* e = &element; e != nullptr; e = e->Parent()) {
        for (const CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
            // One blocking group is enough; a nested interactable group cannot lift it.
            if (group->Enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Platform
