#pragma once
// TtfFontMetrics: FontMetrics (platform/scene/font_metrics.h) through SDL_ttf, with the game's
// fonts, breaking lines as the renderer's wrapped text does (at spaces; a word wider than the
// width is broken where it reaches it). Text is measured at its font size in pixels, which is its
// size on a screen at the reference scale. Fonts stay open for the life of the metrics.

#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/font_set.h"
#include "platform/scene/font_metrics.h"

namespace Platform::Fonts {

class TtfFontMetrics : public FontMetrics {
public:
    static constexpr int kMaxPixelSize = 1024;

    Vec2 Measure(std::string_view text, FontStyle font, float fontSize,
                 float wrapWidth) const override;
    float LineHeight(FontStyle font, float fontSize) const override;

    // The lines `text` breaks into at `wrapWidth` pixels (0: at newlines only).
    static std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text,
                                               int wrapWidth);

private:
    TTF_Font* Font(FontStyle style, float fontSize) const;

    mutable FontSet fonts;
};

}  // namespace Platform::Fonts
