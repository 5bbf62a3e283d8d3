#pragma once
// The whole state of one game: seats, stage and turn, deck, discard pile, hands, the melds on the
// table, points, the configuration, the Dealer Gambit pile and the game's running records. The
// board is the only place where the rules change that state; its fields are exactly what a saved
// game stores.
//
// The board trusts its callers: producers (the table view, the computer player) offer only moves
// taken from its own queries (GetPossibleDrawMoves, the hand searches, IsValidLayoff and
// GetPossibleMeldsForLayoff, CanAddJoker, CanBlockDealerJoker, CanMeldDealerJoker), and a move
// is applied without being checked again. A card named by a move is looked up by unique id and
// then by face in the collection it is taken from; the board then works on its own card. A broken
// contract (a move whose class is not the one its tag names, a discard of a card the hand does not
// hold) changes nothing and is loud: logged, and fatal in the test build (RUMMY_EXPECT).
//
// Stages: Deal -> (DealerSelect, Dealer Gambit only) -> UpTurn -> Draw -> Meld or MeldDiscard ->
// Draw (next seat) ... -> HandOver -> Deal or GameOver. `currentPlayer` is None in Deal, HandOver
// and GameOver and in UpTurn (except in Dealer Gambit, where it still names the dealer), and names
// a seat in DealerSelect, Draw, MeldDiscard and Meld.
//
// Invariants: `players`, `playerHands`, `meldPoints` and `handPoints` have one entry per seat of
// the configuration; every card in play is in exactly one of deck, discard pile, a hand, a meld or
// the dealer-joker pile (the cards a discard split takes away are held only by that draw, and the
// joker spent on it leaves play); the points always equal their recomputation from the cards.
//
// Saving: a single-player or tutorial board saves itself after every change (the deal and the
// dealer's joker choice are saved with the next upturn) through the board services; a move
// applied through ApplyMove is saved once, after the known-cards record has seen it. A look-ahead
// copy never saves.

#include <cstdint>
#include <memory>
#include <optional>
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
struct BoardStoredForm;

class RummyBoard;
using RummyBoardPtr = std::shared_ptr<RummyBoard>;

class RummyBoard : public std::enable_shared_from_this<RummyBoard> {
public:
    using CardCollection = CardLibrary::CardCollection;
    using CardCollectionPtr = CardLibrary::CardCollectionPtr;
    using PlayingCard = CardLibrary::PlayingCard;
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;
    using DrawMovePtr = std::shared_ptr<RummyLibrary::DrawMove>;
    using DealMovePtr = std::shared_ptr<DealMove>;

    // Points given to the team of a Persian seat that went out, and to the team that leads after
    // the second Persian hand; as designed.
    static constexpr int32_t kPersianOutBonus = 25;
    static constexpr int32_t kPersianGameBonus = 50;

    // For the stored-form reader: stage Deal, no seat to move, no dealer, no deck, empty piles and
    // table, Wild jokers, experience allowed.
    RummyBoard();
    // A new game: the configuration, and for single-player and tutorial games one empty hand, one
    // seat record (seat 0 the user "Me", the others "Computer"), a score card, a known-cards record
    // and zero points per seat. A tutorial takes its difficulty from the settings, and a Regular
    // tutorial starts from the preset scores; a Speed game is won by any positive total.
    explicit RummyBoard(std::shared_ptr<RummyConfiguration> configuration);
    // A look-ahead copy for the computer player: the same configuration object and the same deck
    // collection (shared, so no deck draw may be applied to the copy); new piles and hands holding
    // the same card objects in the same order; copies of the melds and of the score card; a fresh
    // known-cards record and seats; no draws, no meld count, no powerups. It never saves.
    explicit RummyBoard(const RummyBoard& board);
    RummyBoard& operator=(const RummyBoard&) = delete;
    virtual ~RummyBoard() = default;

    // A look-ahead copy of the same class as this board.
    virtual RummyBoardPtr LookAheadCopy() const;
    bool IsLookAhead() const { return isLookAhead; }

    const std::vector<Player>& Players() const { return players; }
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
    // The draws last computed by GetPossibleDrawMoves.
    const std::vector<DrawMovePtr>& DrawMoves() const { return drawMoves; }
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
    // A joker powerup was used this hand.
    bool HasJokerPowerup() const { return hasJokerPowerup; }
    // Joker powerups used in this game.
    int32_t JokerCount() const { return jokerCount; }
    void SetJokerCount(int32_t value) { jokerCount = value; }
    // The Dealer Gambit pile: the set-aside joker and any card laid face down on it.
    const CardCollectionPtr& DealerJoker() const { return dealerJoker; }
    void SetDealerJoker(CardCollectionPtr value) { dealerJoker = std::move(value); }
    bool CanRecordExperience() const { return canRecordExperience; }
    void SetCanRecordExperience(bool value) { canRecordExperience = value; }

    // The controller of the seat to move; None when no valid seat is to move.
    PlayerType CurrentPlayerType() const;
    // The score card's totals and winning column.
    const std::vector<int32_t>& PlayerScores() const;
    int32_t Winner() const;
    // The hand of a seat; nothing for a value that names no seat.
    RummyHandPtr HandOf(PlayerId seat) const;
    // The seat after `seat`, wrapping from the last seat to seat 0.
    PlayerId NextSeat(PlayerId seat) const;
    // The card-group mark of the cards a seat lays: seat + 1, or team + 1 in the team modes.
    int32_t GroupOfSeat(PlayerId seat) const;
    // The jokers in a seat's hand, counting a joker that stands for another card.
    int32_t JokersInHand(PlayerId seat) const;
    // The collection's own card for `card`: the one with its unique id, else the first of the
    // same unmapped face; nothing when there is neither.
    static PlayingCardPtr ResolveCard(const CardCollection& cards, const PlayingCardPtr& card);

    // --- Moves, turns and stages ---

    // Applies a move of any kind and reports it to the known-cards record; upturns and hand
    // scores change nothing here.
    virtual void ApplyMove(const MovePtr& move);
    // A new hand with a new shuffled standard deck with two jokers.
    virtual DealMovePtr StartNewHand();
    // The deal with the given deck (used as it is, not copied), shuffled when asked.
    DealMovePtr StartHandWithDeck(CardCollectionPtr cards, bool shuffle);
    // Replays a deal made elsewhere: no shuffle, no dealer rotation, no improvement.
    void ApplyDealMove(const std::shared_ptr<DealMove>& move);
    // Turns the top deck card onto the discard pile and starts play with the seat after the
    // dealer; the move goes to the view only, not through ApplyMove.
    std::shared_ptr<UpturnMove> DiscardUpturnCard();
    // The draws open to the seat to move: the deck's top card, then the discard-pile cards its
    // hand may take (top card first). The list is the board's own, rebuilt on each call.
    const std::vector<DrawMovePtr>& GetPossibleDrawMoves();
    void ApplyDrawMove(const DrawMovePtr& move);
    // Puts the cards of the draw back where they came from, restoring the pile exactly.
    void UndoDrawMove(DrawMovePtr move);
    // A card that is not in the seat's hand breaks the contract: nothing changes.
    void ApplyDiscardMove(const std::shared_ptr<DiscardMove>& move);
    void CheckForEndOfHand();
    // Releases the drawn card when it is the last card of the hand of the seat to move.
    void CheckDrawnCard();
    // Resumes automatic sorting once the seat's hand is in suit-then-rank order again.
    void CheckPlayerSort(PlayerId seat);
    // The user's own arrangement of a hand; suspends automatic sorting.
    void MoveCardToIndex(PlayerId seat, const PlayingCardPtr& card, int32_t index);
    // Ends the game: the other side wins.
    void ForfeitForPlayer(PlayerId seat, bool canRecord);
    // Called once after a saved game was read back: hand cards show their own faces again, and
    // the melds' joker records refer to the melds' own cards.
    virtual void ResumeGame();
    void SaveGame();
    // Deal quality: 10 per joker, 5 per candidate meld, minus the value of the loose cards.
    int32_t EvaluateRummyHand(const RummyHand& hand) const;

    // --- Melding and layoffs ---

    // A new meld, or a layoff onto a meld already on the table.
    void ApplyMeldMove(const MeldMovePtr& move);
    // Whether every card of `meld` can be laid off onto one meld of the table.
    virtual bool IsValidLayoff(const RummyMeld& meld) const;
    // Every table meld that could take every card of `layoff`, in table order.
    virtual std::vector<RummyMeldPtr> GetPossibleMeldsForLayoff(const RummyMeld& layoff) const;
    RummyMeldPtr GetMeldForIdentifier(int32_t identifier) const;
    // Raises the meld counter above every identifier on the table.
    void UpdateCurrentMeldId() const;

    // --- Values and scoring ---

    int32_t ValueForCard(const PlayingCard& card) const;
    int32_t ComputeDeadwoodForCards(const CardCollection& cards) const;
    int32_t ValueForMeldMove(const MeldMove& move) const;
    void RefreshMeldPoints();
    void RefreshHandPoints();
    // Closes the finished hand into the score card and decides whether the game goes on. What
    // the store keeps of it (the hand's and the game's statistics, the game's experience, the
    // board's new state) is written as one transaction: a crash leaves the hand before or after,
    // never part of it.
    void EndHand();
    void RecordHandOverStatistics() const;
    void RecordGameOverStatistics() const;
    // The experience the finished game earns. It is recorded once, in the transaction that ends
    // the game (a forfeit earns none); the game-over dialog's call returns the amount.
    int32_t RecordExperience() const;

    // --- Jokers and Dealer Gambit ---

    // The seat may take a joker powerup: at most one joker in its hand, none taken this hand.
    virtual bool CanAddJoker(PlayerId player) const;
    // In Dealer Gambit: a seat other than the dealer is to move and the set-aside joker lies
    // alone on its pile.
    virtual bool CanBlockDealerJoker() const;
    // In Dealer Gambit: the dealer is to move, the set-aside joker lies alone on its pile and its
    // power is not the discard split. The dealer may then meld it as if it were in the hand.
    virtual bool CanMeldDealerJoker() const;
    void ApplyPowerupMove(const std::shared_ptr<PowerupMove>& move);
    void ApplyDealerJokerMove(const std::shared_ptr<DealerJokerMove>& move);
    void ApplyJokerBlockMove(const std::shared_ptr<JokerBlockMove>& move);

protected:
    // Every table meld that takes every card of `layoff` when tried on a copy made by `trial`, in
    // table order; only the first when `firstOnly`. `accepts` may refuse cards the copy would take.
    template <typename Trial, typename Accepts>
    std::vector<RummyMeldPtr> MeldsTakingLayoff(const RummyMeld& layoff, const Trial& trial,
                                                const Accepts& accepts, bool firstOnly) const;
    // A hand of the class that the mode plays with.
    RummyHandPtr NewHand() const;
    // Whether the game is a single-player or tutorial game, which has seats, hands and scores.
    bool IsLocalGame() const;

private:
    friend struct BoardStoredForm;

    // Applies a move to this board without the known-cards report; false (a broken contract)
    // when the move's class is not the one its tag names.
    bool Dispatch(const MovePtr& move);
    template <class M>
    bool ApplyAs(const MovePtr& move, void (RummyBoard::*apply)(const std::shared_ptr<M>&));
    void ClearTable();
    // Steps common to a new and a replayed deal: dealing, sorting, points, stage, the record.
    void DealHands(const std::shared_ptr<DealMove>& move);
    void ImproveDealMove();
    void SortUserHand(PlayerId seat);
    void FixMeldMoveCards(MeldMove& move) const;
    std::vector<RummyMeldPtr> RegularLayoffTakers(const RummyMeld& layoff, bool firstOnly) const;
    void ApplyLayoff(MeldMove& move, const CardCollection::CardList& order);
    void ApplyNewMeld(MeldMove& move);
    // Takes a card that goes onto the table out of the dealer-joker pile, or else out of the hand
    // of the seat to move, and marks it with that seat's group.
    void TakeForTable(const PlayingCardPtr& card);
    bool IsUserSeat(PlayerId seat) const;
    bool IsMode(GameMode mode) const;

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

    // Not stored: whether this is a look-ahead copy, and the batching of saves within one move.
    bool isLookAhead = false;
    int32_t saveDeferral = 0;
    bool savePending = false;
    // The experience recorded for the finished game, once it is.
    mutable std::optional<int32_t> recordedExperience;
};

template <typename Trial, typename Accepts>
std::vector<RummyMeldPtr> RummyBoard::MeldsTakingLayoff(const RummyMeld& layoff, const Trial& trial,
                                                        const Accepts& accepts,
                                                        bool firstOnly) const {
    std::vector<RummyMeldPtr> takers;
    if (layoff.Count() == 0) {
        return takers;
    }
    for (const auto& tableMeld : melds) {
        std::shared_ptr<RummyMeld> copy = trial(*tableMeld);
        CardCollection::CardList remaining;
        for (const auto& card : layoff) {
            remaining.push_back(card->Copy());
        }
        // Cards that fit only once another card is on (two cards extending a run by two) count
        // as one layoff: scan again from the start after every card taken.
        bool took = true;
        while (took && !remaining.empty()) {
            took = false;
            for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                if (accepts(*copy, *it)) {
                    copy->AppendCard(*it);
                    remaining.erase(it);
                    took = true;
                    break;
                }
            }
        }
        if (remaining.empty()) {
            takers.push_back(tableMeld);
            if (firstOnly) {
                break;
            }
        }
    }
    return takers;
}

}  // namespace RummyLibrary
