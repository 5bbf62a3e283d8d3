#pragma once
// What the play and bench subcommands share: a new game as the game screen starts one, and the
// text of a behaviour signature.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_enums.h"
#include "rules/rummy_board.h"

namespace RummySim {

// A new single-player game of the mode against computers of the difficulty, the choices stored as
// the game's menus store them, saved at once so that it replaces any stored game.
RummyLibrary::RummyBoardPtr NewGame(RummyLibrary::GameMode mode,
                                    RummyLibrary::Difficulty difficulty);

// "all" for every mode in turn, else one mode by name (throws UsageError for another word).
inline constexpr const char* kAllModes = "all";
std::vector<RummyLibrary::GameMode> ModesOf(std::string_view text);

// 16 hex digits.
std::string SignatureText(uint64_t signature);

// A seed: decimal digits only (CLI11 would wrap a negative number around).
CLI::Validator SeedNumber();

}  // namespace RummySim
