// LZF speed: our codec against liblzf on the same text in one run, so the ratio needs no second
// machine or build. Run with --benchmark_repetitions=10 and compare the medians.

#include <benchmark/benchmark.h>
#include <liblzf/lzf.h>

#include <nlohmann/json.hpp>
#include <string>

#include "persistence/compression.h"
#include "platform/core/random.h"
#include "platform/core/unique_id.h"

namespace {

using Persistence::Compression;

using Bytes = Compression::Bytes;

// An ordered document keeps members in the order they are assigned, so $type comes first in the
// text; a plain nlohmann json would sort the names. The names and the type tag repeat in every
// card and give the codec its long matches.
nlohmann::ordered_json Card(int rank, int suit) {
    nlohmann::ordered_json card;
    card["$type"] = "CardLibrary.PlayingCard, Cards";
    card["currentState"] = rank % 2;
    card["uniqueId"] = Platform::UniqueId::New().ToString();
    card["type"] = 0;
    card["rank"] = rank;
    card["suit"] = suit;
    card["group"] = -1;
    card["played"] = false;
    card["data"] = nullptr;
    return card;
}

nlohmann::ordered_json CardList(int count, int firstCard) {
    nlohmann::ordered_json list;
    list["$type"] = "System.Collections.Generic.List`1[[CardLibrary.PlayingCard, Cards]], mscorlib";
    list["$values"] = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        // Card numbers run suit by suit, thirteen ranks each: 40 gives rank 40 % 13 + 1 = 2 and
        // suit 40 / 13 % 4 = 3, and 51 gives rank 13 of the same suit.
        const int card = firstCard + i;
        list["$values"].push_back(Card(card % 13 + 1, card / 13 % 4));
    }
    return list;
}

// A board of a four-player game in the stored JSON form: ids, type tags and repeated member names,
// the text the game packs after every move.
std::string SavedBoardText() {
    // Seeding comes before the first card is built, so that whatever the ids take from the shared
    // generator is the same in each run.
    Platform::Random::SeedShared(20240601);
    nlohmann::ordered_json board;
    board["$type"] = "RummyLibrary.RummyBoard, Rummy";
    board["stage"] = 3;
    board["currentPlayer"] = 1;
    board["deck"] = CardList(40, 0);
    board["discardPile"] = CardList(12, 40);
    nlohmann::ordered_json hands;
    hands["$type"] = "RummyLibrary.RummyHand[], Rummy";
    hands["$values"] = nlohmann::ordered_json::array();
    // Seat 0 gets cards 0 to 12 and seat 3 gets 39 to 51. The same numbers also occur in the other
    // lists, so this is no legal deal; it only has to be text of a realistic shape, 186 cards in
    // all.
    for (int seat = 0; seat < 4; ++seat) {
        nlohmann::ordered_json hand;
        hand["$type"] = "RummyLibrary.RummyHand, Rummy";
        hand["cards"] = CardList(13, seat * 13);
        hands["$values"].push_back(hand);
    }
    board["playerHands"] = hands;
    nlohmann::ordered_json known;
    known["$type"] = "RummyLibrary.KnownCards, Rummy";
    known["cardsLeft"] = CardList(52, 0);
    known["discardedCards"] = CardList(30, 20);
    board["knownCards"] = known;
    board["meldCount"] = 4;
    board["canRecordExperience"] = true;
    return board.dump();
}

const std::string& Text() {
    static const std::string text = SavedBoardText();
    return text;
}

const Bytes& Input() {
    static const Bytes input(Text().begin(), Text().end());
    return input;
}

const Bytes& Compressed() {
    // Both decompressors read this one stream from our compressor, so their times differ by
    // decoder and not by how tightly the data was packed.
    static const Bytes compressed = *Compression::Compress(Input());
    return compressed;
}

// Call it after the timing loop, when the iteration count is final. The byte rate counts unpacked
// text in both directions, so packing and unpacking speeds share one scale.
void Report(benchmark::State& state, size_t compressedSize) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Input().size()));
    state.counters["input"] = static_cast<double>(Input().size());
    state.counters["compressed"] = static_cast<double>(compressedSize);
}

void BM_CompressOurs(benchmark::State& state) {
    // Allocated outside the loop to keep the allocation out of the time, and twice the input so
    // that the output has ample room.
    Bytes output(Input().size() * 2);
    size_t produced = 0;
    for (auto _ : state) {
        produced = Compression::lzf_compress(Input(), output);
        benchmark::DoNotOptimize(output.data());
    }
    Report(state, produced);
}

void BM_CompressLiblzf(benchmark::State& state) {
    Bytes output(Input().size() * 2);
    unsigned produced = 0;
    for (auto _ : state) {
        // The unqualified name is the C function from liblzf, not the Compression member. It
        // returns 0 when the output does not fit.
        produced = lzf_compress(Input().data(), static_cast<unsigned>(Input().size()),
                                output.data(), static_cast<unsigned>(output.size()));
        benchmark::DoNotOptimize(output.data());
    }
    Report(state, produced);
}

void BM_DecompressOurs(benchmark::State& state) {
    Bytes output(Input().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compression::lzf_decompress(Compressed(), output));
    }
    Report(state, Compressed().size());
}

void BM_DecompressLiblzf(benchmark::State& state) {
    Bytes output(Input().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            lzf_decompress(Compressed().data(), static_cast<unsigned>(Compressed().size()),
                           output.data(), static_cast<unsigned>(output.size())));
    }
    Report(state, Compressed().size());
}

// The whole packing the game does after every move, and the unpacking at start-up.
void BM_Zip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compression::Zip(Text()));
    }
    // The counter shows the bare LZF size, not the length of the string that Zip returns.
    Report(state, Compressed().size());
}

void BM_UnZip(benchmark::State& state) {
    // Packed once ahead of the loop so that only the unpacking is timed.
    const std::string packed = Compression::Zip(Text());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compression::UnZip(packed));
    }
    Report(state, Compressed().size());
}

BENCHMARK(BM_CompressOurs);
BENCHMARK(BM_CompressLiblzf);
BENCHMARK(BM_DecompressOurs);
BENCHMARK(BM_DecompressLiblzf);
BENCHMARK(BM_Zip);
BENCHMARK(BM_UnZip);

}  // namespace
