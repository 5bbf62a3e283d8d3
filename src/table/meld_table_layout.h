#pragma once
// MeldTableLayout: where the melds of a meld table go and how a meld's cards fit into its place,
// as pure functions of counts and sizes. Nothing here touches the scene, so every layout can be
// computed and checked on its own.
//
// Slots (positions in the table's own space, y up, centred on the table):
// - Up to four melds lie in one row across the middle. From five on there are two rows, at a
//   quarter of the table's height above and below the middle; the upper row holds 4 melds for 5
//   to 8, then 5, 6, 7 and 8 as the count passes 9, 11, 13 and 15; the lower row the rest.
// - A row of n melds is split into n equal slots across the table, each meld at its slot's centre
//   (a single meld at x = 0). Rows of more than eight melds are split the same way, so no two
//   melds ever share a place.
// - In its slot a meld is at most W / n - 10 wide (it only ever shrinks) and, with two rows,
//   exactly H / 2 - 10 high, so neighbouring melds keep a gap of at least 10 units.
//
// Fitting a meld's cards into the meld's rectangle (MeldCardFit): the meld's cards are a fan with
// room for the badges (points, double) either in a row above it or in a column right of it,
// whichever lets the cards be larger (above on a tie: the one-row tables, where height is
// plenty; beside in the flat slots of two rows). The cards keep their preferred size and spacing
// while they fit; otherwise they shrink, evenly, until cards and badges fit the rectangle and
// every card still shows at least `minVisibleShare` of its width (its corner index stays
// readable); the spacing then closes up to fill the width. Cards and badges are centred together
// and never reach outside the rectangle or over each other.

#include <cstdint>

#include "platform/scene/geometry.h"

namespace Table {

struct MeldSlot {
    Platform::Vec3 position;
    int32_t rowCount = 1;  // melds in this meld's row
    bool twoRows = false;
};

// The slot of meld `index` of `count` on a table of `tableSize`.
MeldSlot MeldSlotFor(int32_t index, int32_t count, Platform::Vec2 tableSize);

// The size a meld view of size `current` takes in `slot`.
Platform::Vec2 MeldSizeInSlot(Platform::Vec2 current, const MeldSlot& slot,
                              Platform::Vec2 tableSize);

// How a meld's cards are drawn: their preferred look, in the meld view's units.
struct MeldCardStyle {
    Platform::Vec2 cardSize;     // one card at its preferred scale
    float spacing = 0;           // between neighbouring cards' centres, at the preferred scale
    float badgeRowHeight = 0;    // the badges side by side above the cards
    Platform::Vec2 badgeColumn;  // the badges one above the other beside the cards; 0: never
    float minVisibleShare = 0;   // of a card's width that a covered card still shows
};

struct MeldCardFit {
    float scale = 1;            // of the preferred size, at most 1
    float spacing = 0;          // between neighbouring cards' centres, in the meld view's units
    float cardsWidth = 0;       // from the first card's left edge to the last card's right edge
    Platform::Vec2 cards;       // the centre of the cards
    bool badgesBeside = false;  // the badges stand in a column right of the cards
    // Above: the centre of the badge row; beside: the top centre of the badge column.
    Platform::Vec2 badges;
};

// How `count` cards of `style` fit into a meld view of `viewSize`.
MeldCardFit FitMeldCards(const MeldCardStyle& style, Platform::Vec2 viewSize, int32_t count);

}  // namespace Table
