#pragma once
// StretchLinear: a region of an ARGB8888 picture scaled into a rectangle of another, pixel for
// pixel what SDL_SoftStretchLinear gives (SDL's bilinear filter with its 7-bit weights, rounded
// as its SSE2 path rounds them), with a paint multiplied in as ModulateRows does (surface_ops.h).
// It is the per-frame cost of every picture drawn at a changing size on the software renderer
// (a dialog growing in, a card flipping or lifting), so:
// - the rows of a large one are shared among the row workers (row_workers.h);
// - a row of the result whose source rows are each of one colour (a panel's flat or graded
//   middle stretched across a dialog) is worked out once and filled;
// - a row of the result that mixes the same rows as the one above it (a panel's side stretched
//   down a dialog: its rows are all alike) is copied from it.

#include <SDL.h>

#include "platform/sdl/compositor.h"

namespace Platform::Sdl {

// Writes every pixel of `at` (which must lie inside `target`) from `region` of `source` (inside
// it, not empty). Source and target must be different surfaces.
void StretchLinear(SDL_Surface& source, const SDL_Rect& region, SDL_Surface& target,
                   const SDL_Rect& at, const Paint& paint);

}  // namespace Platform::Sdl
