/*
 * Tells the computer's scoring code how to read cards and what the seat to move can work out about
 * the rest of the game. The free functions classify jokers and measure the span of a run. A
 * SeatKnowledge is built from a board for its current player, and its counts of cards left are
 * asked of the board's known cards on first use, then kept. A change to the board after that does
 * not refresh a count already kept, so each scoring pass builds a new object.
 */
#include "computer/seat_knowledge.h"

#include <algorithm>

#include "cards/ranks.h"
#include "rules/known_cards.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardType;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardSuit;

using CardLibrary::kAce;
using CardLibrary::kAceHigh;
using CardLibrary::kKing;
using CardLibrary::kTwo;

bool IsCardSuit(PlayingCardSuit suit) {
    return suit >= PlayingCardSuit::Clubs && suit <= PlayingCardSuit::Hearts;
}

}  // namespace

bool IsStrong(Difficulty difficulty) {
    return difficulty == Difficulty::Hard || difficulty == Difficulty::Expert;
}

bool IsJoker(const PlayingCard& card) {
    return card.FaceSuit() == PlayingCardSuit::Jokers;
}

// Wider than IsJoker: a card whose type is Wild or Commited counts even when its Suit now shows an
// ordinary suit.
bool IsJokerLike(const PlayingCard& card) {
    return card.Type() == CardType::Wild || card.Type() == CardType::Commited ||
           card.Suit() == PlayingCardSuit::Jokers;
}

int32_t CountJokers(const CardCollection& cards) {
    return static_cast<int32_t>(
        std::count_if(cards.begin(), cards.end(), [](const auto& card) { return IsJoker(*card); }));
}

// Empty when no card shows a rank, as with unplaced jokers alone.
std::optional<RankSpan> SeriesSpan(const CardCollection& cards) {
    bool ace = false;
    bool king = false;
    bool two = false;
    std::optional<RankSpan> span;
    for (const auto& card : cards) {
        if (card->Suit() == PlayingCardSuit::Jokers) {
            continue;  // a joker with no place yet shows no rank
        }
        const int32_t rank = card->Rank();
        ace = ace || rank == kAce;
        king = king || rank == kKing;
        two = two || rank == kTwo;
        // The ace waits until the loop ends, since its rank depends on whether a king or two turns
        // up: Q K A gives 12 to 14, A 2 3 gives 1 to 3.
        if (rank == kAce) {
            continue;
        }
        span = span ? RankSpan{std::min(span->lo, rank), std::max(span->hi, rank)}
                    : RankSpan{rank, rank};
    }
    if (ace) {
        // As the meld sorts for display: the ace stands above a king unless the two is there.
        const int32_t aceRank = king && !two ? kAceHigh : kAce;
        span = span ? RankSpan{std::min(span->lo, aceRank), std::max(span->hi, aceRank)}
                    : RankSpan{aceRank, aceRank};
    }
    return span;
}

// Keeps a raw pointer to the known cards, so they must outlive this object.
SeatKnowledge::SeatKnowledge(const RummyBoard& board)
    : seat(board.CurrentPlayer()),
      hand(*board.HandOf(board.CurrentPlayer())),
      known(board.KnownCards().get()) {
    const PlayerId opponent = seat == PlayerId::One ? PlayerId::Two : PlayerId::One;
    if (const RummyHandPtr other = board.HandOf(opponent)) {
        opponentCount = other->Count();
    }
}

int32_t SeatKnowledge::Left(int32_t rank) const {
    if (rank < kAce || rank > kKing || known == nullptr) {
        return 0;
    }
    auto& count = rankCounts[static_cast<size_t>(rank)];
    if (!count) {
        count = known->CardsLeftForRank(rank, hand);
    }
    return *count;
}

int32_t SeatKnowledge::Left(int32_t rank, PlayingCardSuit suit) const {
    // The rank and suit index the array below, so both are checked first.
    if (rank < kAce || rank > kKing || !IsCardSuit(suit) || known == nullptr) {
        return 0;
    }
    auto& count = faceCounts[static_cast<size_t>(suit)][static_cast<size_t>(rank)];
    if (!count) {
        count = known->CardsLeftForSuit(rank, suit, hand);
    }
    return *count;
}

int32_t SeatKnowledge::JokersLeft() const {
    if (known == nullptr) {
        return 0;
    }
    if (!jokerCount) {
        jokerCount = known->JokersLeft(hand);
    }
    return *jokerCount;
}

}  // namespace RummyLibrary
