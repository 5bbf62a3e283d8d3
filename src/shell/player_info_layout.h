#pragma once
// The layout of the player's strip: a dark panel 640 x 170 canvas units with the picture (a
// button) on the left, the name, the level with its bar, and the coin and chip balances.

#include "platform/scene/element.h"
#include "shell/player_info_node.h"

namespace Shell {

inline constexpr Platform::Vec2 kPlayerInfoSize{640, 170};

PlayerInfoNode& BuildPlayerInfo(Platform::Element& parent);

}  // namespace Shell
