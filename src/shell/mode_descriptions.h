#pragma once
// One line on what makes each game mode and each computer strength what it is, for the cards that
// offer them.

#include <string>

#include "rules/game_enums.h"

namespace Shell {

std::string ModeDescription(RummyLibrary::GameMode mode);
std::string DifficultyDescription(RummyLibrary::Difficulty difficulty);

}  // namespace Shell
