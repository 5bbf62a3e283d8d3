/*
 * Makes a shadow picture for an element and keeps it in step with that element and the light.
 * Shadow's SetUp picks the settings, finds or makes the box, and hands everything to a
 * ShadowController on the new picture. From then on the controller works alone: UpdateShadow
 * recomputes offset and opacity on fixed steps, while Follow reapplies the last offset to the
 * caster's current place. When the caster goes away the controller destroys its own picture, and a
 * later set-up can build another.
 */
#include "effects/shadow.h"

#include <algorithm>
#include <cmath>

#include "effects/shadow_light.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"

namespace Effects {

namespace {

// A box scaled to zero on an axis leaves the value undivided, which avoids a division by zero.
float Ratio(float value, float by) {
    return by != 0 ? value / by : value;
}

}  // namespace

Platform::Vec2 ShadowController::LightPosition() const {
    if (const ShadowLight* source = light.Get()) {
        return source->LightPosition();
    }
    return {0, Platform::Engine::kReferenceHeight};
}

void ShadowController::UpdateShadow() {
    const Platform::Element* caster = parentElement.Get();
    // Checked before the caster is used; nothing may follow the destruction, hence the return.
    if (caster == nullptr || !caster->ActiveInHierarchy() || caster->IsPendingDestroy()) {
        Platform::Destroy(&GetElement());
        return;
    }
    const Platform::Element* source = positionSource ? positionSource.Get() : caster;
    const Platform::Vec2 d = source->WorldPosition().XY() - LightPosition();
    // With the light 80 to the left and 160 above, d is (80, -160) and the offset (10, -20). At
    // (200, -400) both parts stop at the default limit, giving (24, -24).
    offset = {std::clamp(d.x * kOffsetFactor, -maxlength, maxlength),
              std::clamp(d.y * kOffsetFactor, -maxlength, maxlength)};
    float shown = opacity;
    if (shadowfade > 0) {
        // With opacity 0.45, a fade of 0.001 and d = (200, -400), 0.1 and 0.2 come off and 0.15 is
        // left.
        shown -= 0.5f * std::fabs(shadowfade * d.x) + 0.5f * std::fabs(shadowfade * d.y);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    shownOpacity =
        std::clamp(shown, 0.0f, std::max(0.0f, Platform::CanvasGroup::AccumulatedAlpha(*caster)));
    if (auto* image = GetComponent<Platform::Image>()) {
        image->SetColor(colour.WithAlpha(colour.a * shownOpacity));
    }
    Follow();
}

void ShadowController::Follow() {
    const Platform::Element* caster = parentElement.Get();
    if (caster == nullptr) {
        return;
    }
    Platform::Element& shadow = GetElement();
    const Platform::Element* source = positionSource ? positionSource.Get() : caster;
    const Platform::Element* scaler = scaleSource ? scaleSource.Get() : caster;
    const Platform::Element* rotator = rotationSource ? rotationSource.Get() : caster;

    const Platform::Vec3 worldScale = scaler->WorldTransform().LossyScale();
    // The picture's local scale is multiplied by its box's, so that is divided out: a caster at
    // 0.5 in a box at 2 needs a local scale of 0.25.
    const Platform::Vec3 boxScale = shadow.Parent() != nullptr
                                        ? shadow.Parent()->WorldTransform().LossyScale()
                                        : Platform::Vec3{1, 1, 1};
    shadow.SetLocalScale({Ratio(worldScale.x, boxScale.x), Ratio(worldScale.y, boxScale.y),
                          Ratio(worldScale.z, boxScale.z)});
    shadow.SetLocalRotation(rotator->LocalRotation());
    const Platform::Vec3 at = source->WorldPosition();
    // The offset shrinks and grows with the caster: at half scale the shadow falls half as far.
    shadow.SetWorldPosition({at.x + offset.x * worldScale.x, at.y + offset.y * worldScale.y, at.z});
}

// A box from the settings wins; otherwise one is made on first use and kept for later pictures.
Platform::Element& Shadow::BoxFor(const ShadowSettings& used) {
    if (used.ShadowBox) {
        return *used.ShadowBox;
    }
    if (!ownBox) {
        Platform::Element& caster = GetElement();
        Platform::Element* parent = caster.Parent();
        Platform::Element& box = parent != nullptr ? parent->CreateChild("ShadowBox")
                                                   : GetEngine().CreateRoot("ShadowBox");
        box.SetSiblingIndex(caster.SiblingIndex());
        ownBox = &box;
    }
    return *ownBox;
}

// A picture in a box from the settings is left to its controller, which destroys it once it finds
// the caster gone.
void Shadow::OnDestroy() {
    // The box this shadow made for itself goes with it, and the picture inside with the box.
    Platform::Destroy(ownBox.Get());
}

void Shadow::SetUp() {
    if (controller) {
        return;  // the shadow made before is still there
    }
    // The values are copied into the controller below, so changing these settings later does not
    // alter a shadow already made.
    const ShadowSettings& used = UseShadowManager && ShadowManager::shared != nullptr
                                     ? ShadowManager::shared->settings
                                     : settings;
    Platform::Element& caster = GetElement();
    const auto* casterImage = caster.GetComponent<Platform::Image>();
    Platform::Element& picture = BoxFor(used).CreateChild("Shadow-" + caster.Name());
    picture.SetSize(caster.Size());
    // Clear at first; UpdateShadow gives the picture its real colour.
    auto& image = picture.AddComponent<Platform::Image>(
        !ShadowSprite.empty() || casterImage == nullptr ? ShadowSprite : casterImage->Sprite(),
        Platform::Color::Clear());
    image.SetRaycastTarget(false);
    // The caster's border fits only the caster's own sprite.
    if (casterImage != nullptr && ShadowSprite.empty()) {
        image.SetBorder(casterImage->Border());
    }
    auto& shadow = picture.AddComponent<ShadowController>();
    shadow.parentElement = &caster;
    shadow.positionSource = PositionSource;
    shadow.scaleSource = ScaleSource;
    shadow.rotationSource = RotationSource;
    shadow.light = used.Light;
    shadow.maxlength = used.MaxLength;
    shadow.opacity = used.Opacity;
    shadow.shadowfade = used.ShadowFade;
    shadow.colour = used.ShadowColor;
    // The fields must be filled in first: without parentElement this call would destroy the
    // picture. Running it now places and colours the shadow before its first fixed step.
    shadow.UpdateShadow();
    controller = &shadow;
}

}  // namespace Effects
