#pragma once
// The vocabulary of rank arithmetic, shared by the rules and the computer: the ranks by name and
// the ace above the king. A series may run A 2 3 ... or ... Q K A; where the ace stands above the
// king it counts as kAceHigh, one past the king, and a rank counted that way maps back to its
// card rank with CardRankOf.

#include <cstdint>

namespace CardLibrary {

inline constexpr int32_t kAce = 1;
inline constexpr int32_t kTwo = 2;
inline constexpr int32_t kQueen = 12;
inline constexpr int32_t kKing = 13;
// The ace standing above the king.
inline constexpr int32_t kAceHigh = kKing + 1;
// The ranks of one suit: the longest series.
inline constexpr int32_t kRanksPerSuit = kKing;

// Ace to king.
constexpr bool IsCardRank(int32_t rank) {
    return rank >= kAce && rank <= kKing;
}

// The rank a series counts a card as: an ace above the king counts kAceHigh.
constexpr int32_t SeriesRank(int32_t rank, bool aceHigh) {
    return rank == kAce && aceHigh ? kAceHigh : rank;
}

// The card rank of a rank counted in a series.
constexpr int32_t CardRankOf(int32_t seriesRank) {
    return seriesRank > kKing ? seriesRank - kRanksPerSuit : seriesRank;
}

}  // namespace CardLibrary
