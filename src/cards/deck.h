#pragma once
// Unshuffled standard decks. Every card is new: Regular, face down, a new identity, group 0, no
// data. Shuffling is the caller's step.

#include <cstdint>
#include <span>
#include <type_traits>

#include "cards/card_collection.h"
#include "cards/enums.h"

namespace CardLibrary {

enum class DeckType : int32_t {
    Cribbage = 0,
    SpiteMalice = 1,
    Klondike = 2,
    Pinochle = 3,
    DoublePinochle = 4,
    Spiderette1Suit = 5,
    Spiderette2Suits = 6,
    Spider1Suit = 7,
    Spider2Suits = 8,
    StandardJoker = 9,
};

inline std::span<const RummyLibrary::EnumMember<DeckType>> EnumMembers(
    std::type_identity<DeckType>) {
    static constexpr RummyLibrary::EnumMember<DeckType> members[] = {
        {DeckType::Cribbage, "Cribbage"},
        {DeckType::SpiteMalice, "SpiteMalice"},
        {DeckType::Klondike, "Klondike"},
        {DeckType::Pinochle, "Pinochle"},
        {DeckType::DoublePinochle, "DoublePinochle"},
        {DeckType::Spiderette1Suit, "Spiderette1Suit"},
        {DeckType::Spiderette2Suits, "Spiderette2Suits"},
        {DeckType::Spider1Suit, "Spider1Suit"},
        {DeckType::Spider2Suits, "Spider2Suits"},
        {DeckType::StandardJoker, "StandardJoker"},
    };
    return members;
}

class Deck {
public:
    Deck() = delete;

    // `count` packs of 52, each suit by suit (Clubs, Diamonds, Spades, Hearts), ace to king.
    static CardCollectionPtr NewStandardDeck(int32_t count);
    // `count` packs of 54: a standard pack followed by the jokers of rank 0 and 1.
    static CardCollectionPtr NewStandardJokerDeck(int32_t count);
    // The deck of a game type; nothing for a type that has no deck here.
    static CardCollectionPtr DeckFromType(DeckType type);
};

}  // namespace CardLibrary
