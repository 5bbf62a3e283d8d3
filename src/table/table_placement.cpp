/*
 * Moves and sizes the table's parts whenever the screen's shape differs from the one they were
 * last placed for. PlaceFor fetches the layout for the mode and shape, runs four passes over the
 * built-in parts, and then places the elements registered through Keep. The passes rest on Hug,
 * Resize and ShapeFan, which skip null elements, so a mode may leave parts out. Sizing comes
 * before Hug throughout, because Hug fixes the size it finds.
 */
#include "table/table_placement.h"

#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"
#include "table/card_artwork.h"
#include "table/card_fan_controller.h"
#include "table/meld_table_view.h"
#include "table/table_parts.h"

namespace Table {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr Vec2 kAreaGlowPad{60, 60};
constexpr Vec2 kPileGlowPad{60, 80};
constexpr Vec3 kDeckImageOffset{-4, -5, 0};  // the stock's depth, below and left of its cards
// The power badges on the corner of a set-aside joker's place.
constexpr Vec3 kPlayerBadgeOffset{96, 40, 0};
constexpr Vec3 kOpponentBadgeOffset{96, -40, 0};
// The joker choice: the joker at the left end of its surface, the remainder at the right end,
// the possibilities between them.
constexpr float kJokerFanInset = 130;
constexpr float kRemainderInset = 150;
// The ends take 540 units off the surface's width, 270 on each side. That leaves 140 units from
// the joker's centre to the possibilities and 120 from them to the remainder's centre.
constexpr float kChoiceEnds = 540;
constexpr float kChoiceHeight = 240;

// Keeps the element where `place` puts it on the shape's reference window, tied to the place's
// anchor, so it keeps its distance from that edge or corner in a window of any size.
void Hug(Element* element, EdgePlace place, Vec2 reference) {
    if (element == nullptr) {
        return;
    }
    // The size is read before the anchors move and written back last, so the element keeps it.
    // With both anchors on one point, the size delta is the whole size.
    const Vec2 size = element->Size();
    element->SetAnchors(place.anchor, place.anchor);
    element->SetPivot(Platform::Anchor::Center);
    // Places count from the window's centre, anchored positions from the anchor. On a 1920-wide
    // reference, x = 800 with anchor 1 becomes 800 - 0.5 * 1920 = -160, which is 160 units left of
    // the right edge; anchor 0.5 changes nothing.
    element->SetAnchoredPosition({place.at.x - (place.anchor.x - 0.5f) * reference.x,
                                  place.at.y - (place.anchor.y - 0.5f) * reference.y});
    element->SetSizeDelta(size);
}

void Resize(Element* element, Vec2 size) {
    if (element != nullptr) {
        element->SetSize(size);
    }
}

// A fan's frame and its cards' spacing and scale.
void ShapeFan(Element* element, Vec2 frame, float spacing, float scale) {
    if (element == nullptr) {
        return;
    }
    element->SetSize(frame);
    if (auto* fan = element->GetComponent<CardFanController>()) {
        fan->spacing = spacing;
        fan->cardScale = scale;
    }
}

}  // namespace

// Stores which field of the layout to read, not its value, so each new layout supplies its own
// place. Before the first placement the element is only registered, and PlaceFor places it later.
void TablePlacement::Keep(Element& element, EdgePlace TableLayout::*place) {
    kept.emplace_back(&element, place);
    if (placed) {
        Hug(&element, LayoutFor(mode, *placed).*place, ReferenceSizeOf(*placed));
    }
}

// Parts or a mode set after this runs take effect only when the shape next changes; Keep alone
// places a late element at once.
void TablePlacement::Awake() {
    PlaceFor(ShapeOf(GetEngine().ScreenSize()));
}

void TablePlacement::Update() {
    // The canvas takes the reference of the screen's shape (Canvas::ReferenceFor), so the
    // screen's shape is the table's.
    const TableShape shape = ShapeOf(GetEngine().ScreenSize());
    // An empty `placed` equals no shape, so this also covers a table not yet placed. A resize
    // within one shape places nothing anew: the anchors from Hug carry the parts along.
    if (shape != placed) {
        PlaceFor(shape);
    }
}

void TablePlacement::PlaceFor(TableShape shape) {
    placed = shape;
    const TableLayout layout = LayoutFor(mode, shape);
    PlaceSeats(layout);
    PlaceMiddle(layout);
    PlaceMelding(layout);
    PlaceDealerJoker(layout);
    const Vec2 reference = ReferenceSizeOf(shape);
    for (const auto& [element, place] : kept) {
        Hug(element.Get(), layout.*place, reference);
    }
}

void TablePlacement::PlaceSeats(const TableLayout& layout) const {
    const Vec2 reference = ReferenceSizeOf(layout.shape);
    for (size_t index = 0; index < seats.size() && index < layout.seats.size(); ++index) {
        const SeatPlace& seat = layout.seats[index];
        const SeatParts& parts = seats[index];
        // The frame must be set before Hug, which would otherwise pin the hand at its old size.
        ShapeFan(parts.hand.Get(), seat.handFrame, seat.handSpacing, seat.handScale);
        Hug(parts.hand.Get(), {seat.hand, seat.handAnchor}, reference);
        for (Element* panel : {parts.turn.Get(), parts.panel.Get()}) {
            Hug(panel, {seat.panel, seat.panelAnchor}, reference);
        }
        Hug(parts.deal.Get(), {seat.deal, seat.panelAnchor}, reference);
        Hug(parts.jokerPlace.Get(), {seat.dealerJoker, seat.panelAnchor}, reference);
    }
    if (!layout.seats.empty()) {
        const SeatPlace& user = layout.seats.front();
        // Only the height is padded: the glow is as wide as the hand's frame and 60 units taller.
        Resize(handHighlight.Get(), {user.handFrame.x, user.handFrame.y + kAreaGlowPad.y});
        Hug(handHighlight.Get(), {user.hand, user.handAnchor}, reference);
    }
}

void TablePlacement::PlaceMiddle(const TableLayout& layout) const {
    const Vec2 reference = ReferenceSizeOf(layout.shape);
    for (size_t index = 0; index < meldTables.size() && index < layout.meldTables.size(); ++index) {
        Element* table = meldTables[index].Get();
        // The loop is bounded by layout.meldTables, so meldTableSizes needs an entry for each of
        // its tables.
        Resize(table, layout.meldTableSizes[index]);
        if (table != nullptr) {
            if (auto* view = table->GetComponent<MeldTableView>()) {
                Resize(view->debugImage.Get(), layout.meldTableSizes[index]);
            }
        }
        Hug(table, {layout.meldTables[index]}, reference);
    }
    Hug(stock.Get(), {layout.stock}, reference);
    Hug(deckImage.Get(), {layout.stock + kDeckImageOffset}, reference);
    Hug(deckHighlight.Get(), {layout.stock}, reference);
    const Vec2 pileCard = kCardSize * kPileCardScale;
    for (Element* pile : {discardPile.Get(), meldDiscardPile.Get()}) {
        Resize(pile, layout.discardPileFrame);
        Hug(pile, {layout.discardPile}, reference);
    }
    // The width follows the pile's frame, but the height follows one scaled card, so a change to
    // the frame's height leaves the glow as it is.
    Resize(discardHighlight.Get(),
           {layout.discardPileFrame.x + kPileGlowPad.x, pileCard.y + kPileGlowPad.y});
    Hug(discardHighlight.Get(), {layout.discardPile}, reference);
    Hug(inspectButton.Get(), {layout.inspectButton}, reference);
}

void TablePlacement::PlaceMelding(const TableLayout& layout) const {
    const Vec2 reference = ReferenceSizeOf(layout.shape);
    Resize(meldArea.Get(), layout.meldAreaSize);
    Resize(meldAreaHighlight.Get(), layout.meldAreaSize + kAreaGlowPad);
    Resize(meldFan.Get(), layout.meldAreaSize);
    for (Element* part : {meldArea.Get(), meldAreaHighlight.Get(), meldFan.Get()}) {
        Hug(part, {layout.meldArea, layout.meldingAnchor}, reference);
    }
    for (Element* part : {meldDiscard.Get(), meldDiscardHighlight.Get()}) {
        Hug(part, {layout.meldDiscard, layout.meldingAnchor}, reference);
    }
    Hug(discardButton.Get(), layout.discardButton, reference);
    // The count comes from the part array, so the layout must supply a place for all three
    // controls.
    for (size_t index = 0; index < meldingControls.size(); ++index) {
        Hug(meldingControls[index].Get(), layout.meldingControls[index], reference);
    }

    // For a surface 1400 wide, half is 700: the joker stands at -570, the possibilities span 860
    // units from -430 to 430, and the remainder stands at 550. The surface must be wider than
    // kChoiceEnds, or the possibilities have no width left.
    const float half = layout.jokerChoiceSize.x / 2;
    const Vec3 jokerAt{-(half - kJokerFanInset), 0, 0};
    Resize(jokerSurface.Get(), layout.jokerChoiceSize);
    Hug(jokerSurface.Get(), {layout.jokerChoice}, reference);
    Hug(jokerHighlight.Get(), {jokerAt}, reference);
    Hug(jokerFan.Get(), {layout.jokerChoice + jokerAt}, reference);
    Resize(possibilitiesFan.Get(), {layout.jokerChoiceSize.x - kChoiceEnds, kChoiceHeight});
    Hug(possibilitiesFan.Get(), {layout.jokerChoice}, reference);
    Hug(remainderFan.Get(), {layout.jokerChoice + Vec3{half - kRemainderInset, 0, 0}}, reference);
    Hug(splitLabel.Get(), {layout.splitLabel}, reference);
}

void TablePlacement::PlaceDealerJoker(const TableLayout& layout) const {
    // Both seats are read by index below, so a layout with fewer than two must stop here.
    if (layout.seats.size() < 2) {
        return;
    }
    const Vec2 reference = ReferenceSizeOf(layout.shape);
    const SeatPlace& user = layout.seats[0];
    const SeatPlace& opponent = layout.seats[1];
    // The table view moves these to the dealer's place once a hand is dealt.
    for (Element* part : {jokerBase.Get(), dealerHighlight.Get(), dealerFan.Get()}) {
        Hug(part, {user.dealerJoker}, reference);
    }
    // The badges are tied to their seat's panel anchor, so they keep their distance from the same
    // edge as the panel. The user's sits 40 units above its joker place, the opponent's 40 below.
    Hug(playerBadge.Get(), {user.dealerJoker + kPlayerBadgeOffset, user.panelAnchor}, reference);
    Hug(opponentBadge.Get(), {opponent.dealerJoker + kOpponentBadgeOffset, opponent.panelAnchor},
        reference);
}

}  // namespace Table
