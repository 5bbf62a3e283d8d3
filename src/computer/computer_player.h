#pragma once
// ComputerPlayer: the computer opponent. It plays every seat of type Computer (and, for the user's
// hints, answers for the user's seat) one move at a time: a draw, then melds and layoffs one by
// one, a joker block when Dealer Gambit allows one, and finally a discard; as dealer in Dealer
// Gambit it also chooses the joker's power.
//
// It is a greedy scorer. For each decision it lists the legal candidates from the board's own
// queries, gives each an integer score from fixed weights, keeps every candidate with the best
// score (the highest for draws, melds and layoffs, the lowest for discards) and picks one of them
// with its own generator. A deep discard-pile draw is scored by playing the rest of the turn on a
// look-ahead copy of the board. The four strengths differ in their weights, in the melds that
// the weaker ones overlook at random and in how the jokers of a meld are named.
//
// Fairness: every decision reads only what the seat to move may know: its own hand, the table,
// the discard pile, the number of cards in each hand and the counts of the known-cards tracker.
// The order of the stock and the faces of the other hands never change a decision.
//
// The delayed routines (ComputeDrawMove, ComputeMeldMove, ComputeDealerJokerMove) run on a
// Platform::RoutineScheduler, with or without the scene engine: each waits one frame after every
// candidate it scores (or after its single decision) and calls its callback exactly once. They
// read the live board but never apply a move to it, and they must not outlive this object. The
// board must not change until the callback has arrived.
//
// State between decisions: the strength (refreshed at the start of every decision), the extra
// chance of an Easy computer to overlook a meld (`baseChance`), and the generator, which is seeded
// from the platform's shared generator when the object is created, so a seeded run reproduces.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cards/playing_card.h"
#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "rules/game_enums.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {

class SeatKnowledge;

class ComputerPlayer {
public:
    using PlayingCardPtr = CardLibrary::PlayingCardPtr;
    using DrawMovePtr = std::shared_ptr<DrawMove>;
    using DiscardMovePtr = std::shared_ptr<DiscardMove>;
    using JokerBlockMovePtr = std::shared_ptr<JokerBlockMove>;
    using DealerJokerMovePtr = std::shared_ptr<DealerJokerMove>;

    // Each receives the one result of its routine.
    using DrawMoveComputed = std::function<void(DrawMovePtr)>;
    // A meld move, a layoff, a joker block or a discard.
    using MeldMoveComputed = std::function<void(MovePtr)>;
    using DealerJokerMoveComputed = std::function<void(DealerJokerMovePtr)>;

    // Score of a draw from the deck: above a top discard card that fits nothing (0); as designed.
    static constexpr int32_t kDeckDrawScore = 10;
    // Score of a joker on top of the discard pile; as designed.
    static constexpr int32_t kJokerDrawScore = 1000;
    // Score of a meld or layoff that empties the hand; as designed.
    static constexpr int32_t kGoOutScore = 1500;
    // Score of a candidate without the card that a deep discard-pile draw must meld; as designed.
    static constexpr int32_t kMissingMeldCardScore = -1000;
    // Score of a deep draw whose simulated turn leaves the hand more than
    // kLookAheadWorseningLimit points worse than now; as designed.
    static constexpr int32_t kLookAheadRejectScore = -100;
    static constexpr int32_t kLookAheadWorseningLimit = 6;
    // Margin of the score standing beyond which a seat is ahead or behind; as designed.
    static constexpr int32_t kStandingMargin = 75;

    // Plays on `board` (the live board, whose pending meld card the meld stage consults). The
    // strength of every decision is the configuration's difficulty, or `strength` when given: a
    // second computer that plays the user's seat at its own strength, as the simulator does.
    explicit ComputerPlayer(RummyBoardPtr board,
                            std::optional<RummyLibrary::Difficulty> strength = std::nullopt);
    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    const RummyBoardPtr& Board() const { return board; }
    // The strength of the current decision.
    RummyLibrary::Difficulty Difficulty() const { return difficulty; }
    // Extra chance, in percent, that an Easy computer overlooks a meld: 0 after every draw
    // decision, 10 more after every meld-stage decision.
    int32_t BaseChance() const { return baseChance; }

    // Declared for move notification: the controller subscribes to it, but every result is
    // delivered through the routines' callbacks and this event is never raised.
    Platform::Event<const void*, MovePtr> Move;

    // Refreshes the strength from the configuration (or the fixed strength).
    void UpdateDifficulty();

    // --- Draws (draw_decisions.cpp) ---

    // Scores every possible draw, one per frame, and calls `callback` with one of the best,
    // turned into a discard split where Dealer Gambit makes that worthwhile.
    Platform::Routine ComputeDrawMove(RummyBoardPtr liveBoard, DrawMoveComputed callback);
    // The same decision made at once, with no frame between the candidates (a hint, which must
    // not keep the user waiting); none when there is no draw.
    DrawMovePtr ComputeDrawMove(RummyBoard& liveBoard);
    // Higher is better. A draw from deeper in the discard pile is scored by a look-ahead that
    // plays the rest of the turn on a copy of `evaluated`, which is left as it was.
    int32_t ScoreDrawMove(const DrawMove& move, const RummyBoard& evaluated);
    // In Dealer Gambit, may turn a draw from deeper in the discard pile into a discard split with
    // a joker of the seat's hand or the dealer's set-aside joker.
    void CheckJokerSplit(DrawMove& move, const RummyBoard& evaluated);

    // --- Discards (discard_decisions.cpp) ---

    // One of the lowest-scoring cards of the hand, never the card just taken from the top of
    // the discard pile.
    DiscardMovePtr ComputeDiscardMove(const RummyBoard& evaluated);
    // Lower means the better discard.
    int32_t ScoreDiscard(const PlayingCardPtr& card, const RummyBoard& evaluated) const;

    // --- Melds and layoffs (meld_decisions.cpp) ---

    // The best meld or layoff, else a joker block where allowed, else the discard; one frame
    // after the decision the callback receives it.
    Platform::Routine ComputeMeldMove(RummyBoardPtr liveBoard, MeldMoveComputed callback);
    // The best meld or layoff of the seat to move on `evaluated`, its jokers named; none when the
    // seat has no candidate worth making.
    MeldMovePtr ComputeMeldMove(const RummyBoard& evaluated);
    // The best meld or layoff, or else the discard: one step of the look-ahead.
    MovePtr GetBestMeldMove(const RummyBoard& evaluated);
    // Higher is better.
    int32_t ScoreMeldMove(const MeldMove& move, const std::vector<MeldMovePtr>& possibleLayoffs,
                          const std::vector<RummyMeldPtr>& possibleMelds,
                          const RummyBoard& evaluated) const;
    int32_t ScoreMeld(const MeldMove& move, const std::vector<MeldMovePtr>& possibleLayoffs,
                      const RummyBoard& evaluated) const;
    int32_t ScoreLayoff(const MeldMove& move, const std::vector<RummyMeldPtr>& possibleMelds,
                        const RummyBoard& evaluated) const;
    // The score, or 0 when the computer overlooks the candidate.
    int32_t CheckEasyMeldMiss(const RummyBoard& evaluated, const MeldMove& move, int32_t score);
    int32_t CheckMediumMeldMiss(const RummyBoard& evaluated, const MeldMove& move, int32_t score);
    // Gives every joker of the move's meld that shows no face yet a rank and a suit: for a layoff,
    // the faces they take on the target together with the layoff's other cards.
    void ComputerJokerMapping(MeldMove& move, const RummyBoard& evaluated);

    // --- Dealer Gambit (dealer_gambit.cpp) ---

    // A block of the dealer's joker with one of the hand's jokers, or none; asked only when the
    // board allows a block.
    JokerBlockMovePtr ComputeJokerBlockMove(const RummyBoard& evaluated);
    // The dealer's choice of the joker's power; one frame after it the callback receives it.
    Platform::Routine ComputeDealerJokerMove(RummyBoardPtr liveBoard,
                                             DealerJokerMoveComputed callback);
    // The seat to move leads (trails) the best other score column by more than kStandingMargin.
    static bool IsPlayerAhead(const RummyBoard& evaluated);
    static bool IsPlayerBehind(const RummyBoard& evaluated);

private:
    // One draw reduced modulo 100, afresh each time.
    int32_t R100();
    // A uniform position in a list of `count` (> 0) candidates.
    size_t PickIndex(size_t count);
    // One of the best draws, split where Dealer Gambit makes that worthwhile.
    DrawMovePtr ChooseDraw(const std::vector<DrawMovePtr>& best, const RummyBoard& evaluated);
    int32_t LookAheadScore(const DrawMove& move, const RummyBoard& evaluated);
    int32_t TopDiscardScore(const DrawMove& move, const RummyBoard& evaluated) const;
    int32_t DiscardScore(const CardLibrary::PlayingCard& card, const RummyBoard& evaluated,
                         const SeatKnowledge& knowledge) const;
    // The weighted count of the cards still to come that would join `card` into a meld.
    int32_t Connections(const CardLibrary::PlayingCard& card, const RummyBoard& evaluated,
                        const SeatKnowledge& knowledge) const;

    RummyBoardPtr board;
    RummyLibrary::Difficulty difficulty = RummyLibrary::Difficulty::Easy;
    int32_t baseChance = 0;
    Platform::Random random;
    std::optional<RummyLibrary::Difficulty> fixedStrength;
};

}  // namespace RummyLibrary
