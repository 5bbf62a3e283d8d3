#pragma once
// The ladder subcommand: how often each strength beats each other strength.
//
//   ladder [--mode MODE] [--games N] [--seed S] [--json]
//
// For every pair of strengths, N games of the mode (default Regular, 200 games) are played on a
// store in memory: seat 0 at the row's strength against computers at the column's. Each pair
// starts from the same seed (default 1), so the pairs meet the same run of the generator and the
// same seed gives the same table. A cell is seat 0's win rate (its score column's wins over the
// games) with its 95% Wilson score interval; the diagonal shows what an even match gives, which in
// a two-seat mode is near 0.5.
//
// Output: with --json one line of JSON:
//   {"mode", "games", "seed", "strengths": [...],
//    "table": {"<row>": {"<column>": {"wins", "win_rate", "low", "high"}, ...}, ...},
//    "elapsed_s"}
// otherwise the table as text.

#include <CLI/CLI.hpp>

#include "command_line.h"

namespace RummySim {

void AddLadderCommand(CLI::App& app, CommandRunner& runner);

}  // namespace RummySim
