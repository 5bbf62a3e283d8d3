/*
 * Adapts the common board to the Persian mode, mainly by making sure that melds are judged as
 * PersianMeld. Copies and layoff trials convert melds to that type, and a resumed game marks its
 * melds with the variant. CreateBoard picks the board class from the configuration.
 */
#include "rules/persian_board.h"

#include "cards/deck.h"
#include "rules/persian_meld.h"

namespace RummyLibrary {

using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// The base copy comes first, then its melds are replaced by PersianMeld copies, so changes to them
// leave the source board's meld objects alone.
PersianBoard::PersianBoard(const PersianBoard& board) : RummyBoard(board) {
    std::vector<RummyMeldPtr> persianMelds;
    for (const auto& meld : board.Melds()) {
        persianMelds.push_back(std::make_shared<PersianMeld>(*meld));
    }
    SetMelds(std::move(persianMelds));
}

RummyBoardPtr PersianBoard::LookAheadCopy() const {
    return std::make_shared<PersianBoard>(*this);
}

RummyBoard::DealMovePtr PersianBoard::StartNewHand() {
    auto deck = CardLibrary::Deck::DeckFromType(CardLibrary::DeckType::StandardJoker);
    for (const int32_t rank : kExtraJokerRanks) {
        deck->AppendCard(std::make_shared<PlayingCard>(rank, PlayingCardSuit::Jokers));
    }
    return StartHandWithDeck(deck, true);
}

// The limit applies before the powerup: a hand holding exactly kMostJokersForPowerup jokers still
// qualifies. A seat without a hand is rejected before its jokers are counted.
bool PersianBoard::CanAddJoker(PlayerId player) const {
    return HandOf(player) && JokersInHand(player) <= kMostJokersForPowerup && !HasJokerPowerup();
}

std::vector<RummyMeldPtr> PersianBoard::PersianLayoffTakers(const RummyMeld& layoff,
                                                            bool firstOnly) const {
    // Cards are tried on a PersianMeld copy, so the table meld itself is not altered by the test.
    return MeldsTakingLayoff(
        layoff, [](const RummyMeld& tableMeld) { return std::make_shared<PersianMeld>(tableMeld); },
        [](RummyMeld& trial, const PlayingCardPtr& card) { return trial.CanAddCard(card); },
        firstOnly);
}

bool PersianBoard::IsValidLayoff(const RummyMeld& meld) const {
    return !PersianLayoffTakers(meld, true).empty();
}

std::vector<RummyMeldPtr> PersianBoard::GetPossibleMeldsForLayoff(const RummyMeld& layoff) const {
    return PersianLayoffTakers(layoff, false);
}

// The base class resumes first, so the loop marks the melds as they stand afterwards.
void PersianBoard::ResumeGame() {
    RummyBoard::ResumeGame();
    for (const auto& meld : Melds()) {
        meld->SetVariant(GameMode::Persian);
    }
}

}  // namespace RummyLibrary

namespace RummyLibrary {

RummyBoardPtr CreateBoard(std::shared_ptr<RummyConfiguration> configuration) {
    // The variant must be read before the configuration is moved away; the pointer must not be
    // null.
    if (configuration->Variant() == GameMode::Persian) {
        return std::make_shared<PersianBoard>(std::move(configuration));
    }
    return std::make_shared<RummyBoard>(std::move(configuration));
}

}  // namespace RummyLibrary
