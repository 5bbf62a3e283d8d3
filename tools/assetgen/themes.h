#pragma once
// The three table themes: their names (as in the resource names), the table colour each theme is
// known by, and the colours of its card back.

#include <array>
#include <string>

#include "draw.h"

namespace AssetGen {

struct ThemeInfo {
    std::string name;  // "Default", "Theme2", "Theme3"
    Rgba tableColour;  // the theme colour of the game
    Rgba backColour;   // field of the card back
    Rgba backAccent;   // linework of the card back
};

const std::array<ThemeInfo, 3>& AllThemes();

// A felt of the theme's colour: a soft radial light on the table and fine fibres.
Canvas RenderFelt(const ThemeInfo& theme, int width, int height);

}  // namespace AssetGen
