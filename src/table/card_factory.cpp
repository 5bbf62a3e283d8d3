/*
 * Turns a card into a view: it instantiates the card template, gives it the card, and adds the
 * face, shadow and group marker picked from the factory's lists by suit, rank and group. The
 * static functions work through `shared`, the factory created last, and return null or an empty
 * string while there is none. The lists have to be filled before views are created; an index
 * outside a list yields no picture rather than an error. A change of back reaches existing views
 * through CardBackUpdated.
 */
#include "table/card_factory.h"

#include "platform/scene/element.h"
#include "table/card_controller.h"

namespace Table {

namespace {

using CardLibrary::CardType;
using CardLibrary::PlayingCardSuit;

// The negative test comes before the cast, which would turn -1 into a huge index. The pointer
// refers into the list, so it holds only while the list is unchanged.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? &list[static_cast<size_t>(index)]
               : nullptr;
}

std::string SpriteAt(const std::vector<std::string>& list, int32_t index) {
    const std::string* sprite = At(list, index);
    return sprite != nullptr ? *sprite : std::string();
}

}  // namespace

CardFactory* CardFactory::shared = nullptr;

CardFactory::CardFactory() {
    shared = this;
}

CardFactory::~CardFactory() {
    // A newer factory may have taken over; destroying the older one must not clear its entry.
    if (shared == this) {
        shared = nullptr;
    }
}

CardController* CardFactory::controllerForCard(const PlayingCardPtr& card,
                                               Platform::Element& parent) {
    return shared != nullptr ? shared->createControllerForCard(card, parent) : nullptr;
}

Platform::Element* CardFactory::spriteForPlayingCard(const PlayingCardPtr& card,
                                                     Platform::Element& parent) {
    return shared != nullptr ? shared->spriteForCard(card, parent) : nullptr;
}

std::string CardFactory::spriteForCardBack() {
    return shared != nullptr ? shared->cardBackSprite : std::string();
}

void CardFactory::UpdateCardBack(const std::string& sprite) {
    if (shared != nullptr) {
        // Stored before the event is raised, because the views answer it by reading
        // spriteForCardBack.
        shared->cardBackSprite = sprite;
        shared->CardBackUpdated();
    }
}

CardController* CardFactory::createControllerForCard(const PlayingCardPtr& card,
                                                     Platform::Element& parent) {
    if (!cardTemplate || card == nullptr) {
        return nullptr;
    }
    Platform::Element& view = Platform::Instantiate(*cardTemplate, parent);
    auto* controller = view.GetComponent<CardController>();
    if (controller == nullptr) {
        return nullptr;
    }
    // The card comes first: UpdateCardFront reads it from the controller and does nothing without
    // one.
    controller->SetCard(card);
    controller->SetCardFace(spriteForCard(card, view));
    if (controller->cardFaceShadow) {
        controller->cardFaceShadow->SetSprite(shadowForCard(card));
    }
    controller->UpdateCardFront();
    controller->BringToFront();
    return controller;
}

// Suit ranks start at 1 and so use rank - 1, while joker ranks start at 0 and are used as they
// are. The card must not be null; spriteForCard checks that.
const Platform::Template* CardFactory::FaceTemplate(const PlayingCardPtr& card) const {
    switch (card->Suit()) {
        case PlayingCardSuit::Clubs:
            return At(clubsFaces, card->Rank() - 1);
        case PlayingCardSuit::Diamonds:
            return At(diamondFaces, card->Rank() - 1);
        case PlayingCardSuit::Spades:
            return At(spadesFaces, card->Rank() - 1);
        case PlayingCardSuit::Hearts:
            return At(heartsFaces, card->Rank() - 1);
        case PlayingCardSuit::Jokers:
            return At(jokerFaces, card->Rank());
        case PlayingCardSuit::None:
            break;
    }
    return nullptr;
}

Platform::Element* CardFactory::spriteForCard(const PlayingCardPtr& card,
                                              Platform::Element& parent) const {
    const Platform::Template* face = card != nullptr ? FaceTemplate(card) : nullptr;
    return face != nullptr ? &Platform::Instantiate(*face, parent) : nullptr;
}

std::string CardFactory::spriteForCardGroup(const PlayingCardPtr& card) const {
    // Group 1 is entry 0. With four markers, group 5 gives an empty name, for which the view keeps
    // the marker hidden.
    return card != nullptr && card->Group() >= 1 ? SpriteAt(cardGroupFronts, card->Group() - 1)
                                                 : std::string();
}

std::string CardFactory::shadowForCard(const PlayingCardPtr& card) const {
    if (card == nullptr) {
        return {};
    }
    // The card as dealt: a joker standing for another card keeps the joker's shadow.
    PlayingCardPtr dealt = card;
    // Steps back through the earlier states until one is neither Wild nor Commited. If the chain
    // ends sooner, the oldest state reached is used.
    while (dealt->Type() == CardType::Wild || dealt->Type() == CardType::Commited) {
        PlayingCardPtr previous = dealt->PreviousState();
        if (previous == nullptr) {
            break;
        }
        dealt = std::move(previous);
    }
    switch (dealt->Suit()) {
        case PlayingCardSuit::Diamonds:
            return SpriteAt(cardShadows, 1);
        case PlayingCardSuit::Spades:
            return SpriteAt(cardShadows, 2);
        case PlayingCardSuit::Clubs:
            return SpriteAt(cardShadows, 3);
        case PlayingCardSuit::Jokers:
            return SpriteAt(jokerShadows, dealt->Rank());
        case PlayingCardSuit::Hearts:
        case PlayingCardSuit::None:
            break;
    }
    // Hearts and cards without a suit share the first entry.
    return SpriteAt(cardShadows, 0);
}

}  // namespace Table
