#pragma once
// The software renderer's own drawing of a frame's ops straight into the screen's pixels, instead
// of SDL's blitter: SDL blits one copy at a time on one thread, and on a table of cards that is
// most of a frame.
//
// Guarantees:
// - The pixels written are SDL's own, bit for bit, for the ops it takes (CanBlit): what
//   SDL_RenderCopy and SDL_RenderFillRect of SDL's software renderer give for an ARGB8888 source
//   (straight alpha) into an ARGB8888 or RGB888 screen, blended or not, with or without colour
//   and alpha modulation (SDL's rounding differs between its plain blended copy and its modulated
//   one: each is matched). A blended fill gives SDL's blended filled rectangle.
// - Ops are drawn in order, each cut to its clip and to the screen. The screen is cut into bands
//   of rows of about equal work, shared among the row workers; each band draws every op over its
//   own rows, so the order of the ops holds in every pixel.
// - Opaque copies without modulation are plain row copies.

#include <SDL.h>

#include <span>

#include "platform/sdl/compositor.h"

namespace Platform::Sdl {

// Whether `screen` is of a format these blits draw into, with pixels that need no lock.
bool CanBlitInto(const SDL_Surface& screen);

// Whether the op is drawn here: an upright fill, or an upright 1:1 copy from known pixels
// (ARGB8888).
bool CanBlit(const DrawOp& op);

// Draws the ops (each of which CanBlit) into the screen (of which CanBlitInto).
void Blit(SDL_Surface& screen, std::span<const DrawOp> ops);

}  // namespace Platform::Sdl
