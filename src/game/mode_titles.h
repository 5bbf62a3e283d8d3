#pragma once
// The names a player reads for the game modes and the computer's strengths ("Three Players",
// "Dealer Gambit"), and the picture of each mode ("Modes/<mode>").

#include <string>

#include "rules/game_enums.h"

namespace Game {

std::string ModeTitle(RummyLibrary::GameMode mode);
std::string ModePicture(RummyLibrary::GameMode mode);
std::string DifficultyTitle(RummyLibrary::Difficulty difficulty);

}  // namespace Game
