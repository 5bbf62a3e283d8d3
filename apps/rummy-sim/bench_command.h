#pragma once
// The bench subcommand: how long the computer takes to decide, what saving and loading a game
// cost, and how fast computer-versus-computer games play.
//
//   bench [--mode MODE|all] [--joker-type T] [--games N] [--seed S] [--json]
//
// For every difficulty, N seeded games (default 2) of every mode (or of the one mode named) are
// played on a store in memory, both sides at that difficulty (--joker-type as for play); each whole
// draw decision (every candidate, look-aheads included, over all the frames of its routine) and
// each meld-stage decision is timed. Boards taken from those games along the way are then saved
// (board, stored JSON, LZF, Base64, store write) and loaded back on a SQLite store in a temporary
// folder. moves_per_s is the moves per second of the games, saving after every move included;
// signature is the behaviour signature of all their moves, so the same seed and code give the same
// signature.
//
// Output: with --json one line of JSON:
//   {"decisions": {"<Difficulty>": {"draw": {"median_us", "p99_us", "count"}, "meld": {...}}, ...},
//    "save": {...}, "load": {...}, "moves_per_s": x, "signature": "<16 hex digits>"}
// otherwise a short table.

#include <CLI/CLI.hpp>

#include "command_line.h"

namespace RummySim {

void AddBenchCommand(CLI::App& app, CommandRunner& runner);

}  // namespace RummySim
