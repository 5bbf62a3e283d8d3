/*
 * Checks that a window placement survives a trip through a key-value store and that stored bounds
 * are adjusted to the displays now connected. The first test saves, loads and then deletes one key
 * of an in-memory store; the second runs a table of rectangles through FitToDisplays. The displays
 * are passed in as plain rectangles, so no window has to be opened.
 */
#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/key_value_store.h"

namespace Platform::Sdl {
namespace {

TEST(WindowPlacementTest, SurvivesTheStoreAndIsOnlyReadWhenWhole) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    EXPECT_FALSE(LoadWindowPlacement(*store).has_value());

    // The negative x is a valid position on a display left of the first one, so loading must not
    // take it for a missing value.
    const WindowPlacement placement{{-1200, 40, 1100, 700}, true};
    SaveWindowPlacement(*store, placement);
    EXPECT_EQ(LoadWindowPlacement(*store), placement);

    // A store missing one of the keys (edited by hand) gives the default placement.
    store->DeleteKey("Window.Height");
    EXPECT_FALSE(LoadWindowPlacement(*store).has_value());
}

TEST(WindowPlacementTest, IsFittedToTheDisplaysThereAreNow) {
    // A laptop screen with a larger one to its left.
    const std::array<SDL_Rect, 2> displays = {SDL_Rect{0, 0, 1920, 1080},
                                              SDL_Rect{-2560, 0, 2560, 1440}};
    const SDL_Point minimum{320, 180};
    struct Case {
        const char* what;
        SDL_Rect stored;
        SDL_Rect expected;
    };
    // The half-off window still overlaps the first display by 220 by 180 pixels. The oversized one
    // is cut to 1920 by 1080 but keeps its corner at 50, 50. The unplugged one is centred at (1920
    // - 1280) / 2 = 320 and (1080 - 720) / 2 = 180.
    const Case cases[] = {
        {"on a display: kept", {100, 80, 1280, 720}, {100, 80, 1280, 720}},
        {"on the other display: kept", {-2400, 100, 2000, 1200}, {-2400, 100, 2000, 1200}},
        {"half off an edge, still to be grabbed: kept",
         {1700, 900, 800, 600},
         {1700, 900, 800, 600}},
        {"larger than its display: made to fit it", {50, 50, 3000, 2000}, {50, 50, 1920, 1080}},
        {"on a display unplugged since: centred on the first",
         {4000, 100, 1280, 720},
         {320, 180, 1280, 720}},
        {"smaller than the game's minimum: made larger", {10, 10, 100, 50}, {10, 10, 320, 180}},
    };
    for (const Case& c : cases) {
        const WindowPlacement fitted = FitToDisplays({c.stored, false}, displays, minimum);
        EXPECT_TRUE(SDL_RectEquals(&fitted.bounds, &c.expected) == SDL_TRUE)
            << c.what << ": " << fitted.bounds.x << "," << fitted.bounds.y << " " << fitted.bounds.w
            << "x" << fitted.bounds.h;
    }
    EXPECT_TRUE(FitToDisplays({{0, 0, 640, 360}, true}, displays, minimum).fullScreen);

    // With no display known nothing can be judged.
    const WindowPlacement away{{9000, 9000, 640, 360}, false};
    EXPECT_EQ(FitToDisplays(away, {}, minimum), away);
}

}  // namespace
}  // namespace Platform::Sdl
