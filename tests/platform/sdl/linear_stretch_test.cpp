#include "platform/sdl/linear_stretch.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_ops.h"
#include "sdl_test_support.h"

namespace Platform::Sdl {
namespace {

using Testing::LoadAsset;

// Every value of every channel, opacity included, differing from pixel to pixel and from one
// band of `rowsAlike` rows to the next.
SurfacePtr Pattern(int width, int height, int rowsAlike = 1) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(*surface, y);
        for (int x = 0; x < width; ++x) {
            const int band = y / rowsAlike;
            const auto value = static_cast<uint32_t>(x * 13 + 7 * band * band);
            row[x] = (value & 0xFF) << 24 | ((value * 3) & 0xFF) << 16 | ((value * 5) & 0xFF) << 8 |
                     ((value * 11 + band) & 0xFF);
        }
    }
    return surface;
}

SurfacePtr Blank(int width, int height, uint32_t fill) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

// Scaled by our own code, the picture is SDL_SoftStretchLinear's followed by ModulateRows, pixel
// for pixel: shrunk and grown, by whole and odd factors, one pixel wide or high, the same size, a
// panel's graded middle stretched across a dialog (rows of one colour, filled) and its rim
// (rows all alike, copied), bands of equal rows, tinted and faded, into a part of the target
// that is left alone around it.
TEST(LinearStretchTest, MatchesSdlsStretchAndModulatePixelForPixel) {
    Testing::UseDummyDrivers();
    const struct {
        const char* what;
        std::string picture;  // an asset, or "" for the pattern
        int rowsAlike;        // the pattern's
        SDL_Rect region;
        SDL_Rect at;  // in a 1600 x 1000 target
        Paint paint;
    } cases[] = {
        {"card shrunk to a flip's width", "Cards/QS", 1, {0, 0, 320, 448}, {3, 5, 57, 224}, {}},
        {"card lifted a little", "Cards/QS", 1, {0, 0, 320, 448}, {0, 0, 176, 246}, {}},
        {"card grown", "Cards/Front", 1, {0, 0, 320, 448}, {10, 10, 700, 981}, {}},
        {"panel middle across a dialog", "UI/Panel", 1, {64, 64, 72, 72}, {100, 40, 1432, 772}, {}},
        {"panel middle tinted and faded",
         "UI/Panel",
         1,
         {64, 64, 72, 72},
         {0, 0, 1431, 771},
         {230, 230, 230, 189}},
        {"panel rim stretched along", "UI/Panel", 1, {64, 0, 72, 64}, {7, 900, 1432, 64}, {}},
        {"panel rim stretched down", "UI/Panel", 1, {0, 64, 64, 72}, {1500, 3, 64, 772}, {}},
        {"corner grown by an odd factor", "UI/Panel", 1, {0, 0, 64, 64}, {0, 0, 83, 77}, {}},
        {"pattern shrunk", "", 1, {5, 3, 301, 277}, {1, 2, 97, 89}, {}},
        {"pattern grown, tinted", "", 1, {0, 0, 40, 30}, {20, 30, 517, 383}, {37, 200, 129, 97}},
        {"same size, tinted", "", 1, {11, 13, 200, 150}, {0, 0, 200, 150}, {255, 128, 0, 255}},
        {"one pixel wide", "", 1, {9, 0, 1, 120}, {0, 0, 300, 500}, {}},
        {"one pixel high", "", 1, {0, 9, 120, 1}, {0, 0, 500, 300}, {}},
        {"to one pixel", "", 1, {0, 0, 120, 90}, {0, 0, 1, 1}, {}},
        {"small, not shared among workers", "", 1, {0, 0, 30, 20}, {4, 4, 45, 31}, {}},
        {"bands of equal rows grown", "", 7, {3, 2, 150, 120}, {0, 0, 311, 997}, {}},
        {"bands of equal rows shrunk, tinted",
         "",
         9,
         {0, 0, 320, 300},
         {0, 0, 199, 101},
         {200, 255, 120, 230}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr source =
            c.picture.empty() ? Pattern(320, 300, c.rowsAlike) : LoadAsset(c.picture);
        ASSERT_NE(source, nullptr);
        constexpr uint32_t kUntouched = 0x12345678u;
        SurfacePtr ours = Blank(1600, 1000, kUntouched);
        SurfacePtr sdls = Blank(1600, 1000, kUntouched);
        StretchLinear(*source, c.region, *ours, c.at, c.paint);
        SurfacePtr scaled = Blank(c.at.w, c.at.h, 0);
        SDL_Rect region = c.region;
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), &region, scaled.get(), nullptr), 0);
        ModulateRows(*scaled, c.paint, 0, scaled->h);
        SDL_Rect at = c.at;
        SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitSurface(scaled.get(), nullptr, sdls.get(), &at), 0);
        int different = 0;
        for (int y = 0; y < ours->h; ++y) {
            for (int x = 0; x < ours->w; ++x) {
                const uint32_t a = Row(*ours, y)[x];
                const uint32_t b = Row(*sdls, y)[x];
                if (a != b && ++different <= 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << a << " vs " << b;
                }
            }
        }
        EXPECT_EQ(different, 0);
    }
}

}  // namespace
}  // namespace Platform::Sdl
