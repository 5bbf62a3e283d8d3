#pragma once
// The benchmark's table: a full four-seat game in the middle of a deal, as the table screen will
// show it at 1920x1080: the felt, the user's hand face up along the bottom, three opponents'
// hands face down on the other edges, the stock and the discard pile, laid melds, seat panels
// with names and scores, and 20 cards in flight that keep flying across the table and turning as
// they go (deals, draws, discards and layoffs all at once: the worst moment of a game).

namespace Platform {
class Engine;
}

namespace Bench {

inline constexpr const char* kFourSeatTableScene = "four-seat";
inline constexpr int kCardsInFlight = 20;

void BuildFourSeatTable(Platform::Engine& engine);

}  // namespace Bench
