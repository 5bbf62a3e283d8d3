/*
 * Lays the Persian joker rules over the regular meld checks. The cards' suits decide first whether
 * the joker rules apply, and what is left goes to the base class. The constructors set the variant
 * after the base part is built, so copying a regular meld turns it Persian.
 */
#include "rules/persian_meld.h"

#include <algorithm>

namespace RummyLibrary {
namespace {

using CardLibrary::CardType;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

}  // namespace

PersianMeld::PersianMeld() {
    SetVariant(GameMode::Persian);
}

PersianMeld::PersianMeld(MeldType meldType) : RummyMeld(meldType) {
    SetVariant(GameMode::Persian);
}

PersianMeld::PersianMeld(const RummyMeld& meld) : RummyMeld(meld) {
    SetVariant(GameMode::Persian);
}

PersianMeld::PersianMeld(const PersianMeld& meld) : RummyMeld(meld) {
    SetVariant(GameMode::Persian);
}

PersianMeld::PersianMeld(const RummyMeld& meld, ShareNaturalCards)
    : RummyMeld(meld, ShareNaturalCards{}) {
    SetVariant(GameMode::Persian);
}

void PersianMeld::RefreshMeldType() {
    RummyMeld::RefreshMeldType();
    // A layoff keeps its type even when it is all jokers. Two jokers already count as type Jokers
    // here, although IsValidMeld asks for three.
    if (Type() != MeldType::Layoff && Count() > 1 && std::all_of(begin(), end(), IsJoker)) {
        SetType(MeldType::Jokers);
    }
}

bool PersianMeld::IsValidMeld() {
    const auto& cards = Cards();
    const bool hasJoker = std::any_of(cards.begin(), cards.end(), [](const PlayingCardPtr& c) {
        return IsJoker(c) || c->Type() == CardType::Wild;
    });
    const bool allJokers = std::all_of(cards.begin(), cards.end(), [](const PlayingCardPtr& c) {
        return IsJoker(c) || c->Type() == CardType::Wild;
    });
    // On an empty meld allJokers is true but hasJoker is false, so it goes on to the regular
    // check.
    if (hasJoker && allJokers) {
        return Count() > 2;
    }
    return !hasJoker && RummyMeld::IsValidMeld();
}

bool PersianMeld::CanAddCard(const PlayingCardPtr& card) {
    if (!card || ContainsCard(card)) {
        return false;
    }
    if (IsJoker(card)) {
        return Type() != MeldType::Series && std::all_of(begin(), end(), IsJoker);
    }
    if (Type() == MeldType::Jokers) {
        return false;
    }
    return RummyMeld::CanAddCard(card);
}

}  // namespace RummyLibrary
