#pragma once
// ShadowManager: the shadow settings shared by every Shadow that asks for them (UseShadowManager):
// the light, the box the shadow pictures go in, and the look of the shadows. The manager created
// last is `shared` until it is destroyed.

#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class ShadowLight;

inline constexpr Platform::Color kShadowBlack{0, 0, 0, 1};

// How a shadow looks and how it falls.
struct ShadowSettings {
    static constexpr float kDefaultOpacity = 0.45f;  // as designed: a soft dark shade
    static constexpr float kDefaultMaxLength = 24;   // as designed

    Platform::Ref<ShadowLight> Light;
    // The parent of the shadow pictures; laid out under the casters so shadows are drawn first.
    Platform::Ref<Platform::Element> ShadowBox;
    Platform::Color ShadowColor = kShadowBlack;
    float Opacity = kDefaultOpacity;
    // The largest offset of a shadow from its caster on each axis, canvas units.
    float MaxLength = kDefaultMaxLength;
    // Shadows fade with their distance from the light by this much per unit; 0: no fading.
    float ShadowFade = 0;
};

class ShadowManager : public Platform::Behaviour {
public:
    ShadowManager();
    ~ShadowManager() override;

    static ShadowManager* shared;

    ShadowSettings settings;
};

}  // namespace Effects
