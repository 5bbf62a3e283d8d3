/*
 * Builds the deal and draw moves with their collections already allocated, and gives moves their
 * text and melds their comparison. The moves only carry data; changing the table is left to
 * whoever applies them.
 */
#include "rules/moves.h"

#include "rules/game_modes.h"
#include "rules/rummy_meld.h"

namespace RummyLibrary {
namespace {

// A card's text form; empty for none.
std::string CardText(const CardLibrary::PlayingCardPtr& card) {
    return card ? card->ToString() : std::string();
}

}  // namespace

std::string Move::ToString() const {
    return "RummyLibrary." + std::string(ClassName());
}

DealMove::DealMove()
    : Move(RummyLibrary::MoveType::Deal, PlayerId::None),
      deck(std::make_shared<CardLibrary::CardCollection>()) {}

// The seat is stored twice, as the move's player and as the dealer. The hand size follows from the
// mode: 7 for ThreePlayers, 13 for Regular.
DealMove::DealMove(const CardLibrary::CardCollection& cardsToDeal, PlayerId seat, GameMode mode)
    : Move(RummyLibrary::MoveType::Deal, seat),
      dealer(seat),
      deck(std::make_shared<CardLibrary::CardCollection>()),
      handCount(HandCountOf(mode)) {
    deck->AppendCardsFromCollection(cardsToDeal);
}

DrawMove::DrawMove()
    : Move(RummyLibrary::MoveType::Draw, PlayerId::None),
      handCards(std::make_shared<CardLibrary::CardCollection>()),
      splitCards(std::make_shared<CardLibrary::CardCollection>()) {}

DrawMove::DrawMove(PlayerId seat, RummyLibrary::DrawType type, CardLibrary::PlayingCardPtr drawn)
    : Move(RummyLibrary::MoveType::Draw, seat),
      drawType(type),
      card(std::move(drawn)),
      handCards(std::make_shared<CardLibrary::CardCollection>()),
      splitCards(std::make_shared<CardLibrary::CardCollection>()) {}

std::string DiscardMove::ToString() const {
    return "[DiscardMove: Card=" + CardText(card) + "]";
}

bool MeldMove::Equals(const MeldMove& other) const {
    if (!meld || !other.meld) {
        // Reached when at least one meld is missing, so the pointer comparison is true only if
        // both are; it also keeps the dereference below from meeting a null.
        return meld == other.meld;
    }
    return meld->Equals(*other.meld);
}

std::string PowerupMove::ToString() const {
    return "[PowerupMove: Type=" + EnumName(powerupType) + ", Card=" + CardText(card) + "]";
}

}  // namespace RummyLibrary
