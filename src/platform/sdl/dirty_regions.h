#pragma once
// Dirty regions: the parts of the screen where a frame of the draw list can differ from the frame
// drawn before it, so the software renderer redraws only those over the picture it kept.
//
// - Items are compared in drawing order, canvas by canvas: an item that differs from the item in
//   its place in the frame before, or has none there, makes dirty the pixels it covers now and
//   those its counterpart covered then. Every other pixel is drawn by the same items in the same
//   order as before, so it is unchanged.
// - Everything is dirty when the screen size, the canvases or a canvas's map to the screen
//   changed.
// - The regions are whole tiles of kTileSize pixels (cut at the screen's edges) put together in
//   rectangles that do not overlap, so no pixel is drawn twice and many small changes (sparks,
//   a counting score) make a few rectangles.

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/scene/draw_list.h"
#include "platform/sdl/compositor.h"

namespace Platform::Sdl {

// Small enough that a card's change does not redraw much around it, large enough that a burst of
// sparks makes few rectangles.
inline constexpr int kTileSize = 32;

// A frame as drawn: its draw list and, for each of its items in drawing order (canvas after
// canvas), the screen pixels its copies covered.
struct DrawnFrame {
    DrawFrame frame;
    std::vector<SDL_Rect> covered;
};

// The screen pixels a copy may write: its target, or the bounds of its turned quad, inside its
// clip (empty when it writes nothing).
SDL_Rect ScreenArea(const DrawOp& op);

// How many items from the bottom of `now` (across its canvases, in drawing order) are those of
// `before`: 0 when the canvases differ.
size_t UnchangedItems(const DrawFrame& before, const DrawFrame& now);

std::vector<SDL_Rect> DirtyRegions(const DrawnFrame& before, const DrawFrame& now,
                                   std::span<const SDL_Rect> covered, const SDL_Rect& screen);

// The tiles of `screen` that the rectangles touch, as rectangles that do not overlap.
std::vector<SDL_Rect> CoveringTiles(std::span<const SDL_Rect> rects, const SDL_Rect& screen);

// The copies that write into the region, clipped to it.
std::vector<DrawOp> ClipToRegion(const std::vector<DrawOp>& ops, const SDL_Rect& region);

}  // namespace Platform::Sdl
