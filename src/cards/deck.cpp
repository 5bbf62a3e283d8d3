/*
 * Builds new decks in a fixed order. A deck type is mapped to a pack count with or without jokers,
 * and both public builders pass these on to one loop that fills an empty collection pack by pack.
 */
#include "cards/deck.h"

#include "cards/ranks.h"

namespace CardLibrary {
namespace {

constexpr PlayingCardSuit kPackSuits[] = {PlayingCardSuit::Clubs, PlayingCardSuit::Diamonds,
                                          PlayingCardSuit::Spades, PlayingCardSuit::Hearts};

void AppendPack(CardCollection& deck, bool withJokers) {
    for (const PlayingCardSuit suit : kPackSuits) {
        for (int32_t rank = kAce; rank <= kKing; ++rank) {
            deck.AppendCard(std::make_shared<PlayingCard>(rank, suit));
        }
    }
    if (withJokers) {
        // The ranks 0 and 1 tell the two jokers of a pack apart, as they share a suit.
        deck.AppendCard(std::make_shared<PlayingCard>(0, PlayingCardSuit::Jokers));
        deck.AppendCard(std::make_shared<PlayingCard>(1, PlayingCardSuit::Jokers));
    }
}

CardCollectionPtr NewDeck(int32_t count, bool withJokers) {
    auto deck = std::make_shared<CardCollection>();
    // A count of zero or less gives an empty deck, not null; two packs with jokers give 108 cards.
    for (int32_t pack = 0; pack < count; ++pack) {
        AppendPack(*deck, withJokers);
    }
    return deck;
}

}  // namespace

CardCollectionPtr Deck::NewStandardDeck(int32_t count) {
    return NewDeck(count, false);
}

CardCollectionPtr Deck::NewStandardJokerDeck(int32_t count) {
    return NewDeck(count, true);
}

CardCollectionPtr Deck::DeckFromType(DeckType type) {
    switch (type) {
        case DeckType::Cribbage:
        case DeckType::Klondike:
            return NewStandardDeck(1);
        case DeckType::SpiteMalice:
            return NewStandardDeck(2);
        case DeckType::StandardJoker:
            return NewStandardJokerDeck(1);
        default:
            // Callers must check for null before using the deck.
            return nullptr;
    }
}

}  // namespace CardLibrary
