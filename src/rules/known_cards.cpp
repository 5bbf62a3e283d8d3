/*
 * Keeps a public record of where cards are and turns it into counts of cards that may still come.
 * A deal puts the whole deck into the cards left; upturns, melds and discards take cards out as
 * they become visible. Draws from the pile move cards to the drawer's known hand, and an undone
 * draw moves them back. The counts depend on moves being applied in the order played.
 */
#include "rules/known_cards.h"

#include <algorithm>

#include "rules/rummy_meld.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// The record keeps each card as it really is: a joker that a hand shows as another card while a
// meld is being built is recorded as the joker.
PlayingCardPtr RecordedCopy(const PlayingCardPtr& card) {
    // Copying comes first, so that reverting the transform leaves the caller's card as it was.
    PlayingCardPtr copy = card->Copy();
    copy->RevertWildTransform();
    return copy;
}

// Allocates a separate collection per entry; filling the vector with one shared pointer would make
// the seats share their cards.
std::vector<KnownCards::CardCollectionPtr> EmptyCollections(int32_t count) {
    std::vector<KnownCards::CardCollectionPtr> collections;
    for (int32_t i = 0; i < count; ++i) {
        collections.push_back(std::make_shared<CardCollection>());
    }
    return collections;
}

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

}  // namespace

KnownCards::KnownCards()
    : cardsLeft(std::make_shared<CardCollection>()),
      discardPile(std::make_shared<CardCollection>()) {}

KnownCards::KnownCards(int32_t playerCount)
    : cardsLeft(std::make_shared<CardCollection>()),
      discardPile(std::make_shared<CardCollection>()),
      playerHands(EmptyCollections(playerCount)),
      discardedCards(EmptyCollections(playerCount)) {}

// The range check precedes the cast to size_t, which would turn a negative seat into a huge index.
// With two hands, seats 0 and 1 give a collection and others null. The record keeps ownership of
// the result.
KnownCards::CardCollection* KnownCards::KnownHand(PlayerId player) const {
    const auto seat = static_cast<int32_t>(player);
    if (seat < 0 || seat >= static_cast<int32_t>(playerHands.size())) {
        return nullptr;
    }
    return playerHands[static_cast<size_t>(seat)].get();
}

// Dispatches on moveType, then confirms the class by dynamic_cast, so a move whose type and class
// disagree changes nothing.
void KnownCards::ApplyMove(const Move& move) {
    switch (move.moveType) {
        case MoveType::Deal:
            if (const auto* deal = dynamic_cast<const DealMove*>(&move)) {
                ApplyDeal(*deal);
            }
            return;
        case MoveType::Upturn:
            // The board records its own upturn; the same move reported again changes nothing.
            if (const auto* upturn = dynamic_cast<const UpturnMove*>(&move);
                upturn && upturn->card && !discardPile->ContainsCard(upturn->card)) {
                cardsLeft->RemoveCard(upturn->card);
                discardPile->AppendCard(RecordedCopy(upturn->card));
            }
            return;
        case MoveType::Draw:
            if (const auto* draw = dynamic_cast<const DrawMove*>(&move)) {
                ApplyDraw(*draw);
            }
            return;
        case MoveType::Meld:
            if (const auto* meld = dynamic_cast<const MeldMove*>(&move); meld && meld->meld) {
                CardCollection* hand = KnownHand(move.player);
                for (const auto& card : *meld->meld) {
                    // A melded card may come from the unseen cards or from the known hand, so it
                    // is removed from both.
                    cardsLeft->RemoveCard(card);
                    if (hand != nullptr) {
                        hand->RemoveCard(card);
                    }
                }
            }
            return;
        case MoveType::Discard:
            if (const auto* discard = dynamic_cast<const DiscardMove*>(&move);
                discard && discard->card) {
                cardsLeft->RemoveCard(discard->card);
                if (CardCollection* hand = KnownHand(move.player)) {
                    hand->RemoveCard(discard->card);
                }
                discardPile->AppendCard(RecordedCopy(discard->card));
            }
            return;
        default:
            return;
    }
}

// Dealt cards stay in the cards left with the undealt ones, because no hand is public yet. A deal
// without a deck leaves the record empty; the per-seat lists are emptied but keep their number.
void KnownCards::ApplyDeal(const DealMove& move) {
    for (const auto& hand : playerHands) {
        hand->RemoveAllCards();
    }
    for (const auto& discarded : discardedCards) {
        discarded->RemoveAllCards();
    }
    discardPile->RemoveAllCards();
    cardsLeft->RemoveAllCards();
    if (move.deck) {
        for (const auto& card : *move.deck) {
            cardsLeft->AppendCard(RecordedCopy(card));
        }
    }
}

void KnownCards::ApplyDraw(const DrawMove& move) {
    if (move.drawType == DrawType::Deck || !move.card) {
        return;
    }
    CardCollection* hand = KnownHand(move.player);
    const auto take = [&](const PlayingCardPtr& card) {
        discardPile->RemoveCard(card);
        // The test keeps a card from entering the known hand twice; the removal from the pile
        // happens even for a seat without an entry.
        if (hand != nullptr && !hand->ContainsCard(card)) {
            hand->AppendCard(RecordedCopy(card));
        }
    };
    take(move.card);
    if (move.handCards) {
        for (const auto& card : *move.handCards) {
            take(card);
        }
    }
    // The cards a split took away are out of play: nobody can draw them any more.
    if (move.isSplitDiscard && move.splitCards) {
        for (const auto& card : *move.splitCards) {
            discardPile->RemoveCard(card);
        }
    }
}

void KnownCards::UndoDrawMove(const DrawMove& move) {
    if (move.drawType == DrawType::Deck || !move.card) {
        return;
    }
    CardCollection* hand = KnownHand(move.player);
    const auto giveBack = [&](const PlayingCardPtr& card) {
        if (hand != nullptr) {
            hand->RemoveCard(card);
        }
        if (!discardPile->ContainsCard(card)) {
            discardPile->AppendCard(RecordedCopy(card));
        }
    };
    if (move.isSplitDiscard && move.splitCards) {
        for (const auto& card : *move.splitCards) {
            giveBack(card);
        }
    }
    giveBack(move.card);
    if (move.handCards) {
        const auto& above = move.handCards->Cards();
        // Appending puts a card on top, so the list is walked backwards. For a pile A B C D, a
        // draw of B that lists D, C in handCards gives back B, then C, then D.
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            giveBack(*it);
        }
    }
}

template <typename Matches>
int32_t KnownCards::CountLeft(const CardCollection& exclusion, const Matches& matches) const {
    const auto counts = [&](const PlayingCardPtr& card) {
        // The qualified call uses CardCollection's own look-up even when the exclusion is of a
        // derived class.
        return matches(card) && !exclusion.CardCollection::ContainsCard(card);
    };
    int32_t count =
        static_cast<int32_t>(std::count_if(cardsLeft->begin(), cardsLeft->end(), counts));
    const auto& pile = discardPile->Cards();
    // The top of the pile is its end. A pile of 12 has its last five cards counted, a pile of 3
    // all three; without the minimum, the subtraction below would start before the beginning.
    const size_t reachable = std::min(pile.size(), static_cast<size_t>(kReachableDiscards));
    count += static_cast<int32_t>(
        std::count_if(pile.end() - static_cast<std::ptrdiff_t>(reachable), pile.end(), counts));
    return count;
}

// Jokers are filtered out first, so that one whose rank number happens to match is not counted as
// a natural card.
int32_t KnownCards::CardsLeftForRank(int32_t rank, const CardCollection& exclusion) const {
    return CountLeft(exclusion, [rank](const PlayingCardPtr& card) {
        return !IsJoker(card) && card->Rank() == rank;
    });
}

int32_t KnownCards::CardsLeftForSuit(int32_t rank, PlayingCardSuit suit,
                                     const CardCollection& exclusion) const {
    return CountLeft(exclusion, [rank, suit](const PlayingCardPtr& card) {
        return card->Rank() == rank && card->Suit() == suit;
    });
}

int32_t KnownCards::JokersLeft(const CardCollection& exclusion) const {
    return CountLeft(exclusion, IsJoker);
}

}  // namespace RummyLibrary
