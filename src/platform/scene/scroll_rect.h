#pragma once
// ScrollRect: a scroll view. Its element is the viewport; its content is a direct child that is
// larger than the viewport and is dragged inside it. The content's edges never leave the viewport's
// (clamped movement).
//
// - Normalised position, per axis, 0..1: horizontally 0 shows the content's left end and 1 its
// right
//   end; vertically 0 the bottom and 1 the top. A content no larger than the viewport reads 0 and
//   does not move.
// - Velocity, canvas units per second of the content in the viewport's space: measured while
//   dragging, then (with inertia) decaying by the deceleration rate per second, so a flicked strip
//   glides to rest; it drops to 0 below 1 unit/s or at an end.
// - Setting a normalised position places the content at once and ends the glide on that axis
//   (a snapping routine takes over from inertia).
// - The mouse wheel over the viewport moves the content kWheelStep units a notch (clamped) and
//   ends a glide: turned away from the user it shows what lies above, or, in a strip that
//   scrolls only across, what lies to the left; a touchpad's sideways scrolling moves across.
// - `onEndDrag` is raised at the end of every drag, after the velocity is known.
// A drag moves the content at once; the velocity and the glide are worked out in LateUpdate.

#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/pointer_events.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class ScrollRect : public Behaviour,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static constexpr float kDefaultDecelerationRate = 0.135f;  // as designed: an engine's default
    // About three lines of text, as a desktop's lists move a notch.
    static constexpr float kWheelStep = 90;

    Element* Content() const { return content.Get(); }
    void SetContent(Element* value) { content = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }

    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 value) { velocity = value; }

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    // Moves the content the least that brings `target` (an element inside it) wholly into the
    // viewport along the scrolling axes, as far as the content's ends allow; ends a glide.
    void ScrollIntoView(const Element& target);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    Event<const PointerEventData&> onEndDrag;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Per axis (0 = x, 1 = y): the content position where the normalised position is 0, and the
    // signed distance to where it is 1.
    float Start(int axis) const;
    float Span(int axis) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    // Clamps the content into the viewport; true per axis that was clamped.
    void ClampContent(bool clamped[2]);

    Ref<Element> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = kDefaultDecelerationRate;
    Vec2 velocity;
    bool dragging = false;
    Vec2 pointerStart;
    Vec3 contentStart;
    Vec3 previousPosition;
};

}  // namespace Platform
