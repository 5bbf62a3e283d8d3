// The saved-game pipeline, as the game runs it after every move: the stored JSON form of a
// mid-game board -> LZF -> Base64 -> one write to a real SQLite store; and back at start-up.
//
// The board is a real four-seat Partnership game played for a dozen turns from a fixed seed: each
// seat draws from the deck, lays the first meld its hand offers and discards, so the deck, the
// discard pile, the hands, the table melds, the known-cards record and the open draws all hold
// cards, as a saved game does mid-game.
// Each iteration is timed on its own; the counters p50_us and p99_us are the median and the 99th
// percentile of those times, in microseconds. Run in a Release build:
//   save_pipeline_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/compression.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "rules/moves.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/rummy_meld.h"

namespace {

using Persistence::Compression;
using Persistence::StorageManager;
using RummyLibrary::DiscardMove;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::MeldMove;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyConfiguration;

using RummyLibrary::RummyBoard;
using RummyLibrary::RummyBoardPtr;

RummyBoardPtr MidGameBoard() {
    using namespace RummyLibrary;
    Platform::Random::SeedShared(20240601);
    auto config = std::make_shared<RummyConfiguration>(GameMode::Partnership);
    auto board = std::make_shared<RummyBoard>(config);
    board->StartNewHand();
    board->DiscardUpturnCard();
    for (int turn = 0; turn < 12 && board->Stage() == GameStage::Draw; ++turn) {
        const PlayerId seat = board->CurrentPlayer();
        board->ApplyMove(board->GetPossibleDrawMoves().front());
        const auto hand = board->HandOf(seat);
        const auto melds = hand->ComputePossibleMelds(*board);
        if (!melds.empty() && hand->Count() > melds.front()->Count() + 1) {
            board->ApplyMove(std::make_shared<MeldMove>(seat, melds.front()));
        }
        if (board->Stage() == GameStage::MeldDiscard || board->Stage() == GameStage::Meld) {
            board->ApplyMove(std::make_shared<DiscardMove>(seat, hand->Cards().front()));
        }
    }
    return board;
}

struct Fixture {
    Fixture() {
        board = MidGameBoard();
        json = StorageManager::BoardToJson(*board);
        packed = Compression::Zip(json);
        file = std::filesystem::temp_directory_path() / "rummy_save_pipeline_bench.sqlite3";
        std::filesystem::remove(file);
        store = Platform::KeyValueStore::OpenSqlite(file);
        store->SetString("localSavedGame", packed);
    }
    ~Fixture() {
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix);
        }
    }

    RummyBoardPtr board;
    std::string json;
    std::string packed;
    std::filesystem::path file;
    std::unique_ptr<Platform::KeyValueStore> store;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Runs `step` once per iteration, timing each run, and reports the median and the p99.
template <class Step>
void TimeEach(benchmark::State& state, Step step) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(share * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["json_bytes"] = static_cast<double>(Shared().json.size());
    state.counters["packed_bytes"] = static_cast<double>(Shared().packed.size());
}

void BM_SaveJson(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(StorageManager::BoardToJson(*f.board)); });
}

void BM_SaveZip(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(Compression::Zip(f.json)); });
}

void BM_SaveStoreWrite(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { f.store->SetString("localSavedGame", f.packed); });
}

void BM_SaveWhole(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] {
        f.store->SetString("localSavedGame",
                           Compression::Zip(StorageManager::BoardToJson(*f.board)));
    });
}

void BM_LoadStoreRead(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(f.store->GetString("localSavedGame")); });
}

void BM_LoadUnZip(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(Compression::UnZip(f.packed)); });
}

void BM_LoadJson(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(StorageManager::BoardFromJson(f.json)); });
}

void BM_LoadWhole(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] {
        const auto unpacked = Compression::UnZip(f.store->GetString("localSavedGame"));
        benchmark::DoNotOptimize(StorageManager::BoardFromJson(*unpacked.text));
    });
}

// For comparison: building a generic document from the same text.
void BM_ReferenceNlohmannParse(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] { benchmark::DoNotOptimize(nlohmann::json::parse(f.json)); });
}

constexpr int kIterations = 3000;

BENCHMARK(BM_SaveJson)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveZip)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveStoreWrite)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWhole)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadStoreRead)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadUnZip)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadJson)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWhole)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceNlohmannParse)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
