#include "platform/sdl/surface_ops.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {
namespace {

// What TurnedOpaqueArea promises is opaque comes out opaque from its TurnPlan, at any turn, size
// and place of the core, and it is most of the card: the compositor copies that area without
// blending and skips whatever lies under it.
TEST(SurfaceOpsTest, TurnedOpaqueAreaIsOpaqueInTheTurnedPicture) {
    // A card picture: transparent rounded corners, an opaque body (its core) and a soft rim.
    constexpr int kWidth = 160;
    constexpr int kHeight = 224;
    const SDL_Rect core{6, 6, kWidth - 12, kHeight - 12};
    SurfacePtr card(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Point point{x, y};
            const bool inCore = SDL_PointInRect(&point, &core) == SDL_TRUE;
            const auto alpha = static_cast<uint32_t>(inCore ? 255 : (x + y) % 200);
            Row(*card, y)[x] = alpha << 24 | static_cast<uint32_t>(x * 7 + y) % 256 << 8;
        }
    }
    const struct {
        double degrees;
        Vec2 size;
        SDL_Rect region;
        Vec2 centre;
        double leastShare;  // of the turned copy's size, that the area must reach
    } cases[] = {
        {0.02, {160, 224}, {0, 0, kWidth, kHeight}, {0, 0}, 0.8},
        {3, {160, 224}, {0, 0, kWidth, kHeight}, {0, 0}, 0.65},
        {-12.5, {97, 136}, {0, 0, kWidth, kHeight}, {40, 17}, 0.35},
        {30, {160, 224}, {0, 0, kWidth, kHeight}, {0, 0}, 0.15},
        {45, {80, 112}, {0, 0, kWidth, kHeight}, {0, 0}, 0.1},
        {-89, {160, 224}, {0, 0, kWidth, kHeight}, {0, 0}, 0.7},
        {91.5, {230, 322}, {0, 0, kWidth, kHeight}, {3, 5}, 0.6},
        {170, {160, 224}, {20, 30, 100, 150}, {0, 0}, 0.5},  // a region wholly in the core
        {-135, {160, 224}, {0, 0, kWidth, kHeight}, {0, 0}, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.size.x << " wide");
        const SDL_Rect bounds = TurnedBounds(c.size, c.degrees, c.centre);
        SurfacePtr turned(
            SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888));
        const TurnPlan plan(*turned, *card, c.region, c.size, c.degrees, c.centre);
        plan.WriteRows(0, plan.Rows());
        const std::optional<SDL_Rect> area =
            TurnedOpaqueArea(core, c.region, c.size, c.degrees, c.centre);
        ASSERT_TRUE(area.has_value());
        EXPECT_GE(static_cast<double>(area->w) * area->h,
                  c.leastShare * static_cast<double>(bounds.w) * bounds.h);
        int notOpaque = 0;
        for (int y = area->y; y < area->y + area->h; ++y) {
            for (int x = area->x; x < area->x + area->w; ++x) {
                const bool inBounds = x >= bounds.x && y >= bounds.y && x < bounds.x + bounds.w &&
                                      y < bounds.y + bounds.h;
                if (!inBounds || Row(*turned, y - bounds.y)[x - bounds.x] >> 24 != 0xFF) {
                    if (++notOpaque <= 3) {
                        ADD_FAILURE() << "not opaque at " << x << "," << y;
                    }
                }
            }
        }
        EXPECT_EQ(notOpaque, 0);
    }
    // No core, or one outside the region: nothing to be sure of.
    EXPECT_FALSE(TurnedOpaqueArea({}, {0, 0, kWidth, kHeight}, {160, 224}, 10, {0, 0}));
    EXPECT_FALSE(TurnedOpaqueArea({0, 0, 10, 10}, {50, 50, 60, 60}, {160, 224}, 10, {0, 0}));
}

}  // namespace
}  // namespace Platform::Sdl
