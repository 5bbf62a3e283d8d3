#include "platform/sdl/surface_ops.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {
namespace {

// Every value of every channel, in a pattern that differs from row to row.
SurfacePtr Pattern(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(*surface, y);
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<uint32_t>(x + 7 * y);
            row[x] = (value & 0xFF) << 24 | ((value * 3) & 0xFF) << 16 | ((value * 5) & 0xFF) << 8 |
                     ((value * 11 + y) & 0xFF);
        }
    }
    return surface;
}

// A translucent fill blended by our own code gives the picture SDL's software renderer gives,
// pixel for pixel, for any colour and opacity, and only inside the rectangle and the surface.
TEST(SurfaceOpsTest, BlendFillMatchesSdlsOwnFillPixelForPixel) {
    const struct {
        Paint paint;
        SDL_Rect rect;
    } cases[] = {
        {{0, 0, 0, 140}, {0, 0, 600, 400}},          // a dimmed window, over all of it
        {{255, 255, 255, 1}, {13, 7, 301, 99}},      // barely there
        {{255, 255, 255, 254}, {50, 60, 500, 300}},  // almost opaque
        {{37, 200, 129, 97}, {-40, 350, 700, 100}},  // a tint, partly off the surface
        {{255, 0, 90, 128}, {590, -5, 30, 30}},      // a corner only
    };
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << int{c.paint.a});
        SurfacePtr ours = Pattern(kWidth, kHeight);
        SurfacePtr sdls = Pattern(kWidth, kHeight);
        BlendFill(*ours, c.rect, c.paint);
        RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), c.paint.r, c.paint.g, c.paint.b, c.paint.a);
        SDL_RenderFillRect(renderer.get(), &c.rect);
        SDL_RenderFlush(renderer.get());
        int different = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t a = Row(*ours, y)[x];
                const uint32_t b = Row(*sdls, y)[x];
                if (a != b && ++different <= 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << a << " vs SDL's "
                                  << b;
                }
            }
        }
        EXPECT_EQ(different, 0);
    }
}

}  // namespace
}  // namespace Platform::Sdl
