#pragma once
// The whole state of one game: seats, stage and turn, deck, discard pile, hands, the melds on the
// table, points, the configuration, the Dealer Gambit pile and the game's running records. The
// board is the only place where the rules change that state; its fields are exactly what a saved
// game stores.
//
// Invariants: `players`, `playerHands`, `meldPoints` and `handPoints` have one entry per seat of
// the configuration; every card in play is in exactly one of deck, discard pile, a hand, a meld or
// the dealer-joker pile. Collections and melds are shared objects; a search reads them and leaves
// them as they were.

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/player.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/rummy_meld.h"

namespace RummyLibrary {

class ScoreCard;
class KnownCards;

class RummyBoard;
using RummyBoardPtr = std::shared_ptr<RummyBoard>;

class RummyBoard {
public:
    using CardCollectionPtr = CardLibrary::CardCollectionPtr;
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;
    using DrawMovePtr = std::shared_ptr<RummyLibrary::DrawMove>;

    // For the stored-form reader: stage Deal, no seat to move, no dealer, no deck, empty piles and
    // table, Wild jokers, experience allowed.
    RummyBoard();
    // A new game: the configuration, and for single-player and tutorial games one empty hand, one
    // seat record (seat 0 the user "Me", the others "Computer") and zero points per seat.
    explicit RummyBoard(std::shared_ptr<RummyConfiguration> configuration);
    RummyBoard(const RummyBoard&) = delete;
    RummyBoard& operator=(const RummyBoard&) = delete;
    virtual ~RummyBoard() = default;

    const std::vector<Player>& Players() const { return players; }
    void SetPlayers(std::vector<Player> value) { players = std::move(value); }
    GameStage Stage() const { return stage; }
    void SetStage(GameStage value) { stage = value; }
    PlayerId CurrentPlayer() const { return currentPlayer; }
    void SetCurrentPlayer(PlayerId value) { currentPlayer = value; }
    PlayerId Dealer() const { return dealer; }
    void SetDealer(PlayerId value) { dealer = value; }
    const CardCollectionPtr& Deck() const { return deck; }
    void SetDeck(CardCollectionPtr value) { deck = std::move(value); }
    const CardCollectionPtr& DiscardPile() const { return discardPile; }
    void SetDiscardPile(CardCollectionPtr value) { discardPile = std::move(value); }
    const std::vector<RummyHandPtr>& PlayerHands() const { return playerHands; }
    void SetPlayerHands(std::vector<RummyHandPtr> value) { playerHands = std::move(value); }
    // In the order laid down.
    const std::vector<RummyMeldPtr>& Melds() const { return melds; }
    void SetMelds(std::vector<RummyMeldPtr> value) { melds = std::move(value); }
    const std::vector<int32_t>& MeldPoints() const { return meldPoints; }
    void SetMeldPoints(std::vector<int32_t> value) { meldPoints = std::move(value); }
    const std::vector<int32_t>& HandPoints() const { return handPoints; }
    void SetHandPoints(std::vector<int32_t> value) { handPoints = std::move(value); }
    const std::shared_ptr<RummyConfiguration>& Config() const { return config; }
    void SetConfig(std::shared_ptr<RummyConfiguration> value) { config = std::move(value); }
    // After a draw from deeper in the discard pile: the card that must be melded this turn.
    const PlayingCardPtr& MeldCard() const { return meldCard; }
    void SetMeldCard(PlayingCardPtr value) { meldCard = std::move(value); }
    // After a draw of the top discard card: that card, which may not be discarded this turn.
    const PlayingCardPtr& DrawnCard() const { return drawnCard; }
    void SetDrawnCard(PlayingCardPtr value) { drawnCard = std::move(value); }
    const std::vector<DrawMovePtr>& DrawMoves() const { return drawMoves; }
    void SetDrawMoves(std::vector<DrawMovePtr> value) { drawMoves = std::move(value); }
    const std::shared_ptr<RummyLibrary::ScoreCard>& ScoreCard() const { return scoreCard; }
    void SetScoreCard(std::shared_ptr<RummyLibrary::ScoreCard> value) {
        scoreCard = std::move(value);
    }
    // The user has arranged the hand by hand, which suspends automatic sorting.
    bool PlayerSort() const { return playerSort; }
    const std::shared_ptr<RummyLibrary::KnownCards>& KnownCards() const { return knownCards; }
    void SetKnownCards(std::shared_ptr<RummyLibrary::KnownCards> value) {
        knownCards = std::move(value);
    }
    // Meld moves applied since the last draw.
    int32_t MeldCount() const { return meldCount; }
    void SetMeldCount(int32_t value) { meldCount = value; }
    // The dealer joker's power for this hand (Dealer Gambit).
    RummyLibrary::JokerType JokerType() const { return jokerType; }
    void SetJokerType(RummyLibrary::JokerType value) { jokerType = value; }
    // The last applied draw, kept for its undo.
    const DrawMovePtr& DrawMove() const { return drawMove; }
    void SetDrawMove(DrawMovePtr value) { drawMove = std::move(value); }
    bool HasJokerPowerup() const { return hasJokerPowerup; }
    int32_t JokerCount() const { return jokerCount; }
    void SetJokerCount(int32_t value) { jokerCount = value; }
    // The Dealer Gambit pile: the set-aside joker and any card laid face down on it.
    const CardCollectionPtr& DealerJoker() const { return dealerJoker; }
    void SetDealerJoker(CardCollectionPtr value) { dealerJoker = std::move(value); }
    bool CanRecordExperience() const { return canRecordExperience; }
    void SetCanRecordExperience(bool value) { canRecordExperience = value; }

    // The controller of the seat to move; None when no valid seat is to move.
    PlayerType CurrentPlayerType() const;

    // In Dealer Gambit: the dealer is to move, the set-aside joker lies alone on its pile and its
    // power is not the discard split. The dealer may then meld it as if it were in the hand.
    virtual bool CanMeldDealerJoker() const;

private:
    std::vector<Player> players;
    GameStage stage = GameStage::Deal;
    PlayerId currentPlayer = PlayerId::None;
    PlayerId dealer = PlayerId::None;
    CardCollectionPtr deck;
    CardCollectionPtr discardPile;
    std::vector<RummyHandPtr> playerHands;
    std::vector<RummyMeldPtr> melds;
    std::vector<int32_t> meldPoints;
    std::vector<int32_t> handPoints;
    std::shared_ptr<RummyConfiguration> config;
    PlayingCardPtr meldCard;
    PlayingCardPtr drawnCard;
    std::vector<DrawMovePtr> drawMoves;
    std::shared_ptr<RummyLibrary::ScoreCard> scoreCard;
    bool playerSort = false;
    std::shared_ptr<RummyLibrary::KnownCards> knownCards;
    int32_t meldCount = 0;
    RummyLibrary::JokerType jokerType = RummyLibrary::JokerType::Wild;
    DrawMovePtr drawMove;
    bool hasJokerPowerup = false;
    int32_t jokerCount = 0;
    CardCollectionPtr dealerJoker;
    bool canRecordExperience = true;
};

}  // namespace RummyLibrary
