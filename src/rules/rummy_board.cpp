// The board's construction, the deal, the upturn, draws and their undo, discards, the turn order,
// the end of a hand, forfeits, move dispatch and saving.

#include "rules/rummy_board.h"

#include <utility>

#include "cards/deck.h"
#include "platform/core/contract.h"
#include "platform/core/random.h"
#include "rules/board_services.h"
#include "rules/game_modes.h"
#include "rules/known_cards.h"
#include "rules/persian_hand.h"
#include "rules/score_card.h"

namespace RummyLibrary {
namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardSort;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

// The seat must already be known to be in range: a negative one would become a huge index.
size_t SeatIndex(PlayerId seat) {
    return static_cast<size_t>(seat);
}

std::shared_ptr<CardCollection> SameCards(const CardCollection& cards) {
    auto collection = std::make_shared<CardCollection>();
    collection->SetCards(cards.Cards());
    return collection;
}

// Seat 0 the user "Me", every other seat a computer.
std::vector<Player> NewSeats(int32_t seats) {
    std::vector<Player> records;
    for (int32_t seat = 0; seat < seats; ++seat) {
        Player record(static_cast<PlayerId>(seat));
        if (seat > 0) {
            record.name = "Computer";
            record.type = PlayerType::Computer;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Saves are held back while a move is applied and made once when it is done.
class SaveBatch {
public:
    explicit SaveBatch(int32_t& deferral) : deferral(deferral) { ++deferral; }
    // A copied batch would lower the counter a second time for a single raise, so copying is ruled
    // out.
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    ~SaveBatch() { --deferral; }

private:
    int32_t& deferral;
};

}  // namespace

// Turns the card named by a move into the collection's own object, so that later removals and
// pointer comparisons work on the card really lying there. The qualified calls run the base
// lookups even when the collection is a hand. Callers must be ready for null.
PlayingCardPtr RummyBoard::ResolveCard(const CardCollection& cards, const PlayingCardPtr& card) {
    if (!card) {
        return nullptr;
    }
    const int32_t index = cards.CardCollection::IndexOfCard(card);
    return index >= 0 ? cards[index] : cards.CardCollection::FindCard(card);
}

RummyBoard::RummyBoard()
    : discardPile(std::make_shared<CardCollection>()),
      dealerJoker(std::make_shared<CardCollection>()) {}

RummyBoard::RummyBoard(std::shared_ptr<RummyConfiguration> configuration) : RummyBoard() {
    // The configuration must not be null, because its type is read at once.
    config = std::move(configuration);
    const GameType type = config->Type();
    if (type == GameType::Tutorial) {
        config->SetDifficulty(BoardServices::Shared().TutorialDifficulty());
    }
    // For game types other than Single and Tutorial the constructor stops here, leaving hands,
    // seats, score card and known cards unset.
    if (!IsLocalGame()) {
        return;
    }
    const GameMode mode = config->Variant();
    const int32_t seats = config->PlayerCount();
    for (int32_t seat = 0; seat < seats; ++seat) {
        playerHands.push_back(NewHand());
    }
    scoreCard = std::make_shared<RummyLibrary::ScoreCard>(ScoreColumnCountOf(mode));
    if (type == GameType::Tutorial && mode == GameMode::Regular) {
        const auto [user, opponent] = BoardServices::Shared().TutorialScores();
        scoreCard->SetPlayerScores({user, opponent});
    }
    if (mode == GameMode::Speed) {
        scoreCard->SetWinScore(0);
    }
    knownCards = std::make_shared<RummyLibrary::KnownCards>(seats);
    meldPoints.assign(static_cast<size_t>(seats), 0);
    handPoints.assign(static_cast<size_t>(seats), 0);
    players = NewSeats(seats);
}

RummyBoard::RummyBoard(const RummyBoard& board) : RummyBoard() {
    // A copy is built like a new game of the same configuration, without applying the tutorial's
    // difficulty again: the shared configuration already carries it, and storing it on every
    // look-ahead would write the store once per trial.
    config = board.config;
    const int32_t seats = config ? config->PlayerCount() : 0;
    players = NewSeats(seats);
    knownCards = std::make_shared<RummyLibrary::KnownCards>(seats);
    // This mark makes SaveGame return at once, so trial moves on the copy never reach the store.
    isLookAhead = true;

    stage = board.stage;
    meldCard = board.meldCard;
    drawnCard = board.drawnCard;
    playerSort = board.playerSort;
    jokerType = board.jokerType;
    hasJokerPowerup = board.hasJokerPowerup;
    currentPlayer = board.currentPlayer;
    dealer = board.dealer;
    // The copy points at the source's deck object, while the discard pile and the dealer's joker
    // get collections of their own. Removing a deck card through the copy would therefore show on
    // the source board as well.
    deck = board.deck;
    discardPile = SameCards(*board.discardPile);
    dealerJoker = SameCards(*board.dealerJoker);
    for (const auto& hand : board.playerHands) {
        // NewHand reads the game mode from config, so config has to be set before this loop for
        // the copies to be Persian hands in that mode.
        RummyHandPtr copy = NewHand();
        copy->SetCards(hand->Cards());
        playerHands.push_back(std::move(copy));
    }
    meldPoints = board.meldPoints;
    handPoints = board.handPoints;
    for (const auto& meld : board.melds) {
        melds.push_back(std::make_shared<RummyMeld>(*meld));
    }
    if (board.scoreCard) {
        scoreCard = std::make_shared<RummyLibrary::ScoreCard>(*board.scoreCard);
    }
}

RummyBoardPtr RummyBoard::LookAheadCopy() const {
    return std::make_shared<RummyBoard>(*this);
}

bool RummyBoard::IsLocalGame() const {
    return config && (config->Type() == GameType::Single || config->Type() == GameType::Tutorial);
}

bool RummyBoard::IsMode(GameMode mode) const {
    return config && config->Variant() == mode;
}

// A board without a configuration gets regular hands, since IsMode is false then.
RummyHandPtr RummyBoard::NewHand() const {
    if (IsMode(GameMode::Persian)) {
        return std::make_shared<PersianHand>();
    }
    return std::make_shared<RummyHand>();
}

PlayerType RummyBoard::CurrentPlayerType() const {
    const auto seat = static_cast<int32_t>(currentPlayer);
    if (seat < 0 || seat >= static_cast<int32_t>(players.size())) {
        return PlayerType::None;
    }
    return players[SeatIndex(currentPlayer)].type;
}

const std::vector<int32_t>& RummyBoard::PlayerScores() const {
    return scoreCard->PlayerScores();
}

int32_t RummyBoard::Winner() const {
    return scoreCard->Winner();
}

RummyHandPtr RummyBoard::HandOf(PlayerId seat) const {
    const auto index = static_cast<int32_t>(seat);
    if (index < 0 || index >= static_cast<int32_t>(playerHands.size())) {
        return nullptr;
    }
    return playerHands[SeatIndex(seat)];
}

// Seats run from 0 and wrap after the last: with four seats, seat 1 is followed by 2, and seat 3
// gives 4, which becomes 0.
PlayerId RummyBoard::NextSeat(PlayerId seat) const {
    const int32_t next = static_cast<int32_t>(seat) + 1;
    return static_cast<PlayerId>(next >= config->PlayerCount() ? 0 : next);
}

// Groups count from one where score columns count from zero, so column 0 is group 1.
int32_t RummyBoard::GroupOfSeat(PlayerId seat) const {
    return ScoreColumnOfSeat(config->Variant(), static_cast<int32_t>(seat)) + 1;
}

bool RummyBoard::IsUserSeat(PlayerId seat) const {
    const auto index = static_cast<int32_t>(seat);
    return index >= 0 && index < static_cast<int32_t>(players.size()) &&
           players[SeatIndex(seat)].type == PlayerType::User;
}

void RummyBoard::ApplyMove(const MovePtr& move) {
    if (!move) {
        return;
    }
    {
        // The batch needs its own block: it must be destroyed, lowering the counter, before the
        // check below. Otherwise the counter would still stand above zero and the pending save
        // would not be made.
        const SaveBatch batch(saveDeferral);
        // A deal reports itself to the record.
        if (Dispatch(move) && move->moveType != MoveType::Deal) {
            // The record is told after the move is applied, when a draw or discard already carries
            // the board's own card object and, for a pile draw, the cards taken along.
            knownCards->ApplyMove(*move);
        }
    }
    if (saveDeferral == 0 && savePending) {
        savePending = false;
        SaveGame();
    }
}

template <class M>
bool RummyBoard::ApplyAs(const MovePtr& move,
                         void (RummyBoard::*apply)(const std::shared_ptr<M>&)) {
    // A move's tag names its class; a move whose class disagrees was built wrongly.
    auto typed = std::dynamic_pointer_cast<M>(move);
    RUMMY_EXPECT(typed, false);
    (this->*apply)(typed);
    return true;
}

bool RummyBoard::Dispatch(const MovePtr& move) {
    switch (move->moveType) {
        case MoveType::Deal:
            return ApplyAs(move, &RummyBoard::ApplyDealMove);
        case MoveType::Draw:
            return ApplyAs(move, &RummyBoard::ApplyDrawMove);
        case MoveType::Meld:
            return ApplyAs(move, &RummyBoard::ApplyMeldMove);
        case MoveType::Discard:
            return ApplyAs(move, &RummyBoard::ApplyDiscardMove);
        case MoveType::Powerup:
            return ApplyAs(move, &RummyBoard::ApplyPowerupMove);
        case MoveType::DealerJoker:
            return ApplyAs(move, &RummyBoard::ApplyDealerJokerMove);
        case MoveType::JokerBlock:
            return ApplyAs(move, &RummyBoard::ApplyJokerBlockMove);
        case MoveType::Upturn:
        case MoveType::HandScore:
            // These moves change nothing on the board here, but returning true lets ApplyMove pass
            // them on to the known cards.
            return true;
    }
    return false;
}

RummyBoard::DealMovePtr RummyBoard::StartNewHand() {
    return StartHandWithDeck(CardLibrary::Deck::DeckFromType(CardLibrary::DeckType::StandardJoker),
                             true);
}

// Both ways of starting a hand run this first. The dealer is left alone on purpose of order:
// StartHandWithDeck still needs the previous one to pass the deal to the next seat.
void RummyBoard::ClearTable() {
    hasJokerPowerup = false;
    melds.clear();
    discardPile->RemoveAllCards();
    dealerJoker->RemoveAllCards();
    for (const auto& hand : playerHands) {
        hand->RemoveAllCards();
    }
    meldCard.reset();
    drawMoves.clear();
    playerSort = false;
    meldPoints.assign(playerHands.size(), 0);
    handPoints.assign(playerHands.size(), 0);
}

RummyBoard::DealMovePtr RummyBoard::StartHandWithDeck(CardCollectionPtr cards, bool shuffle) {
    ClearTable();
    const int32_t seats = config->PlayerCount();
    dealer = dealer == PlayerId::None
                 ? static_cast<PlayerId>(Platform::Random::Shared().Range(0, seats))
                 : NextSeat(dealer);
    deck = std::move(cards);
    PlayingCardPtr setAside;
    // The joker has to leave the deck before the shuffle and the deal, or it could end up in a
    // hand.
    if (IsMode(GameMode::DealerGambit)) {
        for (const auto& card : deck->Cards()) {
            if (card->Suit() == PlayingCardSuit::Jokers && card->Rank() == 0) {
                setAside = card;
                break;
            }
        }
        // The removal waits until the loop is over, because taking a card out of the list while
        // iterating over it would invalidate the iteration.
        if (setAside) {
            deck->RemoveCard(setAside);
            dealerJoker->AppendCard(setAside);
        }
    }
    if (shuffle) {
        deck->Shuffle();
    }
    if (config->Type() == GameType::Tutorial && BoardServices::Shared().TutorialBetterHands() &&
        BoardServices::Shared().CurrentLevel() == 1) {
        ImproveDealMove();
    }
    // The move must be built after the last change to the deck's order and before DealHands draws
    // from it, so that it carries the full deck and ApplyDealMove can repeat the same deal.
    auto move = std::make_shared<DealMove>(*deck, dealer, config->Variant());
    move->dealerJoker = setAside;
    DealHands(move);
    return move;
}

void RummyBoard::ApplyDealMove(const std::shared_ptr<DealMove>& move) {
    ClearTable();
    dealer = move->dealer;
    // The board deals from a collection of its own, which leaves the move's deck full for another
    // use of the move.
    deck = SameCards(*move->deck);
    if (IsMode(GameMode::DealerGambit) && move->dealerJoker) {
        dealerJoker->AppendCard(move->dealerJoker);
    }
    DealHands(move);
}

void RummyBoard::DealHands(const std::shared_ptr<DealMove>& move) {
    const int32_t seats = config->PlayerCount();
    for (int32_t round = 0; round < move->handCount; ++round) {
        for (int32_t k = 0; k < seats; ++k) {
            // Dealing starts to the dealer's left and ends with the dealer: with three seats and
            // dealer 1, k = 0, 1, 2 gives seats 2, 0, 1. If the deck runs out, the remaining turns
            // hand out nothing.
            const auto seat = static_cast<PlayerId>((static_cast<int32_t>(dealer) + 1 + k) % seats);
            if (PlayingCardPtr card = deck->DealCard()) {
                playerHands[SeatIndex(seat)]->AppendCard(card);
            }
        }
    }
    for (int32_t seat = 0; seat < seats; ++seat) {
        SortUserHand(static_cast<PlayerId>(seat));
    }
    RefreshHandPoints();
    // In the DealerGambit mode the dealer acts before the upturn. Otherwise no seat is to move
    // until DiscardUpturnCard names the one after the dealer.
    if (IsMode(GameMode::DealerGambit)) {
        stage = GameStage::DealerSelect;
        currentPlayer = dealer;
    } else {
        stage = GameStage::UpTurn;
        currentPlayer = PlayerId::None;
    }
    knownCards->ApplyMove(*move);
}

void RummyBoard::ImproveDealMove() {
    const int32_t seats = config->PlayerCount();
    const int32_t handCount = HandCountOf(config->Variant());
    // Seat 0 receives every seats-th card from the top, starting with its turn in the round.
    const int32_t firstTurn = ((0 - static_cast<int32_t>(dealer) - 1) % seats + seats) % seats;
    CardCollection::CardList best;
    int32_t bestScore = 0;
    constexpr int32_t kTrials = 3;  // as designed
    for (int32_t trial = 0; trial < kTrials; ++trial) {
        CardCollection trialDeck;
        // The trial deals from its own collection, so the deck keeps the full order that may be
        // stored as the best.
        trialDeck.SetCards(deck->Cards());
        RummyHandPtr scratch = NewHand();
        for (int32_t dealt = 0; dealt < handCount * seats; ++dealt) {
            PlayingCardPtr card = trialDeck.DealCard();
            if (!card) {
                break;
            }
            // With four seats and dealer 1, firstTurn is (-2 % 4 + 4) % 4 = 2, so seat 0 gets
            // deals 2, 6, 10 and so on. The added seats are needed because a C++ remainder keeps
            // the sign of a negative dividend.
            if (dealt % seats == firstTurn) {
                scratch->AppendCard(card);
            }
        }
        const int32_t score = EvaluateRummyHand(*scratch);
        // The first trial is kept whatever its score, so best is filled even when no score rises
        // above zero. On a tie the earlier order stays.
        if (trial == 0 || score > bestScore) {
            best = deck->Cards();
            bestScore = score;
        }
        deck->Shuffle();
    }
    // The deck was shuffled once more after the last trial, so the best order has to be put back.
    deck->SetCards(std::move(best));
}

// Opens the play: the seat after the dealer draws first. With an empty deck the move carries a
// null card, yet the stage and the turn still advance. The move is reported to the known cards
// here because it does not pass through ApplyMove.
std::shared_ptr<UpturnMove> RummyBoard::DiscardUpturnCard() {
    PlayingCardPtr card = deck->DealCard();
    if (card) {
        discardPile->AppendCard(card);
    }
    currentPlayer = NextSeat(dealer);
    stage = GameStage::Draw;
    auto move = std::make_shared<UpturnMove>(card);
    knownCards->ApplyMove(*move);
    SaveGame();
    return move;
}

const std::vector<RummyBoard::DrawMovePtr>& RummyBoard::GetPossibleDrawMoves() {
    // The result is a reference to this member list, so a later call, a draw, an undo or a new
    // deal empties what the caller is holding.
    drawMoves.clear();
    const RummyHandPtr hand = HandOf(currentPlayer);
    if (!hand) {
        return drawMoves;
    }
    if (deck && deck->Count() > 0) {
        drawMoves.push_back(std::make_shared<RummyLibrary::DrawMove>(currentPlayer, DrawType::Deck,
                                                                     deck->GetLastCard()));
    }
    const PlayingCardPtr top = discardPile->GetLastCard();
    for (const auto& card : hand->ComputeDiscardMelds(*discardPile, *this)) {
        // A card equal to the top one is a plain discard draw. Any other is a MeldDiscard, which
        // ApplyDrawMove answers with the MeldDiscard stage and by remembering the card in
        // meldCard.
        const DrawType type = top && card->Equals(*top) ? DrawType::Discard : DrawType::MeldDiscard;
        drawMoves.push_back(std::make_shared<RummyLibrary::DrawMove>(currentPlayer, type, card));
    }
    return drawMoves;
}

// Carries out the draw and writes into the move what UndoDrawMove later reads: the board's own
// card object, the cards taken along, the split pile and the joker given up.
void RummyBoard::ApplyDrawMove(const DrawMovePtr& move) {
    drawMoves.clear();
    meldCard.reset();
    drawnCard.reset();
    drawMove = move;
    meldCount = 0;
    const PlayerId seat = move->player;
    if (IsUserSeat(seat)) {
        // This has to run before the new card arrives, as the appended card would usually spoil
        // the comparison with the sorted order.
        CheckPlayerSort(seat);
    }
    RummyHand& hand = *playerHands[SeatIndex(seat)];
    if (move->drawType == DrawType::Deck) {
        if (PlayingCardPtr own = ResolveCard(*deck, move->card)) {
            deck->RemoveCard(own);
            hand.AppendCard(own);
            move->card = own;
        }
    } else if (PlayingCardPtr own = ResolveCard(*discardPile, move->card)) {
        move->card = own;
        hand.AppendCard(own);
        move->handCards->RemoveAllCards();
        // The cards above the drawn one follow it into the hand in their pile order.
        const int32_t after = hand.IndexOfCard(own) + 1;
        // The drawn card is still in the pile and marks where to stop. With 4, 7, 9, K and the 7
        // drawn, K and then 9 are inserted at the same index, so the hand reads 7, 9, K, while
        // handCards records K, 9, top card first.
        while (PlayingCardPtr taken = discardPile->DealCard()) {
            if (taken == own) {
                break;
            }
            hand.AppendCardAtIndex(taken, after);
            move->handCards->AppendCard(taken);
        }
        if (move->drawType == DrawType::MeldDiscard) {
            meldCard = own;
        } else {
            drawnCard = own;
        }
    }
    // The split follows the draw because it sets aside only what is left under the drawn card,
    // here the 4 of the example above. The joker comes from the dealer's joker or from the hand.
    if (move->isSplitDiscard) {
        move->splitCards->RemoveAllCards();
        move->splitCards->AppendCardsFromCollection(*discardPile);
        discardPile->RemoveAllCards();
        CardCollection& source = move->isDealerJoker ? *dealerJoker : hand;
        if (PlayingCardPtr joker = ResolveCard(source, move->joker)) {
            source.RemoveCard(joker);
            move->joker = joker;
        }
    }
    SortUserHand(seat);
    RefreshHandPoints();
    stage = move->drawType == DrawType::MeldDiscard ? GameStage::MeldDiscard : GameStage::Meld;
    SaveGame();
}

// The move is taken by value so that it outlives the reset of drawMove below, even if the caller
// passes that very member.
void RummyBoard::UndoDrawMove(DrawMovePtr move) {
    drawMoves.clear();
    drawMove.reset();
    meldCard.reset();
    drawnCard.reset();
    meldCount = 0;
    const PlayerId seat = move->player;
    RummyHand& hand = *playerHands[SeatIndex(seat)];
    const PlayingCardPtr drawn = ResolveCard(hand, move->card);
    if (move->drawType == DrawType::Deck) {
        if (drawn) {
            hand.RemoveCard(drawn);
            deck->AppendCard(drawn);
        }
    } else {
        if (move->isSplitDiscard) {
            // The pile is rebuilt from the bottom up: first the split cards, then the drawn card,
            // then the cards that lay above it.
            discardPile->AppendCardsFromCollection(*move->splitCards);
            if (move->joker) {
                (move->isDealerJoker ? *dealerJoker : hand).AppendCard(move->joker);
            }
        }
        if (drawn) {
            hand.RemoveCard(drawn);
            discardPile->AppendCard(drawn);
        }
        const auto& above = move->handCards->Cards();
        // The cards were recorded top first, so they go back in reverse: K, 9 is read as 9, K, and
        // the pile ends with K on top again.
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            if (PlayingCardPtr own = ResolveCard(hand, *it)) {
                hand.RemoveCard(own);
                discardPile->AppendCard(own);
            }
        }
        knownCards->UndoDrawMove(*move);
    }
    SortUserHand(seat);
    RefreshHandPoints();
    stage = GameStage::Draw;
    SaveGame();
}

void RummyBoard::ApplyDiscardMove(const std::shared_ptr<DiscardMove>& move) {
    RummyHand& hand = *playerHands[SeatIndex(move->player)];
    const PlayingCardPtr own = ResolveCard(hand, move->card);
    // The turn passes only with a card discarded.
    RUMMY_EXPECT(own);
    hand.RemoveCard(own);
    discardPile->AppendCard(own);
    move->card = own;
    RefreshHandPoints();
    // The stage and the seat must advance before the end check, which looks for draws open to the
    // player now to move.
    stage = GameStage::Draw;
    currentPlayer = NextSeat(currentPlayer);
    CheckForEndOfHand();
    SaveGame();
}

void RummyBoard::CheckForEndOfHand() {
    if (stage == GameStage::HandOver) {
        return;
    }
    bool over = false;
    for (const auto& hand : playerHands) {
        over = over || hand->Count() == 0;
    }
    if (!over && stage == GameStage::Draw) {
        // With the deck empty the hand ends unless a meld was counted since the last draw; with no
        // draw open it ends in either case. The draw search comes last, so it is skipped once the
        // answer is known, and it refills drawMoves as a side effect.
        over = ((!deck || deck->Count() == 0) && meldCount == 0) || GetPossibleDrawMoves().empty();
    }
    if (over) {
        stage = GameStage::HandOver;
        currentPlayer = PlayerId::None;
    }
}

void RummyBoard::CheckDrawnCard() {
    const RummyHandPtr hand = HandOf(currentPlayer);
    if (drawnCard && hand && hand->Count() == 1) {
        drawnCard.reset();
    }
}

// Only a user's hand is sorted, and only until the user moves a card by hand; from then on
// playerSort protects that order.
void RummyBoard::SortUserHand(PlayerId seat) {
    if (IsUserSeat(seat) && !playerSort) {
        playerHands[SeatIndex(seat)]->Sort(CardSort::SuitRank);
    }
}

void RummyBoard::CheckPlayerSort(PlayerId seat) {
    if (!playerSort) {
        return;
    }
    const RummyHand& hand = *playerHands[SeatIndex(seat)];
    CardCollection sorted;
    sorted.SetCards(hand.Cards());
    sorted.Sort(CardSort::SuitRank);
    // When the user's own arrangement matches the sorted order, automatic sorting resumes. The
    // comparison uses a separate collection, so the hand itself is not rearranged.
    if (sorted.ToShortString() == hand.ToShortString()) {
        playerSort = false;
    }
}

void RummyBoard::MoveCardToIndex(PlayerId seat, const PlayingCardPtr& card, int32_t index) {
    RummyHand& hand = *playerHands[SeatIndex(seat)];
    // Dropping a card back on its own place does not count as arranging the hand, so automatic
    // sorting stays on.
    if (hand.IndexOfCard(card) == index) {
        return;
    }
    playerSort = true;
    hand.MoveCardToIndex(card, index);
}

void RummyBoard::ForfeitForPlayer(PlayerId seat, bool canRecord) {
    // The object lives until the method returns, so the statistics and the save below both fall
    // within its lifetime.
    const BoardServices::Transaction outcome;
    scoreCard->SetWinner(seat == PlayerId::One ? 1 : 0);
    scoreCard->SetIsForfeit(true);
    currentPlayer = PlayerId::None;
    RecordGameOverStatistics();
    stage = GameStage::GameOver;
    canRecordExperience = canRecord;
    SaveGame();
}

void RummyBoard::ResumeGame() {
    for (const auto& hand : playerHands) {
        for (const auto& card : *hand) {
            card->RevertWildTransform();
        }
    }
    // The stored form keeps no references: a meld's joker records come back as copies of its
    // cards, and placing a joker must change the meld's own card.
    for (const auto& meld : melds) {
        const auto own = [&meld](const PlayingCardPtr& card) -> PlayingCardPtr {
            const int32_t index = meld->CardCollection::IndexOfCard(card);
            // A card not found in the meld is kept as it was stored.
            return index >= 0 ? (*meld)[index] : card;
        };
        // The list is a copy, so the changed mappings take effect only when they are set back on
        // the meld.
        std::vector<CardLibrary::WildCardMapping> mappings = meld->WildMaps();
        for (auto& mapping : mappings) {
            mapping.card = own(mapping.card);
            mapping.triggerCard = own(mapping.triggerCard);
        }
        meld->SetWildMaps(std::move(mappings));
        CardCollection waiting;
        for (const auto& card : meld->UnmappedJokers()) {
            waiting.Cards().push_back(own(card));
        }
        meld->SetUnmappedJokers(std::move(waiting));
    }
}

void RummyBoard::SaveGame() {
    if (isLookAhead || !IsLocalGame()) {
        return;
    }
    if (saveDeferral > 0) {
        // The request is only noted here; ApplyMove makes one save for all such requests once the
        // counter is back at zero.
        savePending = true;
        return;
    }
    // The lock gives null when no shared pointer owns the board, and nothing is saved then.
    if (RummyBoardPtr self = weak_from_this().lock()) {
        BoardServices::Shared().SaveGame(self);
    }
}

}  // namespace RummyLibrary
