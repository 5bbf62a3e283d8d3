// The board's extra jokers: the joker powerup, the Dealer Gambit power choice, the dealer joker and
// the block laid on it.

#include <algorithm>

#include "rules/rummy_board.h"

namespace RummyLibrary {
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

int32_t RummyBoard::JokersInHand(PlayerId player) const {
    const RummyHandPtr hand = HandOf(player);
    if (!hand) {
        return 0;
    }
    // A joker standing for another card while a meld is being built is still a joker.
    return static_cast<int32_t>(std::count_if(
        hand->begin(), hand->end(),
        [](const PlayingCardPtr& card) { return card->FaceSuit() == PlayingCardSuit::Jokers; }));
}

bool RummyBoard::CanAddJoker(PlayerId player) const {
    return HandOf(player) && JokersInHand(player) <= 1 && !hasJokerPowerup;
}

bool RummyBoard::CanBlockDealerJoker() const {
    return IsMode(GameMode::DealerGambit) && HandOf(currentPlayer) && currentPlayer != dealer &&
           dealerJoker->Count() == 1;
}

bool RummyBoard::CanMeldDealerJoker() const {
    return IsMode(GameMode::DealerGambit) && HandOf(currentPlayer) && currentPlayer == dealer &&
           dealerJoker->Count() == 1 && jokerType != RummyLibrary::JokerType::DiscardSplit;
}

void RummyBoard::ApplyPowerupMove(const std::shared_ptr<PowerupMove>& move) {
    if (move->powerupType == PowerupType::Joker && move->card) {
        hasJokerPowerup = true;
        ++jokerCount;
        playerHands[static_cast<size_t>(move->player)]->AppendCard(move->card);
        SortUserHand(move->player);
        // The possible draws depend on the hand; they are rebuilt on the next request.
        if (stage == GameStage::Draw) {
            drawMoves.clear();
        }
        RefreshHandPoints();
    }
    SaveGame();
}

void RummyBoard::ApplyDealerJokerMove(const std::shared_ptr<DealerJokerMove>& move) {
    jokerType = move->jokerType;
    stage = GameStage::UpTurn;
}

void RummyBoard::ApplyJokerBlockMove(const std::shared_ptr<JokerBlockMove>& move) {
    RummyHand& hand = *playerHands[static_cast<size_t>(move->player)];
    if (const PlayingCardPtr own = ResolveCard(hand, move->card)) {
        own->SetCurrentState(CardLibrary::CardState::FaceDown);
        hand.RemoveCard(own);
        dealerJoker->AppendCard(own);
        move->card = own;
    }
    RefreshHandPoints();
    CheckForEndOfHand();
    SaveGame();
}

}  // namespace RummyLibrary
