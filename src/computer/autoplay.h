#pragma once
// Headless play of whole games, computer against computer, driven the way the game screen's
// controller drives a game: look at the board's stage, do what that stage needs (a deal, the
// upturn, a computer decision, the end of a hand), apply the resulting move to the board, and look
// again: one move, one stage step.
//
// The computer seats are played by one ComputerPlayer at the configuration's difficulty, as in
// the game. Seat 0 keeps its User seat type (its hand is sorted, its statistics are the user's)
// and is played by a second ComputerPlayer at its own strength, standing in for the user. The
// decision routines run on AutoPlay's own RoutineScheduler, one frame of 1/30 s at a time, so they
// wait exactly as they would on the screen. Everything goes through the real board: it saves
// itself, records statistics and tells its known-cards record as it does in the game. At the end
// of the game the game's experience is recorded once, as the game-over dialog does.
//
// Also here: the behaviour signature of a sequence of moves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "computer/computer_player.h"
#include "platform/core/routine_scheduler.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"

namespace RummyLibrary {

class AutoPlay {
public:
    // The frame time of the game: 30 frames a second.
    static constexpr double kFrameTime = 1.0 / 30;

    struct Step {
        GameStage stage = GameStage::Deal;  // the stage the step was taken in
        MovePtr move;                       // the move made; none at the end of a hand or game
        // The board saved itself at the end of the step (the deal and the dealer's choice are
        // saved with the next upturn; the end of the game changes nothing).
        bool saved = false;
        // Wall-clock time of the computer's decision over all the frames of its routine; 0 where
        // no computer decided.
        double decisionSeconds = 0;
    };

    // Plays `game` from the stage it is in (a new board, or a saved one resumed); the user's seat
    // is played at `seat0`.
    AutoPlay(RummyBoardPtr game, Difficulty seat0);
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    // From now on every Dealer Gambit dealer chooses `power` for the dealer's joker instead of
    // deciding, so that games of one joker power can be played.
    void FixDealerPower(JokerType power) { dealerPower = power; }

    const RummyBoardPtr& Board() const { return board; }
    // The game is over and its experience recorded.
    bool IsOver() const { return over; }
    // Frames run so far.
    uint64_t Frames() const { return scheduler.GetClock().FrameCount(); }

    // Applies the current stage once. At GameOver it records the experience (once) and ends.
    // Throws std::logic_error when a computer delivers no move, which the rules rule out.
    Step ApplyCurrentStage();

private:
    ComputerPlayer& PlayerToMove();
    // Runs `routine` frame by frame until it has delivered its result; the seconds it took.
    double RunUntilDelivered(Platform::Routine routine, const bool& delivered);
    // Applies a computer's move to the board.
    Step MakeMove(GameStage stage, MovePtr move, double decisionSeconds);

    RummyBoardPtr board;
    ComputerPlayer computers;
    ComputerPlayer user;
    Platform::RoutineScheduler scheduler;
    std::optional<JokerType> dealerPower;
    bool over = false;
};

// A 64-bit checksum of moves in the order they were made: their kinds, seats, draw types, cards
// (faces as they lie after the move), layoff targets (by position on the table) and joker powers.
// Card identities and meld numbers are left out, so the same play gives the same signature in
// every run.
class MoveSignature {
public:
    // `after` is the board with the move applied.
    void Add(const Move& move, const RummyBoard& after);
    uint64_t Value() const { return value; }
    // The value as 16 hex digits, as the tools print it.
    std::string Text() const;
    // The text that Add hashes.
    static std::string Describe(const Move& move, const RummyBoard& after);

private:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ULL;  // FNV-1a
    uint64_t value = kOffsetBasis;
};

}  // namespace RummyLibrary
