#pragma once
// Where a meld has placed one of its jokers: the joker, the rank and suit it stands for, and the
// card whose arrival forced an automatic placement (none for a placement chosen by a player or
// forced by a rank meld filling up). A plain record; the meld that holds it applies and reverts the
// joker's wild transform.

#include <cstdint>
#include <utility>

#include "cards/card_enums.h"
#include "cards/playing_card.h"

namespace CardLibrary {

class WildCardMapping {
public:
    // For the stored-form reader.
    WildCardMapping() = default;
    WildCardMapping(PlayingCardPtr wildCard, int32_t cardRank, PlayingCardSuit cardSuit)
        : card(std::move(wildCard)), rank(cardRank), suit(cardSuit) {}
    WildCardMapping(const WildCardMapping&) = default;
    WildCardMapping& operator=(const WildCardMapping&) = default;

    PlayingCardPtr card;  // the joker
    int32_t rank = 0;
    PlayingCardSuit suit = PlayingCardSuit::None;
    PlayingCardPtr triggerCard;
};

}  // namespace CardLibrary
