#pragma once
// Pixel operations on ARGB8888 surfaces (straight alpha), the layout the backend keeps pictures
// and text in.

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/compositor.h"
#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

uint32_t* Row(SDL_Surface& surface, int y);

// The largest rectangle of fully opaque pixels (empty when there is none).
SDL_Rect OpaqueCore(SDL_Surface& surface);

// Multiplies every pixel by the paint, as SDL's colour and alpha modulation do while copying.
void Modulate(SDL_Surface& surface, const Paint& paint);

// Half the size, each pixel the average of a 2x2 block. Colours are weighted by opacity, so the
// transparent black around a card's rounded corners does not darken its edge.
SurfacePtr Halve(SDL_Surface& source);

}  // namespace Platform::Sdl
