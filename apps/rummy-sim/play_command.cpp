/*
 * Plays games between computers from start to finish, or until a violation or a requested stop,
 * and prints the totals. AddPlayCommand binds the command line to a PlayOptions and leaves a
 * runner that calls RunPlay. RunPlay checks the options, opens the store, seeds the shared
 * generator and hands boards to one Session, either new ones or the saved one. The Session steps
 * each board, checks it and adds to totals that RunPlay turns into JSON for PrintSummary. The
 * store has to exist before a board is made or loaded, and seeding has to come after the store is
 * opened.
 */
#include "play_command.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "computer/autoplay.h"
#include "json_output.h"
#include "persistence/storage_manager.h"
#include "persistence/stored_game_check.h"
#include "platform/core/key_value_store.h"
#include "platform/core/message_text.h"
#include "platform/core/random.h"
#include "rules/board_invariants.h"
#include "rules/game_modes.h"
#include "rules/score_card.h"
#include "sim_games.h"
#include "sim_store.h"

namespace RummySim {

using Persistence::StorageManager;
namespace {

using RummyLibrary::AutoPlay;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::RummyBoardPtr;
using Json = nlohmann::ordered_json;

// Far beyond any game: the longest of many thousands of seeded games takes a few thousand moves.
constexpr int64_t kMoveLimit = 50000;

// CLI11 writes parsed values straight into these fields, so the object must outlive the parsing.
// The Option pointers at the end tell a given option from a default through count(), which the
// values alone cannot do: a seed of 0 may be typed or simply left unset.
struct PlayOptions {
    std::string mode = "Regular";
    std::string difficulty = "Medium";
    std::string seat0;
    std::string jokerType;
    int32_t games = 1;
    uint64_t seed = 0;
    bool check = false;
    bool checkSaves = false;
    std::string dataDir;
    int32_t stopAfterMoves = 0;
    bool resume = false;
    bool json = false;
    CLI::Option* seedOption = nullptr;
    CLI::Option* jokerTypeOption = nullptr;
    CLI::Option* dataDirOption = nullptr;
    CLI::Option* stopOption = nullptr;
};

// The checks read saved forms back, which gives the cards read new identities from the shared
// generator; the play itself must not depend on whether it is checked.
class SharedGeneratorGuard {
public:
    // Copies the whole generator, so restoring it undoes any number of draws made in the guarded
    // scope, also when that scope is left by an exception.
    SharedGeneratorGuard() : saved(Platform::Random::Shared()) {}
    SharedGeneratorGuard(const SharedGeneratorGuard&) = delete;
    SharedGeneratorGuard& operator=(const SharedGeneratorGuard&) = delete;
    ~SharedGeneratorGuard() { Platform::Random::Shared() = saved; }

private:
    Platform::Random saved;
};

// Plays games one after the other and keeps the run's totals.
class Session {
public:
    // The options are kept by reference and must outlive the session; the seed is kept for the
    // violation report.
    Session(const PlayOptions& options, uint64_t seed,
            std::optional<RummyLibrary::JokerType> dealerPower)
        : options(options), seed(seed), dealerPower(dealerPower) {}

    int64_t games = 0;
    int64_t hands = 0;
    int64_t moves = 0;
    // Indexed by score column and shared by all games of the run, so with several modes the wins
    // of column 0 add up across them.
    std::vector<int64_t> wins;
    int32_t violations = 0;
    bool stopped = false;
    RummyLibrary::MoveSignature signature;

    // Plays the game to its end; false when the run stops (a violation, or the move limit).
    bool Play(const RummyBoardPtr& board, Difficulty seat0) {
        const GameMode mode = board->Config()->Variant();
        // The list grows but does not shrink: after a mode with more columns, one with fewer
        // leaves the extra counts in place.
        wins.resize(
            std::max(wins.size(), static_cast<size_t>(RummyLibrary::ScoreColumnCountOf(mode))));
        // Each game gets its own AutoPlay, so a fixed dealer power has to be set again here,
        // before the first step.
        AutoPlay play(board, seat0);
        if (dealerPower) {
            play.FixDealerPower(*dealerPower);
        }
        int64_t gameMoves = 0;
        while (!play.IsOver()) {
            AutoPlay::Step step;
            // If ApplyCurrentStage throws, the assignment to step does not happen. The stage noted
            // here is then what the report shows, along with "no move".
            step.stage = board->Stage();
            try {
                step = play.ApplyCurrentStage();
            } catch (const std::logic_error& error) {
                Report(*board, gameMoves, step, {error.what()});
                return false;
            }
            // A step may carry no move, so the move counts and the signature advance only for real
            // moves. The signature is fed the board as it stands after the move.
            if (step.move) {
                ++gameMoves;
                ++moves;
                signature.Add(*step.move, *board);
            }
            hands += step.stage == RummyLibrary::GameStage::HandOver ? 1 : 0;
            // The limit is per game, since gameMoves starts at 0 in each call. Move 50000 still
            // passes and move 50001 ends the run as a violation, which keeps a game that cannot
            // finish from looping forever.
            if (gameMoves > kMoveLimit) {
                Report(*board, gameMoves, step,
                       {"the game did not end within " + std::to_string(kMoveLimit) + " moves"});
                return false;
            }
            // Runs after steps without a move too, and before the stop test below, so a bad board
            // on the last requested move is still reported.
            if (const auto problems = Check(*board, step); !problems.empty()) {
                Report(*board, gameMoves, step, problems);
                return false;
            }
            // Without the count() test the default of 0 would stop each game after its first step.
            // With K = 10 the run stops once the tenth move has been applied and checked, and that
            // game is left out of games and wins.
            if (options.stopOption->count() > 0 && gameMoves >= options.stopAfterMoves) {
                stopped = true;
                return false;
            }
        }
        ++games;
        // The winner is used as an index, so it must be below the column count that sized wins at
        // the top of this method.
        ++wins[static_cast<size_t>(board->Winner())];
        return true;
    }

private:
    // Gathers the problems of both checks instead of stopping at the first kind. The saved form is
    // compared only after a step that saved, because at other times the store may lag behind the
    // board.
    std::vector<std::string> Check(const RummyLibrary::RummyBoard& board,
                                   const AutoPlay::Step& step) const {
        const SharedGeneratorGuard guard;
        std::vector<std::string> problems;
        if (options.check) {
            problems = RummyLibrary::CheckBoardInvariants(board);
        }
        if (options.checkSaves && step.saved) {
            for (auto& problem : Persistence::CheckStoredGame(board)) {
                problems.push_back(std::move(problem));
            }
        }
        return problems;
    }

    void Report(const RummyLibrary::RummyBoard& board, int64_t gameMoves,
                const AutoPlay::Step& step, const std::vector<std::string>& problems) {
        // A count above zero is what makes RunPlay end with a failure after the summary is
        // printed.
        ++violations;
        const SharedGeneratorGuard guard;
        // games counts finished games, so with three finished the one in play is reported as game
        // 4.
        std::cerr << "rummy-sim: violation in game " << games + 1 << " ("
                  << RummyLibrary::EnumName(board.Config()->Variant()) << ", seed " << seed
                  << ") after move " << gameMoves << " in stage "
                  << RummyLibrary::EnumName(step.stage) << ": "
                  << (step.move ? RummyLibrary::MoveSignature::Describe(*step.move, board)
                                : std::string("no move"))
                  << '\n';
        for (const auto& problem : problems) {
            std::cerr << "  " << problem << '\n';
        }
        std::cerr << "board: " << StorageManager::BoardToJson(board) << '\n';
    }

    const PlayOptions& options;
    uint64_t seed;
    std::optional<RummyLibrary::JokerType> dealerPower;
};

// Returns the board that the storage manager loaded while the store was being set up, so the
// SimStore must already exist. When there is no board, the rest of the function finds the most
// precise reason it can and throws.
RummyBoardPtr SavedGame(const SimStore& store) {
    RummyBoardPtr board = StorageManager::SavedGame();
    if (board) {
        board->ResumeGame();
        return board;
    }
    // A null board alone does not tell a missing game from an unreadable one, so the raw stored
    // text is looked at as well.
    const std::string stored =
        Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey, "");
    if (stored.empty()) {
        throw RunFailure("--resume: the store holds no saved game");
    }
    if (!store.SavedGameFailure().empty()) {
        throw RunFailure("--resume: the saved game in the store cannot be read: " +
                         store.SavedGameFailure());
    }
    throw RunFailure(
        "--resume: the saved game in the store cannot be read (the reason is in " +
        (store.LogFile() ? Platform::QuotedInput(store.LogFile()->string()) : "the log") + ")");
}

// A number with one decimal, and a unit.
std::string Decimal(double value, const char* unit) {
    // snprintf cuts off what does not fit, so the unit has to stay short. Decimal(100 * 0.5, "%")
    // gives "50.0%".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", value, unit);
    return text;
}

void PrintSummary(const Json& result, const PlayOptions& options) {
    if (options.json) {
        PrintJsonLine(result, std::cout);
        return;
    }
    // Strings are taken out with get because streaming a JSON string would print its quotes;
    // numbers can be streamed as they are.
    std::cout << "Played " << result["games"] << " " << result["mode"].get<std::string>()
              << " game(s): " << result["difficulty"].get<std::string>() << " computers, seat 0 at "
              << result["seat0"].get<std::string>() << ", seed " << result["seed"]
              << (result["joker_type"].is_null() ? std::string()
                                                 : ", dealers give the joker the power " +
                                                       result["joker_type"].get<std::string>())
              << ".\n";
    std::cout << "Seat 0 won " << Decimal(100 * result["seat0_win_rate"].get<double>(), "%")
              << "; wins by score column: " << result["wins"].dump() << ".\n";
    std::cout << result["hands"] << " hands, " << result["moves"] << " moves, "
              << result["violations"] << " violations in "
              << Decimal(result["elapsed_s"].get<double>(), " s") << "; signature "
              << result["signature"].get<std::string>() << ".\n";
    if (result["stopped"].get<bool>()) {
        std::cout << "Stopped the game after " << options.stopAfterMoves
                  << " moves; it stays saved in the store.\n";
    }
}

// Bad options throw before the store is opened.
Json RunPlay(const PlayOptions& options) {
    const std::optional<std::filesystem::path> dataDir =
        options.dataDirOption->count() > 0 ? std::optional<std::filesystem::path>(options.dataDir)
                                           : std::nullopt;
    const uint64_t seed =
        options.seedOption->count() > 0 ? options.seed : Platform::Random::SharedSeed();
    // Names first: a bad name fails before anything is written.
    const bool allModes = !options.resume && options.mode == kAllModes;
    // A resumed game's mode is unknown until its board is loaded, so the list stays empty, which
    // DealerPowerOf accepts.
    const std::vector<GameMode> modes =
        options.resume ? std::vector<GameMode>() : ModesOf(options.mode);
    Difficulty difficulty = ParseDifficulty("--difficulty", options.difficulty);
    std::optional<Difficulty> seat0;
    if (!options.seat0.empty()) {
        seat0 = ParseDifficulty("--seat0", options.seat0);
    }
    const std::optional<RummyLibrary::JokerType> dealerPower =
        DealerPowerOf(options.jokerTypeOption->count() > 0, options.jokerType, modes);
    if (!dataDir && options.resume) {
        throw UsageError(
            "--resume: the saved game is read from a data folder; give --data-dir DIR");
    }
    if (!dataDir && options.stopOption->count() > 0) {
        throw UsageError(
            "--stop-after-moves: without --data-dir the stopped game would be kept in memory and "
            "lost at exit; give --data-dir DIR");
    }

    const SimStore store(dataDir);
    // Loading a saved game can draw card identities from the shared generator. Seeding after that
    // makes the games depend on the seed and not on what the store held.
    Platform::Random::SeedShared(seed);
    Session session(options, seed, dealerPower);
    const auto start = std::chrono::steady_clock::now();
    std::string modeName = allModes ? kAllModes : "";
    if (options.resume) {
        const RummyBoardPtr board = SavedGame(store);
        // Replaces the parsed default, so that the result and an unset --seat0 follow the saved
        // game.
        difficulty = board->Config()->Difficulty();
        modeName = RummyLibrary::EnumName(board->Config()->Variant());
        session.Play(board, seat0.value_or(difficulty));
    } else {
        if (!allModes) {
            modeName = RummyLibrary::EnumName(modes.front());
        }
        bool goOn = true;
        // All games of one mode are played before the next mode starts, and a false from Play ends
        // both loops.
        for (size_t m = 0; m < modes.size() && goOn; ++m) {
            for (int32_t game = 0; game < options.games && goOn; ++game) {
                goOn = session.Play(NewGame(modes[m], difficulty), seat0.value_or(difficulty));
            }
        }
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Json result;
    result["games"] = session.games;
    result["mode"] = modeName;
    result["difficulty"] = RummyLibrary::EnumName(difficulty);
    result["seat0"] = RummyLibrary::EnumName(seat0.value_or(difficulty));
    result["joker_type"] = dealerPower ? Json(RummyLibrary::EnumName(*dealerPower)) : Json();
    result["seed"] = seed;
    result["wins"] = session.wins;
    // A run stopped in its first game has no finished games, so the rate is 0 instead of a
    // division by zero. Three wins in four games give 0.75.
    result["seat0_win_rate"] = session.games > 0 ? static_cast<double>(session.wins[0]) /
                                                       static_cast<double>(session.games)
                                                 : 0.0;
    result["hands"] = session.hands;
    result["moves"] = session.moves;
    result["violations"] = session.violations;
    result["elapsed_s"] = elapsed;
    result["signature"] = session.signature.Text();
    result["stopped"] = session.stopped;
    // Printed before the two steps below, which can throw, so the totals are not lost. If saving
    // failed and there was a violation, the saving failure is the one thrown.
    PrintSummary(result, options);
    store.CheckSaved();
    if (session.violations > 0) {
        throw RunFailure("play stopped at a violation (reported above)");
    }
    // PrintSummary has already written the result, so a JSON null goes back.
    return nullptr;
}

}  // namespace

void AddPlayCommand(CLI::App& app, CommandRunner& runner) {
    // Shared because CLI11 holds references to the fields after this function returns. The
    // callback's copy keeps them alive during parsing and the runner's copy during the run.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "Play computer-versus-computer games");
    CLI::Option* mode = command->add_option("--mode", options->mode,
                                            "game mode, or \"all\" for every mode in turn");
    CLI::Option* difficulty =
        command->add_option("--difficulty", options->difficulty, "strength of the computers");
    command->add_option("--seat0", options->seat0,
                        "strength of the computer in the user's seat (default: the same)");
    options->jokerTypeOption = AddDealerPowerOption(*command, options->jokerType);
    CLI::Option* games = command->add_option("--games", options->games, "games per mode")
                             ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    options->seedOption =
        command->add_option("--seed", options->seed, "seed of the games")->check(SeedNumber());
    command->add_flag("--check", options->check, "check the board's invariants after every move");
    command->add_flag("--check-saves", options->checkSaves,
                      "read the saved game back after every move that saves");
    options->dataDirOption =
        command->add_option("--data-dir", options->dataDir, "folder of the store");
    options->stopOption =
        command
            ->add_option("--stop-after-moves", options->stopAfterMoves,
                         "stop the first game after this many moves, leaving it saved in "
                         "--data-dir")
            ->check(CLI::Range(1, std::numeric_limits<int32_t>::max()));
    command
        ->add_flag("--resume", options->resume,
                   "play the saved game in --data-dir to its end (random unless --seed is given: "
                   "a saved game keeps no generator state)")
        ->excludes(mode)
        ->excludes(difficulty)
        ->excludes(games);
    command->add_flag("--json", options->json, "print one line of JSON");
    // Parsing only stores the work in runner; the games start when the runner is called.
    command->callback([&runner, options] { runner = [options] { return RunPlay(*options); }; });
}

}  // namespace RummySim
