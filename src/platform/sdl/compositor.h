#pragma once
// The software renderer's compositing of a frame's copies. SDL's software blitters blend a pixel
// several times slower than they copy one, and a table of overlapping cards blends most pixels
// many times over, so before a frame is drawn on the software renderer:
// - the parts of an upright copy that later copies cover with opaque pixels are dropped (a card
//   under the next card of its fan, a shadow under its own card);
// - the opaque core of what is left is copied without blending, only its rim is blended.
// The picture is the same pixel for pixel: only pixels that end up overwritten are skipped, and
// only pixels that are opaque are copied instead of blended.

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/sdl/draw_geometry.h"

namespace Platform::Sdl {

// The colour and opacity of one copy, and whether its picture has no transparent pixels.
struct Paint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool opaque = false;
    bool IsPlain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// One copy of a texture region (or, with no texture, a fill of the paint colour) to the screen.
struct DrawOp {
    SDL_Texture* texture = nullptr;
    // The texture's pixels (ARGB8888), where the software renderer's own blits may read them.
    SDL_Surface* pixels = nullptr;
    SDL_Rect source{};
    // Upright: the pixels written. Turned: the size, centred on quad.centre, turned by quad.angle.
    SDL_Rect target{};
    ScreenQuad quad;
    bool upright = true;
    std::optional<SDL_Rect> clip;
    Paint paint;
    // Screen pixels this copy surely writes with fully opaque pixels.
    std::optional<SDL_Rect> opaqueArea;

    // Copied 1:1 (or a fill), so any part of it can be drawn on its own.
    bool Splittable() const {
        return upright && (texture == nullptr || (source.w == target.w && source.h == target.h));
    }
    bool Blends() const { return !(paint.opaque && paint.a == 255); }
};

std::vector<DrawOp> CompositeForSoftware(const std::vector<DrawOp>& ops);

// `a` without `b`: up to four rectangles (above, below, left and right of `b`).
std::vector<SDL_Rect> Subtract(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace Platform::Sdl
