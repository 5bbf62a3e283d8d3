// The computer's discard: every card of the hand but the one just taken from the top of the
// discard pile gets a base value from its points and the opponent's hand size, plus a weighted
// count of the cards still to come that would join it into a meld; the lowest total goes.

#include <algorithm>

#include "cards/ranks.h"
#include "computer/best_list.h"
#include "computer/computer_player.h"
#include "computer/seat_knowledge.h"

namespace RummyLibrary {
namespace {

using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

using CardLibrary::kAce;
using CardLibrary::kKing;
using CardLibrary::kQueen;

// As designed: a joker is kept whatever it costs; an Easy computer sees no difference between
// the other cards.
constexpr int32_t kKeepJoker = 1000;
constexpr int32_t kPersianLoneJoker = -10;
constexpr int32_t kEasyCard = 10;
// As designed: an ace is kept while the opponent is far from going out.
constexpr int32_t kKeepAce = 40;
// Opponent hand sizes at which the discard ordering changes; as designed.
constexpr int32_t kOpponentNearlyOut = 3;
constexpr int32_t kOpponentFarFromOut = 8;
// Cards of the discard pile that the strong computers read; as designed.
constexpr int32_t kPileCardsRead = 3;

// The weights of the ways two cards of one suit can grow into a series; as designed.
struct SeriesWeights {
    int32_t twoApart;  // the middle card would join them; 0: not looked at
    int32_t oneApart;  // a card at either end would
    int32_t aceKing;   // the queen would
    int32_t aceQueen;  // the king would
};

constexpr SeriesWeights kHandWeights{8, 10, 10, 8};
constexpr SeriesWeights kMediumHandWeights{0, 10, 10, 8};
constexpr SeriesWeights kPileWeights{14, 4, 4, 2};
constexpr int32_t kHandSameRankPerJoker = 5;
constexpr int32_t kHandSameRank = 12;
constexpr int32_t kPileSameRank = 6;
constexpr int32_t kTableSeriesEnd = 9;

// The faces still to come just below and just above two neighbours of a suit (the ace above the
// king).
int32_t EndsLeft(int32_t lo, int32_t hi, PlayingCardSuit suit, const SeatKnowledge& knowledge) {
    const int32_t below = lo >= 2 ? knowledge.Left(lo - 1, suit) : 0;
    const int32_t above = hi == kKing ? knowledge.Left(kAce, suit) : knowledge.Left(hi + 1, suit);
    return below + above;
}

// Two cards of one suit and different ranks.
int32_t SeriesConnection(const PlayingCard& card, const PlayingCard& other,
                         const SeriesWeights& weights, const SeatKnowledge& knowledge) {
    const PlayingCardSuit suit = card.Suit();
    const int32_t lo = std::min(card.Rank(), other.Rank());
    const int32_t hi = std::max(card.Rank(), other.Rank());
    if (weights.twoApart != 0 && hi - lo == 2) {
        return weights.twoApart * knowledge.Left(lo + 1, suit);
    }
    if (hi - lo == 1) {
        return weights.oneApart * EndsLeft(lo, hi, suit, knowledge);
    }
    if (lo == kAce && hi == kKing) {
        return weights.aceKing * knowledge.Left(kQueen, suit);
    }
    if (lo == kAce && hi == kQueen) {
        return weights.aceQueen * knowledge.Left(kKing, suit);
    }
    return 0;
}

// How far a card could extend a series on the table, two ranks beyond either end.
int32_t TableConnection(const PlayingCard& card, const RummyBoard& board,
                        const SeatKnowledge& knowledge) {
    const PlayingCardSuit suit = card.Suit();
    const int32_t rank = card.Rank();
    int32_t total = 0;
    for (const auto& meld : board.Melds()) {
        if (meld->Type() != MeldType::Series || meld->SeriesSuit() != suit) {
            continue;
        }
        const auto span = SeriesSpan(*meld);
        if (!span) {
            continue;
        }
        if (rank == span->lo - 2) {
            total += kTableSeriesEnd * knowledge.Left(span->lo - 1, suit);
        } else if (rank == span->hi + 2) {
            total += kTableSeriesEnd * knowledge.Left(span->hi + 1, suit);
        } else if (span->hi == kQueen && rank == kAce) {
            total += kTableSeriesEnd * knowledge.Left(kKing, suit);
        }
    }
    return total;
}

}  // namespace

ComputerPlayer::DiscardMovePtr ComputerPlayer::ComputeDiscardMove(const RummyBoard& evaluated) {
    UpdateDifficulty();
    const SeatKnowledge knowledge(evaluated);
    const PlayingCardPtr& drawn = evaluated.DrawnCard();
    BestList<PlayingCardPtr> best(Better::Lower);
    for (const auto& card : knowledge.Hand()) {
        if (drawn && card->Equals(*drawn)) {
            continue;
        }
        best.Offer(card, DiscardScore(*card, evaluated, knowledge));
    }
    // The board releases the drawn card when it is the last one, so there is always a candidate.
    if (best.Empty()) {
        return nullptr;
    }
    return std::make_shared<DiscardMove>(knowledge.Seat(),
                                         best.Items()[PickIndex(best.Items().size())]);
}

int32_t ComputerPlayer::ScoreDiscard(const PlayingCardPtr& card,
                                     const RummyBoard& evaluated) const {
    const SeatKnowledge knowledge(evaluated);
    return DiscardScore(*card, evaluated, knowledge);
}

int32_t ComputerPlayer::DiscardScore(const PlayingCard& card, const RummyBoard& evaluated,
                                     const SeatKnowledge& knowledge) const {
    if (IsJoker(card)) {
        const bool loneInPersian =
            evaluated.Config()->Variant() == GameMode::Persian && CountJokers(knowledge.Hand()) < 2;
        return loneInPersian ? kPersianLoneJoker : kKeepJoker;
    }
    if (difficulty == Difficulty::Easy) {
        return kEasyCard;
    }
    const bool strong = IsStrong(difficulty);
    const int32_t n = knowledge.OpponentCount();
    const int32_t value = evaluated.ValueForCard(card);
    const bool ace = card.Rank() == kAce;
    // Early in a hand high cards stay; once the opponent is close to going out they go first.
    int32_t base = 0;
    int32_t weight = 0;
    if (n <= kOpponentNearlyOut) {
        base = value * (n == 1 ? -3 : -2);
        weight = 1;
    } else if (!strong || n >= kOpponentFarFromOut) {
        base = ace ? kKeepAce : 2 * value;
        weight = 3;
    } else {
        base = ace ? kKeepAce : -value;
        weight = 2;
    }
    return base + weight * Connections(card, evaluated, knowledge);
}

int32_t ComputerPlayer::Connections(const PlayingCard& card, const RummyBoard& evaluated,
                                    const SeatKnowledge& knowledge) const {
    const bool strong = IsStrong(difficulty);
    const SeriesWeights& handWeights = strong ? kHandWeights : kMediumHandWeights;
    int32_t total = 0;
    for (const auto& other : knowledge.Hand()) {
        // A joker's rank is only its identity: it is no partner of a rank.
        if (other->Equals(card) || IsJoker(*other)) {
            continue;
        }
        if (other->Rank() == card.Rank()) {
            total += kHandSameRankPerJoker * knowledge.JokersLeft() +
                     kHandSameRank * knowledge.Left(card.Rank());
        } else if (other->Suit() == card.Suit()) {
            total += SeriesConnection(card, *other, handWeights, knowledge);
        }
    }
    total += TableConnection(card, evaluated, knowledge);
    if (!strong) {
        return total;
    }
    const auto& pile = evaluated.DiscardPile()->Cards();
    const int32_t read = std::min<int32_t>(kPileCardsRead, static_cast<int32_t>(pile.size()));
    for (int32_t k = 1; k <= read; ++k) {
        const PlayingCard& top = *pile[pile.size() - static_cast<size_t>(k)];
        if (IsJoker(top)) {
            continue;
        }
        if (top.Rank() == card.Rank()) {
            total += kPileSameRank * knowledge.Left(card.Rank());
        } else if (difficulty == Difficulty::Expert && top.Suit() == card.Suit()) {
            total += SeriesConnection(card, top, kPileWeights, knowledge);
        }
    }
    return total;
}

}  // namespace RummyLibrary
