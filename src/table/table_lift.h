#pragma once
// TableLift: the cards a gesture can take are plain to see. While the table takes the user's
// input, the card under a hovering mouse, or under a finger that presses it, rises a little
// (CardController::SetLifted) when the turn lets a gesture take it (GameView::OffersCard); no
// other card ever lifts.
//
// Guarantees:
// - At most one card is lifted. It sinks when the pointer leaves it, when a drag takes it up, when
//   a dialog opens, and as soon as the turn no longer offers it (a move sent, a presentation, the
//   card gone to another place), so a card never stays raised where it should not.
// - A lift raises the card's picture only, never its rectangle: the card under a pointer stays
//   under it, so the lift cannot flicker on and off at the card's edge.
// - It works out the card only in frames that run for other reasons (input, animation): a still
//   table stays still and costs nothing.

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace Table {

class CardController;
class GameView;

class TableLift : public Platform::Behaviour {
public:
    // Set by the table's builder.
    Platform::Ref<GameView> view;

    // The card raised now; none.
    CardController* LiftedCard() const { return lifted.Get(); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // The card that should be raised now; none.
    CardController* Wanted() const;

    Platform::Ref<CardController> lifted;
};

}  // namespace Table
