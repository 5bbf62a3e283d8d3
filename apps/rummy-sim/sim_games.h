#pragma once
// What the play and bench subcommands share: a new game as the game screen starts one, and the
// text of a behaviour signature.

#include <cstdint>
#include <string>

#include "rules/game_enums.h"
#include "rules/rummy_board.h"

namespace RummySim {

// A new single-player game of the mode against computers of the difficulty, the choices stored as
// the game's menus store them, saved at once so that it replaces any stored game.
RummyLibrary::RummyBoardPtr NewGame(RummyLibrary::GameMode mode,
                                    RummyLibrary::Difficulty difficulty);

// 16 hex digits.
std::string SignatureText(uint64_t signature);

}  // namespace RummySim
