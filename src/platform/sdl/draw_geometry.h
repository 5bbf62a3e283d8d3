#pragma once
// Draw geometry: where an element's rectangle, or a part of it, lands on the screen, in the terms
// SDL draws with: a destination rectangle in pixels (y down) turned clockwise about its centre.
//
// Guarantees:
// - Nothing is drawn mirrored. A map that reflects (a card turned past edge-on about y, a negative
//   scale) is drawn as seen from the front: a flip narrows the picture to width × |cos| of its
//   angle, and which side shows is up to the element (card views swap their images at edge-on).
// - Shear (a child turned about z under a parent turned about y) is dropped: the picture keeps
//   its width along the element's x axis and its height across it.
// - Upright quads snap to whole pixels. SnapEdges rounds each edge, so the pieces of a nine-slice
//   panel meet without gaps; SnapKeepingSize keeps a native size, so text is copied 1:1.

#include <SDL_rect.h>

#include <vector>

#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"

namespace Platform::Sdl {

struct ScreenQuad {
    Vec2 centre;       // pixels
    Vec2 size;         // pixels, never negative
    double angle = 0;  // degrees, clockwise on the screen
};

// The map from an element's local space (canvas units, y up) to screen pixels, with any
// reflection taken out (see above).
Affine2 ElementToScreen(const Affine2& canvasToScreen, const Affine2& elementToCanvas);

// The quad of a rectangle of the element's local space (x, y: its lower-left corner).
ScreenQuad QuadOf(const Affine2& elementToScreen, const Rect& local);

// Turned by less than a hundredth of a degree: drawn with a plain copy.
bool IsUpright(const ScreenQuad& quad);

SDL_Rect SnapEdges(const ScreenQuad& quad);

// The turn a turned copy is made for: the centre on a pixel corner (as upright copies snap to
// whole pixels), the angle in steps of 1/32 degree (a corner 460 pixels from the centre moves by
// a quarter of a pixel) and the size in 1/64 pixels (the size worked out of a turned map differs
// in its last bits from angle to angle). Nobody can see the difference, and a picture that glides
// without turning is drawn from one copy. The steps do not depend on the size, so the layers of
// a card keep one angle.
ScreenQuad QuantisedTurn(const ScreenQuad& quad);
SDL_Rect SnapKeepingSize(const ScreenQuad& quad);

// One piece of a nine-slice drawing: a rectangle of the texture (pixels, y down) and where it goes
// in the element's local space.
struct NineSlicePiece {
    SDL_Rect source;
    Rect local;
};

// The pieces that draw a texture of `textureSize` pixels over an element rectangle of `size`
// (centred on the origin) keeping `border` (texture pixels; one texture pixel is one canvas unit)
// unscaled. Borders that do not fit the rectangle, or the texture, shrink in proportion; empty
// pieces are left out.
std::vector<NineSlicePiece> NineSlice(SDL_Point textureSize, const NineSliceBorder& border,
                                      Vec2 size);

// The pieces cut at `fill` (0..1) of the rectangle's width from its left edge: pieces beyond the
// cut are left out, the piece across it keeps the same share of its texture region.
std::vector<NineSlicePiece> CropToFill(std::vector<NineSlicePiece> pieces, Vec2 size, float fill);

// Where a text block of `blockPixels`, rendered at `pixelsPerUnit`, lies in the element rectangle
// of `size` (local units, centred on the origin) for the alignment.
Rect AlignText(Vec2 blockPixels, float pixelsPerUnit, Vec2 size, TextAlignment alignment);

}  // namespace Platform::Sdl
