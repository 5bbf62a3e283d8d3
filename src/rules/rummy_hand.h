#pragma once
// A player's hand, with the searches that the rules and the computer player ask of it: the melds
// that its cards could form (with and without jokers), the layoffs it could make onto the melds on
// the table, and the discard-pile cards it may take because it could use them at once.
//
// The searches work on copies and return candidates; they never change the hand, the table or the
// cards in them (a candidate's jokers are copies of the hand's, transformed to the faces they
// stand for). Candidates overlap freely; choosing among them is the caller's business. The order
// of every result is part of its meaning: callers break ties by it.

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "rules/moves.h"
#include "rules/rummy_meld.h"

namespace RummyLibrary {

class RummyBoard;

class RummyHand;
using RummyHandPtr = std::shared_ptr<RummyHand>;

class RummyHand : public CardLibrary::CardCollection {
public:
    using CardCollection = CardLibrary::CardCollection;
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;

    RummyHand() = default;
    // Deep copies: new card objects with the same identities.
    RummyHand(const RummyHand& hand) = default;
    explicit RummyHand(const CardCollection& cards) : CardCollection(cards) {}
    RummyHand& operator=(const RummyHand& hand) = default;
    ~RummyHand() override = default;

    // The candidate melds of this hand; for the dealer who may meld the set-aside joker, of this
    // hand and that joker.
    std::vector<RummyMeldPtr> ComputePossibleMelds(const RummyBoard& board) const;
    // The discard-pile cards this hand may take, top card first: the top card always, and each
    // deeper card that, drawn together with every card above it, would be in a candidate meld or
    // a layoff. The search takes shortcuts that rely on this class's own meld and layoff rules; a
    // subclass that changes those rules overrides this search as well.
    virtual std::vector<PlayingCardPtr> ComputeDiscardMelds(const CardCollection& discardPile,
                                                            const RummyBoard& board) const;
    // The layoffs this hand could make onto the table's melds, each a meld move of the seat to
    // move carrying a Layoff meld of copies of the cards and naming its target. The same cards are
    // offered once, onto the first meld (in table order) that takes them.
    virtual std::vector<MeldMovePtr> ComputePossibleLayoffs(const RummyBoard& board) const;

    // Appends `move` unless an equal move (same cards, whatever the target) is already listed.
    static void AddMeldMove(const MeldMovePtr& move, std::vector<MeldMovePtr>& moves);

    // The joker extensions of a series candidate `meld` that came from a run of `seriesLen` cards
    // of `playerHand` ending just before position `i` (the hand sorted by suit, then rank). Each
    // variant is a copy of the meld with copies of the jokers standing at its ends, extended by
    // the hand's cards that then fit, sorted by suit then rank, and appended to `newMelds`.
    // Sorts `meld` by suit then rank.
    static void AddJokerMeldsForMeld(RummyMeld& meld, const PlayingCardPtr& joker,
                                     std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                     const CardCollection& playerHand, int32_t i);
    // For a one-card meld: the first two `jokers` below it, above it, and on both sides of it.
    static void AddTwoJokerMeldsForMeld(RummyMeld& meld, const CardList& jokers,
                                        std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                        const CardCollection& playerHand, int32_t i);
    // For a one-card meld X whose suit holds X + 2 at position `i`: the joker as X + 1 between
    // them.
    static void AddMiddleJokerMeld(RummyMeld& meld, const PlayingCardPtr& joker,
                                   std::vector<RummyMeldPtr>& newMelds, int32_t seriesLen,
                                   const CardCollection& playerHand, int32_t i);

protected:
    // The candidate melds of `playerHand`, which is sorted by suit then rank on the way: series
    // run by run (suits in order, ranks ascending), each run before its joker variants; then rank
    // melds from ace to king; then, in Dealer Gambit with doubling jokers, a doubled copy of each.
    virtual std::vector<RummyMeldPtr> ComputeMeldsForCards(CardCollection& playerHand,
                                                           const RummyBoard& board) const;

private:
    // Whether `card` of `drawnHand` (sorted by suit, then rank) is in a candidate meld, or in a
    // layoff, of that hand.
    bool CandidatesContain(RummyHand& drawnHand, const PlayingCardPtr& card,
                           const RummyBoard& board) const;
    static bool LayoffsCarry(const RummyHand& drawnHand, const PlayingCardPtr& card,
                             const RummyBoard& board);
};

}  // namespace RummyLibrary
