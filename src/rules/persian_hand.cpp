/*
 * Searches a hand for melds, layoffs and takeable discards while keeping jokers apart from natural
 * cards. The meld search splits the cards first, sends the naturals through the regular search and
 * offers the jokers as one meld. The layoff search grows Persian copies of the table melds, so the
 * table stays as it was. The discard search runs the other two on a working copy of the hand that
 * takes in the pile card by card from the top.
 */
#include "rules/persian_hand.h"

#include <algorithm>

#include "rules/persian_meld.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardSort;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

constexpr int32_t kJokerMeldSize = 3;  // as designed: jokers meld three or more together

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

}  // namespace

std::vector<RummyMeldPtr> PersianHand::ComputeMeldsForCards(CardCollection& playerHand,
                                                            const RummyBoard& board) const {
    // This reorders the caller's own collection, so a caller that must keep its card order has to
    // pass a copy.
    playerHand.Sort(CardSort::SuitRank);
    CardCollection naturals;
    CardCollection::CardList jokers;
    for (const auto& card : playerHand) {
        if (IsJoker(card)) {
            jokers.push_back(card);
        } else {
            naturals.Cards().push_back(card);
        }
    }
    std::vector<RummyMeldPtr> candidates;
    // The regular candidates hold no joker here; as Persian melds they keep the Persian rules
    // wherever they go, the table included.
    for (const auto& meld : RummyHand::ComputeMeldsForCards(naturals, board)) {
        candidates.push_back(std::make_shared<PersianMeld>(*meld, RummyMeld::ShareNaturalCards{}));
    }
    // The jokers are offered only as a whole: four jokers give one candidate of four, not the
    // threes within it, and two give none.
    if (static_cast<int32_t>(jokers.size()) >= kJokerMeldSize) {
        auto jokerMeld = std::make_shared<PersianMeld>(MeldType::Jokers);
        for (const auto& joker : jokers) {
            jokerMeld->AppendCard(joker);
        }
        candidates.push_back(std::move(jokerMeld));
    }
    return candidates;
}

std::vector<MeldMovePtr> PersianHand::ComputePossibleLayoffs(const RummyBoard& board) const {
    std::vector<MeldMovePtr> moves;
    for (const auto& card : *this) {
        for (const auto& target : board.Melds()) {
            PersianMeld trial(*target);
            if (!trial.CanAddCard(card)) {
                continue;
            }
            trial.AppendCard(card->Copy());
            auto layoff = std::make_shared<PersianMeld>(MeldType::Layoff);
            layoff->AppendCard(card->Copy());
            bool added = true;
            // A card added late in a pass can open a place for one already passed over, as when a
            // 10 is tried before the 9 it needs; the next pass then picks it up. CanAddCard
            // refuses a card the trial already holds, so the loop ends.
            while (added) {
                added = false;
                for (const auto& other : *this) {
                    if (trial.CanAddCard(other)) {
                        trial.AppendCard(other->Copy());
                        layoff->AppendCard(other->Copy());
                        added = true;
                    }
                }
            }
            auto move = std::make_shared<MeldMove>(board.CurrentPlayer(), layoff);
            // The id is the table meld's own, since the trial is only a scratch copy.
            move->layoffId = target->UniqueId();
            AddMeldMove(move, moves);
        }
    }
    return moves;
}

std::vector<PlayingCardPtr> PersianHand::ComputeDiscardMelds(const CardCollection& discardPile,
                                                             const RummyBoard& board) const {
    std::vector<PlayingCardPtr> takeable;
    PersianHand drawn(*this);
    CardCollection pile(discardPile);
    const PlayingCardPtr top = pile.DealCard();
    if (!top) {
        return takeable;
    }
    takeable.push_back(top);
    drawn.AppendCard(top);
    while (const PlayingCardPtr card = pile.DealCard()) {
        // Passed-over cards join the working hand too, takeable or not, because drawing a deeper
        // card brings the cards above it along and they may complete its meld.
        drawn.AppendCard(card);
        const bool listed =
            std::any_of(takeable.begin(), takeable.end(),
                        [&card](const PlayingCardPtr& t) { return t->Equals(*card); });
        if (listed) {
            continue;
        }
        const auto melds = drawn.ComputeMeldsForCards(drawn, board);
        const bool inMeld = std::any_of(melds.begin(), melds.end(), [&card](const RummyMeldPtr& m) {
            return m->ContainsCard(card);
        });
        const auto layoffs =
            inMeld ? std::vector<MeldMovePtr>() : drawn.ComputePossibleLayoffs(board);
        const bool inLayoff =
            std::any_of(layoffs.begin(), layoffs.end(),
                        [&card](const MeldMovePtr& m) { return m->meld->ContainsCard(card); });
        if (inMeld || inLayoff) {
            takeable.push_back(card);
        }
    }
    for (const auto& card : drawn) {
        card->RevertWildTransform();
    }
    return takeable;
}

}  // namespace RummyLibrary
