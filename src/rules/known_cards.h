#pragma once
// What every player at the table can know about where the cards are: the cards whose place has not
// become public (the undealt deck and the unseen cards in hands), the discard pile as everybody
// sees it, and the cards each player is known to hold because they were taken from the discard
// pile in view of everybody. The board feeds it every move and every undone draw; the computer
// player asks it how many cards of a rank, of a face, or how many jokers may still come.
//
// The record holds copies of the board's cards, so nothing the board does to its own card objects
// (wild transforms, groups, face-down blocks) changes it; every look-up goes by unique id.

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "rules/moves.h"

namespace RummyLibrary {

class KnownCards;
using KnownCardsPtr = std::shared_ptr<KnownCards>;

class KnownCards {
public:
    using CardCollection = CardLibrary::CardCollection;
    using CardCollectionPtr = CardLibrary::CardCollectionPtr;
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;

    // How many cards at the top of the discard pile still count as coming: a meld-discard draw can
    // reach them.
    static constexpr int32_t kReachableDiscards = 5;

    // For the stored-form reader: empty cards left and discard pile, no per-player lists.
    KnownCards();
    // Empty, with one empty known hand and one empty discarded list per player.
    explicit KnownCards(int32_t playerCount);

    // Records a move: a deal, an upturn, a draw from the discard pile, a meld or a discard. Other
    // moves (deck draws, hand scores, powerups, dealer jokers, blocks) reveal nothing.
    void ApplyMove(const Move& move);
    // Follows an undone draw from the discard pile: the cards go back onto the known discard pile
    // in their former order and are no longer known to be in the player's hand; cards that a
    // split had taken out of play come back below them.
    void UndoDrawMove(const DrawMove& move);

    // Natural cards of `rank` (suit not Jokers) that may still come: in the cards left or among the
    // reachable top of the discard pile, not counting cards that `exclusion` holds.
    int32_t CardsLeftForRank(int32_t rank, const CardCollection& exclusion) const;
    // The same for one face.
    int32_t CardsLeftForSuit(int32_t rank, CardLibrary::PlayingCardSuit suit,
                             const CardCollection& exclusion) const;
    // The same for jokers.
    int32_t JokersLeft(const CardCollection& exclusion) const;

    const CardCollectionPtr& CardsLeft() const { return cardsLeft; }
    void SetCardsLeft(CardCollectionPtr value) { cardsLeft = std::move(value); }
    const CardCollectionPtr& DiscardPile() const { return discardPile; }
    void SetDiscardPile(CardCollectionPtr value) { discardPile = std::move(value); }
    const std::vector<CardCollectionPtr>& PlayerHands() const { return playerHands; }
    void SetPlayerHands(std::vector<CardCollectionPtr> value) { playerHands = std::move(value); }
    const std::vector<CardCollectionPtr>& DiscardedCards() const { return discardedCards; }
    void SetDiscardedCards(std::vector<CardCollectionPtr> value) {
        discardedCards = std::move(value);
    }

private:
    void ApplyDeal(const DealMove& move);
    void ApplyDraw(const DrawMove& move);
    // The known hand of a seat; nothing for a seat the record has no entry for.
    CardCollection* KnownHand(PlayerId player) const;
    template <typename Matches>
    int32_t CountLeft(const CardCollection& exclusion, const Matches& matches) const;

    CardCollectionPtr cardsLeft;
    CardCollectionPtr discardPile;
    std::vector<CardCollectionPtr> playerHands;
    std::vector<CardCollectionPtr> discardedCards;
};

}  // namespace RummyLibrary
