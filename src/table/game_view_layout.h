#pragma once
// The card tables of the game screens: where each seat's hand, panel and deal place go, the stock
// and the discard pile, the meld tables, the highlights, the melding-mode parts, the screen's own
// buttons and, for Dealer Gambit, the dealer joker's places and badges, for the two shapes of
// window the table is laid out for.
//
// Each shape is laid out on its reference window (ReferenceSizeOf: 1920x1080 across, 1080x1920
// upright; the game screen's canvas is laid out for the window's shape, so cards and panels keep
// their size in canvas units), and the table fills a window of any other size: each seat's hand
// and panel keep to their edge or corner, the stock, the pile and the meld tables stay in the
// middle. TablePlacement (table_placement.h) puts the parts where the window's shape says, and
// again when the window turns.
//
// Across: seats go round the table clockwise from the user at the bottom: two seats face each
// other; with three, the opponents sit left and right; with four, left, across and right. The
// user's hand is a wide fan along the bottom edge, the others' hands are small fans of backs. In
// the middle, the left holds the stock and the discard pile over the melding band (the
// discard's drop area and the meld area side by side); the meld tables fill the right (one per
// side in a game of two, the opponents' above the user's; one per team in the team modes). The
// melding buttons, the hint and the joker keep to the bottom-right corner, the menu to the
// top-right one (beside a right-hand seat's panel). No two of these overlap.
//
// Upright (a phone held upright): the opponents' panels stand along the top edge (left, across
// and right), the hands of the seats at the left and right as columns of backs down the edges
// below their panels, the across seat's hand beside or below its panel; the opponents' meld table
// under them, the stock and the pile in a row across the middle, the user's meld table under
// that, then the melding band (the meld area, the discard's drop area with its button and the
// melding controls), a row with the user's panel and the screen's buttons within a thumb's
// reach, and the user's hand along the bottom edge across the whole width. No two of these
// overlap.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "rules/game_enums.h"

namespace Table {

class GameView;

enum class SeatSide : int32_t { Bottom, Left, Top, Right };

enum class TableShape : int32_t { Landscape, Upright };

// Upright when the window is taller than wide.
TableShape ShapeOf(Platform::Vec2 window);
// The window a shape is laid out on, in canvas units.
Platform::Vec2 ReferenceSizeOf(TableShape shape);

// A part placed at `at` on the shape's reference window and kept at that distance from the point
// `anchor` of the window (a Platform::Anchor).
struct EdgePlace {
    Platform::Vec3 at;
    Platform::Vec2 anchor = Platform::Anchor::Center;
};

struct SeatPlace {
    SeatSide side = SeatSide::Bottom;
    // The points of the window the seat's hand and panel keep to (Platform::Anchor), so they stay
    // at the edges of a window of any shape.
    Platform::Vec2 handAnchor{0.5f, 0};
    Platform::Vec2 panelAnchor{0, 0};
    Platform::Vec3 hand;
    Platform::Vec2 handFrame;
    float handSpacing = 0;
    float handScale = 1;
    Platform::Vec3 panel;
    Platform::Vec3 deal;
    Platform::Vec3
        dealerJoker;  // Dealer Gambit: where the set-aside joker lies when this seat deals
};

struct TableLayout {
    TableShape shape = TableShape::Landscape;
    std::vector<SeatPlace> seats;
    Platform::Vec3 stock;
    Platform::Vec3 discardPile;
    Platform::Vec2 discardPileFrame;
    Platform::Vec3 inspectButton;  // the discard-pile inspection
    // The user's first, then the opponents'.
    std::vector<Platform::Vec3> meldTables;
    std::vector<Platform::Vec2> meldTableSizes;
    // Melding mode: the meld area and the discard's drop area beside it, kept to
    // `meldingAnchor`; the discard button and the commit, recall and undo buttons (in that
    // order).
    Platform::Vec2 meldingAnchor = Platform::Anchor::Center;
    Platform::Vec3 meldArea;
    Platform::Vec2 meldAreaSize;
    Platform::Vec3 meldDiscard;
    EdgePlace discardButton;
    std::array<EdgePlace, 3> meldingControls;
    // The joker-face choice's surface, its fans spread across it.
    Platform::Vec3 jokerChoice;
    Platform::Vec2 jokerChoiceSize;
    // Dealer Gambit: the line over the pile during a discard split.
    Platform::Vec3 splitLabel;
    // The screen's own buttons, which the table keeps clear of: the menu, the hint, the sort
    // button, the joker powerup with its confirmation and the confirmation's cancel button, and
    // Speed's overlay.
    EdgePlace menuButton;
    EdgePlace hintButton;
    EdgePlace sortButton;
    EdgePlace jokerButton;
    EdgePlace jokerConfirmation;
    EdgePlace jokerCancel;
    EdgePlace speedOverlay;
};

inline constexpr float kPileCardScale = 0.75f;  // stock and discard pile

int32_t SeatCount(RummyLibrary::GameMode mode);
TableLayout LayoutFor(RummyLibrary::GameMode mode, TableShape shape = TableShape::Landscape);

// Builds the table view of `mode` under `parent`, its scene parts set and placed by a
// TablePlacement on the view's element, and returns it.
GameView& BuildGameView(Platform::Element& parent, RummyLibrary::GameMode mode);

}  // namespace Table
