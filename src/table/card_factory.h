#pragma once
// CardFactory: the one place that turns a PlayingCard into a card view. It holds the artwork of
// the table scene: the card template, one face template per card, the face shadows, the group
// markers and the card back in use (ConfigureStandardCardArtwork in card_artwork.h fills it with
// the generated artwork).
//
// Guarantees:
// - The factory created last is `shared` until it is destroyed; the static operations work on it
//   and answer nothing (an empty sprite, no view) without it.
// - A face follows the card's current identity (a joker standing for the seven of clubs shows the
//   seven); a face shadow follows the card as dealt (that joker keeps the joker's shadow).
// - A card outside the artwork lists has no face and no shadow: callers create views only for the
//   cards of a dealt deck and for the joker powerup card.
// - `CardBackUpdated` is raised after every change of the back through UpdateCardBack; card views
//   listen to it while they are enabled.

#include <optional>
#include <string>
#include <vector>

#include "cards/playing_card.h"
#include "platform/core/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine_core.h"

namespace Table {

class CardController;

class CardFactory : public Platform::Behaviour {
public:
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;

    CardFactory();
    ~CardFactory() override;

    static CardFactory* shared;

    // The template of one card view: a root with the card's size, a CardController, a collider
    // and the images the controller names.
    std::optional<Platform::Template> cardTemplate;
    // Group markers: the sprite of group g (g >= 1) is element g - 1.
    std::vector<std::string> cardGroupFronts;
    // Face shadows of the suits, in this order: 0 Hearts, 1 Diamonds, 2 Spades, 3 Clubs.
    std::vector<std::string> cardShadows;
    // Face shadows of jokers, by the joker's rank.
    std::vector<std::string> jokerShadows;
    std::string cardBackSprite;
    // Face templates by rank: rank r (1 ace ... 13 king) is element r - 1.
    std::vector<Platform::Template> heartsFaces;
    std::vector<Platform::Template> spadesFaces;
    std::vector<Platform::Template> diamondFaces;
    std::vector<Platform::Template> clubsFaces;
    // Joker faces by the joker's rank (0 and 1 the deck's jokers, 2 or 4 the powerup joker).
    std::vector<Platform::Template> jokerFaces;

    Platform::Event<> CardBackUpdated;

    // A new card view for `card` under `parent`, made by the shared factory; nothing without one.
    static CardController* controllerForCard(const PlayingCardPtr& card, Platform::Element& parent);
    // A new copy of the card's face template under `parent` (shared factory), or nothing.
    static Platform::Element* spriteForPlayingCard(const PlayingCardPtr& card,
                                                   Platform::Element& parent);
    // The back now in use; empty without a shared factory.
    static std::string spriteForCardBack();
    // Stores the back in the shared factory and raises its CardBackUpdated.
    static void UpdateCardBack(const std::string& sprite);

    CardController* createControllerForCard(const PlayingCardPtr& card, Platform::Element& parent);
    Platform::Element* spriteForCard(const PlayingCardPtr& card, Platform::Element& parent) const;
    // Element group - 1 of cardGroupFronts; empty when the group is below 1 or has no marker.
    std::string spriteForCardGroup(const PlayingCardPtr& card) const;
    // The face shadow of the card as dealt; empty when there is none.
    std::string shadowForCard(const PlayingCardPtr& card) const;

private:
    const Platform::Template* FaceTemplate(const PlayingCardPtr& card) const;
};

}  // namespace Table
