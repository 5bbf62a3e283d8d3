#pragma once
// The card tables of the game screens, laid out for 1920x1080 canvas units: where each seat's
// hand, panel and deal place go, the stock and the discard pile, the meld tables, the highlights,
// the melding-mode parts and, for Dealer Gambit, the dealer joker's places and badges.
//
// The table fills the window: each seat's hand and panel keep to their edge or corner, the stock,
// the pile and the meld tables stay in the middle, all placed as below on a 1920x1080 window.
//
// Seats go round the table clockwise from the user at the bottom: two seats face each other; with
// three, the opponents sit left and right; with four, left, across and right. The user's hand is
// a wide fan along the bottom edge, the others' hands are small fans of backs; the stock and the
// discard pile sit at the left of the middle, the meld tables fill the rest of it (one per side
// in a game of two, the opponents' above the user's; one per team in the team modes).

#include <cstdint>
#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "rules/game_enums.h"

namespace Table {

class GameView;

enum class SeatSide : int32_t { Bottom, Left, Top, Right };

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
    std::vector<SeatPlace> seats;
    Platform::Vec3 stock;
    Platform::Vec3 discardPile;
    Platform::Vec2 discardPileFrame;
    std::vector<Platform::Vec3> meldTables;
    Platform::Vec2 meldTableSize;
};

inline constexpr float kPileCardScale = 0.75f;  // stock and discard pile

int32_t SeatCount(RummyLibrary::GameMode mode);
TableLayout LayoutFor(RummyLibrary::GameMode mode);

// Builds the table view of `mode` under `parent`, its scene parts set, and returns it.
GameView& BuildGameView(Platform::Element& parent, RummyLibrary::GameMode mode);

}  // namespace Table
