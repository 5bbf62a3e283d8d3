#pragma once
// Shadow and ShadowController: a drop shadow that falls away from a light.
//
// Shadow, on the element that casts the shadow, makes at set-up a shadow picture (its own
// ShadowSprite, or else the caster's own image) inside the shadow box, with its own settings or
// those of the shared ShadowManager (UseShadowManager). Without a box it makes one, just before
// the caster among its siblings, so the shadow is drawn under the caster.
//
// ShadowController, on the shadow picture, every fixed step:
// - destroys its picture when the caster is gone or hidden (a Shadow enabled again makes a new
//   one);
// - offset = (caster position - light position) x 0.125, each component within +-MaxLength;
// - opacity = Opacity - (0.5 |ShadowFade dx| + 0.5 |ShadowFade dy|) when ShadowFade > 0, dx and
//   dy being the caster's position minus the light's, never below 0 nor above the caster's
//   accumulated group opacity (a fading dialog takes its shadow along);
// - position = the position source + offset x the shadow's scale; scale and rotation copied from
//   their sources (the caster unless set).
// Between steps the picture keeps following its caster every frame, so a card in flight does not
// leave its shadow behind. Without a light the light stands at the top centre of the canvas.
// Positions are canvas units.

#include <string>

#include "effects/fixed_step_effect.h"
#include "effects/shadow_manager.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

class ShadowLight;

class ShadowController : public Platform::Behaviour {
public:
    static constexpr float kOffsetFactor = 0.125f;  // as designed

    Platform::Ref<Platform::Element> parentElement;  // the caster
    Platform::Ref<Platform::Element> positionSource;
    Platform::Ref<Platform::Element> scaleSource;
    Platform::Ref<Platform::Element> rotationSource;
    Platform::Ref<ShadowLight> light;
    float maxlength = ShadowSettings::kDefaultMaxLength;
    float opacity = ShadowSettings::kDefaultOpacity;
    float shadowfade = 0;
    Platform::Color colour = kShadowBlack;

    // One step of the shadow (what FixedUpdate does).
    void UpdateShadow();
    Platform::Vec2 Offset() const { return offset; }
    float ShownOpacity() const { return shownOpacity; }

protected:
    void FixedUpdate() override { UpdateShadow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    Platform::Vec2 LightPosition() const;

    Platform::Vec2 offset;
    float shownOpacity = 0;
};

class Shadow : public FixedStepEffect {
public:
    bool UseShadowManager = false;
    ShadowSettings settings;
    std::string ShadowSprite;
    Platform::Ref<Platform::Element> PositionSource;
    Platform::Ref<Platform::Element> ScaleSource;
    Platform::Ref<Platform::Element> RotationSource;

    ShadowController* Controller() const { return controller.Get(); }
    // The shadow follows its caster; whatever moves the caster asks for the frames.
    bool NeedsFrames() const override { return false; }

protected:
    void SetUp() override;
    void Advance() override {}
    void OnDestroy() override;

private:
    Platform::Element& BoxFor(const ShadowSettings& used);

    Platform::Ref<ShadowController> controller;
    Platform::Ref<Platform::Element> ownBox;
};

}  // namespace Effects
