// The saved-game pipeline, as the game runs it after every move: the stored JSON form of a
// mid-game board -> LZF -> Base64 -> one write to a real SQLite store; and back at start-up.
//
// The board is a stand-in of a mid-game four-seat board built from the real stored classes
// (cards, collections, seats, configuration, draw moves): a deck, a discard pile, four hands, the
// melds on the table, the public record of the cards and the open draws, about 30 KB of JSON.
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

#include "cards/card_collection.h"
#include "cards/playing_card.h"
#include "persistence/compression.h"
#include "persistence/stored_form.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "rules/moves.h"
#include "rules/player.h"
#include "rules/rummy_configuration.h"

namespace {

using CardLibrary::CardCollection;
using CardLibrary::CardCollectionPtr;
using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardSuit;

struct StandInBoard {
    std::vector<RummyLibrary::PlayerPtr> players;
    RummyLibrary::GameStage stage = RummyLibrary::GameStage::Deal;
    RummyLibrary::PlayerId currentPlayer = RummyLibrary::PlayerId::None;
    CardCollectionPtr deck;
    CardCollectionPtr discardPile;
    std::vector<CardCollectionPtr> playerHands;
    std::vector<CardCollectionPtr> melds;
    std::vector<int32_t> meldPoints;
    std::vector<int32_t> handPoints;
    std::shared_ptr<RummyLibrary::RummyConfiguration> config;
    std::vector<std::shared_ptr<RummyLibrary::DrawMove>> drawMoves;
    std::vector<CardCollectionPtr> knownHands;
    CardCollectionPtr knownDiscards;
    CardCollectionPtr cardsLeft;
};

void RegisterStandIn() {
    Stored::ClassRegistry::Shared()
        .Class<StandInBoard>("Bench.StandInBoard, Bench")
        .Member("players", &StandInBoard::players)
        .Member("stage", &StandInBoard::stage)
        .Member("currentPlayer", &StandInBoard::currentPlayer)
        .Member("deck", &StandInBoard::deck)
        .Member("discardPile", &StandInBoard::discardPile)
        .Member("playerHands", &StandInBoard::playerHands)
        .Member("melds", &StandInBoard::melds)
        .Member("meldPoints", &StandInBoard::meldPoints)
        .Member("handPoints", &StandInBoard::handPoints)
        .Member("config", &StandInBoard::config)
        .Member("drawMoves", &StandInBoard::drawMoves)
        .Member("knownHands", &StandInBoard::knownHands)
        .Member("knownDiscards", &StandInBoard::knownDiscards)
        .Member("cardsLeft", &StandInBoard::cardsLeft);
}

CardCollectionPtr Deal(std::vector<CardLibrary::PlayingCardPtr>& cards, size_t count) {
    auto collection = std::make_shared<CardCollection>();
    for (size_t i = 0; i < count && !cards.empty(); ++i) {
        collection->AppendCard(cards.back());
        cards.pop_back();
    }
    return collection;
}

std::shared_ptr<StandInBoard> MidGameBoard() {
    Platform::Random::SeedShared(20240601);
    std::vector<CardLibrary::PlayingCardPtr> cards;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            cards.push_back(
                std::make_shared<PlayingCard>(rank, static_cast<PlayingCardSuit>(suit)));
        }
    }
    cards.push_back(std::make_shared<PlayingCard>(0, PlayingCardSuit::Jokers));
    cards.push_back(std::make_shared<PlayingCard>(1, PlayingCardSuit::Jokers));
    std::shuffle(cards.begin(), cards.end(), Platform::Random::Shared());
    cards.back()->ApplyWildTransform(PlayingCardSuit::Hearts, 9);

    auto board = std::make_shared<StandInBoard>();
    board->stage = RummyLibrary::GameStage::MeldDiscard;
    board->currentPlayer = RummyLibrary::PlayerId::Two;
    board->config = std::make_shared<RummyLibrary::RummyConfiguration>();
    board->config->UpdateVariant(RummyLibrary::GameMode::Partnership);
    for (int seat = 0; seat < 4; ++seat) {
        auto player =
            std::make_shared<RummyLibrary::Player>(static_cast<RummyLibrary::PlayerId>(seat));
        player->name = seat == 0 ? "Me" : "Computer";
        board->players.push_back(player);
        board->playerHands.push_back(Deal(cards, 7));
        board->meldPoints.push_back(seat * 15);
        board->handPoints.push_back(40 - seat * 5);
    }
    for (int meld = 0; meld < 3; ++meld) {
        board->melds.push_back(Deal(cards, 3));
    }
    board->discardPile = Deal(cards, 6);
    board->deck = Deal(cards, cards.size());
    // The public record repeats cards that stand elsewhere, as the known-cards tracker does.
    for (const auto& hand : board->playerHands) {
        board->knownHands.push_back(hand->Copy());
    }
    board->knownDiscards = board->discardPile->Copy();
    board->cardsLeft = board->deck->Copy();
    for (int i = 0; i < 3; ++i) {
        auto draw = std::make_shared<RummyLibrary::DrawMove>(
            RummyLibrary::PlayerId::Two, RummyLibrary::DrawType::MeldDiscard,
            board->discardPile->Cards()[static_cast<size_t>(i)]);
        draw->handCards = board->discardPile->Copy();
        board->drawMoves.push_back(draw);
    }
    return board;
}

struct Fixture {
    Fixture() {
        RegisterStandIn();
        board = MidGameBoard();
        json = Stored::ToJson(board);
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

    std::shared_ptr<StandInBoard> board;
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
    TimeEach(state, [&] { benchmark::DoNotOptimize(Stored::ToJson(f.board)); });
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
        f.store->SetString("localSavedGame", Compression::Zip(Stored::ToJson(f.board)));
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
    TimeEach(state, [&] {
        benchmark::DoNotOptimize(Stored::FromJson<std::shared_ptr<StandInBoard>>(f.json));
    });
}

void BM_LoadWhole(benchmark::State& state) {
    Fixture& f = Shared();
    TimeEach(state, [&] {
        const auto unpacked = Compression::UnZip(f.store->GetString("localSavedGame"));
        benchmark::DoNotOptimize(Stored::FromJson<std::shared_ptr<StandInBoard>>(*unpacked.text));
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
