#pragma once
// A meld of the Persian game, in which a joker never stands for another card: jokers are laid only
// together, as a meld of three or more jokers (type Jokers), and natural melds hold no joker at
// all. Every constructor sets the variant to Persian.

#include "rules/rummy_meld.h"

namespace RummyLibrary {

class PersianMeld;
using PersianMeldPtr = std::shared_ptr<PersianMeld>;

class PersianMeld : public RummyMeld {
public:
    // For the stored-form reader: takes no identifier.
    PersianMeld();
    // An empty meld of that type with the next identifier.
    explicit PersianMeld(MeldType meldType);
    // The meld copy (new card objects with the same identities), as a Persian meld.
    explicit PersianMeld(const RummyMeld& meld);
    PersianMeld(const PersianMeld& meld);
    // The copy that shares the natural cards with `meld`.
    PersianMeld(const RummyMeld& meld, ShareNaturalCards);
    ~PersianMeld() override = default;

    // A joker joins only a meld of jokers (an empty one included), never a series; a natural card
    // never joins a meld of jokers and otherwise follows the regular rules.
    bool CanAddCard(const PlayingCardPtr& card) override;
    // Three or more jokers alone, or a regular meld without any joker.
    bool IsValidMeld() override;

protected:
    // The regular type; a meld of more than one card, all jokers, is of type Jokers.
    void RefreshMeldType() override;
};

}  // namespace RummyLibrary
