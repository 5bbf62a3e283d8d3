// The font metrics against SDL_ttf's own wrapped rendering, which is what the renderer draws.

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/fonts/font_set.h"
#include "platform/fonts/ttf_font_metrics.h"
#include "sdl_test_support.h"

namespace Platform::Sdl::Testing {
namespace {

// Measures each text and renders it with the same font resource and size, then compares the sizes.
// Heights must agree exactly, wrapped or not, so a different line count or line height fails.
TEST(TextMetricsTest, MeasuredSizeIsTheSizeOfTheDrawnText) {
    Fonts::TtfFontMetrics metrics;
    Fonts::FontSet fonts;
    struct Case {
        const char* text;
        FontStyle font;
        int size;
        int wrap;
    };
    // A wrap of 0 means a single unwrapped line. The wrapped cases cover ordinary word breaks, an
    // explicit newline, one long word with no space to break at, and runs of double spaces.
    const Case cases[] = {
        {"Round over", FontStyle::Regular, 32, 0},
        {"Round over", FontStyle::Bold, 48, 0},
        {"Lay melds of three or more cards of one rank, or runs of one suit.", FontStyle::Regular,
         28, 300},
        {"Lay melds of three or more cards of one rank, or runs of one suit.", FontStyle::Bold, 28,
         520},
        {"First line\nsecond line, which is long enough to wrap once", FontStyle::Regular, 24, 260},
        {"Supercalifragilisticexpialidocious", FontStyle::Regular, 30, 200},
        {"Two  spaces  between  every  word  here", FontStyle::Regular, 30, 180},
    };
    for (const Case& c : cases) {
        // The metrics take the size as a float, while SDL_ttf needs a font opened at a whole size,
        // so the cases keep to integers.
        TTF_Font* font = fonts.Get(Fonts::FontResource(c.font), c.size);
        ASSERT_NE(font, nullptr);
        SurfacePtr drawn(c.wrap > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(font, c.text, {255, 255, 255, 255},
                                                              static_cast<Uint32>(c.wrap))
                             : TTF_RenderUTF8_Blended(font, c.text, {255, 255, 255, 255}));
        ASSERT_NE(drawn, nullptr);
        const Vec2 measured =
            metrics.Measure(c.text, c.font, static_cast<float>(c.size), static_cast<float>(c.wrap));
        EXPECT_EQ(measured.y, static_cast<float>(drawn->h)) << c.text << " at " << c.wrap;
        // Wrapped surfaces are as wide as the wrap width; the measure is the longest line.
        if (c.wrap == 0) {
            EXPECT_EQ(measured.x, static_cast<float>(drawn->w)) << c.text;
        } else {
            // Only an upper limit can be checked here, as the surface's width does not tell how
            // long its longest line is.
            EXPECT_LE(measured.x, static_cast<float>(c.wrap)) << c.text;
        }
    }
}

}  // namespace
}  // namespace Platform::Sdl::Testing
