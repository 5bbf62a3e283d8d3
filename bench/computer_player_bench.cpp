// The computer player's hot functions on positions taken from seeded games of each mode (Hard
// computers on both sides): scoring every possible draw (the whole draw decision without its
// frame waits, look-aheads included), one look-ahead alone, the meld-stage choice, the discard
// choice, and the board's list of possible draws that the draw decision starts from.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "computer/autoplay.h"
#include "computer/computer_player.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"

namespace {

using Persistence::StorageManager;

using RummyLibrary::AutoPlay;
using RummyLibrary::ComputerPlayer;
using RummyLibrary::Difficulty;
using RummyLibrary::DrawType;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::RummyBoardPtr;

// The boards in deep are the same objects as some of those in draws, not further copies, so a
// change made to one through either list shows in both.
struct Positions {
    std::vector<RummyBoardPtr> draws;  // a seat to draw
    std::vector<RummyBoardPtr> melds;  // a seat in its meld stage
    std::vector<RummyBoardPtr> deep;   // a seat to draw, with a deeper discard-pile draw open
};

// Independent boards read back from the saved form, as a resumed game has them.
RummyBoardPtr Snapshot(const RummyLibrary::RummyBoard& board) {
    // The trip through JSON cuts the copy loose from the running game, which goes on changing its
    // own board after the position is taken.
    RummyBoardPtr copy = StorageManager::BoardFromJson(StorageManager::BoardToJson(board));
    copy->ResumeGame();
    return copy;
}

// Playing the games is slow and the benchmark library may call a benchmark function several times
// while it settles the iteration count, so each mode is played once and kept. The returned
// reference stays valid when other modes are added, because a std::map does not move its entries.
const Positions& PositionsOf(GameMode mode) {
    static std::map<GameMode, Positions> cache;
    if (const auto found = cache.find(mode); found != cache.end()) {
        return found->second;
    }
    // Set before any game starts, so that what the games write to the shared store stays in
    // memory.
    Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
    // Seeding anew for each mode keeps its games independent of which modes were played before it,
    // for instance when a filter picks only some benchmarks.
    Platform::Random::SeedShared(20240601 + static_cast<uint64_t>(mode));
    Positions& positions = cache[mode];
    constexpr size_t kWanted = 150;
    // Tested between games only: a game is played to its end even once both lists are full, and
    // the size checks inside hold each list at exactly 150. Nothing waits for deep, which gets at
    // most one entry per draw position and may stay empty.
    while (positions.draws.size() < kWanted || positions.melds.size() < kWanted) {
        auto config = std::make_shared<RummyLibrary::RummyConfiguration>(mode);
        config->difficulty = Difficulty::Hard;
        AutoPlay play(RummyLibrary::CreateBoard(config), Difficulty::Hard);
        while (!play.IsOver()) {
            RummyLibrary::RummyBoard& board = *play.Board();
            if (board.Stage() == GameStage::Draw && positions.draws.size() < kWanted) {
                positions.draws.push_back(Snapshot(board));
                for (const auto& draw : board.GetPossibleDrawMoves()) {
                    if (draw->drawType == DrawType::MeldDiscard) {
                        positions.deep.push_back(positions.draws.back());
                        break;
                    }
                }
            } else if ((board.Stage() == GameStage::Meld ||
                        board.Stage() == GameStage::MeldDiscard) &&
                       positions.melds.size() < kWanted) {
                positions.melds.push_back(Snapshot(board));
            }
            // Moves the game on only after the position is taken, so a snapshot shows the board
            // before the seat has acted.
            play.ApplyCurrentStage();
        }
    }
    return positions;
}

// The argument is the mode's number as passed by DenseRange at registration, so the cast holds
// only for benchmarks registered with the mode bounds below.
GameMode ModeOf(const benchmark::State& state) {
    return static_cast<GameMode>(state.range(0));
}

// Runs `decide` over the positions in turn, one position per iteration.
template <typename Decide>
void OverPositions(benchmark::State& state, const std::vector<RummyBoardPtr>& boards,
                   const Decide& decide) {
    state.SetLabel(std::string(RummyLibrary::EnumName(ModeOf(state))));
    // Leaving here also protects the modulo below, which would divide by zero on an empty list.
    // Only deep can be empty.
    if (boards.empty()) {
        state.SkipWithError("no position");
        return;
    }
    std::vector<std::unique_ptr<ComputerPlayer>> players;
    // One player per board, matched by index and built before the loop so that construction is not
    // timed.
    for (const auto& board : boards) {
        players.push_back(std::make_unique<ComputerPlayer>(board));
    }
    size_t next = 0;
    for (auto _ : state) {
        decide(*players[next], *boards[next]);
        // Wraps around: with 150 boards the 151st iteration uses board 0 again. A run with fewer
        // iterations than boards covers only the first ones.
        next = (next + 1) % boards.size();
    }
}

void BM_ScoreEveryDraw(benchmark::State& state) {
    OverPositions(state, PositionsOf(ModeOf(state)).draws,
                  [](ComputerPlayer& player, RummyLibrary::RummyBoard& board) {
                      int32_t total = 0;
                      // Loops over its own vector, so the walk does not depend on the board's list
                      // while ScoreDrawMove works with that board. Summing the scores makes the
                      // one value kept from the optimizer depend on each call.
                      for (const auto& draw : std::vector(board.GetPossibleDrawMoves())) {
                          total += player.ScoreDrawMove(*draw, board);
                      }
                      benchmark::DoNotOptimize(total);
                  });
}

// Times only the first MeldDiscard draw of each board and leaves the lambda at once. The boards
// come from deep because an ordinary draw position may offer no such draw, and an iteration
// without one would measure just the search for it.
void BM_LookAhead(benchmark::State& state) {
    OverPositions(state, PositionsOf(ModeOf(state)).deep,
                  [](ComputerPlayer& player, RummyLibrary::RummyBoard& board) {
                      for (const auto& draw : std::vector(board.GetPossibleDrawMoves())) {
                          if (draw->drawType == DrawType::MeldDiscard) {
                              benchmark::DoNotOptimize(player.ScoreDrawMove(*draw, board));
                              return;
                          }
                      }
                  });
}

void BM_PossibleDraws(benchmark::State& state) {
    OverPositions(state, PositionsOf(ModeOf(state)).draws,
                  [](ComputerPlayer&, RummyLibrary::RummyBoard& board) {
                      benchmark::DoNotOptimize(board.GetPossibleDrawMoves().size());
                  });
}

void BM_MeldStageChoice(benchmark::State& state) {
    OverPositions(state, PositionsOf(ModeOf(state)).melds,
                  [](ComputerPlayer& player, RummyLibrary::RummyBoard& board) {
                      benchmark::DoNotOptimize(player.GetBestMeldMove(board));
                  });
}

// Uses the same positions as the meld choice, so the two times can be set side by side.
void BM_DiscardChoice(benchmark::State& state) {
    OverPositions(state, PositionsOf(ModeOf(state)).melds,
                  [](ComputerPlayer& player, RummyLibrary::RummyBoard& board) {
                      benchmark::DoNotOptimize(player.ComputeDiscardMove(board));
                  });
}

// Every mode: Regular to Dealer Gambit.
constexpr int64_t kFirstMode = static_cast<int64_t>(GameMode::Regular);
// DenseRange includes both ends and steps by one, so a mode numbered outside these bounds would
// not be measured.
constexpr int64_t kLastMode = static_cast<int64_t>(GameMode::DealerGambit);

BENCHMARK(BM_ScoreEveryDraw)->DenseRange(kFirstMode, kLastMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookAhead)->DenseRange(kFirstMode, kLastMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PossibleDraws)->DenseRange(kFirstMode, kLastMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeldStageChoice)->DenseRange(kFirstMode, kLastMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiscardChoice)->DenseRange(kFirstMode, kLastMode)->Unit(benchmark::kMicrosecond);

}  // namespace
