#pragma once
// The play subcommand: computer-versus-computer games on the real board and storage code.
//
//   play [--mode MODE|all] [--difficulty D] [--seat0 D] [--joker-type T] [--games N] [--seed S]
//        [--check] [--check-saves] [--data-dir DIR] [--stop-after-moves K] [--resume] [--json]
//
// The computer seats play at --difficulty; seat 0 keeps its User seat type and is played by a
// second computer at --seat0 (default: the same strength). --games games are played per mode (all
// six modes in turn for "all"). With --joker-type every Dealer Gambit dealer gives the joker that
// power instead of choosing one (refused for a single mode other than DealerGambit). The shared
// generator is seeded with --seed (default: the platform's own seed), so the same seed gives the
// same games; the checks never draw from it.
//
// --check tests the board's invariants after every move and --check-saves reads the saved game
// back after every move that saves; a violation stops the run, reporting the move, the seed and
// the board's JSON form on stderr, and the command then ends with status 1.
//
// --data-dir keeps the store (statistics, backend cache, saved game) in DIR/store.sqlite3, as the
// game does; a folder that cannot hold it is bad input (status 2). The default is a store in
// memory, so --stop-after-moves and --resume, which leave and read a saved game, need --data-dir.
// --stop-after-moves stops the first game after K moves, leaving it saved; --resume plays the
// saved game to its end (its mode and difficulty are the saved game's) and fails with status 1
// when there is none or it cannot be read. The generator's state is not part of a saved game: a
// resumed game continues from --seed when given, else at random.
//
// Output: with --json one line of JSON: games (finished), mode, difficulty, seat0, joker_type (the
// fixed power, or null), seed, wins (per score column), seat0_win_rate, hands, moves, violations,
// elapsed_s, signature (the behaviour signature of every move, 16 hex digits) and stopped;
// otherwise a short summary.

#include <CLI/CLI.hpp>

#include "command_line.h"

namespace RummySim {

void AddPlayCommand(CLI::App& app, CommandRunner& runner);

}  // namespace RummySim
