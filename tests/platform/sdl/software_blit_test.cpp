/*
 * Draws the same DrawOps twice, once with Blit and once through SDL's software renderer, and
 * requires the two surfaces to match in all 32 bits of every pixel. Filled makes the starting
 * surfaces, DrawWithSdl gives the reference picture and Differences compares the two. Both sides
 * of a comparison must start from identical pixels, because a blended result depends on what lies
 * under it. CanBlit is asserted for the ops before they reach Blit. The last test draws no
 * comparison: it checks which ops and surfaces CanBlit and CanBlitInto accept.
 */
#include "platform/sdl/software_blit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

// Labels failure traces only. It tells apart the two screen formats the tests loop over; whatever
// is not RGB888 is called ARGB8888.
const char* FormatName(uint32_t format) {
    return format == SDL_PIXELFORMAT_RGB888 ? "RGB888" : "ARGB8888";
}

// `pixel` is a plain function pointer, so a lambda passed here must capture nothing; the ones
// below can still use kSide because it is constexpr. Values are stored raw, four bytes a pixel,
// whatever the format: for RGB888 the top byte is written too, although it carries no colour, and
// Differences compares it like the rest.
SurfacePtr Filled(int width, int height, uint32_t format, uint32_t (*pixel)(int x, int y)) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    for (int y = 0; y < height; ++y) {
        uint32_t* row = Row(*surface, y);
        for (int x = 0; x < width; ++x) {
            row[x] = pixel(x, y);
        }
    }
    return surface;
}

// The ops drawn by SDL's software renderer into `screen`, as SdlRenderer draws them there.
void DrawWithSdl(SDL_Renderer* renderer, const std::vector<DrawOp>& ops) {
    for (const DrawOp& op : ops) {
        // The clip stays set on the renderer from one op to the next, so an op without a clip must
        // pass null to lift the one before it.
        SDL_RenderSetClipRect(renderer, op.clip ? &*op.clip : nullptr);
        const SDL_BlendMode blend = op.Blends() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        const Paint& p = op.paint;
        // An op without a texture is a fill: its colour comes from the paint alone, and `source`
        // is not used.
        if (op.texture == nullptr) {
            SDL_SetRenderDrawBlendMode(renderer, blend);
            SDL_SetRenderDrawColor(renderer, p.r, p.g, p.b, p.a);
            SDL_RenderFillRect(renderer, &op.target);
            continue;
        }
        // The modulation and blend mode are kept in the texture, and several ops may share one
        // texture with different paints, so all three are set again before each copy.
        SDL_SetTextureColorMod(op.texture, p.r, p.g, p.b);
        SDL_SetTextureAlphaMod(op.texture, p.a);
        SDL_SetTextureBlendMode(op.texture, blend);
        SDL_RenderCopy(renderer, op.texture, &op.source, &op.target);
    }
    // SDL may queue render commands. Without the flush, the surface under the renderer could be
    // compared before the ops have reached it.
    SDL_RenderFlush(renderer);
}

// Counts the pixels that differ, naming the first few.
int Differences(const SDL_Surface& ours, const SDL_Surface& sdls,
                const SDL_Surface* source = nullptr, const SDL_Surface* under = nullptr) {
    // The loops run over the size of `ours`, so `sdls` must be at least as large; the callers make
    // both alike.
    int different = 0;
    for (int y = 0; y < ours.h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ours.pixels) +
                                                          static_cast<ptrdiff_t>(y) * ours.pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sdls.pixels) +
                                                          static_cast<ptrdiff_t>(y) * sdls.pitch);
        for (int x = 0; x < ours.w; ++x) {
            // `++different` is reached only for unequal pixels, so every difference is counted
            // while only the first three are reported. A badly wrong picture of 16 million pixels
            // then still gives a readable log.
            if (a[x] != b[x] && ++different <= 3) {
                // Reads `source` and `under` at the same x and y as the screen, which fits only a
                // copy of a whole picture to the origin, as in the grid test. Callers with other
                // ops leave both null and get empty text. The values come out in decimal, the
                // compared pixels in hex.
                const auto at = [x, y](const SDL_Surface* surface) {
                    return surface == nullptr ? std::string()
                                              : std::to_string(reinterpret_cast<const uint32_t*>(
                                                    static_cast<const uint8_t*>(surface->pixels) +
                                                    static_cast<ptrdiff_t>(y) * surface->pitch)[x]);
                };
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << a[x] << " vs SDL's "
                              << b[x] << std::dec << " (source " << at(source) << ", under "
                              << at(under) << ")";
            }
        }
    }
    return different;
}

// Every opacity, every source channel value and every screen channel value meet in one pixel of
// a 4096 x 4096 grid (the three channels of a pixel are mixed differently, so each modulation
// of a paint is met by all of them too): a copy of the whole grid, drawn by our blits and by SDL,
// for each way the renderer copies, into both screen formats.
TEST(SoftwareBlitTest, CopiesGiveSdlsPixelsForEveryOpacityAndChannelValue) {
    // 4096 x 4096 is 2^24, exactly one pixel for each combination of three 8-bit values.
    constexpr int kSide = 4096;
    const auto source = [](int x, int y) {
        // The index is split into three bytes: opacity, source value and, in `screen` below,
        // screen value. At x = 5, y = 2049 it is 0x801005, so the opacity is 128, the source value
        // 16 and the screen value 5. The source pixel there has red 16, green 239 and blue 74.
        const auto i = static_cast<uint32_t>(y * kSide + x);
        const uint32_t alpha = i >> 16;
        const uint32_t value = (i >> 8) & 0xFF;
        return alpha << 24 | value << 16 | (255 - value) << 8 | (value ^ 0x5A);
    };
    const auto screen = [](int x, int y) {
        const auto i = static_cast<uint32_t>(y * kSide + x);
        const uint32_t value = i & 0xFF;
        // The same x = 5, y = 2049 gives red 5, green 160 and blue 250. The top byte mixes the
        // screen value with the source value, so the destination's own alpha varies as well and is
        // compared with SDL's.
        return (value ^ ((i >> 8) & 0xFF) ^ 0x33) << 24 | value << 16 | (value ^ 0xA5) << 8 |
               (255 - value);
    };
    SurfacePtr picture = Filled(kSide, kSide, SDL_PIXELFORMAT_ARGB8888, source);
    const struct {
        const char* what;
        Paint paint;
    } cases[] = {
        {"blended", {255, 255, 255, 255, false}},
        {"blended, faded", {255, 255, 255, 200, false}},
        {"blended, barely there", {255, 255, 255, 1, false}},
        {"blended, tinted", {155, 193, 199, 255, false}},
        {"blended, tinted and faded", {0, 128, 254, 77, false}},
        {"opaque", {255, 255, 255, 255, true}},
        {"opaque, tinted", {155, 193, 199, 255, true}},
        {"opaque, faded (so blended)", {10, 255, 254, 100, true}},
    };
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        // Kept untouched and duplicated for both sides of every case, so no case blends over the
        // result of the one before.
        SurfacePtr before = Filled(kSide, kSide, format, screen);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " into " << FormatName(format));
            SurfacePtr sdls(SDL_DuplicateSurface(before.get()));
            RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
            ASSERT_NE(renderer, nullptr);
            // A texture belongs to the renderer that made it, so each case needs a new one. The
            // declaration order matters: the handles are released in reverse, the texture before
            // its renderer and the renderer before the surface it draws into.
            TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
            ASSERT_NE(texture, nullptr);
            DrawOp op;
            // SDL draws from `texture`, Blit from `pixels`. Both hold the same picture, or the
            // comparison would mean nothing.
            op.texture = texture.get();
            op.pixels = picture.get();
            op.source = {0, 0, kSide, kSide};
            op.target = op.source;
            op.paint = c.paint;
            ASSERT_TRUE(CanBlit(op));
            DrawWithSdl(renderer.get(), {op});
            SurfacePtr ours(SDL_DuplicateSurface(before.get()));
            ASSERT_TRUE(CanBlitInto(*ours));
            Blit(*ours, std::span(&op, 1));
            EXPECT_EQ(Differences(*ours, *sdls, picture.get(), before.get()), 0);
        }
    }
}

// Every value of every channel, in a pattern that differs from row to row.
uint32_t Pattern(int x, int y) {
    // The multipliers are odd, so each channel runs through all 256 values in any 256 neighbouring
    // pixels of a row. Pattern(10, 2) has the value 24: alpha 24, red 72, green 120 and blue 266,
    // which wraps to 10.
    const auto value = static_cast<uint32_t>(x + 7 * y);
    return (value & 0xFF) << 24 | ((value * 3) & 0xFF) << 16 | ((value * 5) & 0xFF) << 8 |
           ((value * 11 + static_cast<uint32_t>(y)) & 0xFF);
}

// Fills give the pixels SDL's software renderer gives, for any colour and opacity, opaque or
// blended, and only inside the rectangle, its clip and the surface.
TEST(SoftwareBlitTest, FillsGiveSdlsPixels) {
    // The surface is 600 x 400, so the corner case leaves 10 columns and 25 rows to paint, and the
    // first clipped case leaves columns 150 to 229 of rows 100 to 299. In the last case the
    // rectangle starts at row 20 and the clip ends at row 4, so no pixel may change.
    const struct {
        Paint paint;
        SDL_Rect rect;
        std::optional<SDL_Rect> clip;
    } cases[] = {
        {{0, 0, 0, 140, true}, {0, 0, 600, 400}, {}},          // a dimmed window
        {{255, 255, 255, 1, true}, {13, 7, 301, 99}, {}},      // barely there
        {{255, 255, 255, 254, true}, {50, 60, 500, 300}, {}},  // almost opaque
        {{37, 200, 129, 97, true}, {-40, 350, 700, 100}, {}},  // partly off the surface
        {{255, 0, 90, 128, true}, {590, -5, 30, 30}, {}},      // a corner only
        {{255, 0, 90, 128, true}, {100, 100, 300, 200}, {{150, 20, 80, 500}}},  // clipped
        {{12, 34, 56, 255, true}, {-10, 20, 300, 500}, {}},                     // opaque
        {{12, 34, 56, 255, true}, {-10, 20, 300, 500}, {{0, 0, 5, 5}}},         // opaque, clipped
    };
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "alpha " << int{c.paint.a} << " into " << FormatName(format) << " at "
                         << c.rect.x << "," << c.rect.y);
            DrawOp op;
            op.target = c.rect;
            op.paint = c.paint;
            op.clip = c.clip;
            ASSERT_TRUE(CanBlit(op));
            // Pattern depends only on x and y, so two separate fills give identical starting
            // surfaces.
            SurfacePtr ours = Filled(kWidth, kHeight, format, Pattern);
            SurfacePtr sdls = Filled(kWidth, kHeight, format, Pattern);
            Blit(*ours, std::span(&op, 1));
            RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
            ASSERT_NE(renderer, nullptr);
            DrawWithSdl(renderer.get(), {op});
            EXPECT_EQ(Differences(*ours, *sdls), 0);
        }
    }
}

// Many overlapping ops of every kind, clipped, partly off the screen and from parts of their
// pictures, over a screen large enough to be cut into bands drawn on several threads: drawn in
// order, each pixel is SDL's.
TEST(SoftwareBlitTest, OverlappingOpsDrawnInBandsGiveSdlsPicture) {
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    // `edge` is the distance to the nearest border: alpha is 0 up to 3, then 100, 125, 150, 175
    // and 200 for 4 to 8, and 255 from 9 on. The part copied without blending below stays 20
    // pixels from every border, so it is opaque throughout.
    SurfacePtr card = Filled(200, 280, SDL_PIXELFORMAT_ARGB8888, [](int x, int y) {
        const int edge = std::min({x, y, 199 - x, 279 - y});
        const uint32_t alpha = edge < 4 ? 0 : edge < 9 ? static_cast<uint32_t>(edge * 25) : 255;
        return alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y % 256) << 8 |
               0x40;
    });
    SurfacePtr glow = Filled(300, 120, SDL_PIXELFORMAT_ARGB8888, Pattern);
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(FormatName(format));
        SurfacePtr sdls = Filled(kWidth, kHeight, format, Pattern);
        RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
        ASSERT_NE(renderer, nullptr);
        TexturePtr cardTexture(SDL_CreateTextureFromSurface(renderer.get(), card.get()));
        TexturePtr glowTexture(SDL_CreateTextureFromSurface(renderer.get(), glow.get()));
        std::vector<DrawOp> ops;
        // `fill` and `copy` only append to the list. Nothing is drawn until both sides get the
        // same finished list.
        const auto fill = [&ops](SDL_Rect at, Paint paint, std::optional<SDL_Rect> clip = {}) {
            DrawOp op;
            op.target = at;
            op.paint = paint;
            op.clip = clip;
            ops.push_back(op);
        };
        const auto copy = [&ops](SDL_Texture* texture, SDL_Surface& pixels, SDL_Rect from,
                                 SDL_Point to, Paint paint, std::optional<SDL_Rect> clip = {}) {
            DrawOp op;
            op.texture = texture;
            op.pixels = &pixels;
            op.source = from;
            // The target takes its size from the source rectangle, so each copy is one to one, as
            // CanBlit demands.
            op.target = {to.x, to.y, from.w, from.h};
            op.paint = paint;
            op.clip = clip;
            ops.push_back(op);
        };
        fill({0, 0, kWidth, kHeight}, {20, 90, 40, 255, true});
        // The cards are 200 wide but only 110 apart, so neighbours overlap and a wrong drawing
        // order would show. The first starts left of the screen and the last, at x = 1150, runs
        // past its right edge.
        for (int i = 0; i < 12; ++i) {
            const Paint tint = i % 3 == 0   ? Paint{}
                               : i % 3 == 1 ? Paint{155, 193, 199, 255, false}
                                            : Paint{255, 255, 255, 150, false};
            copy(cardTexture.get(), *card, {0, 0, 200, 280}, {-60 + 110 * i, 40 + 37 * (i % 5)},
                 tint, i == 4 ? std::optional<SDL_Rect>({{400, 100, 150, 90}}) : std::nullopt);
            // The card's opaque middle, copied without blending.
            copy(cardTexture.get(), *card, {20, 20, 160, 240}, {-40 + 110 * i, 500},
                 {255, 255, 255, 255, true});
        }
        copy(glowTexture.get(), *glow, {30, 10, 250, 100}, {900, 650}, {200, 100, 255, 180, false});
        copy(glowTexture.get(), *glow, {0, 0, 300, 120}, {-100, -50}, {255, 255, 255, 255, false},
             SDL_Rect{0, 0, 150, 720});
        fill({0, 0, kWidth, kHeight}, {0, 0, 0, 90, true});  // a dimmed screen
        fill({300, 200, 400, 300}, {230, 220, 200, 255, true}, SDL_Rect{350, 0, 100, 720});
        // The paint has its last flag set but an opacity of 230, and the card has clear corners.
        // Only its top left 80 x 120 pixels fall on the screen.
        copy(cardTexture.get(), *card, {0, 0, 200, 280}, {1200, 600}, {40, 255, 40, 230, true});
        for (const DrawOp& op : ops) {
            ASSERT_TRUE(CanBlit(op));
        }
        SurfacePtr ours = Filled(kWidth, kHeight, format, Pattern);
        // The whole list goes in one call, so the order of overlapping ops has to hold inside
        // every band.
        Blit(*ours, ops);
        DrawWithSdl(renderer.get(), ops);
        EXPECT_EQ(Differences(*ours, *sdls), 0);
    }
}

// What the blits cannot draw is left to SDL: turned ops, scaled copies, copies without known
// pixels or from outside them, and screens of other formats.
TEST(SoftwareBlitTest, TakesOnlyUprightFillsAndOneToOneCopiesOfKnownPixels) {
    SurfacePtr picture = Filled(64, 32, SDL_PIXELFORMAT_ARGB8888, Pattern);
    // Same size and depth as `picture`, with only the channel order changed, so a refusal can come
    // from nothing but the format.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ABGR8888));
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(screen.get()));
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
    DrawOp copy;
    copy.texture = texture.get();
    copy.pixels = picture.get();
    // The source ends exactly at the picture's edges, 8 + 56 = 64 and 4 + 28 = 32, so moving x to
    // 9 below reaches one column too far. The target starts at -3 because lying partly off the
    // screen is no reason to refuse a copy.
    copy.source = {8, 4, 56, 28};
    copy.target = {-3, 2, 56, 28};
    // Changes a fresh copy of the accepted op, so each refused case below differs from it in the
    // named respect.
    const auto with = [&copy](auto change) {
        DrawOp op = copy;
        change(op);
        return op;
    };
    const struct {
        const char* what;
        DrawOp op;
        bool taken;
    } cases[] = {
        {"a 1:1 copy of part of a picture", copy, true},
        {"a fill", with([](DrawOp& op) { op.texture = nullptr; }), true},
        {"a turned fill", with([](DrawOp& op) {
             op.texture = nullptr;
             op.upright = false;
         }),
         false},
        {"a turned copy", with([](DrawOp& op) { op.upright = false; }), false},
        {"a scaled copy", with([](DrawOp& op) { op.target.w = 57; }), false},
        {"a copy without its pixels", with([](DrawOp& op) { op.pixels = nullptr; }), false},
        {"a copy reaching past its pixels", with([](DrawOp& op) { op.source.x = 9; }), false},
        {"a copy from before its pixels", with([](DrawOp& op) { op.source.y = -1; }), false},
        {"a copy of other pixels", with([&other](DrawOp& op) { op.pixels = other.get(); }), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanBlit(c.op), c.taken) << c.what;
    }
    EXPECT_TRUE(CanBlitInto(*screen));
    EXPECT_FALSE(CanBlitInto(*other));
    SurfacePtr encoded(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    // This only asks for run-length encoding; SDL encodes at the first blit from the surface. The
    // format stays ARGB8888, so the refusal below rests on the surface needing a lock before its
    // pixels can be read.
    SDL_SetSurfaceRLE(encoded.get(), 1);
    SDL_BlitSurface(encoded.get(), nullptr, screen.get(), nullptr);  // encodes it
    ASSERT_TRUE(SDL_MUSTLOCK(encoded.get()));
    EXPECT_FALSE(CanBlitInto(*encoded));
}

}  // namespace
}  // namespace Platform::Sdl
