/*
 * Plays seeded games between computers, times their decisions, and then times saving and loading
 * boards taken from those games. The play phase fills one record with decision statistics, move
 * counts, a signature and boards as JSON text. The storage phase needs those boards, so it runs
 * second, on a temporary SQLite store that it swaps in as the shared store. Both phases end in one
 * JSON document, printed either as it is or as a table.
 */
#include "bench_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "json_output.h"
#include "persistence/compression.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "sim_games.h"
#include "sim_store.h"

namespace RummySim {

using Persistence::Compression;
using Persistence::StorageManager;
namespace {

using RummyLibrary::AutoPlay;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

struct BenchOptions {
    std::string mode = kAllModes;
    std::string jokerType;
    // Set when the command is registered and owned by the CLI app. Its count tells a joker type
    // that was given from one left out, so the app must still exist when the benchmark runs.
    CLI::Option* jokerTypeOption = nullptr;
    int32_t games = 2;
    uint64_t seed = 1;
    bool json = false;
};

// A board is kept for the save and load measurements every so many saving steps: a spread over
// every stage of every game.
constexpr int64_t kSnapshotEvery = 9;

// Measured on the steady clock, so a change of the system time cannot distort a sample.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Median and 99th percentile (nearest rank), in microseconds.
Json Stats(std::vector<double> seconds) {
    Json stats;
    // An empty sample has no rank to read: the index formula would give -1. Zeros keep the three
    // members present for the table and the JSON.
    if (seconds.empty()) {
        stats["median_us"] = 0.0;
        stats["p99_us"] = 0.0;
        stats["count"] = 0;
        return stats;
    }
    std::sort(seconds.begin(), seconds.end());
    // Nearest rank, counted from zero: with 10 samples the median is ceil(5) - 1 = 4, the fifth
    // smallest, and p99 is ceil(9.9) - 1 = 9, the largest. No interpolation takes place, so the
    // result is a time that was really measured.
    const auto rank = [&seconds](double fraction) {
        const auto index =
            static_cast<size_t>(std::ceil(fraction * static_cast<double>(seconds.size())) - 1);
        return seconds[std::min(index, seconds.size() - 1)] * 1e6;
    };
    stats["median_us"] = rank(0.5);
    stats["p99_us"] = rank(0.99);
    stats["count"] = seconds.size();
    return stats;
}

// A SQLite store in a new temporary folder, shared while the object lives; the folder goes with
// it.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rummy-sim-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the path is held in a writable
        // string and copied to the folder only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw RunFailure("bench: cannot create a temporary folder for the store");
        }
        folder = pattern;
        Platform::KeyValueStore::SetShared(
            Platform::KeyValueStore::OpenSqlite(folder / "store.sqlite3"));
    }
    // A copy would remove the same folder a second time and reset the shared store too early.
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;
    ~TemporaryStore() {
        // The shared store is replaced before the folder is deleted, so later users do not reach
        // for a database whose file is gone. Deletion reports through an error code because a
        // destructor must not throw.
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

private:
    std::filesystem::path folder;
};

// What the play phase hands on. Moves and play seconds are totals over all difficulties and modes,
// while decisions are grouped by difficulty.
struct Measurements {
    Json decisions = Json::object();
    std::vector<std::string> boards;  // stored JSON forms of mid-game boards
    RummyLibrary::MoveSignature signature;
    int64_t moves = 0;
    double playSeconds = 0;
};

// Runs all modes for one difficulty before going to the next, because the samples of a difficulty
// are pooled over its modes. The order of the loops also fixes how the shared random numbers are
// used up, and with it the signature.
void PlayGames(const BenchOptions& options, const std::vector<GameMode>& modes,
               std::optional<RummyLibrary::JokerType> dealerPower, Measurements& out) {
    int64_t savingSteps = 0;
    for (const auto& strength : RummyLibrary::Enums::Members<Difficulty>()) {
        std::vector<double> draws;
        std::vector<double> melds;
        for (const GameMode mode : modes) {
            for (int32_t game = 0; game < options.games; ++game) {
                AutoPlay play(NewGame(mode, strength.value), strength.value);
                if (dealerPower) {
                    play.FixDealerPower(*dealerPower);
                }
                const RummyLibrary::RummyBoard& board = *play.Board();
                while (!play.IsOver()) {
                    // Only the step itself is inside this timing. Creating the game, updating the
                    // signature and turning a board into JSON stay out of the throughput figure.
                    const auto start = Clock::now();
                    const AutoPlay::Step step = play.ApplyCurrentStage();
                    out.playSeconds += Seconds(start);
                    if (step.move) {
                        ++out.moves;
                        // The signature takes the board as it stands after the step, in playing
                        // order, so a change in the order of games changes it as well.
                        out.signature.Add(*step.move, board);
                    }
                    // The decision time comes from the step and not from the clock above, which
                    // also covers the rest of the step's work. Both meld stages go into one
                    // sample.
                    if (step.stage == GameStage::Draw) {
                        draws.push_back(step.decisionSeconds);
                    } else if (step.stage == GameStage::Meld ||
                               step.stage == GameStage::MeldDiscard) {
                        melds.push_back(step.decisionSeconds);
                    }
                    // The counter runs on across games and difficulties: saving steps 9, 18, 27
                    // and so on are candidates. It advances before the stage is tested, so a
                    // candidate that falls on a finished game is dropped and not replaced by the
                    // next step.
                    if (step.saved && ++savingSteps % kSnapshotEvery == 0 &&
                        board.Stage() != GameStage::GameOver) {
                        out.boards.push_back(StorageManager::BoardToJson(board));
                    }
                }
            }
        }
        out.decisions[std::string(strength.name)] = {{"draw", Stats(draws)},
                                                     {"meld", Stats(melds)}};
    }
}

// Saves and loads every kept board the way the game does, on a real SQLite store.
void SaveAndLoad(const std::vector<std::string>& boards, Json& result) {
    const TemporaryStore store;
    std::vector<double> saves;
    std::vector<double> loads;
    for (const auto& json : boards) {
        const RummyLibrary::RummyBoardPtr board = StorageManager::BoardFromJson(json);
        // The board is rebuilt and resumed before the clock starts, so the save sample covers
        // SaveGame alone.
        board->ResumeGame();
        auto start = Clock::now();
        StorageManager::SaveGame(board);
        saves.push_back(Seconds(start));

        // The load sample covers the whole way back: reading the store, unpacking, parsing the
        // JSON and resuming. It reads what the save just above wrote, so the two must stay in this
        // order.
        start = Clock::now();
        const std::string packed =
            Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey, "");
        const Compression::Unpacked unpacked = Compression::UnZip(packed);
        if (!unpacked.text) {
            throw RunFailure("bench: a saved board does not unpack: " + unpacked.failure);
        }
        StorageManager::BoardFromJson(*unpacked.text)->ResumeGame();
        loads.push_back(Seconds(start));
    }
    StorageManager::ClearSavedGame();
    result["save"] = Stats(std::move(saves));
    result["load"] = Stats(std::move(loads));
}

// Works from the same document as the JSON output, so the two forms cannot disagree. The member
// names here must match those written by the code above.
void PrintTable(const Json& result) {
    const auto line = [](const std::string& name, const Json& stats) {
        std::printf("  %-14s median %9.1f us   p99 %9.1f us   (%zu)\n", name.c_str(),
                    stats["median_us"].get<double>(), stats["p99_us"].get<double>(),
                    stats["count"].get<size_t>());
    };
    std::printf("Decisions:\n");
    for (const auto& [strength, kinds] : result["decisions"].items()) {
        line(strength + " draw", kinds["draw"]);
        line(strength + " meld", kinds["meld"]);
    }
    std::printf("Saved game:\n");
    line("save", result["save"]);
    line("load", result["load"]);
    std::printf("Play: %.0f moves a second; signature %s\n", result["moves_per_s"].get<double>(),
                result["signature"].get<std::string>().c_str());
}

Json RunBench(const BenchOptions& options) {
    const std::vector<GameMode> modes = ModesOf(options.mode);
    const std::optional<RummyLibrary::JokerType> dealerPower =
        DealerPowerOf(options.jokerTypeOption->count() > 0, options.jokerType, modes);
    // Declared before the games so that it outlives them.
    const SimStore store(std::nullopt);
    // Seeding comes right before play: random numbers drawn in between would change the games and
    // the signature.
    Platform::Random::SeedShared(options.seed);
    Measurements measured;
    PlayGames(options, modes, dealerPower, measured);

    Json result;
    result["decisions"] = measured.decisions;
    SaveAndLoad(measured.boards, result);
    // Guards the division when no play time was measured.
    result["moves_per_s"] =
        measured.playSeconds > 0 ? static_cast<double>(measured.moves) / measured.playSeconds : 0.0;
    result["signature"] = measured.signature.Text();
    if (options.json) {
        PrintJsonLine(result, std::cout);
    } else {
        PrintTable(result);
    }
    // The output is already printed, and null tells the command-line runner to print nothing more.
    return nullptr;
}

}  // namespace

void AddBenchCommand(CLI::App& app, CommandRunner& runner) {
    auto options = std::make_shared<BenchOptions>();
    CLI::App* command =
        app.add_subcommand("bench", "Time decisions, saving and loading, and play throughput");
    command->add_option("--mode", options->mode, "game mode, or \"all\" (the default)");
    options->jokerTypeOption = AddDealerPowerOption(*command, options->jokerType);
    command->add_option("--games", options->games, "games per difficulty and mode")
        ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    command->add_option("--seed", options->seed, "seed of the games (default 1)")
        ->check(SeedNumber());
    command->add_flag("--json", options->json, "print one line of JSON");
    // Parsing only stores the work, which runs later. The lambda shares ownership of the options,
    // since this function has returned by then, but it holds the runner by reference, so the
    // caller's runner must outlive parsing.
    command->callback([&runner, options] { runner = [options] { return RunBench(*options); }; });
}

}  // namespace RummySim
