#pragma once
// ScrollIndicator: a thin bar beside a vertical scroll view that shows how much of its content is
// in view and where: the thumb is as tall, in the track, as the viewport is in the content, and
// sits where the view is. With all of the content in view the bar is hidden.

#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scroll_rect.h"

namespace Shell {

class ScrollIndicator : public Platform::Behaviour {
public:
    static constexpr float kWidth = 10;
    static constexpr float kShortestThumb = 40;

    Platform::Ref<Platform::ScrollRect> scrollRect;
    Platform::Ref<Platform::Element> track;
    Platform::Ref<Platform::Element> thumb;

    // The bar for `scroll`, `height` tall, its centre at `at` under `parent`.
    static ScrollIndicator& Build(Platform::Element& parent, Platform::ScrollRect& scroll,
                                  Platform::Vec3 at, float height);

protected:
    void LateUpdate() override;
};

}  // namespace Shell
