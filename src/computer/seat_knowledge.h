#pragma once
// What the seat to move may know when the computer decides for it, and the small card tests the
// scoring rules share. Everything here reads public knowledge only: the seat's own hand, the
// number of cards in another hand, and the known-cards tracker's counts of the cards that may
// still come, which never count the seat's own cards.
//
// The counts are asked of the tracker once per face and remembered for the life of the object,
// which lives for one scoring pass over an unchanging board.

#include <array>
#include <cstdint>
#include <optional>

#include "cards/card_enums.h"
#include "cards/playing_card.h"
#include "cards/ranks.h"
#include "rules/game_enums.h"
#include "rules/rummy_hand.h"
#include "rules/rummy_meld.h"

namespace RummyLibrary {

class RummyBoard;
class KnownCards;

// Hard and Expert, which share most of their weights.
bool IsStrong(Difficulty difficulty);
// A joker, whatever it stands for at the moment.
bool IsJoker(const CardLibrary::PlayingCard& card);
// A joker, or a card standing for another (wild or committed).
bool IsJokerLike(const CardLibrary::PlayingCard& card);
// The jokers of a collection.
int32_t CountJokers(const CardLibrary::CardCollection& cards);

// The lowest and highest rank of the natural cards (and placed jokers) of a series, an ace
// counting kAceHigh when it stands above the king; nothing when the series shows no rank.
struct RankSpan {
    int32_t lo = 0;
    int32_t hi = 0;
};
std::optional<RankSpan> SeriesSpan(const CardLibrary::CardCollection& cards);

class SeatKnowledge {
public:
    // For the seat to move on `board`.
    explicit SeatKnowledge(const RummyBoard& board);
    SeatKnowledge(const SeatKnowledge&) = delete;
    SeatKnowledge& operator=(const SeatKnowledge&) = delete;

    PlayerId Seat() const { return seat; }
    const RummyHand& Hand() const { return hand; }
    // The cards in seat 0's hand, or in seat 1's when the seat itself is seat 0.
    int32_t OpponentCount() const { return opponentCount; }

    // Natural cards of a rank that may still come.
    int32_t Left(int32_t rank) const;
    // Cards of one face that may still come; 0 for a rank outside 1 to 13.
    int32_t Left(int32_t rank, CardLibrary::PlayingCardSuit suit) const;
    // Jokers that may still come.
    int32_t JokersLeft() const;

private:
    static constexpr size_t kRanks = CardLibrary::kKing + 1;  // index ace to king
    static constexpr size_t kSuits = 4;                       // Clubs to Hearts

    PlayerId seat;
    const RummyHand& hand;
    const KnownCards* known;
    int32_t opponentCount = 0;
    mutable std::array<std::optional<int32_t>, kRanks> rankCounts{};
    mutable std::array<std::array<std::optional<int32_t>, kRanks>, kSuits> faceCounts{};
    mutable std::optional<int32_t> jokerCount;
};

}  // namespace RummyLibrary
