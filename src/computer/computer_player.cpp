// The computer player itself: its strength, its generator and the random picks every decision
// shares.

#include "computer/computer_player.h"

#include <utility>

namespace RummyLibrary {

ComputerPlayer::ComputerPlayer(RummyBoardPtr liveBoard,
                               std::optional<RummyLibrary::Difficulty> strength)
    : board(std::move(liveBoard)),
      random(Platform::Random::Shared().NextU64()),
      fixedStrength(strength) {
    UpdateDifficulty();
}

void ComputerPlayer::UpdateDifficulty() {
    // The configuration's difficulty level stays 0 in every game, so the chosen difficulty is the
    // strength of every decision.
    difficulty = fixedStrength.value_or(board->Config()->Difficulty());
}

int32_t ComputerPlayer::R100() {
    constexpr uint64_t kPercent = 100;
    return static_cast<int32_t>(random.NextU64() % kPercent);
}

size_t ComputerPlayer::PickIndex(size_t count) {
    return static_cast<size_t>(random.NextU64() % count);
}

}  // namespace RummyLibrary
