// The computer's Dealer Gambit decisions: the power of the dealer's joker and the block of it,
// both weighed against the score standing by the strong computers.

#include <algorithm>

#include "computer/computer_player.h"
#include "computer/seat_knowledge.h"

namespace RummyLibrary {
namespace {

// The seat's score-card total less the best other total (at least 0); nothing when the score card
// has no column for the seat.
std::optional<int32_t> Lead(const RummyBoard& board) {
    const auto seat = static_cast<int32_t>(board.CurrentPlayer());
    const std::vector<int32_t>& totals = board.PlayerScores();
    if (seat < 0 || seat >= static_cast<int32_t>(totals.size())) {
        return std::nullopt;
    }
    int32_t bestOther = 0;
    for (size_t column = 0; column < totals.size(); ++column) {
        if (column != static_cast<size_t>(seat)) {
            bestOther = std::max(bestOther, totals[column]);
        }
    }
    return totals[static_cast<size_t>(seat)] - bestOther;
}

// Which rolls of r100 choose each power; the rest keep the wild joker.
struct PowerBands {
    int32_t doubleFrom, doubleTo;  // inclusive
    int32_t splitFrom, splitTo;    // inclusive

    JokerType PowerFor(int32_t roll) const {
        if (roll >= doubleFrom && roll <= doubleTo) {
            return JokerType::Double;
        }
        if (roll >= splitFrom && roll <= splitTo) {
            return JokerType::DiscardSplit;
        }
        return JokerType::Wild;
    }
};

// As designed: a strong dealer that trails gambles on doubling or splitting, one that leads mostly
// keeps the wild joker; the others choose each power about a third of the time.
constexpr PowerBands kTrailingBands{50, 99, 25, 49};
constexpr PowerBands kLeadingBands{80, 99, 60, 79};
constexpr PowerBands kEvenBands{34, 66, 67, 99};

}  // namespace

bool ComputerPlayer::IsPlayerAhead(const RummyBoard& evaluated) {
    const auto lead = Lead(evaluated);
    return lead && *lead > kStandingMargin;
}

bool ComputerPlayer::IsPlayerBehind(const RummyBoard& evaluated) {
    const auto lead = Lead(evaluated);
    return lead && -*lead > kStandingMargin;
}

ComputerPlayer::JokerBlockMovePtr ComputerPlayer::ComputeJokerBlockMove(
    const RummyBoard& evaluated) {
    // As designed: a leader blocks more often, a trailer more often still unless the dealer
    // doubles, when its joker is better kept for its own melds.
    constexpr int32_t kEvenChance = 50;
    constexpr int32_t kAheadChance = 74;
    constexpr int32_t kBehindChance = 84;
    const PlayerId seat = evaluated.CurrentPlayer();
    JokerBlockMovePtr block;
    for (const auto& card : *evaluated.HandOf(seat)) {
        if (!IsJoker(*card)) {
            continue;
        }
        bool decided = false;
        if (!IsStrong(difficulty)) {
            decided = R100() < kEvenChance;
        } else if (IsPlayerAhead(evaluated)) {
            decided = R100() <= kAheadChance;
        } else if (IsPlayerBehind(evaluated)) {
            decided = evaluated.JokerType() != JokerType::Double && R100() <= kBehindChance;
        } else {
            decided = R100() < kEvenChance;
        }
        if (decided) {
            block = std::make_shared<JokerBlockMove>(seat, card);
        }
    }
    return block;
}

Platform::Routine ComputerPlayer::ComputeDealerJokerMove(RummyBoardPtr liveBoard,
                                                         DealerJokerMoveComputed callback) {
    UpdateDifficulty();
    const bool strong = IsStrong(difficulty);
    const int32_t roll = R100();
    const PowerBands& bands = strong && IsPlayerBehind(*liveBoard)  ? kTrailingBands
                              : strong && IsPlayerAhead(*liveBoard) ? kLeadingBands
                                                                    : kEvenBands;
    const JokerType power = bands.PowerFor(roll);
    co_await Platform::WaitSeconds(0);
    callback(std::make_shared<DealerJokerMove>(liveBoard->CurrentPlayer(), power));
}

}  // namespace RummyLibrary
