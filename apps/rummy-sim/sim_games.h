#pragma once
// What the play and bench subcommands share: a new game as the game screen starts one, and the
// text of a behaviour signature.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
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

// Adds --joker-type to a command that plays games.
CLI::Option* AddDealerPowerOption(CLI::App& command, std::string& jokerType);

// The power every Dealer Gambit dealer is made to choose, from --joker-type `text` when `given`;
// none leaves the choice to the computer. Throws UsageError for an unknown name, and for a power
// given to games of which none is a Dealer Gambit game (`modes` empty: a resumed game, allowed).
std::optional<RummyLibrary::JokerType> DealerPowerOf(
    bool given, std::string_view text, const std::vector<RummyLibrary::GameMode>& modes);

// A seed: decimal digits only (CLI11 would wrap a negative number around).
CLI::Validator SeedNumber();

}  // namespace RummySim
