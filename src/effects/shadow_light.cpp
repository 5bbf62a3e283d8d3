/*
 * Places the light at its stored origin plus an optional source's local position.
 */
#include "effects/shadow_light.h"

#include "platform/scene/element.h"

namespace Effects {

Platform::Vec2 ShadowLight::LightPosition() const {
    return GetElement().WorldPosition().XY();
}

void ShadowLight::SetUp() {
    origin = GetElement().LocalPosition();
    Advance();
}

void ShadowLight::Advance() {
    // Starting from the origin each time keeps the source's position from adding up step after
    // step.
    Platform::Vec3 position = origin;
    if (PositionSource) {
        const Platform::Vec3 source = PositionSource->LocalPosition();
        position.x += IgnoreSourceX ? 0 : source.x;
        position.y += IgnoreSourceY ? 0 : source.y;
    }
    GetElement().SetLocalPosition(position);
}

}  // namespace Effects
