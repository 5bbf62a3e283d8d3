/*
 * Checks the soft shadow that a panel casts away from a light: where it lies, how strong it is,
 * and how long it lives. A Shadow on the panel creates a separate picture run by a
 * ShadowController, which the tests reach through Controller() once the panel is active and the
 * effects are set up. The offset is an eighth of the way from light to caster, limited on each
 * axis by a maximum length. Settings come from the shadow itself or, when asked for, from a shared
 * manager, and changes show only after steps have run.
 */
#include "effects/shadow.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "effects/shadow_light.h"
#include "effects/shadow_manager.h"
#include "platform/scene/canvas_group.h"

namespace {

using Effects::Shadow;
using Effects::ShadowController;
using Effects::ShadowLight;
using Effects::ShadowManager;

using Platform::Vec3;

// Puts the light at (0, 500) and the panel at (200, 100), the positions behind the worked figures
// in the tests. The panel stays inactive, so each test can still change settings before activating
// it.
class ShadowTest : public EffectTest {
protected:
    ShadowTest() {
        lightElement.SetLocalPosition({0, 500, 0});
        panel.SetActive(false);  // configured before it wakes, as a layout is
        panel.SetSize({100, 80});
        panel.SetLocalPosition({200, 100, 0});
        panel.AddComponent<Platform::Image>("UI/Panel")
            .SetBorder(Platform::NineSliceBorder{64, 64, 64, 64});
        shadow = &panel.AddComponent<Shadow>();
        shadow->settings.Light = &light;
        shadow->settings.MaxLength = 24;
        shadow->settings.Opacity = 0.45f;
    }

    Platform::Element& lightElement = screen.CreateChild("Light");
    ShadowLight& light = lightElement.AddComponent<ShadowLight>();
    Platform::Element& panel = screen.CreateChild("Panel");
    Shadow* shadow = nullptr;
};

// The limit applies to x and y separately instead of shortening the vector: (25, -50) becomes (24,
// -24), not a shorter offset in the same direction. Added to the panel's (200, 100), it gives
// (224, 76).
TEST_F(ShadowTest, FallsAwayFromTheLightUnderItsCasterWithinTheMaximumLength) {
    panel.SetActive(true);
    SetUpEffects();
    ShadowController* controller = shadow->Controller();
    ASSERT_NE(controller, nullptr);
    Platform::Element& picture = controller->GetElement();
    // Drawn first: the shadow box comes just before the panel.
    EXPECT_EQ(picture.Parent()->Name(), "ShadowBox");
    EXPECT_LT(picture.Parent()->SiblingIndex(), panel.SiblingIndex());
    const auto* image = picture.GetComponent<Platform::Image>();
    EXPECT_EQ(image->Sprite(), "UI/Panel");
    EXPECT_EQ(image->Border(), (Platform::NineSliceBorder{64, 64, 64, 64}));
    // The picture must not catch taps meant for what lies around it.
    EXPECT_FALSE(image->RaycastTarget());

    // (200, 100) - (0, 500) = (200, -400); an eighth is (25, -50), held within 24.
    EXPECT_EQ(controller->Offset(), (Platform::Vec2{24, -24}));
    EXPECT_EQ(picture.WorldPosition(), (Vec3{224, 76, 0}));
    EXPECT_NEAR(image->GetColor().a, 0.45f, 1e-5f);

    // Near the light the offset is an eighth of the distance. (A new shadow takes its first
    // step of its own one step after the effect's.)
    panel.SetLocalPosition({40, 420, 0});
    Steps(2);
    EXPECT_EQ(controller->Offset(), (Platform::Vec2{5, -10}));
    EXPECT_EQ(picture.WorldPosition(), (Vec3{45, 410, 0}));
}

TEST_F(ShadowTest, FadesWithDistanceAndWithItsCasterAndGoesWhenTheCasterHides) {
    // Opacity lost per unit of distance: 200 across and 400 down cost 0.2 and 0.4, which are
    // averaged to 0.3.
    shadow->settings.ShadowFade = 0.001f;
    auto& group = panel.AddComponent<Platform::CanvasGroup>();
    panel.SetActive(true);
    SetUpEffects();
    ShadowController* controller = shadow->Controller();
    // 0.45 - (0.5 x 0.2 + 0.5 x 0.4)
    EXPECT_NEAR(controller->ShownOpacity(), 0.15f, 1e-5f);
    // The caster's alpha caps the shadow instead of multiplying it: the lower of 0.15 and 0.1 is
    // shown, not 0.015.
    group.SetAlpha(0.1f);
    Steps(2);
    EXPECT_NEAR(controller->ShownOpacity(), 0.1f, 1e-5f);

    // Between steps the shadow keeps up with a moving caster.
    host.SetFrameTime(0.01);
    panel.SetLocalPosition({300, 100, 0});
    host.Step();  // a frame without a fixed step
    EXPECT_EQ(controller->GetElement().WorldPosition(), (Vec3{324, 76, 0}));

    // A Ref turns false once its object is destroyed, so it can be tested where the raw pointer
    // would dangle.
    const Platform::Ref<ShadowController> alive(controller);
    panel.SetActive(false);
    host.Step(3);
    EXPECT_FALSE(alive);
    panel.SetActive(true);
    SetUpEffects();
    EXPECT_NE(shadow->Controller(), nullptr);  // a new shadow
}

TEST_F(ShadowTest, ADestroyedCasterTakesItsShadowAndItsOwnBoxAlong) {
    panel.SetActive(true);
    SetUpEffects();
    // Both references are taken before the panel is destroyed. With no manager in use the box
    // belongs to this shadow, so it must go too.
    const Platform::Ref<ShadowController> picture(shadow->Controller());
    const Platform::Ref<Platform::Element> box(picture->GetElement().Parent());
    ASSERT_TRUE(box);
    Platform::Destroy(&panel);
    host.Step();
    EXPECT_FALSE(picture);
    EXPECT_FALSE(box);
}

TEST_F(ShadowTest, TheManagerSharesItsLightAndBoxAndTheLightFollowsItsSource) {
    Platform::Element& box = screen.CreateChild("Shadows");
    box.SetAsFirstSibling();
    Platform::Element& managerElement = screen.CreateChild("ShadowManager");
    auto& manager = managerElement.AddComponent<ShadowManager>();
    EXPECT_EQ(ShadowManager::shared, &manager);
    manager.settings.Light = &light;
    manager.settings.ShadowBox = &box;
    // Larger than the 24 set on the shadow itself. The offset of (35, -50) expected below is
    // possible only if the manager's limit is used.
    manager.settings.MaxLength = 100;
    Platform::Element& rider = screen.CreateChild("Rider");
    rider.SetLocalPosition({-80, 60, 0});
    light.PositionSource = &rider;
    // The light takes only x from the rider and keeps its own height: (-80, 60) moves it to (-80,
    // 500).
    light.IgnoreSourceY = true;
    shadow->UseShadowManager = true;
    shadow->ShadowSprite = "UI/Glow-Round";
    panel.SetActive(true);
    SetUpEffects();
    EXPECT_EQ(lightElement.LocalPosition(), (Vec3{-80, 500, 0}));
    ShadowController* controller = shadow->Controller();
    EXPECT_EQ(controller->GetElement().Parent(), &box);
    EXPECT_EQ(controller->GetElement().GetComponent<Platform::Image>()->Sprite(), "UI/Glow-Round");
    // (200 + 80, 100 - 500) / 8, within 100.
    EXPECT_EQ(controller->Offset(), (Platform::Vec2{35, -50}));
    rider.SetLocalPosition({200, -300, 0});
    Steps(1);
    EXPECT_EQ(lightElement.LocalPosition(), (Vec3{200, 500, 0}));
    // A further step lets the shadow use the light's new place: straight above the panel, so (0,
    // -400) / 8 = (0, -50).
    Steps(1);
    EXPECT_EQ(controller->Offset(), (Platform::Vec2{0, -50}));
    // A destroyed source reads as none: the light goes back to where it was laid out.
    Platform::Destroy(&rider);
    Steps(2);
    EXPECT_EQ(lightElement.LocalPosition(), (Vec3{0, 500, 0}));
}

}  // namespace
