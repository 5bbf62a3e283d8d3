#pragma once
// Picture lists indexed by an enumeration's number (a GameMode, a Difficulty), as the menu cards'
// layouts give them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/image.h"

namespace Shell {

// Shows the entry at `index` (with its nine-slice border, if it has one); nothing when the list is
// too short or there is no image.
void SetSpriteAt(Platform::Image* image, const std::vector<std::string>& sprites, int32_t index);

}  // namespace Shell
