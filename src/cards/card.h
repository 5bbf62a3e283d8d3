#pragma once
// The base of every card: whether it is shown face up, and the identity of the physical card. The
// identity survives copies, so a card can be found again in a copied board or a restored game.

#include <cstddef>
#include <string>

#include "cards/card_enums.h"
#include "platform/core/unique_id.h"

namespace CardLibrary {

class Card {
public:
    // Face down, with a new identity.
    Card();
    // Face down, with the given identity.
    explicit Card(const Platform::UniqueId& identifier);
    Card(const Card& toCopy) = default;
    Card& operator=(const Card& toCopy) = default;
    virtual ~Card() = default;

    CardState CurrentState() const { return currentState; }
    void SetCurrentState(CardState value) { currentState = value; }
    const Platform::UniqueId& UniqueId() const { return uniqueId; }
    void SetUniqueId(const Platform::UniqueId& value) { uniqueId = value; }

    // Object identity; a playing card compares identities instead.
    virtual bool Equals(const Card& other) const { return this == &other; }
    // The hash of the identity, so a card and its copies hash alike.
    virtual size_t GetHashCode() const { return uniqueId.Hash(); }
    virtual std::string ToString() const { return "CardLibrary.Card"; }

private:
    CardState currentState = CardState::FaceDown;
    Platform::UniqueId uniqueId;
};

}  // namespace CardLibrary
