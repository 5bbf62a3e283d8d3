/*
 * Plays every pairing of difficulties and reports how often seat 0 wins, with an interval for the
 * uncertainty. A row is seat 0's strength and a column that of the computers against it. All pairs
 * start from the same seed, and their win counts become cells of one JSON document, which is
 * printed as it is or as a table.
 */
#include "ladder_command.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "computer/autoplay.h"
#include "json_output.h"
#include "platform/core/random.h"
#include "sim_games.h"
#include "sim_store.h"

namespace RummySim {
namespace {

using RummyLibrary::AutoPlay;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using Json = nlohmann::ordered_json;

struct LadderOptions {
    std::string mode = "Regular";
    int32_t games = 200;
    uint64_t seed = 1;
    bool json = false;
};

// The normal quantile of a two-sided 95% interval.
constexpr double kZ95 = 1.959963984540054;

// The 95% Wilson score interval of `wins` successes in `games` trials: unlike the normal
// approximation it stays inside [0, 1] and is sound for rates near 0 or 1.
Json Cell(int64_t wins, int64_t games) {
    // Needs at least one game, which the range check on the option ensures. For 100 wins in 200
    // games the rate and centre are 0.5 and half is about 0.069, so the interval runs from 0.431
    // to 0.569.
    const double n = static_cast<double>(games);
    const double rate = static_cast<double>(wins) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (rate + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(rate * (1 - rate) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // At 0 wins, centre and half are equal in exact arithmetic, and rounding could push the
    // difference just below 0. The limits keep both ends within a valid rate, and the same holds
    // for the upper end when all games are won.
    return {{"wins", wins},
            {"win_rate", rate},
            {"low", std::max(0.0, centre - half)},
            {"high", std::min(1.0, centre + half)}};
}

// Seat 0's wins in `games` games of seat 0 at `seat0` against computers at `computers`.
int64_t SeatZeroWins(GameMode mode, Difficulty seat0, Difficulty computers, int32_t games) {
    int64_t wins = 0;
    for (int32_t game = 0; game < games; ++game) {
        // The two strengths go to different places: the new game gets the computers' and the
        // automatic player gets seat 0's. Swapping them would transpose the table. The random
        // numbers are not seeded again here, so successive games carry on one sequence.
        AutoPlay play(NewGame(mode, computers), seat0);
        while (!play.IsOver()) {
            play.ApplyCurrentStage();
        }
        // Counts wins of seat 0 alone; any other result adds nothing but still counts as a game in
        // the rate.
        wins += play.Board()->Winner() == 0 ? 1 : 0;
    }
    return wins;
}

void PrintTable(const Json& result) {
    std::printf("Seat 0's win rate (95%% interval) over %d %s games a pair, seed %llu:\n",
                result["games"].get<int>(), result["mode"].get<std::string>().c_str(),
                static_cast<unsigned long long>(result["seed"].get<uint64_t>()));
    std::printf("%-8s", "seat 0");
    for (const auto& column : result["strengths"]) {
        // The width of 19 is that of a cell such as "0.500 (0.431-0.569)", which keeps headings
        // above their columns. Headings and cells come from the same list of difficulties, and
        // ordered JSON keeps them in that order.
        std::printf("  %-19s", ("vs " + column.get<std::string>()).c_str());
    }
    std::printf("\n");
    for (const auto& [row, cells] : result["table"].items()) {
        std::printf("%-8s", row.c_str());
        for (const auto& [column, cell] : cells.items()) {
            std::printf("  %.3f (%.3f-%.3f)", cell["win_rate"].get<double>(),
                        cell["low"].get<double>(), cell["high"].get<double>());
        }
        std::printf("\n");
    }
}

Json RunLadder(const LadderOptions& options) {
    const GameMode mode = ParseGameMode(options.mode);
    // Has to live until the last game is over, so it is created before the loops.
    const SimStore store(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    Json strengths = Json::array();
    Json table = Json::object();
    for (const auto& row : RummyLibrary::Enums::Members<Difficulty>()) {
        strengths.push_back(std::string(row.name));
        Json cells = Json::object();
        for (const auto& column : RummyLibrary::Enums::Members<Difficulty>()) {
            // Seeding again for each pair gives all pairs the same starting point, and makes a
            // cell independent of the pairs played before it. Moving this out of the inner loop
            // would change the results.
            Platform::Random::SeedShared(options.seed);
            const int64_t wins = SeatZeroWins(mode, row.value, column.value, options.games);
            cells[std::string(column.name)] = Cell(wins, options.games);
        }
        table[std::string(row.name)] = std::move(cells);
    }
    Json result;
    // The mode is written by its enumeration name and not as it was typed.
    result["mode"] = RummyLibrary::EnumName(mode);
    result["games"] = options.games;
    result["seed"] = options.seed;
    result["strengths"] = std::move(strengths);
    result["table"] = std::move(table);
    // Makes the document differ between runs even with the same seed. The printed table leaves it
    // out.
    result["elapsed_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.json) {
        PrintJsonLine(result, std::cout);
    } else {
        PrintTable(result);
    }
    // Null, because the result has been printed here and must not be printed again.
    return nullptr;
}

}  // namespace

void AddLadderCommand(CLI::App& app, CommandRunner& runner) {
    auto options = std::make_shared<LadderOptions>();
    CLI::App* command =
        app.add_subcommand("ladder", "Win rates of every strength against every strength");
    command->add_option("--mode", options->mode, "game mode (default Regular)");
    // The lower bound of 1 keeps the win rate from dividing by zero.
    command->add_option("--games", options->games, "games per pair of strengths (default 200)")
        ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    command->add_option("--seed", options->seed, "seed of every pair's games (default 1)")
        ->check(SeedNumber());
    command->add_flag("--json", options->json, "print one line of JSON");
    // The options are shared with the stored work, which runs after this function has returned and
    // the parse is complete.
    command->callback([&runner, options] { runner = [options] { return RunLadder(*options); }; });
}

}  // namespace RummySim
