#pragma once
// CardFanController: an ordered row of card views laid out along one line (a hand, the stock, the
// discard pile, a meld being built, a choice of cards), and the hit and overlap questions that the
// table's touch handling asks about it.
//
// The fan refers to card views; it does not own them. Removing a view from the fan leaves it on
// the table; only Clear destroys views. A view destroyed elsewhere simply drops out of the list.
// List order is layout order and drawing order (a later card is drawn over an earlier one).
//
// Space: the fan's position and rectangle (its frame, centred on the position; the fan's own scale
// is not applied) are in the space of the fan's parent, and so are the local positions of its
// card views: the views live under an element whose space is that one (the table view, a meld
// view's card surface, a dialog's card box), never under the fan's own element.
//
// Layout is FanLayout (fan_layout.h) over the fan's settings, frame, first card and card count,
// recomputed from scratch on every call.
//
// When it first starts, unless `debugModeEnabled` is set, the fan hides its own element if that
// element carries an image (a placeholder for laying out the screen). A hidden fan keeps working.

#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "cards/rectangle.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "table/fan_layout.h"

namespace Table {

class CardController;

class CardFanController : public Platform::Behaviour {
public:
    static constexpr float kDefaultSpacing = 40;      // as designed
    static constexpr float kDefaultCardSpeed = 0.5f;  // as designed

    CardAlignment alignment = CardAlignment::Center;
    float spacing = kDefaultSpacing;
    int32_t maxCardCount = -1;
    float cardScale = 1;
    bool compactToFit = false;
    bool debugModeEnabled = false;
    // Seconds of an animated move of a card to its place.
    float cardSpeed = kDefaultCardSpeed;

    // The live views of the fan, in list order.
    std::vector<CardController*> Cards() const;
    int32_t Count() const { return static_cast<int32_t>(Cards().size()); }

    // Appends a view that is not yet in the fan and gives it the fan's scale.
    void Add(CardController* view);
    void Remove(const CardController* view);
    void RemoveAllCards();
    // Destroys every view of the fan, then empties the list.
    void Clear();
    bool Contains(const CardController* view) const;
    CardController* LastCard() const;
    // The first view showing a card with the unique id of `card`.
    CardController* ControllerForCard(const CardLibrary::PlayingCardPtr& card) const;
    // The topmost view containing the point.
    CardController* ControllerForLocation(float x, float y) const;

    // The fan's settings and geometry for `FanLayout`.
    FanLayout Layout() const;
    Platform::Vec3 positionForCardAtIndex(int32_t index) const;
    void RearrangeCards(bool animated);
    // Orders the views like their cards in `collection` (cards not in it first) and lays them out.
    void SortFromCollection(const CardLibrary::CardCollection& collection, bool animated);
    // Puts the view where it now lies along the fan (adding it if needed), lays the fan out with
    // animation and gives the view's index.
    int32_t InsertCardAtLocation(CardController* view);

    CardLibrary::Rectangle ComputeFrame() const;
    // The bounding box of the cards' frames; the empty rectangle for an empty fan.
    CardLibrary::Rectangle ComputeCardArea() const;
    bool ContainsPoint(float x, float y) const;
    // The view's frame overlaps the fan's frame or the frame of another card of the fan.
    bool OverlapsCard(const CardController* view) const;
    // At least `threshold` of the view's frame lies inside the fan's frame merged with the frames
    // of its other cards.
    bool OverlapsCard(const CardController* view, double threshold) const;
    void SetCardsActive(bool active);

    // "[CardFanController: Cards=AS,10H]"
    std::string ToString() const;

protected:
    void Start() override;

private:
    void Purge();

    std::vector<Platform::Ref<CardController>> cards;
};

}  // namespace Table
