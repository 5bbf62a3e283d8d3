#pragma once
// An ordered list of shared cards: hands, melds, the deck, the discard pile and every list of cards
// that the rules pass around. The last card is the top of a deck or a pile.
//
// Membership, positions and removal go by unique id, so a copy of a card finds the collection's
// own card; only FindCard goes by face. The operations that add, remove or look up cards are
// virtual and every other operation that adds or removes cards goes through them, so a subclass
// (the meld) keeps its own bookkeeping whichever way its cards change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_enums.h"
#include "cards/playing_card.h"

namespace CardLibrary {

class CardCollection;
using CardCollectionPtr = std::shared_ptr<CardCollection>;

class CardCollection {
public:
    using CardList = std::vector<PlayingCardPtr>;
    // Negative, zero or positive as a orders before, with or after b.
    using Comparison = std::function<int(const PlayingCardPtr& a, const PlayingCardPtr& b)>;

    CardCollection() = default;
    // A deep copy: a copy of every card (same identities) in the same order.
    CardCollection(const CardCollection& toCopy);
    CardCollection& operator=(const CardCollection& toCopy);
    CardCollection(CardCollection&&) = default;
    CardCollection& operator=(CardCollection&&) = default;
    // Cards read from short text forms separated by "," (lenient, for the system's own texts; empty
    // pieces are skipped). Outside text goes through ParseStrict.
    explicit CardCollection(std::string_view value);
    virtual ~CardCollection() = default;

    // Reads a comma-separated list of short text forms, each as PlayingCard::ParseStrict does;
    // blanks around a card are allowed, an empty text gives an empty collection. On failure gives
    // nothing and, when `error` is given, a message naming the position and the bad token.
    static std::optional<CardCollectionPtr> ParseStrict(std::string_view text, std::string* error);

    const CardList& Cards() const { return cards; }
    CardList& Cards() { return cards; }
    void SetCards(CardList value) { cards = std::move(value); }
    int32_t Count() const { return static_cast<int32_t>(cards.size()); }
    // The card at a valid position; throws std::out_of_range for any other.
    const PlayingCardPtr& operator[](int32_t index) const { return cards.at(ToIndex(index)); }

    CardList::const_iterator begin() const { return cards.begin(); }
    CardList::const_iterator end() const { return cards.end(); }

    // A plain collection (never a subclass) of copies of the cards, in order.
    CardCollectionPtr Copy() const;

    // Removes and gives the top (last) card; nothing when empty.
    PlayingCardPtr DealCard();
    // Removes and gives the card at `index`; nothing when there is no card there.
    PlayingCardPtr DealCardAtIndex(int32_t index);
    // Nothing for a position outside the collection.
    PlayingCardPtr GetCardAtIndex(int32_t index) const;
    // Moves the collection's own card with the identity of `card` (or `card` itself when it is not
    // here) to `index`, appending it when `index` is beyond the end.
    void MoveCardToIndex(const PlayingCardPtr& card, int32_t index);
    PlayingCardPtr GetLastCard() const;
    // Forward Fisher-Yates over the platform's shared generator.
    void Shuffle();
    void Sort(CardSort sort);
    // Any order among cards that compare equal.
    void Sort(const Comparison& comparison);
    // Position of the first card with the identity of `card`, or -1.
    int32_t IndexOfCard(const PlayingCardPtr& card) const;

    // By identity.
    virtual bool ContainsCard(const PlayingCardPtr& card) const;
    // The first card with the same face as `card` (IsSameCard); nothing when none.
    virtual PlayingCardPtr FindCard(const PlayingCardPtr& card) const;
    virtual void AppendCard(const PlayingCardPtr& card);
    // Inserts at `index`, kept within 0..Count.
    virtual void AppendCardAtIndex(const PlayingCardPtr& card, int32_t index);
    // AppendCard for each card in order.
    virtual void AppendCardsFromCollection(const CardCollection& collection);
    virtual void AppendCardsFromList(const CardList& list);
    virtual void RemoveAllCards();
    // Removes the first card with the identity of `card`; nothing when there is none.
    virtual void RemoveCard(const PlayingCardPtr& card);
    // The cards' short text forms joined by ","; empty text when empty.
    virtual std::string ToShortString() const;
    // "[CardCollection: Cards=AS,10H]"
    virtual std::string ToString() const;

private:
    void AppendEach(const CardList& list);
    static size_t ToIndex(int32_t index) { return static_cast<size_t>(index); }

    CardList cards;
};

}  // namespace CardLibrary
