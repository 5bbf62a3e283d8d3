#pragma once
// LevelUpAlert: the player has reached a new level: the level, the coins it granted, a burst of
// stars and the "LevelUp" sound, until the player continues.
//
// Guarantees: the level and the coins are the profile's at the moment the alert starts (the level
// table's coins of that level); AlertDone is raised once, at the end of the exit animation,
// however the alert was closed (its button, or the back key); the opener then destroys it.

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"

namespace Game {

class LevelUpAlert : public Effects::Dialog {
public:
    static constexpr int kContinued = 1;

    // Layout (Open sets them; a layout of its own may leave them out).
    Platform::Ref<Platform::Text> levelLabel;
    Platform::Ref<Platform::Text> currencyLabel;

    Platform::Event<> AlertDone;

    static LevelUpAlert& Open(Platform::Element& opener);

    void ContinueSelected();

protected:
    void Start() override;
    void DismissAnimationDone() override;
};

}  // namespace Game
