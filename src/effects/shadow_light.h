#pragma once
// ShadowLight: the light that shadows fall away from. Every fixed step it stands at its origin (its
// local position when it was set up) plus the local position of its PositionSource, an axis
// zeroed by IgnoreSourceX or IgnoreSourceY, so a light can ride along with a moving element.

#include "effects/fixed_step_effect.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class ShadowLight : public FixedStepEffect {
public:
    Platform::Ref<Platform::Element> PositionSource;
    bool IgnoreSourceX = false;
    bool IgnoreSourceY = false;

    // Where the light is, in canvas units.
    Platform::Vec2 LightPosition() const;

protected:
    void SetUp() override;
    void Advance() override;

private:
    Platform::Vec3 origin;
};

}  // namespace Effects
