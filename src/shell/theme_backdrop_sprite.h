#pragma once
// The backdrop picture of a theme ("Themes/<Theme>-Bg").

#include <string>

#include "rules/game_enums.h"

namespace Shell {

std::string ThemeBackdropSprite(RummyLibrary::Theme theme);

}  // namespace Shell
