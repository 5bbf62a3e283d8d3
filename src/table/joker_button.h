#pragma once
// JokerButton: the joker powerup button's face: the joker balance, and a plus sign when the
// balance is empty (a tap then leads to the joker shop). The tap itself is handled by the game
// screen's controller.
//
// Guarantees: the face shows the balance when the button first starts and each time it is enabled
// again, and follows "cmPowerupBalanceUpdated" while it is enabled: it observes the notification
// from its start and again at every later enabling, and stops observing when disabled, so a
// button hidden and shown again still follows the balance.

#include "platform/core/notification_manager.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"

namespace Table {

class JokerButton : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Text> countLabel;
    Platform::Ref<Platform::Element> plusImage;

    // countLabel = the joker balance; plusImage shown only when it is 0.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Observe();
    void OnBalanceUpdated(const Platform::Notification& notification);
};

}  // namespace Table
