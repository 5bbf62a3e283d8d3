#pragma once
// SdlRenderer: rasterises the engine's draw list (platform/scene/draw_list.h) with an SDL
// renderer, every frame:
// - the screen is cleared to black, so the canvas scaler's bars outside the drawn area are black;
// - canvases in order, and within each its items in order (sibling order is drawing order);
// - images: the sprite's texture tinted by the item's colour (opacity in alpha), turned about z
//   and narrowed by flips as draw_geometry.h says; nine-slice images keep their borders unscaled;
//   an image with no sprite fills its rectangle with its colour, and so does a picture of one
//   colour (tinted by the item's);
// - texts: SDL_ttf at the pixel size the element shows on screen, so text is sharp at any window
//   size and pixel density, wrapped to the element's width and aligned in its rectangle;
// - clip rectangles of enclosing masks.
// Pictures load on first use (see texture_cache.h); the frame's unknown sprites are loaded
// together, in parallel, before drawing. On the software renderer:
// - only the regions of the screen that changed since the frame before are drawn again, over the
//   picture kept from it (dirty_regions.h); the whole screen after Forget;
// - when the whole screen is drawn again in two frames running over the same unchanged items (a
//   dimmed window fading in behind a dialog), the picture of those items is kept (the backdrop)
//   and copied where they show, instead of drawing them again, for as long as they stay
//   unchanged;
// - the frame's copies go through the compositor (compositor.h);
// - consecutive pictures of one element (a card's shadow, front and face) drawn turned, or
//   upright at a size other than their own (a card flipping, lifting or popping), are stacked
//   into one picture once (texture_cache.h), which is turned or scaled as one;
// - the frame's fills and 1:1 copies are drawn straight into the screen's pixels by our own code,
//   the screen's rows shared among the row workers (software_blit.h: SDL's own result, several
//   times faster); colour and opacity are applied while copying, so an upright picture is never
//   copied for its tint or fade (a turned one is turned and painted once, texture_cache.h); ops
//   they cannot draw (turned fills, turned nine-slice panels, text scaled up past its largest
//   size) are drawn by SDL in their place in the order.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene/renderer.h"
#include "platform/sdl/compositor.h"
#include "platform/sdl/dirty_regions.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace Platform::Sdl {

class SdlRenderer : public Renderer {
public:
    // `screenPixels`: the surface a software renderer draws into (asked only for one).
    SdlRenderer(SDL_Renderer* renderer, std::function<SDL_Surface*()> screenPixels);

    void Draw(const DrawFrame& frame) override;
    void Forget() override;
    void Prefetch(std::vector<std::string> sprites) override;

    TextureCache& Textures() { return textures; }
    TextCache& Texts() { return texts; }
    // The dirty regions, the compositor and stacking are on by default on the software renderer;
    // off, every frame is drawn whole, every copy whole and every turned picture on its own (the
    // benchmark and the tests compare the two).
    void SetCompositing(bool on) { compositing = on; }
    // On by default: on the software renderer, the frame's fills and 1:1 copies are drawn by our
    // own code (software_blit.h); off, SDL draws every op (the tests compare the two).
    void SetOwnBlits(bool on) { ownBlits = on; }
    // How many items (from the bottom of the frame) the backdrop stands for; 0 without one.
    size_t BackdropItems() const { return backdrop ? backdrop->items : 0; }

private:
    void LoadNewSprites(const DrawFrame& frame);
    // Adds the copies of the item at `first`, or of the stack starting there; returns the index
    // after the items drawn.
    size_t AddItems(const CanvasLayer& layer, std::span<const DrawItem> items, size_t first);
    void AddImage(const CanvasLayer& layer, const DrawItem& item, std::optional<SDL_Rect> clip);
    // How many items from `first` on form a stack of whole pictures drawn at one place.
    static bool Stackable(const DrawItem& item);
    static size_t StackLength(std::span<const DrawItem> items, size_t first);
    // Whether the item at `index` (across the canvases) would be stacked with the one under it.
    static bool ContinuesStack(const DrawFrame& frame, size_t index);
    // The stack drawn as one picture, turned or scaled as one; false when it is upright with
    // every picture at its own size (or cannot be stacked), so its pictures are drawn one by one.
    bool AddStack(const CanvasLayer& layer, std::span<const DrawItem> stack,
                  std::optional<SDL_Rect> clip);
    // One copy of a region of the sprite over `quad`.
    void AddPiece(Sprite& sprite, const SDL_Rect& region, const ScreenQuad& quad,
                  const Paint& paint, std::optional<SDL_Rect> clip);
    void AddText(const CanvasLayer& layer, const DrawItem& item, std::optional<SDL_Rect> clip);
    void AddFill(const Affine2& toScreen, const DrawItem& item, std::optional<SDL_Rect> clip,
                 const Paint& paint);
    // The ops in order: those the software blits take drawn by them (software_blit.h), the rest
    // by SDL.
    void Execute(std::span<const DrawOp> frameOps);
    void Execute(const DrawOp& op);
    // Draws the ops before `firstOp` over the whole screen and keeps the picture as the backdrop
    // of the first `items` items; the ops left are the rest. Either way the ops left are to be
    // drawn over the whole screen (all of them when the picture could not be kept).
    void TakeBackdrop(size_t firstOp, size_t items, SDL_Point size);

    SDL_Renderer* renderer;
    std::function<SDL_Surface*()> screenPixels;
    TextureCache textures;
    TextCache texts;
    std::vector<DrawOp> ops;
    std::optional<SDL_Rect> clip;  // the renderer's clip now
    bool compositing = true;
    bool ownBlits = true;
    // The frame the picture on the screen shows, while it can be drawn over (software only).
    std::optional<DrawnFrame> kept;
    struct Backdrop {
        TexturePtr texture;
        SurfacePtr pixels;  // the texture's
        DrawOp op;          // the whole picture, copied
        size_t items = 0;
        SDL_Point size{};
    };
    std::optional<Backdrop> backdrop;
    // The unchanged items the last frame's redraw of the whole screen was over (0: it was not).
    size_t redrawingOver = 0;
};

}  // namespace Platform::Sdl
