#pragma once
// MeldView: one meld laid on a meld table: its cards in a sorted fan, a badge with the points the
// meld is worth to the user's seat and a badge when the meld counts double.
//
// The view shows a copy of the table's meld (DisplayCopy), so sorting it for display never touches
// the board; the board's meld of the same UniqueId is what the copy stands for. The card views it
// receives become children of `cardSurface` and are destroyed with the meld view.
//
// Look: the cards lie in a centred fan under a row for the badges, both fitted into the view's
// rectangle by FitMeldCards (meld_table_layout.h) from `cardStyle`: when the view shrinks or
// takes more cards, the card surface scales down (and back up to the preferred size, never past
// it), so the cards shrink evenly and keep their corner indices in view. The badges are not
// scaled and stay legible: in a row centred over the cards (the double badge left of the points)
// or, where that lets the cards be larger, in a column right of them (the points on top).
//
// Guarantees:
// - Once cards have arrived (AddCards), the score badge shows exactly when the meld is worth more
//   than 0 to seat 0 (ComputeMeldValueForPlayer of PlayerId::One), with that number, and the
//   double badge exactly when the meld's Multiplier is above 1. A view without a meld, with an
//   empty one or with no cards yet shows neither.
// - Cards taken in stop where they are and glide to their places (animated), or are placed at
//   once; either way they end in the meld's display order (SortMeld).
// - Nothing of the view reaches outside its rectangle, so views laid side by side never overlap.

#include <cstdint>
#include <vector>

#include "cards/rectangle.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/meld_table_layout.h"

namespace Table {

// A copy of `meld` for display: new card objects with the same identities (face up), of the same
// class (a Persian meld stays Persian) and laid by the same seat.
RummyLibrary::RummyMeldPtr DisplayCopy(const RummyLibrary::RummyMeld& meld);

class MeldView : public Platform::Behaviour {
public:
    // Seconds a meld takes to move and resize to a new place; as designed.
    static constexpr double kLayoutTime = 0.3;

    // Set by the meld view template. `cardFan` lies on `cardSurface`, which holds the card views.
    Platform::Ref<CardFanController> cardFan;
    Platform::Ref<Platform::Element> cardSurface;
    Platform::Ref<Platform::Text> scoreLabel;
    Platform::Ref<Platform::Element> scoreImage;
    Platform::Ref<Platform::Element> doubleImage;
    // The cards' preferred look, in the view's units (the card size at the fan's cardScale).
    MeldCardStyle cardStyle;

    const RummyLibrary::RummyMeldPtr& Meld() const { return meld; }
    // Shows `value` (a display copy); the badges follow when cards arrive (AddCards).
    void SetMeld(RummyLibrary::RummyMeldPtr value);
    // The meld's unique id; -1 without a meld.
    int32_t UniqueId() const { return meld != nullptr ? meld->UniqueId() : -1; }

    // The view's rectangle in the table's space (its scale not applied).
    CardLibrary::Rectangle ComputeFrame() const;
    // Edges included.
    bool ContainsPoint(float x, float y) const;
    // Fits the cards to the view's present size and lays them out.
    void RearrangeCards(bool animated);
    // Takes the card views into the meld and spreads them in the meld's order.
    void AddCards(const std::vector<CardController*>& views, bool animated);
    // The scale, relative to the table, of a card in this view once it holds `count` cards.
    float CardScaleFor(int32_t count) const;

protected:
    void Awake() override { UpdateBadges(); }

private:
    // Scales the card surface and places the fan and the badges for the fan's card count.
    void FitCards(bool animated);
    void UpdateBadges();
    // Puts the badges that are shown in their row or column.
    void PlaceBadges(bool animated);

    RummyLibrary::RummyMeldPtr meld;
    MeldCardFit fit;
};

}  // namespace Table
