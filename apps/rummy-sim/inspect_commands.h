#pragma once
// The inspection subcommands, each printing one line of JSON:
//   meld     --cards C,...                         a meld built from the cards, judged
//   melds    --hand C,... [--dealer-joker C]       the hand's candidate melds, in search order
//   layoffs  --hand C,... --table "M|M|..."        the hand's layoffs onto the table's melds
//   discards --hand C,... --pile C,... [--table]   the discard-pile cards worth taking, top first
// Each takes --mode (a game mode, default Regular) and --joker-type (default Wild). The board,
// melds and hand are of the classes the game plays the mode with (the Persian ones in Persian).
// The table's melds are laid by seat 0; seat 0 is to move.

#include <CLI/CLI.hpp>

#include "command_line.h"

namespace RummySim {

// Adds the subcommands to `app`; the one that the command line picks sets `runner`.
void AddInspectCommands(CLI::App& app, CommandRunner& runner);

}  // namespace RummySim
