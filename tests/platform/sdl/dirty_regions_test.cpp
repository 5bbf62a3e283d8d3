// Dirty regions: the tiles a frame's changes touch, put together in rectangles that do not
// overlap.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/dirty_regions.h"

namespace Platform::Sdl {
namespace {

// Checks how changed rectangles are widened to whole tiles, cut at this screen's edges and joined
// into regions. Each case fixes the region count and the total pixels, while pairwise checks rule
// out overlap. Corner probes then confirm that the changes themselves are covered.
constexpr SDL_Rect kScreen{0, 0, 1920, 1080};

bool Covers(const std::vector<SDL_Rect>& regions, int x, int y) {
    const SDL_Point point{x, y};
    for (const SDL_Rect& region : regions) {
        if (SDL_PointInRect(&point, &region) == SDL_TRUE) {
            return true;
        }
    }
    return false;
}

TEST(DirtyRegionsTest, ChangesBecomeWholeTilesInRectanglesThatDoNotOverlap) {
    const int tile = kTileSize;
    // The expected values fit 32-pixel tiles: the overlapping squares touch 4 tiles each and share
    // one, so 7 remain, in three rows of different extent. At the screen's corner the tile from
    // 1888,1056 keeps 32x24 pixels.
    const struct {
        const char* what;
        std::vector<SDL_Rect> changed;
        size_t regions;
        long pixels;
    } cases[] = {
        {"one pixel: its tile", {{40, 40, 1, 1}}, 1, tile * tile},
        {"across a tile corner: four tiles in one rectangle",
         {{60, 60, 10, 10}},
         1,
         4 * tile * tile},
        {"two far apart: two", {{0, 0, 5, 5}, {1000, 600, 5, 5}}, 2, 2 * tile * tile},
        {"overlapping: counted once", {{0, 0, 64, 64}, {32, 32, 64, 64}}, 3, 7 * tile * tile},
        {"past the screen's edge: cut there", {{1900, 1070, 100, 100}}, 1, 32L * 24},
        {"nothing", {{500, 500, 0, 10}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> regions = CoveringTiles(c.changed, kScreen);
        EXPECT_EQ(regions.size(), c.regions);
        long pixels = 0;
        for (size_t i = 0; i < regions.size(); ++i) {
            pixels += static_cast<long>(regions[i].w) * regions[i].h;
            for (size_t j = i + 1; j < regions.size(); ++j) {
                // Without overlap, the summed areas equal the number of pixels covered.
                EXPECT_FALSE(SDL_HasIntersection(&regions[i], &regions[j]));
            }
        }
        EXPECT_EQ(pixels, c.pixels);
        for (const SDL_Rect& rect : c.changed) {
            // An empty change has no pixel to probe.
            if (rect.w > 0 && rect.h > 0) {
                EXPECT_TRUE(Covers(regions, rect.x, rect.y));
                // The last changed pixel on the screen: for 1900 + 100 the probe is at x 1919, not
                // 1999.
                EXPECT_TRUE(Covers(regions, std::min(rect.x + rect.w, kScreen.w) - 1,
                                   std::min(rect.y + rect.h, kScreen.h) - 1));
            }
        }
    }
}

}  // namespace
}  // namespace Platform::Sdl
