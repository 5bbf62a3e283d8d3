/*
 * Plays a game one stage at a time with computer players deciding for the seats, and condenses
 * moves into a comparable signature. Each call to ApplyCurrentStage reads the board's stage,
 * obtains a move either from the board itself or by driving a player's routine on the scheduler
 * until its callback delivers, and reports the outcome as a Step. MoveSignature works apart from
 * that: it turns each move into a line of text and folds it into a running 64-bit hash, so the
 * order of the moves counts.
 */
#include "computer/autoplay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "cards/enums.h"
#include "rules/board_invariants.h"

namespace RummyLibrary {
namespace {

std::string SeatText(PlayerId seat) {
    return "p" + std::to_string(static_cast<int32_t>(seat));
}

// A null card becomes "-", so an absent card still shows in the signature.
std::string CardText(const CardLibrary::PlayingCardPtr& card) {
    return card ? card->ToShortString() : "-";
}

}  // namespace

// The players are built from the member, because the parameter has already been moved from; the
// member therefore has to be declared ahead of them.
AutoPlay::AutoPlay(RummyBoardPtr game, Difficulty seat0)
    : board(std::move(game)), computers(board), user(board, seat0) {}

// The user's seat is played by a computer player too, the one given the difficulty from the
// constructor.
ComputerPlayer& AutoPlay::PlayerToMove() {
    return board->CurrentPlayerType() == PlayerType::User ? user : computers;
}

// The flag is taken by reference because the routine's callback sets the caller's variable while
// frames run; a copy would never change. The returned seconds are measured on a steady clock and
// do not depend on the frame time handed to the scheduler.
double AutoPlay::RunUntilDelivered(Platform::Routine routine, const bool& delivered) {
    const auto start = std::chrono::steady_clock::now();
    scheduler.Start(std::move(routine));
    // Ends at the first frame that delivers, or when no routine is left; the second case without a
    // result is an error, not an endless loop.
    while (!delivered && scheduler.Count() > 0) {
        scheduler.RunFrame(kFrameTime);
    }
    if (!delivered) {
        throw std::logic_error("the computer's routine ended without a result");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The stage is passed in as it was read before the move, so the Step names the stage in which the
// decision was made even if applying the move changes the board's stage.
AutoPlay::Step AutoPlay::MakeMove(GameStage stage, MovePtr move, double decisionSeconds) {
    if (!move) {
        throw std::logic_error(std::string("the computer found no move in the stage ") +
                               std::string(EnumName(stage)));
    }
    // Applied before the pointer is moved into the Step, which leaves it empty.
    board->ApplyMove(move);
    return Step{stage, std::move(move), true, decisionSeconds};
}

AutoPlay::Step AutoPlay::ApplyCurrentStage() {
    const GameStage stage = board->Stage();
    bool delivered = false;
    MovePtr result;
    switch (stage) {
        case GameStage::Deal:
            return Step{stage, board->StartNewHand(), false};
        case GameStage::UpTurn:
            return Step{stage, board->DiscardUpturnCard(), true};
        case GameStage::DealerSelect: {
            double seconds = 0;
            // A preset power bypasses the player's routine, so the decision time stays 0.
            if (dealerPower) {
                result = std::make_shared<DealerJokerMove>(board->CurrentPlayer(), *dealerPower);
            } else {
                seconds = RunUntilDelivered(PlayerToMove().ComputeDealerJokerMove(
                                                board,
                                                [&](ComputerPlayer::DealerJokerMovePtr move) {
                                                    result = std::move(move);
                                                    delivered = true;
                                                }),
                                            delivered);
            }
            // The dealer's choice is saved with the upturn that follows.
            Step step = MakeMove(stage, std::move(result), seconds);
            step.saved = false;
            return step;
        }
        case GameStage::Draw: {
            const double seconds = RunUntilDelivered(
                PlayerToMove().ComputeDrawMove(board,
                                               [&](ComputerPlayer::DrawMovePtr move) {
                                                   result = std::move(move);
                                                   delivered = true;
                                               }),
                delivered);
            return MakeMove(stage, std::move(result), seconds);
        }
        case GameStage::Meld:
        // Both stages ask the same routine, whose callback takes the general move pointer and so
        // can deliver different kinds of move.
        case GameStage::MeldDiscard: {
            const double seconds =
                RunUntilDelivered(PlayerToMove().ComputeMeldMove(board,
                                                                 [&](MovePtr move) {
                                                                     result = std::move(move);
                                                                     delivered = true;
                                                                 }),
                                  delivered);
            return MakeMove(stage, std::move(result), seconds);
        }
        case GameStage::HandOver:
            // What the table view's end-of-hand display leads to.
            board->EndHand();
            // No move goes with this step, so callers have to accept a null one, as they do at the
            // end of the game.
            return Step{stage, nullptr, true};
        case GameStage::GameOver:
            // Further calls after the game has ended reach this case again; the flag keeps the
            // experience from being recorded twice.
            if (!over) {
                // What the game-over dialog does once.
                board->RecordExperience();
                over = true;
            }
            return Step{stage, nullptr, false};
    }
    return Step{stage, nullptr, false};
}

void MoveSignature::Add(const Move& move, const RummyBoard& after) {
    constexpr uint64_t kPrime = 1099511628211ULL;  // FNV-1a
    // The newline closes each move, so two moves cannot hash like one longer text that runs them
    // together.
    for (const char c : Describe(move, after) + '\n') {
        // The cast keeps a character with its high bit set from being sign-extended, which would
        // flip the upper bits of the hash. The multiplication below wraps modulo 2^64, as unsigned
        // arithmetic does.
        value ^= static_cast<unsigned char>(c);
        value *= kPrime;
    }
}

std::string MoveSignature::Text() const {
    // Sixteen hexadecimal digits and the terminator; zero padding gives every signature the same
    // length.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// Cards are written by face and seats by number, so unique ids stay out of the signature. A
// discard of the ten of hearts by seat 0 ends in "p0 10H". Any change to this wording changes the
// signature of the same game.
std::string MoveSignature::Describe(const Move& move, const RummyBoard& after) {
    std::string text = std::string(EnumName(move.moveType)) + " " + SeatText(move.player);
    if (const auto* deal = dynamic_cast<const DealMove*>(&move)) {
        text += " dealer " + SeatText(deal->dealer) + " " + deal->deck->ToShortString() + " " +
                CardText(deal->dealerJoker);
    } else if (const auto* upturn = dynamic_cast<const UpturnMove*>(&move)) {
        text += " " + CardText(upturn->card);
    } else if (const auto* draw = dynamic_cast<const DrawMove*>(&move)) {
        text += " " + std::string(EnumName(draw->drawType)) + " " + CardText(draw->card);
        // A split draw also names its joker, so it differs from a plain draw of the same card.
        if (draw->isSplitDiscard) {
            text += " split " + CardText(draw->joker) + (draw->isDealerJoker ? " dealer" : "");
        }
    } else if (const auto* meld = dynamic_cast<const MeldMove*>(&move)) {
        text += " " + std::string(EnumName(meld->meld->Type())) + " " + meld->meld->ToShortString();
        if (meld->meld->Type() == MeldType::Layoff) {
            const auto& melds = after.Melds();
            for (size_t index = 0; index < melds.size(); ++index) {
                // The id only serves to find the target meld; what is written is its position on
                // the given board, and nothing is added when no meld matches.
                if (melds[index]->UniqueId() == meld->layoffId) {
                    text += " onto " + std::to_string(index);
                }
            }
        }
    } else if (const auto* discard = dynamic_cast<const DiscardMove*>(&move)) {
        text += " " + CardText(discard->card);
    } else if (const auto* choice = dynamic_cast<const DealerJokerMove*>(&move)) {
        text += " " + std::string(EnumName(choice->jokerType));
    } else if (const auto* block = dynamic_cast<const JokerBlockMove*>(&move)) {
        text += " " + CardText(block->card);
    }
    return text;
}

}  // namespace RummyLibrary
