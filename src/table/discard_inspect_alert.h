#pragma once
// DiscardInspectAlert: the dialog that lays the whole discard pile out in one row, the oldest card
// on the left and the top card on the right, until the player continues.
//
// It shows copies of the pile's cards (same identities, face up), so looking at the pile never
// touches the board. A few cards lie centred at their preferred spacing; a long pile closes up to
// the card box's width, every card still showing its corner index.
//
// Guarantees: AlertDone is raised once, at the end of the exit animation, however the alert was
// closed (Continue, or the back key); the opener then destroys it.

#include "cards/card_collection.h"
#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "table/card_fan_controller.h"

namespace Table {

class DiscardInspectAlert : public Effects::Dialog {
public:
    static constexpr int kContinued = 1;
    static constexpr Platform::Vec2 kPanelSize{1600, 580};
    static constexpr Platform::Vec2 kCardBoxSize{1480, 250};
    static constexpr float kCardScale = 0.85f;
    static constexpr float kCardSpacing = 96;

    // Set by Open: the fan, and the card box that holds the card views (the fan's parent).
    Platform::Ref<CardFanController> cardFan;
    Platform::Ref<Platform::Element> cardBoxTransform;

    Platform::Event<> AlertDone;

    // The alert over the whole window, opened by `opener`, showing `pile`.
    static DiscardInspectAlert& Open(Platform::Element& opener,
                                     const CardLibrary::CardCollection& pile);

    // Lays out a view of each card of `pile`, face up, at once.
    void LoadCards(const CardLibrary::CardCollection& pile);
    // Its button: plays the exit.
    void ContinueSelected();

protected:
    void DismissAnimationDone() override;
};

}  // namespace Table
