/*
 * Turns drags, wheel movement, position requests and a per-frame glide into a clamped local
 * position of the content. Start and Span convert between that position and the 0..1 range, and a
 * Start above zero is also the test that an axis has room to scroll. The handlers move the content
 * at once, while LateUpdate measures velocity from the distance to previousPosition. Code that
 * places the content directly also updates previousPosition, so the jump is not taken for pointer
 * speed.
 */
#include "platform/scene/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/element.h"

namespace Platform {
namespace {

// Below this speed a glide stops (canvas units per second).
constexpr float kRestingSpeed = 1;
// How quickly the measured drag velocity follows the pointer, per second.
constexpr float kVelocityFollow = 10;

// Returns a reference so that a call can be assigned to; 0 selects x and other values select y.
float& AxisOf(Vec3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vec3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Half the amount by which the scaled content exceeds the viewport. A viewport of 400 and content
// of 1000 give 300, with a Span of -600, so positions run from 300 down to -300. The content must
// exist: callers check that first.
float ScrollRect::Start(int axis) const {
    const Element* body = content.Get();
    const float viewport = AxisOf(GetElement().Size(), axis);
    const float extent = AxisOf(body->Size(), axis) * AxisOf(body->LocalScale(), axis);
    return (extent - viewport) / 2;
}

float ScrollRect::Span(int axis) const {
    return -2 * Start(axis);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Element* body = content.Get();
    // The null test has to come first, as Start dereferences the content. Past this line Span
    // cannot be zero, so the division below is defined.
    if (body == nullptr || Start(axis) <= 0) {
        return 0;
    }
    return (AxisOf(body->LocalPosition(), axis) - Start(axis)) / Span(axis);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    Element* body = content.Get();
    if (body == nullptr || Start(axis) <= 0) {
        return;
    }
    Vec3 position = body->LocalPosition();
    // With Start 300 and Span -600, a value of 0.25 places the content at 150.
    AxisOf(position, axis) = Start(axis) + Span(axis) * std::clamp(value, 0.0f, 1.0f);
    body->SetLocalPosition(position);
    AxisOf(velocity, axis) = 0;
    AxisOf(previousPosition, axis) = AxisOf(position, axis);
}

void ScrollRect::ScrollIntoView(const Element& target) {
    Element* body = content.Get();
    if (body == nullptr || !target.IsDescendantOf(*body)) {
        return;
    }
    // The target's rectangle in the viewport's space.
    const Element& viewport = GetElement();
    const Vec2 half = target.Size() / 2;
    const Vec2 a = viewport.WorldToLocal(target.LocalToWorld({-half.x, -half.y, 0}).XY());
    const Vec2 b = viewport.WorldToLocal(target.LocalToWorld({half.x, half.y, 0}).XY());
    Vec3 position = body->LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            continue;
        }
        // Rotation or a negative scale can swap the two corners, so they are sorted for each axis.
        const float low = std::min(AxisOf(a, axis), AxisOf(b, axis));
        const float high = std::max(AxisOf(a, axis), AxisOf(b, axis));
        const float edge = AxisOf(viewport.Size(), axis) / 2;
        // With an edge of 200, a target from 250 to 350 shifts by 200 - 350 = -150. A target that
        // sticks out on both sides is aligned by its low edge, because that test comes first.
        const float shift = low < -edge ? -edge - low : high > edge ? edge - high : 0;
        AxisOf(position, axis) += shift;
        AxisOf(velocity, axis) = 0;
    }
    body->SetLocalPosition(position);
    bool clamped[2];
    ClampContent(clamped);
    previousPosition = body->LocalPosition();
}

// Content must be set. An axis without room to scroll is left where it is and reported as not
// clamped. With Start 300, a position of 340 becomes 300 and is reported as clamped.
void ScrollRect::ClampContent(bool clamped[2]) {
    Element* body = content.Get();
    Vec3 position = body->LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        clamped[axis] = false;
        const float start = Start(axis);
        if (start <= 0) {
            continue;
        }
        const float low = std::min(start, start + Span(axis));
        const float high = std::max(start, start + Span(axis));
        const float value = AxisOf(position, axis);
        const float limited = std::clamp(value, low, high);
        clamped[axis] = limited != value;
        AxisOf(position, axis) = limited;
    }
    body->SetLocalPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    Element* body = content.Get();
    if (body == nullptr) {
        return;
    }
    dragging = true;
    velocity = {};
    pointerStart = GetElement().WorldToLocal(data.position);
    contentStart = body->LocalPosition();
    previousPosition = contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    Element* body = content.Get();
    if (!dragging || body == nullptr) {
        return;
    }
    const Vec2 offset = GetElement().WorldToLocal(data.position) - pointerStart;
    Vec3 position = body->LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisEnabled(axis) && Start(axis) > 0) {
            // Worked out from the start of the drag, not added up per event: after overshooting an
            // end, the content moves again only once the pointer has come back over the excess.
            AxisOf(position, axis) = AxisOf(contentStart, axis) + AxisOf(offset, axis);
        }
    }
    body->SetLocalPosition(position);
    bool clamped[2];
    ClampContent(clamped);
}

// Velocity is left as LateUpdate last measured it and feeds the glide. The flag is cleared before
// the event, so listeners already see the drag as over and may set a position or velocity of their
// own.
void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (!dragging) {
        return;
    }
    dragging = false;
    onEndDrag.Invoke(data);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    Element* body = content.Get();
    // Ignored during a drag, since the next OnDrag would overwrite the shift from contentStart.
    if (body == nullptr || dragging) {
        return;
    }
    // Content moves opposite to the view: down to show what is above, left for the right.
    Vec2 shift{-data.scrollDelta.x, -data.scrollDelta.y};
    if (horizontal && !vertical && std::fabs(data.scrollDelta.y) > std::fabs(data.scrollDelta.x)) {
        // A plain wheel over a sideways strip: away from the user goes back, to the left.
        shift = {data.scrollDelta.y, 0};
    }
    Vec3 position = body->LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisEnabled(axis) && Start(axis) > 0) {
            // A vertical delta of 1 on a vertical view moves the content by -90, which is down.
            AxisOf(position, axis) += AxisOf(shift, axis) * kWheelStep;
            AxisOf(velocity, axis) = 0;
        }
    }
    body->SetLocalPosition(position);
    bool clamped[2];
    ClampContent(clamped);
    previousPosition = body->LocalPosition();
}

void ScrollRect::LateUpdate() {
    Element* body = content.Get();
    const float delta = static_cast<float>(GetClock().DeltaTime());
    // A stopped clock would mean dividing by zero below; velocity and previousPosition simply
    // wait.
    if (body == nullptr || delta <= 0) {
        return;
    }
    Vec3 position = body->LocalPosition();
    if (dragging) {
        // Blends the new measurement in gradually, so one uneven frame does not decide the glide.
        // A frame of 0.02 s takes over 20% of the difference, one of 0.1 s or longer all of it.
        const float follow = std::min(1.0f, delta * kVelocityFollow);
        for (int axis = 0; axis < 2; ++axis) {
            const float measured =
                (AxisOf(position, axis) - AxisOf(previousPosition, axis)) / delta;
            AxisOf(velocity, axis) += (measured - AxisOf(velocity, axis)) * follow;
        }
    } else if (inertia) {
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(velocity, axis);
            // The power makes the decay independent of frame rate: at a rate of 0.135, a speed of
            // 1000 is about 135 after one second, however many frames that took.
            speed *= std::pow(decelerationRate, delta);
            if (std::fabs(speed) < kRestingSpeed || !AxisEnabled(axis)) {
                speed = 0;
            }
            AxisOf(position, axis) += speed * delta;
        }
        body->SetLocalPosition(position);
        bool clamped[2];
        ClampContent(clamped);
        for (int axis = 0; axis < 2; ++axis) {
            if (clamped[axis]) {
                AxisOf(velocity, axis) = 0;
            }
        }
    } else {
        velocity = {};
    }
    previousPosition = body->LocalPosition();
}

// With the drag dropped here, a late OnEndDrag returns without raising its event.
void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

}  // namespace Platform
