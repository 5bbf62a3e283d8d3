/*
 * Compares two draw lists item by item and turns the differences into a short list of screen
 * rectangles to redraw. ScreenArea bounds the pixels one copy can touch; DirtyRegions picks the
 * bounds of differing items out of one flat list per frame and hands them to CoveringTiles, which
 * marks a tile grid and merges the marks. ClipToRegion narrows a frame's copies to one such
 * rectangle. Nothing is kept between calls, so the caller supplies the earlier frame together with
 * its covered rectangles.
 */
#include "platform/sdl/dirty_regions.h"

#include <algorithm>

#include "platform/sdl/surface_ops.h"

namespace Platform::Sdl {
namespace {

bool IsEmpty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

// Gives a zero rectangle when the two do not overlap, so callers can test the result with IsEmpty
// instead of reading a partly computed one.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result{};
    return SDL_IntersectRect(&a, &b, &result) == SDL_TRUE ? result : SDL_Rect{};
}

// The canvases drawn the same way: the same roots mapped to the same screen.
bool SameCanvases(const DrawFrame& a, const DrawFrame& b) {
    // The layer counts must match before the loop, which indexes both lists with one counter.
    if (a.screenSize != b.screenSize || a.layers.size() != b.layers.size()) {
        return false;
    }
    for (size_t i = 0; i < a.layers.size(); ++i) {
        const CanvasLayer& x = a.layers[i];
        const CanvasLayer& y = b.layers[i];
        if (x.root != y.root || x.canvasToScreen != y.canvasToScreen ||
            x.referenceRect != y.referenceRect) {
            return false;
        }
    }
    return true;
}

size_t ItemCount(const DrawFrame& frame) {
    size_t count = 0;
    for (const CanvasLayer& layer : frame.layers) {
        count += layer.items.size();
    }
    return count;
}

}  // namespace

SDL_Rect ScreenArea(const DrawOp& op) {
    SDL_Rect area = op.target;
    if (!op.upright) {
        // Turned while copying: its corners are smoothed a pixel past the exact bounds.
        area = TurnedBounds(op.quad.size, op.quad.angle, op.quad.centre);
        // One pixel on each side: bounds of 10, 10, 20 × 20 become 9, 9, 22 × 22. The clip is
        // applied afterwards, so the margin never reaches outside it.
        area = {area.x - 1, area.y - 1, area.w + 2, area.h + 2};
    }
    return op.clip ? Intersection(area, *op.clip) : area;
}

size_t UnchangedItems(const DrawFrame& before, const DrawFrame& now) {
    if (!SameCanvases(before, now)) {
        return 0;
    }
    size_t count = 0;
    for (size_t layer = 0; layer < now.layers.size(); ++layer) {
        const std::vector<DrawItem>& old = before.layers[layer].items;
        const std::vector<DrawItem>& items = now.layers[layer].items;
        // The four-iterator form stops at the end of the shorter list, so lists of different
        // lengths are safe to compare.
        const auto differ = std::mismatch(old.begin(), old.end(), items.begin(), items.end());
        count += static_cast<size_t>(differ.second - items.begin());
        // Counting goes on to the next canvas only when this one matches to the end of both lists;
        // an equal item above a change is not part of the unchanged bottom.
        if (differ.first != old.end() || differ.second != items.end()) {
            break;
        }
    }
    return count;
}

std::vector<SDL_Rect> DirtyRegions(const DrawnFrame& before, const DrawFrame& now,
                                   std::span<const SDL_Rect> covered, const SDL_Rect& screen) {
    // The size checks guard the indexing below: each covered list needs exactly one rectangle per
    // item of its frame. A mismatch falls back to the whole screen.
    if (!SameCanvases(before.frame, now) || before.covered.size() != ItemCount(before.frame) ||
        covered.size() != ItemCount(now)) {
        return {screen};
    }
    std::vector<SDL_Rect> dirty;
    size_t then = 0;  // the first item of the canvas in `before.covered`, and in `covered`
    size_t first = 0;
    for (size_t layer = 0; layer < now.layers.size(); ++layer) {
        const std::vector<DrawItem>& old = before.frame.layers[layer].items;
        const std::vector<DrawItem>& items = now.layers[layer].items;
        // Runs to the longer list, so an added or removed item contributes its one rectangle.
        // Items are matched by place: one inserted at the bottom shifts the rest, and those are
        // then compared with their former neighbours.
        for (size_t i = 0; i < std::max(old.size(), items.size()); ++i) {
            if (i < old.size() && i < items.size() && old[i] == items[i]) {
                continue;
            }
            if (i < old.size()) {
                dirty.push_back(before.covered[then + i]);
            }
            if (i < items.size()) {
                dirty.push_back(covered[first + i]);
            }
        }
        // The offsets turn a place within a canvas into a place in the flat lists. After a canvas
        // of 3 items, item 1 of the next is entry 4. They advance separately because the two
        // frames can hold different numbers of items.
        then += old.size();
        first += items.size();
    }
    return CoveringTiles(dirty, screen);
}

std::vector<SDL_Rect> CoveringTiles(std::span<const SDL_Rect> rects, const SDL_Rect& screen) {
    // Rounded up so a partial tile at the edge counts: a width of 1000 gives 32 columns, the last
    // 8 pixels wide.
    const int columns = (screen.w + kTileSize - 1) / kTileSize;
    const int rows = (screen.h + kTileSize - 1) / kTileSize;
    if (columns <= 0 || rows <= 0) {
        return {};
    }
    std::vector<bool> marked(static_cast<size_t>(columns) * static_cast<size_t>(rows), false);
    for (const SDL_Rect& rect : rects) {
        // Cutting to the screen first keeps the tile indexes below within the grid.
        const SDL_Rect inside = Intersection(rect, screen);
        if (IsEmpty(inside)) {
            continue;
        }
        // Uses the last pixel inside, not the edge after it: a rectangle from 0 with width 32 ends
        // at pixel 31 and marks only tile 0.
        const int right = (inside.x + inside.w - 1 - screen.x) / kTileSize;
        const int bottom = (inside.y + inside.h - 1 - screen.y) / kTileSize;
        for (int row = (inside.y - screen.y) / kTileSize; row <= bottom; ++row) {
            for (int column = (inside.x - screen.x) / kTileSize; column <= right; ++column) {
                marked[static_cast<size_t>(row * columns + column)] = true;
            }
        }
    }
    // Runs of marked tiles row by row; a run under one of the same columns extends it.
    std::vector<SDL_Rect> regions;
    std::vector<size_t> open;  // the regions that end on the row above
    for (int row = 0; row < rows; ++row) {
        std::vector<size_t> ending;
        for (int column = 0; column < columns;) {
            if (!marked[static_cast<size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && marked[static_cast<size_t>(row * columns + column)]) {
                ++column;
            }
            const SDL_Rect run =
                Intersection({screen.x + first * kTileSize, screen.y + row * kTileSize,
                              (column - first) * kTileSize, kTileSize},
                             screen);
            // Both the left edge and the width must match, otherwise the extended rectangle would
            // take in unmarked tiles or overlap another region.
            const auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                return regions[i].x == run.x && regions[i].w == run.w;
            });
            if (above != open.end()) {
                // Measured to the run's own bottom, which may be cut by the screen: a second row
                // on a screen 50 high adds 18 pixels, giving 50.
                regions[*above].h = run.y + run.h - regions[*above].y;
                ending.push_back(*above);
            } else {
                regions.push_back(run);
                ending.push_back(regions.size() - 1);
            }
        }
        // Only regions that reach the row just finished stay open; extending an older one would
        // cover the unmarked rows between.
        open = std::move(ending);
    }
    return regions;
}

std::vector<DrawOp> ClipToRegion(const std::vector<DrawOp>& ops, const SDL_Rect& region) {
    std::vector<DrawOp> result;
    result.reserve(ops.size());
    for (const DrawOp& op : ops) {
        if (IsEmpty(Intersection(ScreenArea(op), region))) {
            continue;
        }
        DrawOp part = op;
        // Only the clip changes. Source and target stay whole, so the scaling and position of the
        // picture are the same as in a full redraw.
        part.clip = op.clip ? Intersection(*op.clip, region) : region;
        result.push_back(part);
    }
    return result;
}

}  // namespace Platform::Sdl
