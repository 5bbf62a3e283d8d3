#pragma once
// HoverBehavior: enlarges its element while a pointer rests on it (the mouse hovering, or a finger
// held down) and restores the element's scale when the pointer leaves or the behaviour is disabled
// through Disable(). The element needs a raycast target (a card view's collider) to be hovered.

#include <optional>

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/pointer_events.h"

namespace Table {

class HoverBehavior : public Platform::Behaviour,
                      public Platform::PointerEnterHandler,
                      public Platform::PointerExitHandler {
public:
    static constexpr float kDefaultHoverScale = 1.2f;  // as designed

    // Records the element's scale when the behaviour is attached.
    HoverBehavior() = default;
    // Records `scale` as the scale to return to.
    explicit HoverBehavior(Platform::Vec3 scale) : initialScale(scale) {}

    float hoverScale = kDefaultHoverScale;

    Platform::Vec3 InitialScale() const { return initialScale.value_or(Platform::Vec3{1, 1, 1}); }

    void OnPointerEnter(const Platform::PointerEventData& data) override;
    void OnPointerExit(const Platform::PointerEventData& data) override;
    void Disable();

protected:
    void Awake() override;

private:
    std::optional<Platform::Vec3> initialScale;
};

}  // namespace Table
