#pragma once
// FontMetrics: the measured size of a text as the backend draws it, for screen code that sizes
// itself to its text (a help page as tall as its words, a badge as wide as its number). Both
// backends measure through the same fonts and line breaking as the SDL renderer (SDL_ttf), so a
// layout worked out in a headless test is the layout the player sees.
//
// Sizes are canvas units at the text's font size: the width of the longest line and the height
// of all lines. Lines break at newlines, and at `wrapWidth` when it is above 0 (between words; a
// word longer than the width is broken where it reaches the width). An engine without metrics
// (Engine::Fonts() null) measures nothing: screens built there are not drawn either.

#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/scene/text.h"

namespace Platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual Vec2 Measure(std::string_view text, FontStyle font, float fontSize,
                         float wrapWidth) const = 0;
    // The distance between the baselines of two lines.
    virtual float LineHeight(FontStyle font, float fontSize) const = 0;
};

}  // namespace Platform
