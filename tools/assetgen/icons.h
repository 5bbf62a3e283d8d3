#pragma once
// The icon set, also drawn inside larger pictures (the results trophy, avatars' overlays).

#include <string_view>

#include "draw.h"

namespace AssetGen {

// Draws the named icon ("Coin", "Trophy"...) in a kIconSize square at the origin. Throws
// std::invalid_argument for a name that is not in the set.
void DrawIcon(cairo_t* cr, std::string_view name);

}  // namespace AssetGen
