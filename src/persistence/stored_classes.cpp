// The stored classes of the system and their stored members, part by part. Only these classes
// (and the two containers) can appear in stored text; their tags are the allow-list of the reader.

#include "cards/card.h"
#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "persistence/board_stored_forms.h"
#include "persistence/stored_form.h"
#include "progression/app_event.h"
#include "rules/moves.h"
#include "rules/player.h"
#include "rules/rummy_configuration.h"

namespace Persistence::Stored {

using RummyLibrary::DealerJokerMove;
using RummyLibrary::DealMove;
using RummyLibrary::DiscardMove;
using RummyLibrary::DrawMove;
using RummyLibrary::HandScoreMove;
using RummyLibrary::JokerBlockMove;
using RummyLibrary::Move;
using RummyLibrary::Player;
using RummyLibrary::PowerupMove;
using RummyLibrary::RummyConfiguration;
using RummyLibrary::UpturnMove;
namespace {

// Card is registered before PlayingCard because Base<Card>() looks its entry up at once and copies
// the members it holds then; a member added to Card's entry afterwards would not reach
// PlayingCard.
void RegisterCardClasses(ClassRegistry& registry) {
    using namespace CardLibrary;
    registry.Class<Card>("CardLibrary.Card, CardLibrary")
        .Member("currentState", &Card::CurrentState, &Card::SetCurrentState)
        .Member("uniqueId", &Card::UniqueId, &Card::SetUniqueId);
    // A stored playing card lists currentState and uniqueId first, then type to data, but reading
    // matches by name, so their order in the text is free after the tag. The quoted names are the
    // format: once one is renamed, its value in text written earlier is skipped.
    registry.Class<PlayingCard>("CardLibrary.PlayingCard, CardLibrary")
        .Base<Card>()
        .Member("type", &PlayingCard::Type, &PlayingCard::SetType)
        .Member("rank", &PlayingCard::Rank, &PlayingCard::SetRank)
        .Member("suit", &PlayingCard::Suit, &PlayingCard::SetSuit)
        .Member("group", &PlayingCard::Group, &PlayingCard::SetGroup)
        .Member("played", &PlayingCard::Played, &PlayingCard::SetPlayed)
        .Member("data", &PlayingCard::Data, &PlayingCard::SetData);
    // With a getter and setter pair the builder decodes the complete list first and then passes it
    // to SetCards, so a list that fails to read never reaches the collection.
    registry.Class<CardCollection>("CardLibrary.CardCollection, CardLibrary")
        .Member("cards", &CardCollection::Cards, &CardCollection::SetCards);
}

// The configuration, the seats and the moves that carry no meld (MeldMove is registered with the
// meld classes).
void RegisterRulesVocabulary(ClassRegistry& registry) {
    using namespace RummyLibrary;
    registry.Class<RummyConfiguration>("RummyLibrary.RummyConfiguration, RummyLibrary")
        .Member("type", &RummyConfiguration::type)
        .Member("variant", &RummyConfiguration::variant)
        .Member("difficulty", &RummyConfiguration::difficulty)
        .Member("difficultyLevel", &RummyConfiguration::difficultyLevel)
        .Member("playerCount", &RummyConfiguration::playerCount)
        .Member("playerId", &RummyConfiguration::playerId);
    registry.Class<Player>("RummyLibrary.Player, RummyLibrary")
        .Member("playerId", &Player::playerId)
        .Member("type", &Player::type)
        .Member("name", &Player::name);

    registry.Class<Move>("RummyLibrary.Move, RummyLibrary")
        .Member("moveType", &Move::moveType)
        .Member("player", &Move::player);
    // Base<Move>() comes before the own members, so the keys run moveType, player, dealer, deck,
    // dealerJoker, handCount, and an own member that reuses an inherited name is refused with
    // std::logic_error.
    registry.Class<DealMove>("RummyLibrary.DealMove, RummyLibrary")
        .Base<Move>()
        .Member("dealer", &DealMove::dealer)
        .Member("deck", &DealMove::deck)
        .Member("dealerJoker", &DealMove::dealerJoker)
        .Member("handCount", &DealMove::handCount);
    registry.Class<DrawMove>("RummyLibrary.DrawMove, RummyLibrary")
        .Base<Move>()
        .Member("drawType", &DrawMove::drawType)
        .Member("card", &DrawMove::card)
        .Member("handCards", &DrawMove::handCards)
        .Member("splitCards", &DrawMove::splitCards)
        .Member("isSplitDiscard", &DrawMove::isSplitDiscard)
        .Member("joker", &DrawMove::joker)
        .Member("isDealerJoker", &DrawMove::isDealerJoker);
    // This class and the three after it add the same single member, so the tag alone decides which
    // class is created when a move is read through a pointer to Move; moveType plays no part in
    // that choice.
    registry.Class<DiscardMove>("RummyLibrary.DiscardMove, RummyLibrary")
        .Base<Move>()
        .Member("card", &DiscardMove::card);
    registry.Class<UpturnMove>("RummyLibrary.UpturnMove, RummyLibrary")
        .Base<Move>()
        .Member("card", &UpturnMove::card);
    registry.Class<HandScoreMove>("RummyLibrary.HandScoreMove, RummyLibrary")
        .Base<Move>()
        .Member("card", &HandScoreMove::card);
    registry.Class<JokerBlockMove>("RummyLibrary.JokerBlockMove, RummyLibrary")
        .Base<Move>()
        .Member("card", &JokerBlockMove::card);
    registry.Class<PowerupMove>("RummyLibrary.PowerupMove, RummyLibrary")
        .Base<Move>()
        .Member("powerupType", &PowerupMove::powerupType)
        .Member("card", &PowerupMove::card);
    registry.Class<DealerJokerMove>("RummyLibrary.DealerJokerMove, RummyLibrary")
        .Base<Move>()
        .Member("jokerType", &DealerJokerMove::jokerType);
}

}  // namespace

// Runs while the static in ClassRegistry::Shared() is still being initialised, so registration
// code must use the registry passed in; calling Shared() from here would re-enter that
// initialisation, which is undefined behaviour.
void RegisterSystemClasses(ClassRegistry& registry) {
    // Only base classes depend on this order. Member types are looked up when a value is written
    // or read, so a class may hold another that is registered later.
    RegisterCardClasses(registry);
    RegisterRulesVocabulary(registry);
    RegisterBoardClasses(registry);
    Progression::RegisterEventClasses(registry);
}

}  // namespace Persistence::Stored
