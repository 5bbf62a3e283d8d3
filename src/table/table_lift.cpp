/*
 * Keeps at most one card raised under the pointer: LateUpdate asks Wanted which card that should
 * be and, when the answer changes, lowers the old card before raising the new one.
 */
#include "table/table_lift.h"

#include "platform/scene/element.h"
#include "platform/scene/engine.h"
#include "table/card_controller.h"
#include "table/game_view.h"

namespace Table {

CardController* TableLift::Wanted() const {
    const GameView* table = view.Get();
    if (table == nullptr || !table->TouchEnabled() || table->IsPresenting() ||
        table->DragCard() != nullptr) {
        return nullptr;
    }
    const Platform::EventSystem& events = GetEngine().Events();
    if (events.Modals().Top() != nullptr) {
        return nullptr;
    }
    // The first point over an offered card wins; a point over anything else is passed by.
    for (const Platform::Vec2 point : events.HoverPoints()) {
        const Platform::Element* hit = events.Raycast(point).element;
        CardController* card = hit != nullptr ? hit->GetComponent<CardController>() : nullptr;
        if (card != nullptr && table->OffersCard(*card)) {
            return card;
        }
    }
    return nullptr;
}

void TableLift::LateUpdate() {
    CardController* wanted = Wanted();
    // Without this test SetLifted would be called again on each frame for the same card.
    if (wanted == lifted.Get()) {
        return;
    }
    if (CardController* previous = lifted.Get()) {
        previous->SetLifted(false);
    }
    if (wanted != nullptr) {
        wanted->SetLifted(true);
    }
    lifted = wanted;
}

void TableLift::OnDisable() {
    if (CardController* previous = lifted.Get()) {
        previous->SetLifted(false, false);
    }
    lifted = nullptr;
}

}  // namespace Table
