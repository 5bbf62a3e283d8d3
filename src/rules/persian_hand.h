#pragma once
// A hand of the Persian game: its searches never put a joker into a natural meld. The candidates
// are the regular candidates of the natural cards alone, as Persian melds, and, with three or more
// jokers, the meld of all the jokers; layoffs follow the Persian meld rules, jokers included.

#include <vector>

#include "rules/rummy_hand.h"

namespace RummyLibrary {

class PersianHand;
using PersianHandPtr = std::shared_ptr<PersianHand>;

class PersianHand : public RummyHand {
public:
    PersianHand() = default;
    // Deep copies: new card objects with the same identities.
    PersianHand(const PersianHand& hand) = default;
    explicit PersianHand(const RummyHand& hand) : RummyHand(hand) {}
    explicit PersianHand(const CardCollection& cards) : RummyHand(cards) {}
    PersianHand& operator=(const PersianHand& hand) = default;
    ~PersianHand() override = default;

    // As the regular search, on a Persian working copy of the hand.
    std::vector<PlayingCardPtr> ComputeDiscardMelds(const CardCollection& discardPile,
                                                    const RummyBoard& board) const override;
    // Each hand card that a table meld (tried as a Persian meld) accepts, grown pass after pass
    // by every further hand card the trial accepts.
    std::vector<MeldMovePtr> ComputePossibleLayoffs(const RummyBoard& board) const override;

protected:
    std::vector<RummyMeldPtr> ComputeMeldsForCards(CardCollection& playerHand,
                                                   const RummyBoard& board) const override;
};

}  // namespace RummyLibrary
